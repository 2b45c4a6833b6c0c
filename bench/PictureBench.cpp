// Reading one picture of each kind the program reads, as the editor and the
// player's decode-ahead read them: bitmaps of the usual depths at a photo's
// size (made at start into a folder that goes away at the end), an icon, and
// the metafiles of the tests' fixtures, small and large. And a camera's photo
// read and fitted to a 1920 x 1080 player, as the decode-ahead does it when
// pictures are fitted to the screen: that must be done within the shortest
// delay a screen can have, one second, for the show to keep time.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include "platform/pictures/Pictures.h"

namespace {

struct Bitmaps {
    QTemporaryDir dir;
    QString truecolour, indexed, monochrome, icon;
    QString cameraJpeg, cameraBitmap; // 6000 x 4000, 24 million pixels

    Bitmaps()
    {
        QImage photo(2000, 1500, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        truecolour = save(photo, "truecolour.bmp", "BMP");
        indexed = save(photo.convertToFormat(QImage::Format_Indexed8), "indexed.bmp", "BMP");
        monochrome = save(photo.convertToFormat(QImage::Format_Mono), "monochrome.bmp", "BMP");
        icon = save(photo.scaled(32, 32).convertToFormat(QImage::Format_ARGB32), "icon.ico", "ICO");
        QImage camera(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < camera.height(); ++y)
            for (int x = 0; x < camera.width(); ++x)
                camera.setPixel(x, y, qRgb((x / 3) % 256, (y / 2) % 256, (x * y) % 251));
        cameraJpeg = save(camera, "camera.jpg", "JPEG");
        cameraBitmap = save(camera, "camera.bmp", "BMP");
    }

    QString save(const QImage& image, const char* name, const char* format)
    {
        const QString path = dir.filePath(QLatin1String(name));
        if (!image.save(path, format))
            qFatal("cannot write the benchmark picture %s", name);
        return path;
    }
};

const Bitmaps& bitmaps()
{
    static const Bitmaps b;
    return b;
}

// By the path the build gives, not by this file's: a compiler cache may name
// the file relative to the build, and the benchmarks run from anywhere.
QString fixture(const char* name) { return QStringLiteral(PELLICOR_FIXTURES "/") + QLatin1String(name); }

void load(benchmark::State& state, const QString& path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::loadPicture(path).image.constBits());
}

void fitToPlayer(benchmark::State& state, const QString& path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::fittedImage(plat::loadPicture(path), {1920, 1080}, true).constBits());
}

void BM_LoadTruecolourBitmap(benchmark::State& state) { load(state, bitmaps().truecolour); }
void BM_LoadIndexedBitmap(benchmark::State& state) { load(state, bitmaps().indexed); }
void BM_LoadMonochromeBitmap(benchmark::State& state) { load(state, bitmaps().monochrome); }
void BM_LoadIcon(benchmark::State& state) { load(state, bitmaps().icon); }
void BM_LoadSmallMetafile(benchmark::State& state) { load(state, fixture("rectangle.wmf")); }
void BM_LoadMetafileOfFigures(benchmark::State& state) { load(state, fixture("wmf-drawing-kit.wmf")); }
void BM_LoadMetafileText(benchmark::State& state) { load(state, fixture("wmf-plain-text.wmf")); }
void BM_LoadSmallEnhancedMetafile(benchmark::State& state) { load(state, fixture("rectangle.emf")); }
void BM_LoadEnhancedMetafileText(benchmark::State& state) { load(state, fixture("emf-unicode-text.emf")); }
void BM_LoadEnhancedMetafileA4(benchmark::State& state) { load(state, fixture("emf-a4-printer.emf")); }
void BM_FitCameraJpegToPlayer(benchmark::State& state) { fitToPlayer(state, bitmaps().cameraJpeg); }
void BM_FitCameraBitmapToPlayer(benchmark::State& state) { fitToPlayer(state, bitmaps().cameraBitmap); }

} // namespace

BENCHMARK(BM_LoadTruecolourBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIndexedBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMonochromeBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSmallMetafile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMetafileOfFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMetafileText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSmallEnhancedMetafile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadEnhancedMetafileText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadEnhancedMetafileA4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitCameraJpegToPlayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitCameraBitmapToPlayer)->Unit(benchmark::kMillisecond);

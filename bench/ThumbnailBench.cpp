// The first screenful of the overview of a show of camera photos: thirty
// 12-megapixel JPEGs (4000 x 3000, made at start into a folder that goes away
// at the end) made into thumbnails on the maker's workers, with an empty
// cache, then served from the cache that run filled. The overview must show
// its first screenful within 1.5 s. The same photos as cameras write them,
// with a 160 x 120 preview in their EXIF block (one in five held upright),
// within 0.15 s.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>

#include "BenchFiles.h"
#include "platform/pictures/Thumbnails.h"
#include "tests/support/ExifJpeg.h"

namespace {

constexpr int kScreenful = 30;

// Photos as a camera gives them: smooth light, each its own, under sensor
// noise (which is what makes a JPEG of a photo large).
struct CameraPhotos {
    QTemporaryDir dir;
    QStringList paths;
    QStringList withPreviews;

    CameraPhotos()
    {
        for (int n = 0; n < kScreenful; ++n) {
            const QImage photo = bench::cameraPhoto(n);
            const std::string bytes = jpeg(photo, 90);
            paths << write(QStringLiteral("photo-%1.jpg").arg(n), bytes);
            const exiftest::Exif exif{
                false, n % 5 == 4 ? 6 : 1,
                jpeg(photo.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 75)};
            withPreviews << write(QStringLiteral("camera-%1.jpg").arg(n),
                                  exiftest::withSegment(bytes, exiftest::exifSegment(exif)));
        }
    }
    static std::string jpeg(const QImage& image, int quality)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "JPEG", quality))
            qFatal("cannot make a benchmark photo");
        return bytes.toStdString();
    }
    QString write(const QString& name, const std::string& bytes) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            qFatal("cannot write the benchmark photo %s", qPrintable(name));
        return path;
    }
};

const CameraPhotos& cameraPhotos()
{
    static const CameraPhotos photos;
    return photos;
}

// The cache of the benchmarks, in place of the user's, for as long as it lives.
class CacheHome {
public:
    CacheHome() : old_(qgetenv("XDG_CACHE_HOME")), had_(qEnvironmentVariableIsSet("XDG_CACHE_HOME")) { empty(); }
    ~CacheHome()
    {
        if (had_)
            qputenv("XDG_CACHE_HOME", old_);
        else
            qunsetenv("XDG_CACHE_HOME");
    }
    void empty()
    {
        dir_.emplace();
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir_->path()));
    }

private:
    QByteArray old_;
    bool had_;
    std::optional<QTemporaryDir> dir_;
};

// Asks for a screenful, top first, and waits for every thumbnail of it.
void makeScreenful(const QStringList& paths)
{
    plat::ThumbnailMaker maker(plat::ThumbnailSize::Normal);
    QEventLoop loop;
    int reported = 0;
    const auto count = [&] {
        if (++reported == paths.size())
            loop.quit();
    };
    QObject::connect(&maker, &plat::ThumbnailMaker::made, count);
    QObject::connect(&maker, &plat::ThumbnailMaker::failed, [&](const QString& path, const QString& reason) {
        qFatal("no thumbnail for %s: %s", qPrintable(path), qPrintable(reason));
    });
    for (int i = 0; i < paths.size(); ++i)
        maker.request(paths[i], paths.size() - i);
    loop.exec();
}

void screenfulWithAnEmptyCache(benchmark::State& state, const QStringList& paths)
{
    CacheHome cache;
    for (auto _ : state) {
        state.PauseTiming();
        cache.empty();
        state.ResumeTiming();
        makeScreenful(paths);
    }
}

void BM_ThumbnailScreenfulOfCameraPhotos(benchmark::State& state)
{
    screenfulWithAnEmptyCache(state, cameraPhotos().paths);
}

void BM_ThumbnailScreenfulOfCameraPhotosWithPreviews(benchmark::State& state)
{
    screenfulWithAnEmptyCache(state, cameraPhotos().withPreviews);
}

void BM_ThumbnailScreenfulFromTheCache(benchmark::State& state)
{
    const QStringList& paths = cameraPhotos().paths;
    CacheHome cache;
    makeScreenful(paths);
    for (auto _ : state)
        makeScreenful(paths);
}

} // namespace

BENCHMARK(BM_ThumbnailScreenfulOfCameraPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThumbnailScreenfulOfCameraPhotosWithPreviews)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThumbnailScreenfulFromTheCache)->Unit(benchmark::kMillisecond)->UseRealTime();

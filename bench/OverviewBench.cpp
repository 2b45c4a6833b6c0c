// The overview of a show of 10,000 screens (the most four-digit tags can
// number):
//  - opening it: the model read again from the show, the grid laid out, the
//    window shown and drawn once;
//  - one frame while scrolling: the grid moved by a wheel step (which asks
//    for the thumbnails now in view) and drawn again, every cell in view
//    showing a thumbnail;
//  - the memory a long scroll needs over a show of 10,000 screens of
//    12-megapixel photos: page after page, each waited for until its
//    thumbnails are shown, the process's peak resident size reported.
// The blocks are stored out of numeric order, as the editor leaves them.
// The thumbnails are made into a cache folder of the benchmark's own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "BenchFiles.h"
#include "core/show/ShowLines.h"
#include "tests/support/Controls.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/overview/OverviewDialog.h"
#include "windows/overview/ThumbnailGrid.h"

namespace {

constexpr int kScreens = show::kMaxScreens;
constexpr int kPictures = 48; // distinct pictures, used in turn by the screens

// A folder of small photographs, and a show of 10,000 screens over them.
struct OverviewShow {
    QTemporaryDir dir;
    QTemporaryDir cache;
    std::unique_ptr<ScreenEditor> editor = std::make_unique<ScreenEditor>();

    OverviewShow()
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        for (int p = 0; p < kPictures; ++p) {
            QImage photo(640, 480, QImage::Format_RGB32);
            photo.fill(QColor::fromHsv(p * 360 / kPictures, 200, 220));
            QPainter(&photo).fillRect(80, 60, 320, 240, Qt::white);
            if (!photo.save(dir.filePath(QStringLiteral("photo%1.jpg").arg(p))))
                qFatal("cannot write the benchmark pictures");
        }
        std::vector<int> order(kScreens);
        for (int i = 0; i < kScreens; ++i)
            order[static_cast<size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(42));
        show::Lines lines;
        for (int n : order)
            show::appendBlock(lines, n,
                              {"Vacances en Bretagne, \xE9"
                               "cran "
                                   + std::to_string(n),
                               "photo" + std::to_string(n % kPictures) + ".jpg", "", "3"});
        const QString file = dir.filePath(QStringLiteral("grand.shw"));
        bench::writeShowFile(file, lines);
        editor->load(file);
        editor->document().setCurrentScreen(kScreens / 2);
    }
    ScreenThumbnails::Resolver resolver() const
    {
        return [e = editor.get()](const std::string& path) { return e->resolvePath(path); };
    }
};

OverviewShow& bigShow()
{
    static OverviewShow s;
    return s;
}

void BM_OpenOverview(benchmark::State& state)
{
    OverviewShow& s = bigShow();
    OverviewDialog overview(s.resolver());
    for (auto _ : state) {
        overview.setShow(s.editor->document());
        overview.show();
        QApplication::processEvents(); // drawn once
        state.PauseTiming();
        overview.hide();
        state.ResumeTiming();
    }
    state.counters["screens"] = s.editor->document().screenCount();
}
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond);

void BM_ScrollFrame(benchmark::State& state)
{
    OverviewShow& s = bigShow();
    OverviewDialog overview(s.resolver());
    overview.resize(1200, 800);
    overview.setShow(s.editor->document());
    overview.show();
    ThumbnailGrid* grid = control<ThumbnailGrid>(&overview, "grid");
    const ScreenThumbnails* screens = control<ScreenThumbnails>(&overview, "screens");
    QScrollBar* bar = grid->verticalScrollBar();
    const auto allShown = [&] {
        const auto [first, last] = grid->rowsInView();
        for (int r = first; r <= last; ++r)
            if (screens->index(r).data(ScreenThumbnails::StateRole).toInt() != ScreenThumbnails::Shown)
                return false;
        return true;
    };
    // Every picture's thumbnail made before the clock runs.
    QElapsedTimer waited;
    waited.start();
    for (int step = 0; step < kPictures / 4 && waited.elapsed() < 60000; ++step) {
        bar->setValue(bar->value() + ThumbnailGrid::kCell.height());
        while (!allShown() && waited.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (!allShown()) {
        state.SkipWithError("the thumbnails were not made");
        return;
    }
    const int wheelStep = 3 * 40;
    for (auto _ : state) {
        if (bar->value() + wheelStep > bar->maximum())
            bar->setValue(0);
        bar->setValue(bar->value() + wheelStep);
        grid->viewport()->repaint();
    }
    state.counters["thumbnails_kept"] = screens->thumbnailsKept();
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond);

// The process's peak resident size, in megabytes (Linux).
double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return -1;
}

// Twelve camera-sized photos (4000 x 3000, noisy as a sensor makes them), and
// a show of 10,000 screens, each with a path of its own: a link to one of them.
struct CameraShow {
    static constexpr int kPhotos = 12;
    QTemporaryDir dir;
    QTemporaryDir cache;
    std::unique_ptr<ScreenEditor> editor = std::make_unique<ScreenEditor>();

    CameraShow()
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        for (int p = 0; p < kPhotos; ++p) {
            const QImage photo = bench::cameraPhoto(p);
            if (!photo.save(dir.filePath(QStringLiteral("photo%1.jpg").arg(p)), "JPEG", 90))
                qFatal("cannot write the benchmark photos");
        }
        show::Lines lines;
        for (int n = 0; n < kScreens; ++n) {
            const QString name = QStringLiteral("ecran%1.jpg").arg(n);
            if (!QFile::link(dir.filePath(QStringLiteral("photo%1.jpg").arg(n % kPhotos)), dir.filePath(name)))
                qFatal("cannot link the benchmark photos");
            show::appendBlock(lines, n, {"Photo " + std::to_string(n), name.toStdString(), "", "3"});
        }
        const QString file = dir.filePath(QStringLiteral("photos.shw"));
        bench::writeShowFile(file, lines);
        editor->load(file);
    }
};

void BM_ScrollThroughCameraPhotos(benchmark::State& state)
{
    static CameraShow s;
    OverviewDialog overview([e = s.editor.get()](const std::string& path) { return e->resolvePath(path); });
    overview.resize(1200, 800);
    ThumbnailGrid* grid = control<ThumbnailGrid>(&overview, "grid");
    const ScreenThumbnails* screens = control<ScreenThumbnails>(&overview, "screens");
    QScrollBar* bar = grid->verticalScrollBar();
    int made = 0;
    for (auto _ : state) {
        overview.setShow(s.editor->document());
        overview.show();
        // Screenful after screenful, each shown in full before the next.
        const int pages = static_cast<int>(state.range(0));
        for (int page = 0; page < pages; ++page) {
            QElapsedTimer waited;
            waited.start();
            const auto [first, last] = grid->rowsInView();
            for (int r = first; r <= last; ++r)
                while (screens->index(r).data(ScreenThumbnails::StateRole).toInt() == ScreenThumbnails::Waiting
                       && waited.elapsed() < 30000)
                    QApplication::processEvents(QEventLoop::AllEvents, 20);
            made += last - first + 1;
            bar->setValue(bar->value() + bar->pageStep());
        }
        state.counters["thumbnails_kept"] = screens->thumbnailsKept();
        overview.hide();
    }
    state.counters["screens_shown"] = made;
    state.counters["peak_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_ScrollThroughCameraPhotos)->Arg(24)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

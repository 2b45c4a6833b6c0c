// The overview of a show of 10,000 screens (the most four-digit tags can
// number):
//  - opening it: the model read again from the show, the grid laid out, the
//    window shown and drawn once;
//  - one frame while scrolling: the grid moved by a wheel step (which asks
//    for the thumbnails now in view) and drawn again, every cell in view
//    showing a thumbnail.
// The blocks are stored out of numeric order, as the editor leaves them.
// The thumbnails are made into a cache folder of the benchmark's own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <random>

#include "core/show/ShowLines.h"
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
                              {"Vacances en Bretagne, \xE9" "cran " + std::to_string(n),
                               "photo" + std::to_string(n % kPictures) + ".jpg", "", "3"});
        const QString file = dir.filePath(QStringLiteral("grand.shw"));
        QFile out(file);
        const std::string bytes = show::joinLines(lines);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0)
            qFatal("cannot write the benchmark show");
        out.close();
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
    QScrollBar* bar = overview.grid->verticalScrollBar();
    const auto allShown = [&] {
        const auto [first, last] = overview.grid->rowsInView();
        for (int r = first; r <= last; ++r)
            if (overview.screens->index(r).data(ScreenThumbnails::StateRole).toInt() != ScreenThumbnails::Shown)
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
        overview.grid->viewport()->repaint();
    }
    state.counters["thumbnails_kept"] = overview.screens->thumbnailsKept();
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond);

} // namespace

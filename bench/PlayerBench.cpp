// The slide-show player with large pictures (4000 x 3000 bitmaps, made at
// start into a folder that goes away at the end, and an A4 enhanced
// metafile):
//  - the time from a timer tick to the new picture being set in the window,
//    with the picture decoded ahead and with the decoding missed, at its own
//    size and fitted to a 1920 x 1080 player;
//  - the same for pictures coming back: a show alternating two pictures, and
//    a presenter going forward, back, then forward again;
//  - the drift of twenty one-second screens run by the real event loop,
//    without pictures and with the large ones.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "core/show/ShowLines.h"
#include "platform/pictures/Pictures.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/Controls.h"
#include "windows/player/SlideShowPlayer.h"

namespace {

using show::Lines;
using Clock = std::chrono::steady_clock;

constexpr QSize kPlayerSize(1920, 1080);

struct BigPictures {
    QTemporaryDir dir;
    QString a, b, c;
    QString metafileA, metafileB; // two copies of an A4 page
    qint64 decodeMs = 0;          // the longest of a few plain decodes, fitted or not

    BigPictures()
    {
        a = dir.filePath(QStringLiteral("grande-a.bmp"));
        b = dir.filePath(QStringLiteral("grande-b.bmp"));
        c = dir.filePath(QStringLiteral("grande-c.bmp"));
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (const auto& [file, colour] : {std::pair{a, QColor(30, 90, 160)}, std::pair{b, QColor(160, 90, 30)},
                                           std::pair{c, QColor(90, 160, 30)}}) {
            image.fill(colour);
            if (!image.save(file, "BMP"))
                qFatal("cannot write the benchmark picture");
        }
        const QString a4 = QStringLiteral(PELLICOR_FIXTURES "/emf-a4-printer.emf");
        metafileA = dir.filePath(QStringLiteral("page-a.emf"));
        metafileB = dir.filePath(QStringLiteral("page-b.emf"));
        if (!QFile::copy(a4, metafileA) || !QFile::copy(a4, metafileB))
            qFatal("cannot copy the benchmark metafile");
        for (const QString& path : {a, b, c, metafileA, metafileB}) {
            QElapsedTimer t;
            t.start();
            const plat::Picture picture = plat::loadPicture(path);
            benchmark::DoNotOptimize(plat::fittedImage(picture, kPlayerSize, true).constBits());
            decodeMs = std::max(decodeMs, t.elapsed());
        }
    }
    const QString& of(int screen, bool metafile = false) const
    {
        if (metafile)
            return screen % 2 ? metafileB : metafileA;
        return screen % 2 ? b : a;
    }
};

const BigPictures& pictures()
{
    static const BigPictures p;
    return p;
}

// Screens with these pictures, all with the same delay.
Lines showOf(const std::vector<QString>& files, int delay)
{
    Lines lines;
    for (size_t n = 0; n < files.size(); ++n)
        show::appendBlock(lines, static_cast<int>(n),
                          {"Ecran " + std::to_string(n), files[n].toStdString(), "", std::to_string(delay)});
    return lines;
}

// Screens alternating between the two pictures, all with the same delay.
Lines alternatingShow(int screens, int delay, bool withPictures, bool metafiles = false)
{
    std::vector<QString> files;
    for (int n = 0; n < screens; ++n)
        files.push_back(withPictures ? pictures().of(n, metafiles) : QString());
    return showOf(files, delay);
}

// The player shown on a show, as the editor opens it, on a 1920 x 1080 display.
struct Player {
    SlideShowPlayer player;

    explicit Player(const Lines& lines, bool fitToScreen = false, std::chrono::milliseconds crossfade = {})
    {
        show::ShowDocument show;
        show.replaceLines(lines);
        ProjectionOptions options;
        options.fitToScreen = fitToScreen;
        options.crossfade = crossfade;
        player.setOptions(options);
        player.load(show);
        player.show(); // covers the display, presents the first screen and starts decoding the next
        if (player.size() != kPlayerSize)
            qFatal("the benchmark display is not %dx%d", kPlayerSize.width(), kPlayerSize.height());
    }
    ~Player() { player.close(); }

    // The next screen's picture is decoded on a worker thread, which ends
    // once the picture is ready: waiting until the process has no more
    // threads than when nothing was being decoded is waiting for the picture.
    // A cap of several plain decodes keeps a thread that the toolkit starts
    // meanwhile from holding the run up; a tick that still had to wait shows
    // in the "worst" counter.
    void waitForDecodeAhead()
    {
        const auto cap = Clock::now() + std::chrono::milliseconds(3 * pictures().decodeMs + 50);
        if (idleThreads_ < 0) {
            std::this_thread::sleep_until(cap);
            idleThreads_ = threadCount();
            return;
        }
        while (threadCount() > idleThreads_ && Clock::now() < cap)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    // Linux lists a process's threads there; elsewhere the wait is the cap.
    static int threadCount()
    {
        std::error_code error;
        const std::filesystem::directory_iterator tasks("/proc/self/task", error);
        if (error)
            return INT_MAX;
        return static_cast<int>(std::distance(begin(tasks), end(tasks)));
    }
    int idleThreads_ = -1;
};

enum TickCase { DecodedAhead = 0, DecodeMissed = 1 };
enum PictureCase { Bitmap = 0, Metafile = 1 };

// One tick of a show whose screens wait for the user (delay 0), so that
// only the ticks given here advance it. Manual time: the wait for the worker
// and the painting between ticks are not counted. A fitted picture is only
// made when painted, so the fitted cases are painted.
void BM_TickToPictureSet(benchmark::State& state)
{
    const auto tickCase = static_cast<TickCase>(state.range(0));
    const bool paint = state.range(1) != 0;
    const bool fitted = state.range(2) != 0;
    const bool metafile = state.range(3) == Metafile;
    Player p(alternatingShow(2, 0, true, metafile), fitted);
    double worst = 0;
    for (auto _ : state) {
        p.waitForDecodeAhead();
        if (tickCase == DecodeMissed) {
            // A picture changed since it was decoded ahead must be read again.
            const std::filesystem::path next = pictures().of(p.player.nextScreen(), metafile).toStdString();
            std::filesystem::last_write_time(next, std::filesystem::last_write_time(next) + std::chrono::seconds(1));
        }
        QCoreApplication::processEvents(); // pending paints of the previous screen
        const auto start = Clock::now();
        p.player.timerTick();
        if (paint)
            p.player.repaint();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    plat::PictureBox* shown = control<plat::PictureBox>(&p.player, "pictureBox");
    if (shown->picture().isNull() || (!metafile && shown->picture().image.width() != 4000))
        state.SkipWithError("the picture was not set");
    if (fitted && shown->shownImage().height() != shown->height())
        state.SkipWithError("the picture was not fitted");
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["plain_decode_ms"] = static_cast<double>(pictures().decodeMs);
}
BENCHMARK(BM_TickToPictureSet)
    ->ArgNames({"missed", "painted", "fitted", "metafile"})
    ->Args({DecodedAhead, 0, 0, Bitmap})
    ->Args({DecodeMissed, 0, 0, Bitmap})
    ->Args({DecodedAhead, 1, 0, Bitmap})
    ->Args({DecodedAhead, 1, 1, Bitmap})
    ->Args({DecodeMissed, 1, 1, Bitmap})
    ->Args({DecodedAhead, 1, 1, Metafile})
    ->Args({DecodeMissed, 1, 1, Metafile})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

enum Moves { Alternating = 0, ForwardBackForward = 1 };

// Pictures coming back, each move timed from the key to the picture set (and
// painted): six screens alternating two pictures, moved forward; or three
// screens with a picture each, moved forward, back, forward, forward, so that
// each picture comes back from behind or from ahead in turn. Every move's
// picture could be read ahead or kept: none should wait for a decode.
void BM_TickToPictureComingBack(benchmark::State& state)
{
    const auto moves = static_cast<Moves>(state.range(0));
    const bool paint = state.range(1) != 0;
    const bool fitted = state.range(2) != 0;
    const BigPictures& p = pictures();
    Player player(moves == Alternating ? showOf({p.a, p.b, p.a, p.b, p.a, p.b}, 0) : showOf({p.a, p.b, p.c}, 0),
                  fitted);
    const std::vector<Qt::Key> cycle =
        moves == Alternating ? std::vector<Qt::Key>{Qt::Key_Right}
                             : std::vector<Qt::Key>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right};
    size_t move = 0;
    double worst = 0;
    for (auto _ : state) {
        player.waitForDecodeAhead();
        QCoreApplication::processEvents(); // pending paints of the previous screen
        QKeyEvent key(QEvent::KeyPress, cycle[move++ % cycle.size()], Qt::NoModifier);
        const auto start = Clock::now();
        QCoreApplication::sendEvent(&player.player, &key);
        if (paint)
            player.player.repaint();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    if (control<plat::PictureBox>(&player.player, "pictureBox")->picture().image.width() != 4000)
        state.SkipWithError("the picture was not set");
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["plain_decode_ms"] = static_cast<double>(p.decodeMs);
}
BENCHMARK(BM_TickToPictureComingBack)
    ->ArgNames({"forward_back", "painted", "fitted"})
    ->Args({Alternating, 0, 0})
    ->Args({Alternating, 1, 1})
    ->Args({ForwardBackForward, 0, 0})
    ->Args({ForwardBackForward, 1, 1})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Without decoding ahead: the picture read and set where the tick needs it.
void BM_LoadAndSetPicture(benchmark::State& state)
{
    plat::PictureBox box;
    int i = 0;
    for (auto _ : state)
        box.setPicture(plat::loadPicture(pictures().of(i++)));
}
BENCHMARK(BM_LoadAndSetPicture)->Unit(benchmark::kMillisecond);

// Fitting a picture read already to a 1920 x 1080 player: what a tick would
// cost on top of setting the picture if the fitting were not done ahead.
void BM_FitPictureToPlayer(benchmark::State& state)
{
    const plat::Picture picture = plat::loadPicture(pictures().of(0, state.range(0) == Metafile));
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::fittedImage(picture, kPlayerSize, true).constBits());
}
BENCHMARK(BM_FitPictureToPlayer)->ArgName("metafile")->Arg(Bitmap)->Arg(Metafile)->Unit(benchmark::kMillisecond);

// Twenty one-second screens run by the event loop: the last advance should
// come twenty seconds after the first screen was presented, with or without
// a half-second cross-fade (a screen's delay counts from its fade's start).
// Reports the difference (drift_ms; early is as wrong as late, so the guard
// reads its size, off_ms) and the latest any single advance came
// (worst_late_ms).
void BM_Drift20Screens(benchmark::State& state)
{
    constexpr int kAdvances = 20;
    const bool withPictures = state.range(0) != 0;
    const auto crossfade = std::chrono::milliseconds(state.range(1) ? 500 : 0);
    for (auto _ : state) {
        QEventLoop loop;
        std::vector<double> at; // ms after the first screen, when each advance was done
        QElapsedTimer clock;
        Player p(alternatingShow(3, 1, withPictures), false, crossfade);
        clock.start();
        // Connected after the player's own slot: runs once the screen is presented.
        QObject::connect(control<QTimer>(&p.player, "screenTimer"), &QTimer::timeout, &loop, [&] {
            at.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            if (static_cast<int>(at.size()) == kAdvances)
                loop.quit();
        });
        // A stuck show must not hang the run.
        QTimer::singleShot((kAdvances + 10) * 1000, &loop, [&] { loop.quit(); });
        loop.exec();
        if (static_cast<int>(at.size()) != kAdvances) {
            state.SkipWithError("the show did not advance twenty times");
            break;
        }
        double worstLate = 0;
        for (int k = 0; k < kAdvances; ++k)
            worstLate = std::max(worstLate, at[static_cast<size_t>(k)] - 1000.0 * (k + 1));
        state.SetIterationTime(at.back() / 1e3);
        state.counters["drift_ms"] = at.back() - 1000.0 * kAdvances;
        state.counters["off_ms"] = std::abs(at.back() - 1000.0 * kAdvances);
        state.counters["worst_late_ms"] = worstLate;
        if (withPictures) // a screen cannot keep time when its picture takes longer than its delay
            state.counters["plain_decode_ms"] = static_cast<double>(pictures().decodeMs);
    }
}
BENCHMARK(BM_Drift20Screens)
    ->ArgNames({"pictures", "fade"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

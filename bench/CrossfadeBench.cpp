// The cross-fade between two screens of a 1920 x 1080 player, in software:
//  - the floor: a full-screen picture drawn opaque onto an image of the
//    window surface's own format, as the picture box draws it;
//  - one fade frame as the cover paints it onto the same kind of image (one
//    pass mixing both snapshots), and, to compare, the two passes of a
//    painter (the new screen, then the old one with an opacity);
//  - both timed in turn in the same run, with their ratio, which must stay
//    at most 2;
//  - one fade frame as the window shows it: the cover repainted through the
//    window's backing store, mid-fade, over a player-like window (title
//    band, picture box); 50 frames a second leave 20 ms to each. And the
//    same window repainted whole without a fade, for scale.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "platform/pictures/Pictures.h"
#include "platform/projection/Crossfade.h"
#include "platform/widgets/PictureBox.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr QSize kScreen(1920, 1080);

QImage gradient(int shift)
{
    QImage image(kScreen, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb((x + shift) % 256, (y + shift) % 256, (x + y) % 256);
    }
    return image;
}

// The player's window as the fade sees it: black, a title band over a
// picture box showing a full-screen picture, and the cover.
struct PlayerLike {
    QWidget window;
    plat::PictureBox* pictureBox = new plat::PictureBox;
    QLabel* titleBand = new QLabel(QStringLiteral("Écran suivant"));
    plat::FadeCover* cover = new plat::FadeCover(&window);

    PlayerLike()
    {
        QPalette black = window.palette();
        black.setColor(QPalette::Window, Qt::black);
        black.setColor(QPalette::WindowText, Qt::white);
        window.setPalette(black);
        window.setAutoFillBackground(true);
        titleBand->setFixedHeight(40);
        titleBand->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(titleBand);
        layout->addWidget(pictureBox, 1);
        pictureBox->setPicture(plat::Picture{plat::PictureKind::Bitmap, gradient(0), {}, {}});
        window.setGeometry(QRect(QPoint(0, 0), kScreen));
        window.show();
        QApplication::processEvents();
        if (window.size() != kScreen)
            qFatal("the benchmark display is not %dx%d", kScreen.width(), kScreen.height());
    }

    // The old screen another picture, the new one this window; held half-way.
    void fadeHalfWay()
    {
        const QImage old = window.grab().toImage();
        pictureBox->setPicture(plat::Picture{plat::PictureKind::Bitmap, gradient(100), {}, {}});
        titleBand->setText(QStringLiteral("Un autre écran"));
        cover->start(old, 3000ms);
        cover->showAt(0.5);
    }

    // The format of the surface the window is painted on.
    QImage::Format surfaceFormat()
    {
        window.repaint();
        QPaintDevice* device = window.backingStore()->paintDevice();
        if (device->devType() != QInternal::Image)
            qFatal("the window is not painted on an image");
        return static_cast<QImage*>(device)->format();
    }
};

void BM_Floor_OpaquePicture(benchmark::State& state)
{
    PlayerLike player;
    QImage target(kScreen, player.surfaceFormat());
    const QImage picture = gradient(0);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, picture);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_FadeFrame_Cover(benchmark::State& state)
{
    PlayerLike player;
    player.fadeHalfWay();
    QImage target(kScreen, player.surfaceFormat());
    for (auto _ : state) {
        player.cover->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_FadeFrame_PainterTwoPasses(benchmark::State& state)
{
    PlayerLike player;
    QImage target(kScreen, player.surfaceFormat());
    const QImage fresh = gradient(0);
    const QImage old = gradient(100);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, fresh);
        painter.setOpacity(0.5);
        painter.drawImage(0, 0, old);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// The floor and fade frames in turn, a few of each at a time (so that each
// finds its own images in the caches as when run alone), so that both see
// the same load of the machine; "ratio" is a fade frame's time over the
// floor's. Each iteration is one floor and one frame.
void BM_FadeFrameOverFloor(benchmark::State& state)
{
    constexpr int kInTurn = 8;
    PlayerLike player;
    player.fadeHalfWay();
    const QImage::Format format = player.surfaceFormat();
    QImage floorTarget(kScreen, format);
    QImage fadeTarget(kScreen, format);
    const QImage picture = gradient(0);
    Clock::duration floor{}, frame{};
    int64_t turn = 0, floors = 0;
    for (auto _ : state) {
        const bool floorTurn = turn++ / kInTurn % 2 == 0;
        floors += floorTurn ? 1 : 0;
        const auto start = Clock::now();
        if (floorTurn) {
            QPainter painter(&floorTarget);
            painter.drawImage(0, 0, picture);
        } else {
            player.cover->render(&fadeTarget);
        }
        (floorTurn ? floor : frame) += Clock::now() - start;
        benchmark::DoNotOptimize(floorTarget.constBits());
        benchmark::DoNotOptimize(fadeTarget.constBits());
    }
    const auto ms = [](Clock::duration d, int64_t count) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(std::max<int64_t>(count, 1));
    };
    state.counters["floor_ms"] = ms(floor, floors);
    state.counters["frame_ms"] = ms(frame, state.iterations() - floors);
    state.counters["ratio"] = ms(frame, state.iterations() - floors) / ms(floor, floors);
}

void BM_FadeFrame_WindowRepaint(benchmark::State& state)
{
    PlayerLike player;
    player.fadeHalfWay();
    for (auto _ : state)
        player.cover->repaint();
}

void BM_NoFade_WindowRepaint(benchmark::State& state)
{
    PlayerLike player;
    for (auto _ : state)
        player.window.repaint();
}

} // namespace

BENCHMARK(BM_Floor_OpaquePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeFrame_Cover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeFrame_PainterTwoPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeFrameOverFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeFrame_WindowRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoFade_WindowRepaint)->Unit(benchmark::kMillisecond);

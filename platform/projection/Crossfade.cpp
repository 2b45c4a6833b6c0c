#include "platform/projection/Crossfade.h"

#include <QEvent>
#include <QLayout>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PELLICOR_FADE_AVX2 1
#endif

namespace plat {

namespace {

using namespace std::chrono_literals;

// The two screens' shares of a mixed pixel add up to 128: seven bits of
// weight, so that a byte times a weight fits the 16-bit lanes of the
// vector multiply-add. 128 steps are more than a fade of three seconds
// shows frames.
constexpr int kFullWeight = 128;
// About the rate of the screens the player runs on.
constexpr auto kFrameInterval = 16ms;

// Both snapshots are opaque 0xffRRGGBB pixels, which mix the same in the
// three 32-bit formats a raster surface has: a mix of opaque pixels stays opaque.
bool takesMixedPixels(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}

// Two channels at a time, 16 bits apart: a channel times 128 stays below 2^15.
void mixRowPortable(quint32* to, const quint32* fresh, const quint32* old, int count, quint32 oldWeight)
{
    const quint32 freshWeight = kFullWeight - oldWeight;
    for (int x = 0; x < count; ++x) {
        const quint32 n = fresh[x], o = old[x];
        const quint32 redBlue = (((n & 0xff00ff) * freshWeight + (o & 0xff00ff) * oldWeight) >> 7) & 0xff00ff;
        const quint32 alphaGreen =
            ((((n >> 8) & 0xff00ff) * freshWeight + ((o >> 8) & 0xff00ff) * oldWeight) >> 7) & 0xff00ff;
        to[x] = redBlue | (alphaGreen << 8);
    }
}

#ifdef PELLICOR_FADE_AVX2
// Eight pixels a step: the bytes of both screens interleaved, then one
// multiply-add by the two weights per channel. Same sums as the portable
// row, so both give the same pixels. The frame is too large for the caches
// and read by nobody before the window is flushed: it is written around
// them, which spares reading each line of it before writing it.
__attribute__((target("avx2"))) void mixRowAvx2(quint32* to, const quint32* fresh, const quint32* old, int count,
                                                quint32 oldWeight)
{
    int x = 0;
    while (x < count && reinterpret_cast<quintptr>(to + x) % sizeof(__m256i) != 0)
        ++x;
    mixRowPortable(to, fresh, old, x, oldWeight);
    const __m256i weights = _mm256_set1_epi16(static_cast<short>((oldWeight << 8) | (kFullWeight - oldWeight)));
    for (; x + 8 <= count; x += 8) {
        const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fresh + x));
        const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(old + x));
        const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(n, o), weights);
        const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(n, o), weights);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(to + x),
                            _mm256_packus_epi16(_mm256_srli_epi16(low, 7), _mm256_srli_epi16(high, 7)));
    }
    _mm_sfence(); // the row is in memory before anything reads it
    mixRowPortable(to + x, fresh + x, old + x, count - x, oldWeight);
}
#endif

using MixRow = void (*)(quint32*, const quint32*, const quint32*, int, quint32);

MixRow fastestMixRow()
{
#ifdef PELLICOR_FADE_AVX2
    if (__builtin_cpu_supports("avx2"))
        return mixRowAvx2;
#endif
    return mixRowPortable;
}

} // namespace

FadeCover::FadeCover(QWidget* parent) : QWidget(parent)
{
    Q_ASSERT(parent);
    setObjectName(QStringLiteral("fadeCover"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted: what lies beneath needs no repainting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    hide();
    frames_.setTimerType(Qt::PreciseTimer);
    frames_.setInterval(kFrameInterval);
    connect(&frames_, &QTimer::timeout, this, [this] { nextFrame(); });
    parent->installEventFilter(this);
}

void FadeCover::start(const QImage& oldScreen, std::chrono::milliseconds duration)
{
    // The window is opaque: whatever alpha the old screen had is dropped.
    old_ = oldScreen.convertToFormat(QImage::Format_RGB32);
    start(duration);
}

void FadeCover::takeOldScreen()
{
    renderParent(spare_);
    std::swap(spare_, old_);
}

void FadeCover::renderParent(QImage& into) const
{
    QWidget* screen = parentWidget();
    const qreal ratio = screen->devicePixelRatioF();
    const QSize pixels = (QSizeF(screen->size()) * ratio).toSize();
    if (into.size() != pixels || into.format() != QImage::Format_RGB32 || !into.isDetached())
        into = QImage(pixels, QImage::Format_RGB32);
    into.setDevicePixelRatio(ratio);
    screen->render(&into);
}

void FadeCover::start(std::chrono::milliseconds duration)
{
    QWidget* screen = parentWidget();
    if (old_.isNull() || duration <= 0ms || !screen->isVisible()) {
        finish();
        return;
    }
    // The new screen as the parent shows it without the cover, laid out as
    // it will be: bands shown or hidden just now are placed first.
    hide();
    if (QLayout* layout = screen->layout())
        layout->activate();
    setGeometry(screen->rect());
    renderParent(new_);
    duration_ = duration;
    heldAt_.reset();
    running_ = true;
    clock_.start();
    frames_.start();
    raise();
    show();
    update();
}

void FadeCover::finish()
{
    if (!running_)
        return;
    running_ = false;
    frames_.stop();
    hide();
    emit finished();
}

void FadeCover::dropSnapshots()
{
    finish();
    old_ = {};
    new_ = {};
    spare_ = {};
}

double FadeCover::progress() const
{
    if (!running_)
        return 1.0;
    if (heldAt_)
        return *heldAt_;
    return std::clamp(static_cast<double>(clock_.elapsed()) / static_cast<double>(duration_.count()), 0.0, 1.0);
}

void FadeCover::showAt(double fraction)
{
    if (!running_)
        return;
    frames_.stop();
    heldAt_ = std::clamp(fraction, 0.0, 1.0);
    update();
}

void FadeCover::nextFrame()
{
    if (progress() >= 1.0)
        finish();
    else
        update();
}

int FadeCover::oldWeight() const { return static_cast<int>(std::lround((1.0 - progress()) * kFullWeight)); }

bool FadeCover::eventFilter(QObject* watched, QEvent* event)
{
    // The snapshots were taken at the parent's old size: a resized parent
    // shows its own new screen.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        finish();
    return QWidget::eventFilter(watched, event);
}

void FadeCover::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const int weight = oldWeight();
    if (weight > 0 && weight < kFullWeight && mixIntoSurface(painter, event->region(), weight))
        return;
    // Any other device, transformation or snapshot scale: the painter mixes
    // them, in two passes, each snapshot scaled to the cover.
    const QRectF whole(rect());
    if (weight < kFullWeight)
        painter.drawImage(whole, new_);
    if (weight > 0) {
        painter.setOpacity(static_cast<double>(weight) / kFullWeight);
        painter.drawImage(whole, old_);
    }
}

// The frame mixed in one pass straight into the raster surface the painter
// draws on (a window's backing store, or an image rendered into), where
// both snapshots match it pixel for pixel. False when they do not, or when
// the painter has anything set that the mix would ignore.
bool FadeCover::mixIntoSurface(QPainter& painter, const QRegion& region, int oldWeight) const
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return false;
    auto* surface = static_cast<QImage*>(engine->paintDevice());
    // A surface shared with another image would be copied by the first
    // write, away from the painter.
    if (!takesMixedPixels(surface->format()) || !surface->isDetached())
        return false;
    if (painter.opacity() != 1.0 || painter.hasClipping()
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform toSurface = painter.deviceTransform();
    if (toSurface.type() > QTransform::TxScale || toSurface.m11() <= 0 || toSurface.m22() <= 0)
        return false;
    const QRectF placed = toSurface.mapRect(QRectF(rect()));
    const QRect cover = placed.toRect();
    if (QRectF(cover) != placed || cover.size() != new_.size() || old_.size() != new_.size())
        return false;

    QRegion allowed(cover & surface->rect());
    if (!engine->systemClip().isEmpty())
        allowed &= engine->systemClip();
    const MixRow mixRow = fastestMixRow();
    uchar* const bits = surface->bits();
    for (const QRect& part : region) {
        for (const QRect& pixels : allowed& toSurface.mapRect(QRectF(part)).toAlignedRect()) {
            const int x = pixels.left() - cover.left();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                const int row = y - cover.top();
                mixRow(reinterpret_cast<quint32*>(bits + y * surface->bytesPerLine()) + pixels.left(),
                       reinterpret_cast<const quint32*>(new_.constScanLine(row)) + x,
                       reinterpret_cast<const quint32*>(old_.constScanLine(row)) + x, pixels.width(),
                       static_cast<quint32>(oldWeight));
            }
        }
    }
    return true;
}

} // namespace plat

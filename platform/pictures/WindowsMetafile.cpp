#include "platform/pictures/WindowsMetafile.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "platform/app/Text.h"
#include "platform/pictures/DibImage.h"

namespace plat {

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kHeaderSize = 18;
// Saved states beyond this are not kept (their restores still pop in step).
constexpr int kMaxSavedStates = 256;
// The pixels of all the bitmaps a metafile carries (drawn or kept as brush
// patterns) that are decoded; the bitmaps beyond are left out.
constexpr qint64 kMaxEmbeddedPixels = 64 * 1024 * 1024;
// What drawing may cost, in pixels covered, as a multiple of the part's
// area; a point of a figure, a character and a rectangle of a clipping
// region count as many pixels as they cost time.
constexpr qint64 kPaintBudgetPerPixel = 64;
constexpr qint64 kMinPaintBudget = 64 * 1024 * 1024;
constexpr qint64 kCostOfPoint = 16;
constexpr qint64 kCostOfCharacter = 1024;
constexpr qint64 kCostOfClipRectangle = 64;

enum Function : quint16 {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kRealizePalette = 0x0035,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106,
    kSetRop2 = 0x0104,
    kRestoreDc = 0x0127,
    kSelectClipRegion = 0x012C,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kOffsetClipRgn = 0x0220,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
};

// One record's parameters: 16-bit words after its 6-byte header. A word
// past the record's end reads as 0, so a short record cannot read outside it.
struct Record {
    const uchar* params = nullptr;
    qsizetype words = 0;
    quint16 function = 0;

    quint16 u(qsizetype i) const { return i < words ? qFromLittleEndian<quint16>(params + 2 * i) : 0; }
    qint16 s(qsizetype i) const { return qint16(u(i)); }
    quint32 u32(qsizetype i) const { return u(i) | (quint32(u(i + 1)) << 16); }
    QColor colour(qsizetype i) const
    {
        const quint32 c = u32(i); // COLORREF: 0x00BBGGRR
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }
    const uchar* bytesFrom(qsizetype word) const { return params + 2 * word; }
    qsizetype bytesLeft(qsizetype word) const { return word < words ? 2 * (words - word) : 0; }
};

struct LogicalPen {
    int style = 0; // PS_SOLID
    double width = 0;
    QColor colour = Qt::black;
};

struct LogicalBrush {
    enum Style { Solid = 0, Null = 1, Hatched = 2, Pattern = 3, DibPattern = 5, DibPatternPt = 6 };
    int style = Solid;
    QColor colour = Qt::white;
    int hatch = 0;
    QImage pattern;
};

struct LogicalFont {
    double height = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    QString face = QStringLiteral("System");
};

struct GdiObject {
    enum Kind { Pen, Brush, Font, Region, Other } kind = Other;
    GdiObject() = default;
    explicit GdiObject(Kind k) : kind(k) {}
    LogicalPen pen;
    LogicalBrush brush;
    LogicalFont font;
    QRegion region; // in logical units, as the record gives it
};

// The area that records draw, when it is measured instead of drawn.
struct Extent {
    double left = qInf(), top = qInf(), right = -qInf(), bottom = -qInf();

    void add(const QRectF& area)
    {
        const QRectF a = area.normalized();
        // A figure mapped through extents that overflowed tells nothing of where it lies.
        if (!std::isfinite(a.left()) || !std::isfinite(a.top()) || !std::isfinite(a.right())
            || !std::isfinite(a.bottom()))
            return;
        left = std::min(left, a.left());
        top = std::min(top, a.top());
        right = std::max(right, a.right());
        bottom = std::max(bottom, a.bottom());
    }
    bool isEmpty() const { return left > right || top > bottom; }
};

// The object table, as many slots as the header gives; Windows puts a new
// object in the lowest free slot and loses it when none is free. Only the
// slots used so far are kept: a header may claim 65535 slots, and a metafile
// is played more than once (measured, drawn, drawn again at another size).
class ObjectTable {
public:
    explicit ObjectTable(int size) : size_(size) {}

    void create(GdiObject object)
    {
        if (!freed_.empty()) {
            objects_[size_t(*freed_.begin())] = std::move(object);
            freed_.erase(freed_.begin());
        } else if (objects_.size() < size_t(size_)) {
            objects_.push_back(std::move(object));
        }
    }
    void remove(int slot)
    {
        if (slot >= 0 && size_t(slot) < objects_.size())
            freed_.insert(slot);
    }
    // The object in a slot; nullptr for a free slot.
    const GdiObject* find(int slot) const
    {
        if (slot < 0 || size_t(slot) >= objects_.size() || freed_.count(slot))
            return nullptr;
        return &objects_[size_t(slot)];
    }

private:
    int size_;
    std::vector<GdiObject> objects_; // the slots used so far: every slot beyond is free
    std::set<int> freed_;            // used slots deleted since
};

struct DcState {
    QPointF windowOrg, windowExt{1, 1}, viewportOrg, viewportExt{1, 1};
    LogicalPen pen;
    LogicalBrush brush;
    LogicalFont font;
    QColor textColour = Qt::black, backgroundColour = Qt::white;
    bool opaqueBackground = true;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    quint16 textAlign = 0;
    QPointF position;            // logical
    std::optional<QRegion> clip; // device pixels of the part
};

class Player {
public:
    // With an extent, what the records draw is measured into it and nothing
    // is drawn.
    Player(const MetafileLayout& layout, QImage& image, QRect part, Extent* extent = nullptr)
        : image_(image), part_(part), drawnFrom_(layout.drawnFrom), extent_(extent), painter_(&image),
          objects_(layout.objectSlots)
    {
        state_.windowOrg = layout.frame.topLeft();
        state_.windowExt = QPointF(layout.frame.width(), layout.frame.height());
        state_.viewportExt = QPointF(layout.size.width(), layout.size.height());
        budget_ = std::max(kMinPaintBudget, kPaintBudgetPerPixel * part.width() * part.height());
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
    }

    // False once drawing must stop.
    bool play(const Record& r);

private:
    QImage& image_;
    QRect part_;
    QPointF drawnFrom_;
    Extent* extent_;
    QPainter painter_;
    ObjectTable objects_;
    DcState state_;
    std::vector<DcState> saved_;
    int unsavedSaves_ = 0;
    qint64 budget_ = 0;
    qint64 bitmapPixelsLeft_ = kMaxEmbeddedPixels;

    // Logical units to pixels of the part.
    QPointF scale() const
    {
        const auto ratio = [](double viewport, double window) { return window == 0 ? 0.0 : viewport / window; };
        return {ratio(state_.viewportExt.x(), state_.windowExt.x()),
                ratio(state_.viewportExt.y(), state_.windowExt.y())};
    }
    QPointF map(double x, double y) const
    {
        const QPointF k = scale();
        return {(x - state_.windowOrg.x() - drawnFrom_.x()) * k.x() + state_.viewportOrg.x() - part_.left(),
                (y - state_.windowOrg.y() - drawnFrom_.y()) * k.y() + state_.viewportOrg.y() - part_.top()};
    }
    QRectF mapRect(double left, double top, double right, double bottom) const
    {
        return QRectF(map(left, top), map(right, bottom)).normalized();
    }
    QPointF point(const Record& r, qsizetype xAt, qsizetype yAt) const { return map(r.s(xAt), r.s(yAt)); }
    // The four words bottom, right, top, left that most figures end with.
    QRectF box(const Record& r, qsizetype at) const { return mapRect(r.s(at + 3), r.s(at + 2), r.s(at + 1), r.s(at)); }

    bool charge(const QRectF& area, qint64 extra = 0)
    {
        const QRectF seen = area.intersected(QRectF(image_.rect()));
        budget_ -= qint64(seen.width() + 2) * qint64(seen.height() + 2) + extra;
        return budget_ > 0;
    }

    // The bitmap of `layout`, whole, while the file's bitmaps stay within bounds.
    QImage embeddedBitmap(const uchar* dib, qsizetype length)
    {
        const std::optional<DibLayout> layout = readDibLayout(dib, length);
        if (!layout)
            return {};
        const qint64 pixels = qint64(layout->size.width()) * layout->size.height();
        if (pixels > bitmapPixelsLeft_)
            return {};
        bitmapPixelsLeft_ -= pixels;
        return decodeDib(*layout, dib, length, QRect(QPoint(0, 0), layout->size));
    }

    bool applyClip()
    {
        if (state_.clip)
            painter_.setClipRegion(*state_.clip);
        else
            painter_.setClipping(false);
        budget_ -= state_.clip ? state_.clip->rectCount() * kCostOfClipRectangle : 0;
        return budget_ > 0;
    }
    QRegion currentClip() const { return state_.clip.value_or(QRegion(image_.rect().adjusted(-1, -1, 1, 1))); }

    QPen pen() const;
    QBrush brush() const;
    QFont font() const;
    bool drawFigure(const QPainterPath& path, bool filled);
    bool drawArcFigure(const Record& r, int kind);
    bool drawText(QPointF reference, const QByteArray& text, const Record* dxRecord, qsizetype dxAt, quint16 options,
                  const QRectF* rect);
    bool drawBitmap(const Record& r, qsizetype dibAt, quint32 rop, QRectF target, QRect source, bool sourceIsGiven);
    bool patternBlt(quint32 rop, const QRectF& target);
    // False once drawing must stop (a clipping region too costly to use).
    bool selectObject(int slot);
    // The records of each group; false once drawing must stop.
    bool playState(const Record& r);
    bool playObject(const Record& r);
    bool playClip(const Record& r);
    bool playFigure(const Record& r);
    bool playText(const Record& r);
    bool playBitmap(const Record& r);
};

QPen Player::pen() const
{
    const LogicalPen& chosen = state_.pen;
    const int style = chosen.style & 0x0F;
    if (style == 5) // PS_NULL
        return Qt::NoPen;
    const double width = chosen.width * std::abs(scale().x());
    QPen pen(chosen.colour, width < 1.5 ? 0 : width); // width 0: one pixel whatever the scale
    if (width < 1.5) {
        // Styled lines exist only one pixel wide; Windows' dash lengths.
        switch (style) {
        case 1: pen.setDashPattern({18, 6}); break;
        case 2: pen.setDashPattern({3, 3}); break;
        case 3: pen.setDashPattern({9, 6, 3, 6}); break;
        case 4: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        default: break;
        }
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush Player::brush() const
{
    const LogicalBrush& chosen = state_.brush;
    switch (chosen.style) {
    case LogicalBrush::Solid: return chosen.colour;
    case LogicalBrush::Hatched: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(chosen.colour, hatches[chosen.hatch >= 0 && chosen.hatch < 6 ? chosen.hatch : 0]);
    }
    case LogicalBrush::Pattern:
    case LogicalBrush::DibPattern:
    case LogicalBrush::DibPatternPt: return chosen.pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(chosen.pattern);
    default: return Qt::NoBrush;
    }
}

QFont Player::font() const
{
    const LogicalFont& chosen = state_.font;
    QFont font(chosen.face);
    // A negative height is the characters' own height, a positive one the
    // height of their cell (ascent and descent); 0 means a usual size.
    // Beyond a few screens' height a character shows nothing more.
    constexpr double kMaxPixelSize = 32768;
    double pixels = std::min(std::abs(chosen.height * scale().y()), kMaxPixelSize);
    if (chosen.height == 0)
        pixels = 16;
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    if (chosen.height > 0) {
        const QFontMetricsF metrics(font);
        const double cell = metrics.ascent() + metrics.descent();
        if (cell > 0)
            font.setPixelSize(std::max(1, int(std::lround(std::min(pixels * pixels / cell, kMaxPixelSize)))));
    }
    if (chosen.weight > 0)
        font.setWeight(QFont::Weight(std::clamp(chosen.weight, 1, 1000)));
    font.setItalic(chosen.italic);
    font.setUnderline(chosen.underline);
    font.setStrikeOut(chosen.strikeOut);
    return font;
}

bool Player::drawFigure(const QPainterPath& path, bool filled)
{
    if (!charge(path.controlPointRect(), path.elementCount() * kCostOfPoint))
        return false;
    if (extent_) {
        // The outline, with half a wide pen around it and, for a stroke, the
        // pixels right of and below its last points.
        const QPen stroke = pen();
        if (stroke.style() != Qt::NoPen) {
            const double half = stroke.widthF() / 2;
            extent_->add(path.controlPointRect().adjusted(-half, -half, half + 1, half + 1));
        } else if (filled && brush().style() != Qt::NoBrush) {
            extent_->add(path.controlPointRect());
        }
        return true;
    }
    painter_.setBackgroundMode(state_.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(state_.backgroundColour);
    if (filled)
        painter_.fillPath(path, brush());
    painter_.strokePath(path, pen());
    return true;
}

// Arc, chord and pie: the part of the ellipse from the ray through the start
// point to the ray through the end point, counter-clockwise as seen.
bool Player::drawArcFigure(const Record& r, int kind)
{
    const QRectF ellipse = box(r, 4);
    QPointF start = point(r, 3, 2);
    QPointF end = point(r, 1, 0);
    const QPointF k = scale();
    if ((k.x() < 0) != (k.y() < 0)) // a mirrored mapping turns the direction round
        std::swap(start, end);
    const QPointF centre = ellipse.center();
    const double rx = ellipse.width() / 2, ry = ellipse.height() / 2;
    if (rx <= 0 || ry <= 0)
        return true;
    // The parametric angle of the point where a ray meets the ellipse, y up.
    auto angle = [&](QPointF p) {
        return std::atan2((centre.y() - p.y()) / ry, (p.x() - centre.x()) / rx) * 180 / std::numbers::pi;
    };
    const double from = angle(start);
    double sweep = angle(end) - from;
    while (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    if (kind == kPie) {
        path.moveTo(centre);
        path.arcTo(ellipse, from, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(ellipse, from);
        path.arcTo(ellipse, from, sweep);
        if (kind == kChord)
            path.closeSubpath();
    }
    return drawFigure(path, kind != kArc);
}

bool Player::drawText(QPointF reference, const QByteArray& text, const Record* dxRecord, qsizetype dxAt,
                      quint16 options, const QRectF* rect)
{
    const QFont f = font();
    const QFontMetricsF metrics(f);
    const QString shown = toQ(std::string_view(text.constData(), size_t(text.size())));
    // Each character's place: the file's own advances when it gives them.
    std::vector<double> advances;
    double width = 0;
    if (dxRecord) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            advances.push_back(dxRecord->s(dxAt + i) * std::abs(scale().x()));
            width += advances.back();
        }
    } else {
        width = metrics.horizontalAdvance(shown);
    }
    painter_.save();
    if (rect) {
        if (options & 0x0002) { // ETO_OPAQUE
            if (extent_)
                extent_->add(*rect);
            else
                painter_.fillRect(*rect, state_.backgroundColour);
        }
        if (options & 0x0004) // ETO_CLIPPED
            painter_.setClipRect(*rect, Qt::IntersectClip);
    }
    if (state_.textAlign & 0x0001) // TA_UPDATECP
        reference = map(state_.position.x(), state_.position.y());
    painter_.translate(reference);
    painter_.rotate(-state_.font.escapement / 10.0);
    double x = 0;
    switch (state_.textAlign & 0x0006) {
    case 0x0002: x = -width; break;     // TA_RIGHT
    case 0x0006: x = -width / 2; break; // TA_CENTER
    default: break;
    }
    double baseline = metrics.ascent(); // TA_TOP
    switch (state_.textAlign & 0x0018) {
    case 0x0008: baseline = -metrics.descent(); break; // TA_BOTTOM
    case 0x0018: baseline = 0; break;                  // TA_BASELINE
    default: break;
    }
    const QRectF cell(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    const QRectF drawn = painter_.transform().mapRect(cell);
    const bool affordable = charge(drawn, shown.size() * kCostOfCharacter);
    if (affordable && extent_) {
        if (!shown.isEmpty())
            extent_->add(drawn);
    } else if (affordable) {
        if (state_.opaqueBackground)
            painter_.fillRect(cell, state_.backgroundColour);
        painter_.setFont(f);
        painter_.setPen(state_.textColour);
        if (advances.empty()) {
            painter_.drawText(QPointF(x, baseline), shown);
        } else {
            for (qsizetype i = 0; i < shown.size(); ++i) {
                painter_.drawText(QPointF(x, baseline), shown.at(i));
                x += advances[size_t(i)];
            }
        }
    }
    painter_.restore();
    if (state_.textAlign & 0x0001) {
        const QPointF k = scale();
        state_.position.rx() += k.x() == 0 ? 0 : width / k.x();
    }
    return affordable;
}

// The raster operations that pictures use in practice; others draw as a copy.
QPainter::CompositionMode compositionOf(quint32 rop)
{
    switch (rop) {
    case 0x008800C6: return QPainter::RasterOp_SourceAndDestination; // SRCAND
    case 0x00EE0086: return QPainter::RasterOp_SourceOrDestination;  // SRCPAINT
    case 0x00660046: return QPainter::RasterOp_SourceXorDestination; // SRCINVERT
    case 0x00330008: return QPainter::RasterOp_NotSource;            // NOTSRCCOPY
    case 0x005A0049: return QPainter::RasterOp_SourceXorDestination; // PATINVERT
    default: return QPainter::CompositionMode_SourceOver;
    }
}

bool Player::drawBitmap(const Record& r, qsizetype dibAt, quint32 rop, QRectF target, QRect source, bool sourceIsGiven)
{
    const QImage bitmap = embeddedBitmap(r.bytesFrom(dibAt), r.bytesLeft(dibAt));
    if (bitmap.isNull())
        return true; // a bitmap that cannot be read is left out, as a damaged part
    const QRect whole = bitmap.rect();
    // The source rectangle counts its rows from the bottom of the bitmap.
    QRect from = whole;
    if (sourceIsGiven) {
        from = QRect(source.left(), whole.height() - source.top() - source.height(), source.width(), source.height())
                   .normalized()
               & whole;
        if (from.isEmpty())
            return true;
    }
    if (!charge(target))
        return false;
    if (extent_) {
        extent_->add(target);
        return true;
    }
    const bool mirrorX = target.width() < 0, mirrorY = target.height() < 0;
    QImage shown = bitmap.copy(from);
    if (mirrorX || mirrorY)
        shown = shown.mirrored(mirrorX, mirrorY);
    painter_.save();
    painter_.setCompositionMode(compositionOf(rop));
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.drawImage(target.normalized(), shown);
    painter_.restore();
    return true;
}

bool Player::patternBlt(quint32 rop, const QRectF& target)
{
    if (!charge(target))
        return false;
    QBrush fill;
    switch (rop) {
    case 0x00000042: fill = Qt::black; break; // BLACKNESS
    case 0x00FF0062: fill = Qt::white; break; // WHITENESS
    case 0x00F00021:                          // PATCOPY
    case 0x005A0049:                          // PATINVERT
        fill = brush();
        break;
    default: return true; // operations on what is already drawn only: left out
    }
    if (extent_) {
        extent_->add(target);
        return true;
    }
    painter_.save();
    painter_.setCompositionMode(compositionOf(rop));
    painter_.fillRect(target, fill);
    painter_.restore();
    return true;
}

bool Player::selectObject(int slot)
{
    const GdiObject* found = objects_.find(slot);
    if (!found)
        return true;
    const GdiObject& object = *found;
    switch (object.kind) {
    case GdiObject::Pen: state_.pen = object.pen; break;
    case GdiObject::Brush: state_.brush = object.brush; break;
    case GdiObject::Font: state_.font = object.font; break;
    case GdiObject::Region: {
        const QPointF k = scale();
        const QPointF origin = map(0, 0);
        state_.clip = QTransform(k.x(), 0, 0, k.y(), origin.x(), origin.y()).map(object.region);
        return applyClip();
    }
    case GdiObject::Other: break;
    }
    return true;
}

// Saving and restoring the state, the mapping of logical units, the colours
// and modes that later records draw with.
bool Player::playState(const Record& r)
{
    switch (r.function) {
    case kSaveDc:
        if (saved_.size() < size_t(kMaxSavedStates))
            saved_.push_back(state_);
        else
            ++unsavedSaves_;
        break;
    case kRestoreDc: {
        // -n: n states back; n > 0: the n-th state saved.
        const int which = r.s(0);
        qint64 back = which < 0 ? -qint64(which) : qint64(saved_.size() + unsavedSaves_) - which + 1;
        if (back <= 0 || back > qint64(saved_.size()) + unsavedSaves_)
            break;
        const qint64 fromUnsaved = std::min<qint64>(back, unsavedSaves_);
        unsavedSaves_ -= int(fromUnsaved);
        back -= fromUnsaved;
        if (back > 0) {
            state_ = saved_[saved_.size() - size_t(back)];
            saved_.resize(saved_.size() - size_t(back));
        }
        return applyClip();
    }
    case kSetWindowOrg: state_.windowOrg = QPointF(r.s(1), r.s(0)); break;
    case kSetWindowExt:
        if (r.s(0) != 0 && r.s(1) != 0)
            state_.windowExt = QPointF(r.s(1), r.s(0));
        break;
    case kSetViewportOrg: state_.viewportOrg = QPointF(r.s(1), r.s(0)); break;
    case kSetViewportExt:
        if (r.s(0) != 0 && r.s(1) != 0)
            state_.viewportExt = QPointF(r.s(1), r.s(0));
        break;
    case kOffsetWindowOrg: state_.windowOrg += QPointF(r.s(1), r.s(0)); break;
    case kOffsetViewportOrg: state_.viewportOrg += QPointF(r.s(1), r.s(0)); break;
    case kScaleWindowExt:
    case kScaleViewportExt: {
        // yDenom, yNum, xDenom, xNum
        if (r.s(0) == 0 || r.s(2) == 0 || r.s(1) == 0 || r.s(3) == 0)
            break;
        QPointF& ext = r.function == kScaleWindowExt ? state_.windowExt : state_.viewportExt;
        ext = QPointF(ext.x() * r.s(3) / r.s(2), ext.y() * r.s(1) / r.s(0));
        break;
    }
    case kSetBkMode: state_.opaqueBackground = r.u(0) == 2; break;
    case kSetBkColor: state_.backgroundColour = r.colour(0); break;
    case kSetTextColor: state_.textColour = r.colour(0); break;
    case kSetPolyFillMode: state_.fillRule = r.u(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
    case kSetTextAlign: state_.textAlign = r.u(0); break;
    default: break;
    }
    return true;
}

// The object table: pens, brushes, fonts and regions made, chosen and deleted.
bool Player::playObject(const Record& r)
{
    switch (r.function) {
    case kCreatePenIndirect: {
        GdiObject object(GdiObject::Pen);
        object.pen = {r.u(0), double(std::abs(r.s(1))), r.colour(3)};
        objects_.create(std::move(object));
        break;
    }
    case kCreateBrushIndirect: {
        GdiObject object(GdiObject::Brush);
        object.brush.style = r.u(0);
        object.brush.colour = r.colour(1);
        object.brush.hatch = r.u(3);
        if (object.brush.style != LogicalBrush::Solid && object.brush.style != LogicalBrush::Hatched)
            object.brush.style = LogicalBrush::Null; // a pattern needs its bitmap, which this record lacks
        objects_.create(std::move(object));
        break;
    }
    case kDibCreatePatternBrush: {
        GdiObject object(GdiObject::Brush);
        object.brush.style = LogicalBrush::DibPatternPt;
        object.brush.pattern = embeddedBitmap(r.bytesFrom(2), r.bytesLeft(2));
        objects_.create(std::move(object));
        break;
    }
    case kCreateFontIndirect: {
        GdiObject object(GdiObject::Font);
        LogicalFont& font = object.font;
        font.height = r.s(0);
        font.escapement = r.s(2);
        font.weight = r.s(4);
        const uchar* bytes = r.bytesFrom(5);
        const qsizetype length = r.bytesLeft(5);
        if (length >= 3) {
            font.italic = bytes[0];
            font.underline = bytes[1];
            font.strikeOut = bytes[2];
        }
        // The face name: up to 32 bytes after the eight one-byte fields, ended by a zero.
        if (length > 8) {
            const char* face = reinterpret_cast<const char*>(bytes + 8);
            const qsizetype most = std::min<qsizetype>(length - 8, 32);
            const qsizetype n = qstrnlen(face, size_t(most));
            if (n > 0)
                font.face = toQ(std::string_view(face, size_t(n)));
        }
        objects_.create(std::move(object));
        break;
    }
    case kCreateRegion: {
        // nextInHandle, objectType, objectCount, regionSize, scanCount, maxScan,
        // bounding box (4 words), then the scans: count, top, bottom, pairs of x, count.
        GdiObject object(GdiObject::Region);
        const int scans = r.u(5);
        std::vector<QRect> rects;
        qsizetype at = 10;
        for (int i = 0; i < scans && at + 3 <= r.words; ++i) {
            const int count = r.u(at);
            const int top = r.s(at + 1), bottom = r.s(at + 2);
            at += 3;
            for (int j = 0; j + 1 < count && at + 1 < r.words; j += 2, at += 2)
                rects.push_back(QRect(QPoint(r.s(at), top), QPoint(r.s(at + 1) - 1, bottom - 1)).normalized());
            at += 1;
        }
        budget_ -= qint64(rects.size()) * kCostOfClipRectangle;
        object.region.setRects(rects.data(), int(rects.size()));
        objects_.create(std::move(object));
        break;
    }
    case kCreatePalette: objects_.create(GdiObject(GdiObject::Other)); break;
    case kCreatePatternBrush: { // an old device-dependent bitmap: drawn as no brush
        GdiObject object(GdiObject::Brush);
        object.brush.style = LogicalBrush::Null;
        objects_.create(std::move(object));
        break;
    }
    case kSelectObject: return selectObject(r.u(0));
    case kDeleteObject: objects_.remove(r.u(0)); break;
    default: break;
    }
    return true;
}

// The clipping region.
bool Player::playClip(const Record& r)
{
    switch (r.function) {
    case kSelectClipRegion:
        if (const GdiObject* object = objects_.find(r.u(0)); object && object->kind == GdiObject::Region)
            return selectObject(r.u(0));
        state_.clip.reset();
        return applyClip();
    case kIntersectClipRect: state_.clip = currentClip() & box(r, 0).toAlignedRect(); return applyClip();
    case kExcludeClipRect: state_.clip = currentClip() - box(r, 0).toAlignedRect(); return applyClip();
    case kOffsetClipRgn:
        if (state_.clip) {
            const QPointF k = scale();
            state_.clip->translate(int(std::lround(r.s(1) * k.x())), int(std::lround(r.s(0) * k.y())));
        }
        return applyClip();
    default: break;
    }
    return true;
}

// Lines, figures and single pixels.
bool Player::playFigure(const Record& r)
{
    switch (r.function) {
    case kMoveTo: state_.position = QPointF(r.s(1), r.s(0)); break;
    case kLineTo: {
        QPainterPath path(map(state_.position.x(), state_.position.y()));
        path.lineTo(point(r, 1, 0));
        state_.position = QPointF(r.s(1), r.s(0));
        return drawFigure(path, false);
    }
    case kRectangle:
    case kEllipse:
    case kRoundRect: {
        const qsizetype at = r.function == kRoundRect ? 2 : 0;
        QRectF area = box(r, at);
        // The right and bottom edges are outside the figure, as in Windows.
        area.adjust(0, 0, -1, -1);
        if (area.width() < 0 || area.height() < 0)
            return true;
        QPainterPath path;
        if (r.function == kRectangle)
            path.addRect(area);
        else if (r.function == kEllipse)
            path.addEllipse(area);
        else
            path.addRoundedRect(area, std::abs(r.s(1) * scale().x()) / 2, std::abs(r.s(0) * scale().y()) / 2);
        return drawFigure(path, true);
    }
    case kArc:
    case kPie:
    case kChord: return drawArcFigure(r, r.function);
    case kPolygon:
    case kPolyline: {
        const qsizetype count = std::min<qsizetype>(r.u(0), (r.words - 1) / 2);
        QPolygonF polygon;
        polygon.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            polygon << point(r, 1 + 2 * i, 2 + 2 * i);
        QPainterPath path;
        path.setFillRule(state_.fillRule);
        path.addPolygon(polygon);
        if (r.function == kPolygon)
            path.closeSubpath();
        return drawFigure(path, r.function == kPolygon);
    }
    case kPolyPolygon: {
        const qsizetype polygons = std::min<qsizetype>(r.u(0), r.words - 1);
        qsizetype at = 1 + polygons;
        QPainterPath path;
        path.setFillRule(state_.fillRule);
        for (qsizetype i = 0; i < polygons; ++i) {
            const qsizetype count = std::min<qsizetype>(r.u(1 + i), std::max<qsizetype>(0, (r.words - at) / 2));
            QPolygonF polygon;
            polygon.reserve(count);
            for (qsizetype j = 0; j < count; ++j, at += 2)
                polygon << point(r, at, at + 1);
            path.addPolygon(polygon);
            path.closeSubpath();
        }
        return drawFigure(path, true);
    }
    case kSetPixel: {
        const QPointF p = point(r, 3, 2);
        const QRectF pixel(std::floor(p.x()), std::floor(p.y()), 1, 1);
        if (extent_)
            extent_->add(pixel);
        else
            painter_.fillRect(pixel, r.colour(0));
        break;
    }
    default: break;
    }
    return true;
}

// Text in the chosen font, colour and alignment.
bool Player::playText(const Record& r)
{
    switch (r.function) {
    case kTextOut: {
        const qsizetype length = std::min<qsizetype>(r.u(0), r.bytesLeft(1));
        const qsizetype after = 1 + (length + 1) / 2;
        return drawText(point(r, after + 1, after), QByteArray(reinterpret_cast<const char*>(r.bytesFrom(1)), length),
                        nullptr, 0, 0, nullptr);
    }
    case kExtTextOut: {
        const quint16 options = r.u(3);
        const bool hasRect = options & 0x0006;
        const QRectF rect = hasRect ? mapRect(r.s(4), r.s(5), r.s(6), r.s(7)) : QRectF();
        const qsizetype textAt = hasRect ? 8 : 4;
        const qsizetype length = std::min<qsizetype>(r.u(2), r.bytesLeft(textAt));
        const qsizetype dxAt = textAt + (length + 1) / 2;
        const bool hasDx = r.words >= dxAt + length && length > 0;
        return drawText(point(r, 1, 0), QByteArray(reinterpret_cast<const char*>(r.bytesFrom(textAt)), length),
                        hasDx ? &r : nullptr, dxAt, options, hasRect ? &rect : nullptr);
    }
    default: break;
    }
    return true;
}

// Bitmaps and fills by raster operation.
bool Player::playBitmap(const Record& r)
{
    switch (r.function) {
    case kStretchDib: {
        // rop, usage, source height, width, y, x, destination height, width, y, x
        const QRectF target(point(r, 10, 9), QSizeF(r.s(8) * scale().x(), r.s(7) * scale().y()));
        return drawBitmap(r, 11, r.u32(0), target, QRect(r.s(6), r.s(5), r.s(4), r.s(3)), true);
    }
    case kDibStretchBlt: {
        // rop, source height, width, y, x, destination height, width, y, x; without a bitmap, a reserved word
        const QRectF target(point(r, 9, 8), QSizeF(r.s(7) * scale().x(), r.s(6) * scale().y()));
        if (r.words <= 11)
            return patternBlt(r.u32(0), target.normalized());
        return drawBitmap(r, 10, r.u32(0), target, QRect(r.s(5), r.s(4), r.s(3), r.s(2)), true);
    }
    case kDibBitBlt: {
        // rop, source y, x, height, width, destination y, x
        const QRectF target(point(r, 7, 6), QSizeF(r.s(5) * scale().x(), r.s(4) * scale().y()));
        if (r.words <= 9)
            return patternBlt(r.u32(0), target.normalized());
        return drawBitmap(r, 8, r.u32(0), target, QRect(r.s(3), r.s(2), r.s(5), r.s(4)), true);
    }
    case kPatBlt: {
        const QRectF target(point(r, 5, 4), QSizeF(r.s(3) * scale().x(), r.s(2) * scale().y()));
        return patternBlt(r.u32(0), target.normalized());
    }
    default: break;
    }
    return true;
}

// Each record to the player of its group; the others have nothing to draw
// here (map mode, palettes, escapes ...).
bool Player::play(const Record& r)
{
    switch (r.function) {
    case kSaveDc:
    case kRestoreDc:
    case kSetWindowOrg:
    case kSetWindowExt:
    case kSetViewportOrg:
    case kSetViewportExt:
    case kOffsetWindowOrg:
    case kOffsetViewportOrg:
    case kScaleWindowExt:
    case kScaleViewportExt:
    case kSetBkMode:
    case kSetBkColor:
    case kSetTextColor:
    case kSetPolyFillMode:
    case kSetTextAlign: return playState(r);
    case kCreatePenIndirect:
    case kCreateBrushIndirect:
    case kDibCreatePatternBrush:
    case kCreateFontIndirect:
    case kCreateRegion:
    case kCreatePalette:
    case kCreatePatternBrush:
    case kSelectObject:
    case kDeleteObject: return playObject(r);
    case kSelectClipRegion:
    case kIntersectClipRect:
    case kExcludeClipRect:
    case kOffsetClipRgn: return playClip(r);
    case kMoveTo:
    case kLineTo:
    case kRectangle:
    case kEllipse:
    case kRoundRect:
    case kArc:
    case kPie:
    case kChord:
    case kPolygon:
    case kPolyline:
    case kPolyPolygon:
    case kSetPixel: return playFigure(r);
    case kTextOut:
    case kExtTextOut: return playText(r);
    case kStretchDib:
    case kDibStretchBlt:
    case kDibBitBlt:
    case kPatBlt: return playBitmap(r);
    default: return true;
    }
}

// The record at `at`; nothing when its size is broken.
std::optional<Record> recordAt(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    if (bytes.size() - at < 6)
        return {};
    const qint64 words = qFromLittleEndian<quint32>(p + at);
    if (words < 3 || words > (bytes.size() - at) / 2)
        return {};
    return Record{p + at + 6, qsizetype(words - 3), qFromLittleEndian<quint16>(p + at + 4)};
}

// Plays the records from the first up to the end-of-file record, a broken
// record, or one after which the player stops.
void playRecords(Player& player, const QByteArray& bytes, qsizetype recordsAt)
{
    for (qsizetype at = recordsAt;;) {
        const std::optional<Record> record = recordAt(bytes, at);
        if (!record || record->function == kEof || !player.play(*record))
            return;
        at += 2 * (record->words + 3);
    }
}

// The pixels that the records draw when played one logical unit a pixel;
// nothing when they draw nothing.
std::optional<QRect> drawnPixels(const MetafileLayout& layout, const QByteArray& bytes)
{
    // Beyond this the records' coordinates, 16 bits wide, were scaled by
    // extents that the file itself inflated.
    constexpr double kMaxSide = 1 << 22;
    MetafileLayout unit = layout;
    unit.size = QSize(1, 1);
    unit.frame = QRectF(0, 0, 1, 1);
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    Extent extent;
    {
        Player player(unit, scratch, scratch.rect(), &extent);
        playRecords(player, bytes, unit.recordsAt);
    }
    if (extent.isEmpty())
        return {};
    const QRectF limit(-kMaxSide / 2, -kMaxSide / 2, kMaxSide, kMaxSide);
    const QRect pixels = QRectF(QPointF(extent.left, extent.top), QPointF(extent.right, extent.bottom))
                             .intersected(limit)
                             .toAlignedRect();
    return QRect(pixels.topLeft(), pixels.size().expandedTo(QSize(1, 1)));
}

} // namespace

std::optional<MetafileLayout> readMetafileLayout(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    MetafileLayout layout;
    qsizetype headerAt = 0;
    if (bytes.size() >= 4 && qFromLittleEndian<quint32>(p) == kPlaceableKey) {
        if (bytes.size() < kPlaceableSize)
            return {};
        const qint16 left = qFromLittleEndian<qint16>(p + 6), top = qFromLittleEndian<qint16>(p + 8);
        const qint16 right = qFromLittleEndian<qint16>(p + 10), bottom = qFromLittleEndian<qint16>(p + 12);
        const quint16 inch = qFromLittleEndian<quint16>(p + 14);
        if (inch == 0 || right == left || bottom == top)
            return {};
        layout.frame = QRectF(QPointF(left, top), QPointF(right, bottom));
        const double width = std::round(std::abs(double(right) - left) * 96 / inch);
        const double height = std::round(std::abs(double(bottom) - top) * 96 / inch);
        layout.size = QSize(int(std::max(width, 1.0)), int(std::max(height, 1.0)));
        headerAt = kPlaceableSize;
    }
    // The standard header: type 1 or 2, 9 words long.
    if (bytes.size() < headerAt + kHeaderSize)
        return {};
    const uchar* header = p + headerAt;
    const quint16 type = qFromLittleEndian<quint16>(header);
    if ((type != 1 && type != 2) || qFromLittleEndian<quint16>(header + 2) != 9)
        return {};
    layout.objectSlots = qFromLittleEndian<quint16>(header + 10);
    layout.recordsAt = headerAt + kHeaderSize;

    if (layout.size.isEmpty()) {
        // No placeable header: the first window extent, one unit a pixel.
        for (qsizetype at = layout.recordsAt;;) {
            const std::optional<Record> record = recordAt(bytes, at);
            if (!record || record->function == kEof)
                break;
            if (record->function == kSetWindowExt && record->words >= 2) {
                const int height = std::abs(record->s(0));
                const int width = std::abs(record->s(1));
                if (width > 0 && height > 0) {
                    layout.size = QSize(width, height);
                    layout.frame = QRectF(0, 0, width, height);
                }
                break;
            }
            at += 2 * (record->words + 3);
        }
    }
    if (layout.size.isEmpty()) {
        // Nor a window extent: what the records draw, one unit a pixel, as
        // they draw it after their own window origin.
        const std::optional<QRect> drawn = drawnPixels(layout, bytes);
        if (!drawn)
            return {};
        layout.size = drawn->size();
        layout.frame = QRectF(QPointF(0, 0), QSizeF(drawn->size()));
        layout.drawnFrom = drawn->topLeft();
    }
    return layout;
}

QImage drawMetafile(const MetafileLayout& layout, const QByteArray& bytes, QRect part)
{
    if (!recordAt(bytes, layout.recordsAt))
        return {};
    QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    {
        Player player(layout, image, part); // its painter ends before the image is handed on
        playRecords(player, bytes, layout.recordsAt);
    }
    return image;
}

} // namespace plat

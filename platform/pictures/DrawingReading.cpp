// Pictures drawn from their records at any size: Windows metafiles (our
// own player, WindowsMetafile.h), enhanced metafiles (turned into SVG by
// the media library) and SVG drawings. Only the shown part is painted.
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include "platform/app/Text.h"
#include "platform/pictures/EnhancedMetafileText.h"
#include "platform/pictures/PictureReaders.h"
#include "platform/pictures/WindowsMetafile.h"
#include "platform/sound/MediaLibrary.h"

namespace plat {

namespace {

// The SVG's `viewBox` (its own when empty) drawn at `size` (its own when
// empty), or at that size fitted as asked, of which only the shown part is
// painted.
QImage drawSvg(const QByteArray& svg, QSize size, const QRectF& viewBox, const QString& damaged,
               const std::optional<FitRequest>& fit)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        fail(damaged);
    if (!viewBox.isEmpty())
        renderer.setViewBox(viewBox);
    if (size.isEmpty())
        size = renderer.defaultSize();
    if (size.isEmpty())
        fail(damaged);
    if (fit)
        size = fit->pixelsFor(size);
    const QRect part = shownPart(size);
    QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        fail(damaged);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-part.topLeft());
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Where an enhanced metafile is shown: its size is its frame (hundredths
// of a millimetre, the picture's physical size) at the screen's 96 pixels an
// inch, whatever device it was recorded on; the frame, in the recording
// device's pixels that the library's SVG is drawn in (less the bounds'
// corner, which the SVG takes off), is the part of the SVG that fills it.
struct EnhancedMetafilePlacement {
    QSize size;
    QRectF viewBox; // empty: the SVG's own
};

EnhancedMetafilePlacement enhancedMetafilePlacement(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const auto at = [p](int offset) { return double(qFromLittleEndian<qint32>(p + offset)); };
    const double frameLeft = at(24), frameTop = at(28), frameWidth = at(32) - frameLeft,
                 frameHeight = at(36) - frameTop;
    if (frameWidth <= 0 || frameHeight <= 0)
        return {}; // the drawing's own size then
    const double w = std::round(frameWidth * 96 / 2540);
    const double h = std::round(frameHeight * 96 / 2540);
    if (w < 1 || h < 1)
        return {};
    // Kept within int; only the shown part is drawn.
    EnhancedMetafilePlacement placement{{int(std::min(w, 1e9)), int(std::min(h, 1e9))}, {}};
    const double pixelsPerMmX = at(80) > 0 ? at(72) / at(80) : 0, pixelsPerMmY = at(84) > 0 ? at(76) / at(84) : 0;
    if (pixelsPerMmX > 0 && pixelsPerMmY > 0)
        placement.viewBox = QRectF(frameLeft / 100 * pixelsPerMmX - at(8), frameTop / 100 * pixelsPerMmY - at(12),
                                   frameWidth / 100 * pixelsPerMmX, frameHeight / 100 * pixelsPerMmY);
    return placement;
}

// The length of the records up to and including the end-of-file record
// (type 14), each at least its 8-byte header and all within the file; 0 when
// the chain breaks before that record.
qsizetype wholeRecordsLength(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    qsizetype offset = 0;
    while (bytes.size() - offset >= 8) {
        const quint32 type = qFromLittleEndian<quint32>(p + offset);
        const quint32 size = qFromLittleEndian<quint32>(p + offset + 4);
        if (size < 8 || size > quint64(bytes.size() - offset))
            return 0;
        offset += size;
        if (type == 14)
            return offset;
    }
    return 0;
}

RasterImage readEnhancedMetafile(const QByteArray& bytes, const char*, const QString& path,
                                 const std::optional<FitRequest>& fit)
{
    const QString damaged = QStringLiteral("Le fichier %1 n'est pas un métafichier amélioré valide").arg(path);
    // The header record: type 1, at least 88 bytes, signature " EMF".
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    if (bytes.size() < 88 || qFromLittleEndian<quint32>(p) != 1 || qFromLittleEndian<quint32>(p + 4) < 88
        || qFromLittleEndian<quint32>(p + 4) > quint32(bytes.size())
        || qFromLittleEndian<quint32>(p + 40) != 0x464D4520)
        fail(damaged);

    // The library reads a record's header without checking that it lies in
    // the buffer: hand it only a chain of whole records that ends with the
    // end-of-file record, followed by zeros for any read past its end.
    const qsizetype length = wholeRecordsLength(bytes);
    if (length == 0)
        fail(damaged);
    const QByteArray svg = mediaLibrary().enhancedMetafileSvg(withUnicodeText(bytes.left(length)));
    if (svg.isEmpty())
        fail(damaged);
    const EnhancedMetafilePlacement placement = enhancedMetafilePlacement(bytes);
    return {drawSvg(svg, placement.size, placement.viewBox, damaged, fit)};
}

RasterImage readDrawing(const QByteArray& bytes, const char*, const QString& path, const std::optional<FitRequest>& fit)
{
    return {drawSvg(bytes, {}, {}, QStringLiteral("Le fichier %1 n'est pas un dessin SVG valide").arg(path), fit)};
}

RasterImage readMetafile(const QByteArray& bytes, const char*, const QString& path,
                         const std::optional<FitRequest>& fit)
{
    const QString damaged = QStringLiteral("Le fichier %1 n'est pas un métafichier valide").arg(path);
    std::optional<MetafileLayout> layout = readMetafileLayout(bytes);
    if (!layout)
        fail(damaged);
    if (fit) // the records are drawn over the fitted size
        layout->size = fit->pixelsFor(layout->size);
    const QImage image = drawMetafile(*layout, bytes, shownPart(layout->size));
    if (image.isNull())
        fail(damaged);
    return {image};
}

// The whole header record, as the library reads it.
bool holdsEnhancedMetafileHeader(const QByteArray& head) { return head.size() >= 88; }
// A header that gives the picture's size, and its records' start.
bool holdsMetafileHeader(const QByteArray& head) { return readMetafileLayout(head).has_value(); }

} // namespace

constinit const PictureReader kEnhancedMetafileReader{
    .kind = PictureKind::EnhancedMetafile,
    .maxFileBytes = kMaxMetafileBytes,
    .read = readEnhancedMetafile,
    .keepsBytes = true,
    .readsReduced = true,
    .drawsAtAnySize = true,
    .takesHeader = holdsEnhancedMetafileHeader,
    .clipboardType = "image/emf",
    .clipboardRefusal = nullptr,
};
constinit const PictureReader kMetafileReader{
    .kind = PictureKind::Metafile,
    .maxFileBytes = kMaxMetafileBytes,
    .read = readMetafile,
    .keepsBytes = true,
    .readsReduced = true,
    .drawsAtAnySize = true,
    .takesHeader = holdsMetafileHeader,
    .clipboardType = "image/wmf",
    .clipboardRefusal = nullptr,
};
constinit const PictureReader kDrawingReader{
    .kind = PictureKind::Drawing,
    .maxFileBytes = kMaxMetafileBytes,
    .read = readDrawing,
    .keepsBytes = true,
    .readsReduced = true,
    .drawsAtAnySize = true,
    .takesHeader = nullptr,
    .clipboardType = nullptr,
    .clipboardRefusal = nullptr,
};

} // namespace plat

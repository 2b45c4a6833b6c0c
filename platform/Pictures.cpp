#include "platform/Pictures.h"

#include "core/text/Error.h"
#include "platform/DibImage.h"
#include "platform/EnhancedMetafileText.h"
#include "platform/MediaLibrary.h"
#include "platform/Text.h"
#include "platform/WindowsMetafile.h"


#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace plat {

namespace {

// Bounds that keep a hostile or damaged file from eating the machine: what a
// slide show can show is far below them.
constexpr qint64 kMaxRasterFileBytes = 128 * 1024 * 1024;
constexpr qint64 kMaxMetafileBytes = 16 * 1024 * 1024;
constexpr qint64 kMaxRasterPixels = 64 * 1024 * 1024; // 256 MB at 32 bits a pixel
// A picture is kept whole up to these; a larger one is kept as its middle
// part, which is all that a picture box centring it can show: a square of
// kShownSide covers any screen in either orientation.
constexpr int kMaxWholeSide = 8192;
constexpr qint64 kMaxWholePixels = 16 * 1024 * 1024;
constexpr int kShownSide = 4096;
// A bitmap is fitted whole up to this size, read a band of rows at a time
// (a band, like the reduced picture, no larger than kMaxWholePixels), which
// takes well under a second; past it, its middle part is fitted. No camera
// takes pictures that large.
constexpr qint64 kMaxFittedBitmapPixels = 4 * kMaxRasterPixels;

// The part of a picture of `size` that is kept: all of it, or its middle.
// The part's sides keep the parity of the picture's, so that centring the
// part in a box no larger than it puts every pixel where centring the whole
// picture would.
QRect shownPart(QSize size)
{
    if (size.width() <= kMaxWholeSide && size.height() <= kMaxWholeSide
        && qint64(size.width()) * size.height() <= kMaxWholePixels)
        return QRect(QPoint(0, 0), size);
    const auto middle = [](int side) {
        const int kept = side <= kShownSide ? side : kShownSide - (side - kShownSide) % 2;
        return std::pair{(side - kept) / 2, kept};
    };
    const auto [left, width] = middle(size.width());
    const auto [top, height] = middle(size.height());
    return QRect(left, top, width, height);
}

// The extensions read and the kind each gives, in the order that the picture
// dialog names them.
struct PictureType {
    const char* extension;
    PictureKind kind;
    // The picture dialog's entry of its own for this type (UTF-8); the
    // others are listed together under "Autres images". "Tout" lists them all.
    const char* dialogEntry = nullptr;
};
constexpr PictureType kPictureTypes[] = {
    {"bmp", PictureKind::Bitmap, "Bitmaps"},
    {"ico", PictureKind::Icon, "Icônes"},
    {"emf", PictureKind::EnhancedMetafile, "MétaFichiers améliorés"},
    {"wmf", PictureKind::Metafile, "MetaFichiers"},
    {"png", PictureKind::Image}, {"jpg", PictureKind::Image}, {"jpeg", PictureKind::Image}, {"gif", PictureKind::Image},
    {"svg", PictureKind::Drawing}, {"webp", PictureKind::Image}, {"tif", PictureKind::Image}, {"tiff", PictureKind::Image},
};

// What a picture is fitted to: the size its own size becomes, in device pixels.
struct FitRequest {
    QSize area;
    bool enlarge = false;
    qreal pixelRatio = 1.0;

    QSize pixelsFor(QSize own) const
    {
        if (own.isEmpty() || area.isEmpty())
            return own;
        QSizeF logical = own;
        if (enlarge || own.width() > area.width() || own.height() > area.height())
            logical = QSizeF(own).scaled(QSizeF(area), Qt::KeepAspectRatio);
        return QSize(std::max(1, int(std::lround(logical.width() * pixelRatio))),
                     std::max(1, int(std::lround(logical.height() * pixelRatio))));
    }
};

// The whole file, refusing anything that is not a regular file before it is
// opened (a folder, a pipe or a device would block or never end).
QByteArray readPictureFile(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        fail(QStringLiteral("Le fichier %1 est introuvable").arg(path));
    if (!info.isFile())
        fail(QStringLiteral("%1 n'est pas un fichier").arg(path));
    if (info.size() > maxBytes)
        fail(QStringLiteral("Le fichier %1 est trop grand pour être une image").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        fail(QStringLiteral("Ne peut ouvrir le fichier %1").arg(path));
    // Read no more than was measured (and so allowed), even if the file grew since.
    QByteArray bytes = file.read(info.size());
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Ne peut lire le fichier %1").arg(path));
    return bytes;
}

[[noreturn]] void failTooLarge(const QString& path)
{
    fail(QStringLiteral("L'image du fichier %1 est trop grande").arg(path));
}

// Qt's reader of `format` over the bytes, reading nothing but that format.
struct RasterReader {
    QBuffer buffer;
    QImageReader reader;

    RasterReader(const QByteArray& bytes, const char* format)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat(format);
        reader.setDecideFormatFromContent(false);
    }
    // The size the current image's header claims, refused when enormous
    // before anything is allocated.
    QSize checkedSize(const QString& path)
    {
        const QSize size = reader.size();
        if (size.isValid() && qint64(size.width()) * size.height() > kMaxRasterPixels)
            failTooLarge(path);
        return size;
    }
    QImage read(const QString& damaged)
    {
        QImage image;
        if (!reader.read(&image) || image.isNull())
            fail(damaged);
        return image;
    }
};

QImage readRaster(const QByteArray& bytes, const char* format, const QString& path, const QString& damaged)
{
    RasterReader raster(bytes, format);
    raster.checkedSize(path);
    return raster.read(damaged);
}

// A bitmap or image as read, and whether it is only the picture's middle part.
struct RasterImage {
    QImage image;
    bool middleOnly = false;
};

// A photo or web picture, turned the way its orientation tag says. At its
// own size only the shown part of a very large one is decoded; fitted, the
// whole of it at the fitted size: Qt's JPEG reader decodes straight at that
// size (a fraction of the work), the other readers decode it whole (no more
// than kMaxRasterPixels, as checked) and scale it down.
RasterImage readImage(const QByteArray& bytes, const char* format, const QString& path,
                      const std::optional<FitRequest>& fit)
{
    RasterReader raster(bytes, format);
    raster.reader.setAutoTransform(true);
    const QSize size = raster.checkedSize(path); // as stored, before it is turned
    bool middleOnly = false;
    if (size.isValid() && fit) {
        const bool turned = raster.reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize pixels = fit->pixelsFor(turned ? size.transposed() : size);
        raster.reader.setScaledSize(turned ? pixels.transposed() : pixels);
    } else if (size.isValid() && shownPart(size).size() != size) {
        raster.reader.setClipRect(shownPart(size));
        middleOnly = true;
    }
    return {raster.read(QStringLiteral("Le fichier %1 n'est pas une image valide").arg(path)), middleOnly};
}

// The largest entry of an icon, for drawing it larger than its first.
QImage readLargestIconEntry(const QByteArray& bytes, const QString& path)
{
    const QString damaged = QStringLiteral("Le fichier %1 n'est pas une icône valide").arg(path);
    RasterReader raster(bytes, "ico");
    int largest = 0;
    qint64 largestPixels = -1;
    for (int entry = 0; entry < raster.reader.imageCount(); ++entry) {
        if (!raster.reader.jumpToImage(entry))
            break;
        const QSize size = raster.checkedSize(path);
        if (qint64(size.width()) * size.height() > largestPixels) {
            largest = entry;
            largestPixels = qint64(size.width()) * size.height();
        }
    }
    raster.reader.jumpToImage(largest);
    return raster.read(damaged);
}

// Adds the `factor` rows from `firstRow` on into the sums of red, green and
// blue of each square of `factor` columns.
template <bool indexed>
void addRows(const QImage& source, int firstRow, int factor, const QList<QRgb>& palette, std::vector<quint64>& sums)
{
    const qsizetype columns = qsizetype(sums.size() / 3) * factor;
    for (int row = firstRow; row < firstRow + factor; ++row) {
        const uchar* line = source.constScanLine(row);
        quint64* sum = sums.data();
        for (qsizetype x = 0; x < columns; x += factor, sum += 3)
            for (qsizetype i = x; i < x + factor; ++i) {
                const QRgb c = indexed ? palette[line[i]] : reinterpret_cast<const QRgb*>(line)[i];
                sum[0] += qRed(c);
                sum[1] += qGreen(c);
                sum[2] += qBlue(c);
            }
    }
}

// The picture's pixels averaged over squares of `factor` by `factor`; the
// last columns and rows short of a square are left out. Exact, so that bands
// averaged one by one join without a seam. A palette picture is averaged
// through its palette rather than converted to colours first.
QImage averaged(const QImage& picture, int factor)
{
    const bool indexed = picture.depth() <= 8;
    const QImage source = picture.convertToFormat(indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    QImage out(source.width() / factor, source.height() / factor, QImage::Format_RGB32);
    if (source.isNull() || out.isNull())
        return {};
    QList<QRgb> palette = source.colorTable();
    palette.resize(256, qRgb(0, 0, 0));
    const quint64 area = quint64(factor) * quint64(factor);
    std::vector<quint64> sums(size_t(out.width()) * 3);
    for (int y = 0; y < out.height(); ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        if (indexed)
            addRows<true>(source, y * factor, factor, palette, sums);
        else
            addRows<false>(source, y * factor, factor, palette, sums);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (size_t x = 0; x < size_t(out.width()); ++x)
            line[x] = qRgb(int((sums[3 * x] + area / 2) / area), int((sums[3 * x + 1] + area / 2) / area),
                           int((sums[3 * x + 2] + area / 2) / area));
    }
    return out;
}

// The whole of a bitmap fitted to `pixels`, decoded a band of rows at a time
// so that no more than a band and the reduced picture are held at once: each
// band is averaged down by the same whole factor as it comes, and the reduced
// picture scaled the rest of the way. A null image when the bitmap is too
// large to be fitted whole.
QImage fittedDib(const DibLayout& layout, const uchar* dib, qsizetype length, QSize pixels)
{
    const qint64 width = layout.size.width(), height = layout.size.height();
    if (width * height > kMaxFittedBitmapPixels)
        return {};
    // Reduced as far as the fitted size allows, and at least into what a
    // picture is kept whole at.
    qint64 factor = std::max<qint64>(1, std::min(width / pixels.width(), height / pixels.height()));
    while ((width / factor) * (height / factor) > kMaxWholePixels)
        ++factor;
    const qint64 bandRows = factor * std::max<qint64>(1, kMaxWholePixels / (width * factor));
    const qint64 rows = (height / factor) * factor;
    const qint64 bands = (rows + bandRows - 1) / bandRows;
    // Each band of a run-length bitmap reads its codes again from the start:
    // no more than a file's worth of them is read in all.
    if (width * bandRows > kMaxRasterPixels || (layout.runLengthCoded() && bands * length > kMaxRasterFileBytes))
        return {};
    QImage reduced(int(width / factor), int(height / factor), QImage::Format_RGB32);
    if (reduced.isNull())
        return {};
    for (qint64 top = 0; top < rows; top += bandRows) {
        const qint64 bandHeight = std::min(bandRows, rows - top);
        const QImage band = averaged(decodeDib(layout, dib, length, QRect(0, int(top), int(width), int(bandHeight))),
                                     int(factor));
        if (band.isNull())
            return {};
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(reduced.scanLine(int(top / factor) + y), band.constScanLine(y), size_t(band.bytesPerLine()));
    }
    return reduced.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A bitmap through the program's own decoder (see DibImage.h) when it is a
// kind that decoder reads, else through Qt's reader. At its own size only
// the shown part of a very large bitmap is decoded; fitted, the whole of it
// (a null image when it is too large for that).
RasterImage readBitmap(const QByteArray& bytes, const QString& path, const std::optional<FitRequest>& fit)
{
    const QString damaged = QStringLiteral("Le fichier %1 n'est pas une image bitmap valide").arg(path);
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    constexpr qsizetype kFileHeaderSize = 14;
    if (bytes.size() < kFileHeaderSize + 12 || p[0] != 'B' || p[1] != 'M')
        fail(damaged);
    const qint64 bitsAt = qint64(qFromLittleEndian<quint32>(p + 10)) - kFileHeaderSize;
    const std::optional<DibLayout> layout =
        readDibLayout(p + kFileHeaderSize, bytes.size() - kFileHeaderSize, qsizetype(bitsAt));
    if (!layout) { // read whole
        const QImage image = readRaster(bytes, "bmp", path, damaged);
        if (!fit)
            return {image};
        return {image.scaled(fit->pixelsFor(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
    }
    const uchar* dib = p + kFileHeaderSize;
    const qsizetype length = bytes.size() - kFileHeaderSize;
    if (fit)
        return {fittedDib(*layout, dib, length, fit->pixelsFor(layout->size))};
    const QRect part = shownPart(layout->size);
    const QImage image = decodeDib(*layout, dib, length, part);
    if (image.isNull())
        fail(damaged);
    return {image, part.size() != layout->size};
}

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
    const double frameLeft = at(24), frameTop = at(28), frameWidth = at(32) - frameLeft, frameHeight = at(36) - frameTop;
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

QImage readEnhancedMetafile(const QByteArray& bytes, const QString& path, const std::optional<FitRequest>& fit)
{
    const QString damaged = QStringLiteral("Le fichier %1 n'est pas un métafichier amélioré valide").arg(path);
    // The header record: type 1, at least 88 bytes, signature " EMF".
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    if (bytes.size() < 88 || qFromLittleEndian<quint32>(p) != 1 || qFromLittleEndian<quint32>(p + 4) < 88
        || qFromLittleEndian<quint32>(p + 4) > quint32(bytes.size()) || qFromLittleEndian<quint32>(p + 40) != 0x464D4520)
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
    return drawSvg(svg, placement.size, placement.viewBox, damaged, fit);
}

QImage readDrawing(const QByteArray& bytes, const QString& path, const std::optional<FitRequest>& fit)
{
    return drawSvg(bytes, {}, {}, QStringLiteral("Le fichier %1 n'est pas un dessin SVG valide").arg(path), fit);
}

QImage readMetafile(const QByteArray& bytes, const QString& path, const std::optional<FitRequest>& fit)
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
    return image;
}

} // namespace

QString pictureDialogFilter()
{
    QStringList own, others, entries;
    for (const PictureType& type : kPictureTypes) {
        const QString pattern = QStringLiteral("*.") + QLatin1String(type.extension);
        if (type.dialogEntry) {
            own << pattern;
            entries << QString::fromUtf8(type.dialogEntry) + QStringLiteral(" (%1)|%1").arg(pattern);
        } else {
            others << pattern;
        }
    }
    const auto entry = [](const QString& name, const QStringList& patterns) {
        return name + QStringLiteral(" (%1)|%1").arg(patterns.join(QLatin1Char(';')));
    };
    entries.prepend(entry(QStringLiteral("Tout"), own + others));
    entries << entry(QStringLiteral("Autres images"), others);
    return entries.join(QLatin1Char('|'));
}

QStringList pictureExtensions()
{
    QStringList extensions;
    for (const PictureType& type : kPictureTypes)
        extensions << QLatin1String(type.extension);
    return extensions;
}

namespace {
// The type of picture a file's extension names, letter case ignored; nothing for an unknown one.
const PictureType* pictureTypeOf(const QString& extension)
{
    const QString lower = extension.toLower();
    const auto type = std::find_if(std::begin(kPictureTypes), std::end(kPictureTypes),
                                   [&lower](const PictureType& t) { return lower == QLatin1String(t.extension); });
    return type == std::end(kPictureTypes) ? nullptr : type;
}
} // namespace

Picture loadPicture(const QString& path)
{
    const QString extension = extensionOf(path);
    const PictureType* type = pictureTypeOf(extension);
    if (!type)
        fail(QStringLiteral("Extension de fichier graphique inconnue (.%1)").arg(extension));
    Picture picture;
    picture.kind = type->kind;
    switch (type->kind) {
    case PictureKind::None:
        break;
    case PictureKind::Bitmap:
    case PictureKind::Image: {
        const QByteArray bytes = readPictureFile(path, kMaxRasterFileBytes);
        const RasterImage read = type->kind == PictureKind::Bitmap
                                     ? readBitmap(bytes, path, std::nullopt)
                                     : readImage(bytes, type->extension, path, std::nullopt);
        picture.image = read.image;
        if (read.middleOnly) { // read again when fitted, so that the whole picture is seen
            picture.bytes = bytes;
            picture.format = type->extension;
        }
        break;
    }
    case PictureKind::Icon:
        picture.bytes = readPictureFile(path, kMaxRasterFileBytes);
        picture.image = readRaster(picture.bytes, "ico", path,
                                   QStringLiteral("Le fichier %1 n'est pas une icône valide").arg(path));
        break;
    case PictureKind::EnhancedMetafile:
        picture.bytes = readPictureFile(path, kMaxMetafileBytes);
        picture.image = readEnhancedMetafile(picture.bytes, path, std::nullopt);
        break;
    case PictureKind::Metafile:
        picture.bytes = readPictureFile(path, kMaxMetafileBytes);
        picture.image = readMetafile(picture.bytes, path, std::nullopt);
        break;
    case PictureKind::Drawing:
        picture.bytes = readPictureFile(path, kMaxMetafileBytes);
        picture.image = readDrawing(picture.bytes, path, std::nullopt);
        break;
    }
    return picture;
}

QImage fittedImage(const Picture& picture, QSize area, bool enlarge, qreal pixelRatio)
{
    if (picture.isNull() || picture.image.isNull())
        return {};
    const FitRequest fit{area, enlarge, pixelRatio};
    const QString path = QStringLiteral("(image)"); // for error texts that are not shown
    QImage drawn;   // drawn again at the fitted size
    QImage scaled = picture.image;
    try {
        switch (picture.kind) {
        case PictureKind::None:
            break;
        case PictureKind::Bitmap:
            if (!picture.bytes.isEmpty()) // only its middle was kept
                drawn = readBitmap(picture.bytes, path, fit).image;
            break;
        case PictureKind::Image:
            if (!picture.bytes.isEmpty())
                drawn = readImage(picture.bytes, picture.format.constData(), path, fit).image;
            break;
        case PictureKind::Icon:
            if (enlarge) // else the entry shown at its own size is never outgrown
                scaled = readLargestIconEntry(picture.bytes, path);
            break;
        case PictureKind::EnhancedMetafile:
            drawn = readEnhancedMetafile(picture.bytes, path, fit);
            break;
        case PictureKind::Metafile:
            drawn = readMetafile(picture.bytes, path, fit);
            break;
        case PictureKind::Drawing:
            drawn = readDrawing(picture.bytes, path, fit);
            break;
        }
    } catch (const text::Error&) {
        scaled = picture.image; // the picture as loaded, scaled
    }
    if (drawn.isNull()) {
        const QSize pixels = fit.pixelsFor(scaled.size());
        drawn = scaled.size() == pixels ? scaled : scaled.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    drawn.setDevicePixelRatio(pixelRatio);
    return drawn;
}

QImage loadReducedPicture(const QString& path, QSize area)
{
    const PictureType* type = pictureTypeOf(extensionOf(path));
    const FitRequest fit{area, false, 1.0};
    QImage image;
    switch (type ? type->kind : PictureKind::None) {
    case PictureKind::Image:
        image = readImage(readPictureFile(path, kMaxRasterFileBytes), type->extension, path, fit).image;
        break;
    case PictureKind::Drawing:
        image = readDrawing(readPictureFile(path, kMaxMetafileBytes), path, fit);
        break;
    case PictureKind::EnhancedMetafile:
        image = readEnhancedMetafile(readPictureFile(path, kMaxMetafileBytes), path, fit);
        break;
    case PictureKind::Metafile:
        image = readMetafile(readPictureFile(path, kMaxMetafileBytes), path, fit);
        break;
    case PictureKind::None: // refused by loadPicture, with its message
    case PictureKind::Bitmap:
    case PictureKind::Icon:
        return fittedImage(loadPicture(path), area, false);
    }
    // A reader that could not tell the size before reading gave it whole.
    const QSize pixels = fit.pixelsFor(image.size());
    return image.size() == pixels ? image : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool hasPictureHeader(const QString& extension, const QByteArray& head)
{
    // Blanks after the extension ("photo.jpg ") are a name's, not the type's.
    const PictureType* type = pictureTypeOf(extension.trimmed());
    if (!type)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(head.constData());
    const auto startsWith = [&](std::string_view signature, qsizetype at = 0) {
        return head.size() >= at + qsizetype(signature.size())
               && std::memcmp(p + at, signature.data(), signature.size()) == 0;
    };
    const QByteArray format = QByteArray(type->extension);
    switch (type->kind) {
    case PictureKind::None: return false;
    case PictureKind::Bitmap: return startsWith("BM");
    case PictureKind::Icon: return startsWith(std::string_view("\0\0\1\0", 4));
    case PictureKind::Metafile: return readMetafileLayout(head).has_value();
    case PictureKind::EnhancedMetafile:
        return head.size() >= 88 && qFromLittleEndian<quint32>(p) == 1 && qFromLittleEndian<quint32>(p + 40) == 0x464D4520;
    case PictureKind::Drawing: {
        if (startsWith("\x1f\x8b")) // compressed
            return true;
        const QByteArray text = (head.startsWith("\xef\xbb\xbf") ? head.mid(3) : head).trimmed();
        return text.startsWith('<') && text.contains("<svg");
    }
    case PictureKind::Image:
        if (format == "png")
            return startsWith("\x89PNG\r\n\x1a\n");
        if (format == "jpg" || format == "jpeg")
            return startsWith("\xff\xd8\xff");
        if (format == "gif")
            return startsWith("GIF87a") || startsWith("GIF89a");
        if (format == "webp")
            return startsWith("RIFF") && startsWith("WEBP", 8);
        return startsWith(std::string_view("II*\0", 4)) || startsWith(std::string_view("MM\0*", 4)); // TIFF
    }
    return false;
}

QSize reducedSize(QSize own, QSize area) { return FitRequest{area, false, 1.0}.pixelsFor(own); }

void copyPictureToClipboard(const Picture& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (picture.kind) {
    case PictureKind::None:
        clipboard->clear();
        return;
    case PictureKind::Icon:
        clipboard->clear();
        fail(QStringLiteral("Le Presse-papiers ne supporte pas les icônes"));
    case PictureKind::Bitmap:
    case PictureKind::Image:
    case PictureKind::Drawing:
        clipboard->setImage(picture.image);
        return;
    case PictureKind::Metafile:
    case PictureKind::EnhancedMetafile: {
        auto* data = new QMimeData;
        data->setImageData(picture.image);
        data->setData(picture.kind == PictureKind::Metafile ? QStringLiteral("image/wmf") : QStringLiteral("image/emf"),
                      picture.bytes);
        clipboard->setMimeData(data);
        return;
    }
    }
}

} // namespace plat

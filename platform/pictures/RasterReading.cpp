// Photos, web images and icons, read by Qt's reader of their format.
#include <QBuffer>
#include <QImageReader>

#include "platform/app/Text.h"
#include "platform/pictures/PictureReaders.h"

namespace plat {

namespace {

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
QImage readLargestIconEntry(const QByteArray& bytes, const QString& path, const QString& damaged)
{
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

// An icon shows its first entry at its own size; enlarged, its largest
// entry, and otherwise its first, never outgrown, scaled.
RasterImage readIcon(const QByteArray& bytes, const char*, const QString& path, const std::optional<FitRequest>& fit)
{
    const QString damaged = QStringLiteral("Le fichier %1 n'est pas une icône valide").arg(path);
    if (!fit)
        return {readRaster(bytes, "ico", path, damaged)};
    const QImage entry =
        fit->enlarge ? readLargestIconEntry(bytes, path, damaged) : readRaster(bytes, "ico", path, damaged);
    return {scaledTo(entry, fit->pixelsFor(entry.size()))};
}

} // namespace

QImage readRaster(const QByteArray& bytes, const char* format, const QString& path, const QString& damaged)
{
    RasterReader raster(bytes, format);
    raster.checkedSize(path);
    return raster.read(damaged);
}

constinit const PictureReader kImageReader{
    .kind = PictureKind::Image,
    .maxFileBytes = kMaxRasterFileBytes,
    .read = readImage,
    .keepsBytes = false,
    .readsReduced = true,
    .drawsAtAnySize = false,
    .takesHeader = nullptr,
    .clipboardType = nullptr,
    .clipboardRefusal = nullptr,
};
constinit const PictureReader kIconReader{
    .kind = PictureKind::Icon,
    .maxFileBytes = kMaxRasterFileBytes,
    .read = readIcon,
    .keepsBytes = true,
    .readsReduced = false,
    .drawsAtAnySize = false,
    .takesHeader = nullptr,
    .clipboardType = nullptr,
    .clipboardRefusal = "Le Presse-papiers ne supporte pas les icônes",
};

} // namespace plat

// Bitmaps (.bmp), through the program's own decoder (see DibImage.h) where
// it reads their kind, and fitted whole a band of rows at a time.
#include <QtEndian>
#include <cstring>
#include <vector>

#include "platform/app/Text.h"
#include "platform/pictures/DibImage.h"
#include "platform/pictures/PictureReaders.h"

namespace plat {

namespace {

// A bitmap is fitted whole up to this size, read a band of rows at a time
// (a band, like the reduced picture, no larger than kMaxWholePixels), which
// takes well under a second; past it, its middle part is fitted. No camera
// takes pictures that large.
constexpr qint64 kMaxFittedBitmapPixels = 4 * kMaxRasterPixels;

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
        const QImage band =
            averaged(decodeDib(layout, dib, length, QRect(0, int(top), int(width), int(bandHeight))), int(factor));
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
RasterImage readBitmap(const QByteArray& bytes, const char*, const QString& path, const std::optional<FitRequest>& fit)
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

} // namespace

constinit const PictureReader kBitmapReader{
    .kind = PictureKind::Bitmap,
    .maxFileBytes = kMaxRasterFileBytes,
    .read = readBitmap,
    .keepsBytes = false,
    .readsReduced = false,
    .drawsAtAnySize = false,
    .takesHeader = nullptr,
    .clipboardType = nullptr,
    .clipboardRefusal = nullptr,
};

} // namespace plat

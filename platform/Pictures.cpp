#include "platform/Pictures.h"

#include "platform/DibImage.h"
#include "platform/EnhancedMetafileText.h"
#include "platform/Text.h"
#include "platform/WindowsMetafile.h"

#include <mutex>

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

#include <emf2svg.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace plat {

namespace {

// The player decodes the next picture on a worker thread while the editor may
// decode one too; the metafile library is not known to be thread-safe.
std::mutex& metafileLock()
{
    static std::mutex lock;
    return lock;
}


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

// The extension as written, without its dot: the text after the last dot of
// the file-name part (the text after the last '\', '/' or ':').
QString extensionOf(const QString& path)
{
    const qsizetype nameStart =
        std::max({path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char(':'))}) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= nameStart ? path.mid(dot + 1) : QString();
}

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

QImage readRaster(const QByteArray& bytes, const char* format, const QString& path, const QString& damaged)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    // Refuse a header claiming an enormous size before anything is allocated.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxRasterPixels)
        failTooLarge(path);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        fail(damaged);
    return image;
}

// A bitmap through the program's own decoder (see DibImage.h) when it is a
// kind that decoder reads, else through Qt's reader. Only the shown part of
// a very large bitmap is decoded.
QImage readBitmap(const QByteArray& bytes, const QString& path)
{
    const QString damaged = QStringLiteral("Le fichier %1 n'est pas une image bitmap valide").arg(path);
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    constexpr qsizetype kFileHeaderSize = 14;
    if (bytes.size() < kFileHeaderSize + 12 || p[0] != 'B' || p[1] != 'M')
        fail(damaged);
    const qint64 bitsAt = qint64(qFromLittleEndian<quint32>(p + 10)) - kFileHeaderSize;
    const std::optional<DibLayout> layout =
        readDibLayout(p + kFileHeaderSize, bytes.size() - kFileHeaderSize, qsizetype(bitsAt));
    if (!layout)
        return readRaster(bytes, "bmp", path, damaged);
    const QImage image = decodeDib(*layout, p + kFileHeaderSize, bytes.size() - kFileHeaderSize, shownPart(layout->size));
    if (image.isNull())
        fail(damaged);
    return image;
}

// The SVG's `viewBox` (its own when empty) drawn at `size` (its own when
// empty), of which only the shown part is painted.
QImage drawSvg(const QByteArray& svg, QSize size, const QRectF& viewBox, const QString& damaged)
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

QImage readEnhancedMetafile(const QByteArray& bytes, const QString& path)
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
    QByteArray input = withUnicodeText(bytes.left(length));
    const qsizetype inputLength = input.size();
    input += QByteArray(64, '\0');
    const std::lock_guard<std::mutex> oneAtATime(metafileLock());
    char noNamespace[] = "";
    generatorOptions options{};
    options.nameSpace = noNamespace;
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(input.data(), size_t(inputLength), &out, &outLength, &options);
    const std::unique_ptr<char, decltype(&std::free)> owner(out, &std::free);
    if (!ok || !out || outLength == 0)
        fail(damaged);
    const EnhancedMetafilePlacement placement = enhancedMetafilePlacement(bytes);
    return drawSvg(QByteArray(out, qsizetype(outLength)), placement.size, placement.viewBox, damaged);
}

QImage readMetafile(const QByteArray& bytes, const QString& path)
{
    const QString damaged = QStringLiteral("Le fichier %1 n'est pas un métafichier valide").arg(path);
    const std::optional<MetafileLayout> layout = readMetafileLayout(bytes);
    if (!layout)
        fail(damaged);
    const QImage image = drawMetafile(*layout, bytes, shownPart(layout->size));
    if (image.isNull())
        fail(damaged);
    return image;
}

} // namespace

Picture loadPicture(const QString& path)
{
    const QString extension = extensionOf(path);
    const QString lower = extension.toLower();
    Picture picture;
    if (lower == QLatin1String("bmp")) {
        picture.bytes = readPictureFile(path, kMaxRasterFileBytes);
        picture.image = readBitmap(picture.bytes, path);
        picture.kind = PictureKind::Bitmap;
    } else if (lower == QLatin1String("ico")) {
        picture.bytes = readPictureFile(path, kMaxRasterFileBytes);
        picture.image = readRaster(picture.bytes, "ico", path,
                                   QStringLiteral("Le fichier %1 n'est pas une icône valide").arg(path));
        picture.kind = PictureKind::Icon;
    } else if (lower == QLatin1String("emf")) {
        picture.bytes = readPictureFile(path, kMaxMetafileBytes);
        picture.image = readEnhancedMetafile(picture.bytes, path);
        picture.kind = PictureKind::EnhancedMetafile;
    } else if (lower == QLatin1String("wmf")) {
        picture.bytes = readPictureFile(path, kMaxMetafileBytes);
        picture.image = readMetafile(picture.bytes, path);
        picture.kind = PictureKind::Metafile;
    } else {
        fail(QStringLiteral("Extension de fichier graphique inconnue (.%1)").arg(extension));
    }
    if (picture.kind != PictureKind::EnhancedMetafile && picture.kind != PictureKind::Metafile)
        picture.bytes.clear(); // only metafiles need their bytes again
    return picture;
}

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

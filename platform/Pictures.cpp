#include "platform/Pictures.h"

#include "platform/Text.h"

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
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace plat {

namespace {

// The player decodes the next picture on a worker thread while the editor may
// decode one too; the metafile libraries are not known to be thread-safe.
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
constexpr int kMaxMetafileSide = 8192;
constexpr qint64 kMaxMetafilePixels = 16 * 1024 * 1024;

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

// complete: false when the file is already known to be cut off.
QImage readRaster(const QByteArray& bytes, const char* format, const QString& path, const QString& damaged,
                  bool complete = true)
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
    if (!complete)
        fail(damaged);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        fail(damaged);
    return image;
}

// A bitmap's pixel rows must all be in the file: Qt's reader would show a
// cut-off file with its missing rows blank, as if nothing were wrong.
bool bitmapIsComplete(const QByteArray& bytes)
{
    if (bytes.size() < 14 + 4)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 dataOffset = qFromLittleEndian<quint32>(p + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(p + 14);
    qint32 width, height;
    quint16 bitCount;
    bool uncompressed = true;
    if (headerSize == 12) {
        // The old OS/2 header: 16-bit sizes, never compressed.
        if (bytes.size() < 14 + 12)
            return false;
        width = qFromLittleEndian<quint16>(p + 18);
        height = qFromLittleEndian<quint16>(p + 20);
        bitCount = qFromLittleEndian<quint16>(p + 24);
    } else if (headerSize < 40) {
        return true; // left to Qt's own checks
    } else {
        if (bytes.size() < 14 + 40)
            return false;
        width = qFromLittleEndian<qint32>(p + 18);
        height = qFromLittleEndian<qint32>(p + 22);
        bitCount = qFromLittleEndian<quint16>(p + 28);
        const quint32 compression = qFromLittleEndian<quint32>(p + 30);
        uncompressed = compression == 0 || compression == 3; // BI_RGB, BI_BITFIELDS
    }
    if (!uncompressed || width <= 0 || height == 0 || bitCount == 0)
        return true;
    const qint64 stride = (qint64(width) * bitCount + 31) / 32 * 4;
    const qint64 rows = std::abs(qint64(height));
    // stride * rows <= room, put so that a header's huge sizes cannot overflow
    const qint64 room = qint64(bytes.size()) - qint64(dataOffset);
    return room >= 0 && stride <= room / rows;
}

QImage drawSvg(const QByteArray& svg, QSize size, const QString& path, const QString& damaged)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        fail(damaged);
    if (size.isEmpty())
        size = renderer.defaultSize();
    if (size.isEmpty())
        fail(damaged);
    if (size.width() > kMaxMetafileSide || size.height() > kMaxMetafileSide
        || qint64(size.width()) * size.height() > kMaxMetafilePixels)
        failTooLarge(path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        failTooLarge(path);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// The size Windows gives an enhanced metafile: its frame (hundredths of a
// millimetre) at the resolution of the device it was recorded on.
QSize enhancedMetafileSize(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 frameWidth = qint64(qFromLittleEndian<qint32>(p + 32)) - qFromLittleEndian<qint32>(p + 24);
    const qint64 frameHeight = qint64(qFromLittleEndian<qint32>(p + 36)) - qFromLittleEndian<qint32>(p + 28);
    const qint64 devicePixelsX = qFromLittleEndian<qint32>(p + 72);
    const qint64 devicePixelsY = qFromLittleEndian<qint32>(p + 76);
    const qint64 deviceMmX = qFromLittleEndian<qint32>(p + 80);
    const qint64 deviceMmY = qFromLittleEndian<qint32>(p + 84);
    if (frameWidth <= 0 || frameHeight <= 0 || devicePixelsX <= 0 || devicePixelsY <= 0 || deviceMmX <= 0 || deviceMmY <= 0)
        return {}; // the drawing's own size then
    const double w = std::round(double(frameWidth) * devicePixelsX / (deviceMmX * 100.0));
    const double h = std::round(double(frameHeight) * devicePixelsY / (deviceMmY * 100.0));
    if (w < 1 || h < 1)
        return {};
    // Kept within int; drawSvg refuses anything that large.
    return {int(std::min(w, 1e6)), int(std::min(h, 1e6))};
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
    QByteArray input = bytes.left(length) + QByteArray(64, '\0');
    const std::lock_guard<std::mutex> oneAtATime(metafileLock());
    char noNamespace[] = "";
    generatorOptions options{};
    options.nameSpace = noNamespace;
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(input.data(), size_t(length), &out, &outLength, &options);
    const std::unique_ptr<char, decltype(&std::free)> owner(out, &std::free);
    if (!ok || !out || outLength == 0)
        fail(damaged);
    return drawSvg(QByteArray(out, qsizetype(outLength)), enhancedMetafileSize(bytes), path, damaged);
}

QImage readMetafile(const QByteArray& bytes, const QString& path)
{
    const std::lock_guard<std::mutex> oneAtATime(metafileLock());
    const QString damaged = QStringLiteral("Le fichier %1 n'est pas un métafichier valide").arg(path);
    // The library allocates the header's largest record size (in 16-bit
    // words) up front: a record larger than the whole file is a damaged
    // header that would have it ask for gigabytes.
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype headerAt = bytes.size() >= 4 && qFromLittleEndian<quint32>(p) == 0x9AC6CDD7 ? 22 : 0;
    if (bytes.size() < headerAt + 18 || qint64(qFromLittleEndian<quint32>(p + headerAt + 12)) * 2 > bytes.size())
        fail(damaged);
    static char fontDir[] = "/usr/share/fonts/type1/urw-base35";
    static char* fontDirs[] = {fontDir, nullptr};
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    options.fontdirs = fontDirs;
    wmfAPI* api = nullptr;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_FONTDIRS | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None || !api)
        fail(QStringLiteral("Ne peut lire les métafichiers : la bibliothèque libwmf ne démarre pas"));
    const std::unique_ptr<wmfAPI, decltype(&wmf_api_destroy)> owner(api, &wmf_api_destroy);

    QByteArray input = bytes;
    wmfD_Rect box{};
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) != wmf_E_None
        || wmf_scan(api, 0, &box) != wmf_E_None || wmf_display_size(api, &width, &height, 96, 96) != wmf_E_None)
        fail(damaged);
    if (width == 0 || height == 0)
        fail(damaged);
    if (width > unsigned(kMaxMetafileSide) || height > unsigned(kMaxMetafileSide))
        failTooLarge(path);

    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->out = wmf_stream_create(api, nullptr);
    device->bbox = box;
    device->width = width;
    device->height = height;
    const wmf_error_t played = wmf_play(api, 0, &box);
    char* svg = nullptr;
    unsigned long svgLength = 0;
    wmf_stream_destroy(api, device->out, &svg, &svgLength);
    // The text belongs to the library's memory, freed with the api.
    if (played != wmf_E_None || !svg || svgLength == 0)
        fail(damaged);
    return drawSvg(QByteArray(svg, qsizetype(svgLength)), QSize(int(width), int(height)), path, damaged);
}

} // namespace

Picture loadPicture(const QString& path)
{
    const QString extension = extensionOf(path);
    const QString lower = extension.toLower();
    Picture picture;
    if (lower == QLatin1String("bmp")) {
        picture.bytes = readPictureFile(path, kMaxRasterFileBytes);
        const QString damaged = QStringLiteral("Le fichier %1 n'est pas une image bitmap valide").arg(path);
        picture.image = readRaster(picture.bytes, "bmp", path, damaged, bitmapIsComplete(picture.bytes));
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

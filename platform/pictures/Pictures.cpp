#include "platform/pictures/Pictures.h"

#include <QFile>
#include <QFileInfo>

#include "core/text/Error.h"
#include "platform/app/Text.h"
#include "platform/pictures/PictureReaders.h"

namespace plat {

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

QImage scaledTo(const QImage& image, QSize pixels)
{
    return image.size() == pixels ? image : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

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

} // namespace

Picture loadPicture(const QString& path)
{
    const QString extension = extensionOf(path);
    const PictureType* type = pictureTypeOf(extension);
    if (!type)
        fail(QStringLiteral("Extension de fichier graphique inconnue (.%1)").arg(extension));
    const PictureReader& reader = *type->reader;
    const QByteArray bytes = readPictureFile(path, reader.maxFileBytes);
    const QByteArray format = extension.toLower().toLatin1();
    const RasterImage read = reader.read(bytes, format.constData(), path, std::nullopt);
    Picture picture;
    picture.kind = reader.kind;
    picture.image = read.image;
    if (reader.keepsBytes || read.middleOnly) { // read again when fitted, so that the whole picture is seen
        picture.bytes = bytes;
        picture.format = format;
    }
    return picture;
}

QImage fittedImage(const Picture& picture, QSize area, bool enlarge, qreal pixelRatio)
{
    if (picture.isNull() || picture.image.isNull())
        return {};
    const FitRequest fit{area, enlarge, pixelRatio};
    const PictureReader* reader = readerOf(picture.kind);
    QImage drawn; // read again at the fitted size
    if (reader && !picture.bytes.isEmpty()) {
        try {
            // The error texts name no file: they are not shown.
            drawn = reader->read(picture.bytes, picture.format.constData(), QStringLiteral("(image)"), fit).image;
        } catch (const text::Error&) {
        }
    }
    if (drawn.isNull()) // the picture as loaded, scaled
        drawn = scaledTo(picture.image, fit.pixelsFor(picture.image.size()));
    drawn.setDevicePixelRatio(pixelRatio);
    return drawn;
}

QImage loadReducedPicture(const QString& path, QSize area)
{
    const QString extension = extensionOf(path);
    const PictureType* type = pictureTypeOf(extension);
    if (!type || !type->reader->readsReduced) // an unknown type is refused by loadPicture, with its message
        return fittedImage(loadPicture(path), area, false);
    const FitRequest fit{area, false, 1.0};
    const QByteArray format = extension.toLower().toLatin1();
    const QImage image =
        type->reader->read(readPictureFile(path, type->reader->maxFileBytes), format.constData(), path, fit).image;
    // A reader that could not tell the size before reading gave it whole.
    return scaledTo(image, fit.pixelsFor(image.size()));
}

QSize reducedSize(QSize own, QSize area) { return FitRequest{area, false, 1.0}.pixelsFor(own); }

} // namespace plat

/*
 * Tells by its extension whether a page can show a picture as it is, and turns a picture file into
 * PNG bytes held in memory. The conversion loads the picture, takes or redraws an image according
 * to its kind, then encodes it; one that gives no image ends in fail.
 */
#include "platform/WebPictures.h"

#include <QBuffer>
#include <QImage>

#include "platform/Pictures.h"
#include "platform/Text.h"

namespace plat {

bool browserShowsPicture(const QString& path)
{
    // Capitals and blanks around the extension do not count: "JPG " is compared as "jpg".
    const QString extension = extensionOf(path).trimmed().toLower();
    for (const char* shown : {"jpg", "jpeg", "png", "gif", "webp", "svg"})
        if (extension == QLatin1String(shown))
            return true;
    return false;
}

QByteArray pictureAsPng(const QString& path)
{
    const Picture picture = loadPicture(path);
    QImage image;
    switch (picture.kind) {
    case PictureKind::Metafile:
    case PictureKind::EnhancedMetafile:
    case PictureKind::Drawing:
        image = fittedImage(picture, kWebDrawingArea, true);
        break;
    case PictureKind::Bitmap:
    case PictureKind::Image:
        // Bytes kept: only the middle part was read, and the page shows the whole.
        image = picture.bytes.isEmpty() ? picture.image : fittedImage(picture, kWebLargestPicture, false);
        break;
    case PictureKind::Icon:
    case PictureKind::None:
        image = picture.image;
        break;
    }
    // One image pixel counts as one logical pixel, whatever ratio the image came with.
    image.setDevicePixelRatio(1.0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        fail(QStringLiteral("L'image %1 ne peut pas être convertie en PNG").arg(path));
    return png;
}

} // namespace plat

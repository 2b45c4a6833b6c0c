/*
 * Answers from the type table alone whether a picture can be served unchanged, and converts one to
 * PNG in memory by loading it and, for some kinds, fitting it again.
 */
#include "platform/pictures/WebPictures.h"

#include <QBuffer>
#include <QImage>

#include "platform/app/Text.h"
#include "platform/pictures/PictureReaders.h"
#include "platform/pictures/PictureTypes.h"
#include "platform/pictures/Pictures.h"

namespace plat {

bool browserShowsPicture(const QString& path)
{
    const PictureType* type = pictureTypeOf(extensionOf(path).trimmed());
    // An extension without a type gives false, not an error.
    return type && type->browserShows;
}

QByteArray pictureAsPng(const QString& path)
{
    const Picture picture = loadPicture(path);
    const PictureReader* reader = readerOf(picture.kind);
    QImage image;
    // Icons keep their bytes too, but fall through to their loaded image. A 10000 by 5000 JPEG,
    // loaded as its middle 4096 by 4096, is fitted whole to 4096 by 2048.
    if (reader && reader->drawsAtAnySize)
        image = fittedImage(picture, kWebDrawingArea, true);
    else if (reader && !reader->keepsBytes && !picture.bytes.isEmpty())
        // Bytes kept all the same: only the middle part was read, and the page shows the whole.
        image = fittedImage(picture, kWebLargestPicture, false);
    else
        image = picture.image;
    image.setDevicePixelRatio(1.0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        fail(QStringLiteral("L'image %1 ne peut pas être convertie en PNG").arg(path));
    return png;
}

} // namespace plat

#include "platform/pictures/CameraPreview.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QTransform>
#include <string_view>

#include "core/picture/JpegHead.h"
#include "platform/app/Text.h"
#include "platform/pictures/PictureTypes.h"
#include "platform/pictures/Pictures.h"

namespace plat {

namespace {

// The EXIF block is at most 64 KB and comes first; the photo's frame header
// follows it closely.
constexpr qint64 kHeadBytes = 256 * 1024;
// A preview is small: one that claims more pixels is not one.
constexpr qint64 kMaxPreviewPixels = 4 * 1024 * 1024;

std::string_view viewOf(const QByteArray& bytes) { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }

// The first bytes of a regular file (a pipe or a device would block).
QByteArray fileHead(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return {};
    return file.read(kHeadBytes);
}

// What makes a picture stored with an EXIF orientation (1 to 8) upright.
QImageIOHandler::Transformations uprightFrom(int orientation)
{
    static constexpr QImageIOHandler::Transformation kTurns[] = {
        QImageIOHandler::TransformationNone,
        QImageIOHandler::TransformationMirror,
        QImageIOHandler::TransformationRotate180,
        QImageIOHandler::TransformationFlip,
        QImageIOHandler::TransformationFlipAndRotate90,
        QImageIOHandler::TransformationRotate90,
        QImageIOHandler::TransformationMirrorAndRotate90,
        QImageIOHandler::TransformationRotate270,
    };
    return kTurns[qBound(1, orientation, 8) - 1];
}

QImage turned(QImage image, QImageIOHandler::Transformations turn)
{
    const bool mirror = turn.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = turn.testFlag(QImageIOHandler::TransformationFlip);
    if (mirror || flip)
        image = image.mirrored(mirror, flip);
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

} // namespace

QImage cameraPreview(const QString& path, QSize area)
{
    // A JPEG by its extension: the type that ".jpg" names.
    if (pictureTypeOf(extensionOf(path)) != pictureTypeOf(QStringLiteral("jpg")))
        return {};
    const QByteArray head = fileHead(path);
    const picture::JpegHead photo = picture::readJpegHead(viewOf(head));
    if (!photo.hasPreview() || photo.width == 0)
        return {};
    const QByteArray bytes = head.mid(qsizetype(photo.previewOffset), qsizetype(photo.previewLength));
    const picture::JpegHead preview = picture::readJpegHead(viewOf(bytes));
    if (!picture::hasSameShape(preview.width, preview.height, photo.width, photo.height)
        || qint64(preview.width) * preview.height > kMaxPreviewPixels)
        return {};
    // Both turned as the photo is.
    const QImageIOHandler::Transformations turn = uprightFrom(photo.orientation);
    const bool across = turn.testFlag(QImageIOHandler::TransformationRotate90);
    const auto upright = [across](int width, int height) {
        return across ? QSize(height, width) : QSize(width, height);
    };
    const QSize pixels = reducedSize(upright(photo.width, photo.height), area);
    const QSize previewPixels = upright(preview.width, preview.height);
    if (previewPixels.width() < pixels.width() || previewPixels.height() < pixels.height())
        return {};

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpg");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false); // the photo's tag turns it, not one of its own
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    image = turned(std::move(image), turn);
    return image.size() == pixels ? image : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace plat

// Pictures for the web page: the files browsers show as they are, the others
// converted to PNG by the program's readers.
#include "platform/pictures/WebPictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/text/Error.h"
#include "platform/pictures/Pictures.h"
#include "tests/support/LargeBitmap.h"

namespace {

QString fixture(const char* name) { return QStringLiteral(PELLICOR_FIXTURES "/") + QLatin1String(name); }

QImage fromPng(const QByteArray& png)
{
    QImage image;
    EXPECT_TRUE(image.loadFromData(png, "PNG"));
    return image;
}

} // namespace

TEST(WebPictures, BrowsersShowTheWebFormatsAsTheyAre)
{
    const struct {
        const char* name;
        bool shown;
    } cases[] = {
        {"a.jpg", true},           {"a.JPEG", true},
        {"a.png", true},           {"a.gif", true},
        {"a.WebP", true},          {"a.svg", true},
        {"mer.BMP", false},        {"a.ico", false},
        {"a.tif", false},          {"a.tiff", false},
        {"a.wmf", false},          {"a.emf", false},
        {"sans extension", false}, {"dossier.jpg/a.bmp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::browserShowsPicture(QString::fromUtf8(c.name)), c.shown) << c.name;
}

TEST(WebPictures, BitmapsIconsAndTiffBecomePngAtTheirOwnSize)
{
    for (const char* name : {"bitmap-40x30.bmp", "bitmap-16-565.bmp", "icon-16-then-48.ico", "photo-40x30.tif"}) {
        SCOPED_TRACE(name);
        const QImage shown = plat::loadPicture(fixture(name)).image;
        const QImage png = fromPng(plat::pictureAsPng(fixture(name)));
        EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32), shown.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(WebPictures, MetafilesAreDrawnSharpForAFullHdScreen)
{
    const struct {
        const char* name;
        QSize size;
    } cases[] = {
        {"rectangle.wmf", {1440, 1080}}, // 40 x 30, enlarged
        {"rectangle.emf", {1440, 1080}},
        {"wmf-30000x20000.wmf", {1620, 1080}}, // drawn whole, not its middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage png = fromPng(plat::pictureAsPng(fixture(c.name)));
        EXPECT_EQ(png.size(), c.size);
        if (c.size.width() == 1440) // the red ellipse in the middle, as at its own size
            EXPECT_EQ(png.pixel(720, 540) | 0xFF000000, qRgb(255, 0, 0));
    }
}

TEST(WebPictures, APictureTooLargeToReadWholeIsGivenWholeReduced)
{
    // 9000 x 8000 pixels, one bit each, all blue: the player keeps only its
    // middle 4096 x 4096 at its own size.
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("grande.bmp"));
    ASSERT_TRUE(writeLargeBlueBitmap(large));
    const QImage png = fromPng(plat::pictureAsPng(large));
    EXPECT_EQ(png.size(), QSize(4096, 3641));
    EXPECT_EQ(png.pixel(0, 0) | 0xFF000000, qRgb(0, 0, 255));
}

TEST(WebPictures, ADamagedPictureIsAnErrorNotAnEmptyFile)
{
    for (const char* name : {"bitmap-truncated.bmp", "wmf-truncated.wmf", "empty.bmp", "absent.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(plat::pictureAsPng(fixture(name)), text::Error);
    }
}

// The table of picture types: a folder of pictures and the export take a
// file as a picture by the same first bytes, the export asking for a header
// its reader takes besides.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/app/Text.h"
#include "platform/pictures/PictureFolder.h"
#include "platform/pictures/Pictures.h"

namespace {

QString fixture(const char* name) { return QStringLiteral(PELLICOR_FIXTURES "/") + QLatin1String(name); }

QByteArray headOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.read(plat::kPictureHeaderBytes);
}

} // namespace

TEST(PictureTypes, EachPictureBeginsAsItsTypeForTheFolderAndTheExport)
{
    for (const char* name : {"bitmap-40x30.bmp", "icon-16x16.ico", "rectangle.emf", "rectangle.wmf",
                             "wmf-without-window-extent.wmf", "photo-40x30.png", "photo-40x30.jpg", "photo-40x30.gif",
                             "photo-40x30.webp", "photo-40x30.tif", "drawing-40x30.svg"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(plat::beginsAsPicture(fixture(name)));
        EXPECT_TRUE(plat::hasPictureHeader(plat::extensionOf(fixture(name)), headOf(fixture(name))));
    }
}

// Every extension of a type is the same type; the other bytes of a type
// under an extension are not.
TEST(PictureTypes, ExtensionsOfOneTypeShareItsFirstBytes)
{
    EXPECT_EQ(plat::pictureTypeOf(QStringLiteral("JPEG")), plat::pictureTypeOf(QStringLiteral("jpg")));
    EXPECT_EQ(plat::pictureTypeOf(QStringLiteral("tiff")), plat::pictureTypeOf(QStringLiteral("TIF")));
    EXPECT_NE(plat::pictureTypeOf(QStringLiteral("jpg")), plat::pictureTypeOf(QStringLiteral("png")));
    EXPECT_EQ(plat::pictureTypeOf(QStringLiteral("pcx")), nullptr);
    for (const QString& extension : plat::pictureExtensions())
        ASSERT_NE(plat::pictureTypeOf(extension), nullptr) << extension.toStdString();

    QTemporaryDir dir;
    const QByteArray jpeg = headOf(fixture("photo-40x30.jpg"));
    for (const char* name : {"photo.jpeg", "photo.JPG", "photo.png", "photo.bmp", "photo.svg"}) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
        file.close();
        const bool isJpeg = plat::pictureTypeOf(plat::extensionOf(path)) == plat::pictureTypeOf(QStringLiteral("jpg"));
        EXPECT_EQ(plat::beginsAsPicture(path), isJpeg) << name;
        EXPECT_EQ(plat::hasPictureHeader(plat::extensionOf(path), jpeg), isJpeg) << name;
    }
}

// What each look at the first bytes takes: the folder takes the first bytes
// of a file of the type (all that choosing pictures reads), the export a
// header that the reader takes as well.
TEST(PictureTypes, TheFolderTakesATypeFirstBytesAndTheExportAHeaderItsReaderTakes)
{
    const QByteArray emf = headOf(fixture("rectangle.emf"));
    const QByteArray svgAfterALongComment =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " + QByteArray(200, 'x')
        + " -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"/>\n";
    const struct {
        const char* name;
        QByteArray bytes;
        bool folder, exported;
    } cases[] = {
        {"debut.emf", emf.left(44), true, false}, // the signature, not the whole header record
        {"entier.emf", emf, true, true},
        {"cle.wmf", QByteArray("\xD7\xCD\xC6\x9A"), true, false}, // the placeable key alone
        {"dessin.svg", svgAfterALongComment, true, true},         // the <svg> element past the first 64 bytes
        {"page.svg", "<?xml version=\"1.0\"?>\n<html></html>\n", false, false},
        {"vide.ico", QByteArray("\0\0\1\0\0\0", 6), false, false}, // an icon of no image
        {"curseur.ico", QByteArray("\0\0\2\0\1\0", 6), false, false},
        {"vide.png", QByteArray(), false, false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(plat::beginsAsPicture(path), c.folder);
        EXPECT_EQ(plat::hasPictureHeader(plat::extensionOf(path), c.bytes), c.exported);
    }
    const QString drawing = dir.filePath(QStringLiteral("dessin.svg"));
    EXPECT_EQ(plat::loadPicture(drawing).image.size(), QSize(40, 30));
}

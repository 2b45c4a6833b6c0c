// Picture files by extension, the clipboard, and the picture control.
#include "platform/pictures/Pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "core/text/Error.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/PicturePreview.h"

using plat::PictureKind;

namespace {

QString fixture(const char* name) { return QStringLiteral(PELLICOR_FIXTURES "/") + QLatin1String(name); }

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The error text of loading path, or "(none)" when it loads.
std::string loadError(const QString& path)
{
    try {
        plat::loadPicture(path);
    } catch (const text::Error& e) {
        return e.text();
    }
    return "(none)";
}

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb yellow = qRgb(255, 255, 0);

} // namespace

TEST(Pictures, EachKindLoadsAtItsOwnSize)
{
    struct Case {
        const char* file;
        PictureKind kind;
        QSize size;
        QPoint probe; // a point of known colour
        QRgb colour;
    };
    // clang-format off
    const Case cases[] = {
        {"bitmap-40x30.bmp", PictureKind::Bitmap, {40, 30}, {5, 5}, red},
        {"icon-16x16.ico", PictureKind::Icon, {16, 16}, {8, 8}, qRgb(255, 128, 0)},
        {"rectangle.emf", PictureKind::EnhancedMetafile, {40, 30}, {20, 15}, red},  // the ellipse
        {"rectangle.wmf", PictureKind::Metafile, {40, 30}, {20, 15}, red},
        {"photo-40x30.png", PictureKind::Image, {40, 30}, {5, 5}, red},
        {"photo-40x30.jpg", PictureKind::Image, {40, 30}, {30, 15}, green},
        {"photo-40x30.gif", PictureKind::Image, {40, 30}, {5, 5}, red},
        {"photo-40x30.webp", PictureKind::Image, {40, 30}, {30, 15}, green},
        {"photo-40x30.tif", PictureKind::Image, {40, 30}, {5, 5}, red},
        {"drawing-40x30.svg", PictureKind::Drawing, {40, 30}, {30, 15}, green},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const plat::Picture p = plat::loadPicture(fixture(c.file));
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.image.size(), c.size);
        // Lossy kinds come within a few steps of the colour.
        const QColor seen = p.image.pixelColor(c.probe), expected(c.colour);
        EXPECT_NEAR(seen.red(), expected.red(), 8);
        EXPECT_NEAR(seen.green(), expected.green(), 8);
        EXPECT_NEAR(seen.blue(), expected.blue(), 8);
    }
    // A JPEG is turned the way its orientation tag says: a quarter to the right.
    const QImage turned = plat::loadPicture(fixture("photo-exif-rotated.jpg")).image;
    EXPECT_EQ(turned.size(), QSize(30, 40));
    EXPECT_GT(qRed(turned.pixel(15, 5)), 200); // the red left half is now on top
    EXPECT_GT(qGreen(turned.pixel(15, 35)), 200);
    // The metafile's corner lies outside its ellipse, inside its green rectangle.
    const QColor corner = plat::loadPicture(fixture("rectangle.emf")).image.pixelColor(5, 25);
    EXPECT_GT(corner.green(), 150);
    EXPECT_LT(corner.red(), 50);
}

TEST(Pictures, ExtensionDecidesIgnoringLetterCase)
{
    QTemporaryDir dir;
    const QString upper = dir.filePath(QStringLiteral("PHOTO.BmP"));
    ASSERT_TRUE(QFile::copy(fixture("bitmap-40x30.bmp"), upper));
    EXPECT_EQ(plat::loadPicture(upper).kind, PictureKind::Bitmap);

    const QString jpeg = dir.filePath(QStringLiteral("PHOTO.JPEG"));
    ASSERT_TRUE(QFile::copy(fixture("photo-40x30.jpg"), jpeg));
    EXPECT_EQ(plat::loadPicture(jpeg).kind, PictureKind::Image);

    // The extension is checked before the file is looked for, and quoted as written.
    EXPECT_EQ(loadError(QStringLiteral("/nulle/part/photo.Psd")), "Extension de fichier graphique inconnue (.Psd)");
    EXPECT_EQ(loadError(dir.filePath(QStringLiteral("sans-extension"))), "Extension de fichier graphique inconnue (.)");
    // A dot in a folder's name is no extension of the file.
    EXPECT_EQ(loadError(QStringLiteral("C:\\images.bmp\\photo")), "Extension de fichier graphique inconnue (.)");
    // A bitmap's bytes under another extension are not read.
    const QString pcx = dir.filePath(QStringLiteral("photo.pcx"));
    ASSERT_TRUE(QFile::copy(fixture("bitmap-40x30.bmp"), pcx));
    EXPECT_EQ(loadError(pcx), "Extension de fichier graphique inconnue (.pcx)");
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(QFile::copy(fixture("bitmap-40x30.bmp"), png));
    EXPECT_NE(loadError(png).find("n'est pas une image valide"), std::string::npos);

    // The extensions read, first the four of the program's own file kinds.
    EXPECT_EQ(plat::pictureExtensions(),
              (QStringList{"bmp", "ico", "emf", "wmf", "png", "jpg", "jpeg", "gif", "svg", "webp", "tif", "tiff"}));
}

TEST(Pictures, HostileAndDamagedFilesFailAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dossier.bmp")));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tube.bmp"))).constData(), 0600), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tube.png"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("x.bmp"))));
    QFile text(dir.filePath(QStringLiteral("texte.emf")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("Ceci n'est pas une image.\r\n").repeated(10));
    text.close();
    for (const char* kind : {"texte.wmf", "texte.ico", "texte.bmp", "texte.jpg", "texte.svg", "texte.webp"})
        ASSERT_TRUE(QFile::copy(text.fileName(), dir.filePath(QLatin1String(kind))));

    struct Case {
        QString path;
        std::string expectedPart;
    };
    // clang-format off
    const Case cases[] = {
        {dir.filePath(QStringLiteral("dossier.bmp")), "n'est pas un fichier"},
        {dir.filePath(QStringLiteral("tube.bmp")), "n'est pas un fichier"},
        {dir.filePath(QStringLiteral("x.bmp")), "n'est pas un fichier"},
        {dir.filePath(QStringLiteral("absent.bmp")), "introuvable"},
        {fixture("empty.bmp"), "n'est pas une image bitmap valide"},
        {fixture("bitmap-truncated.bmp"), "n'est pas une image bitmap valide"},
        {fixture("bitmap-huge-header.bmp"), "n'est pas une image bitmap valide"},
        {fixture("emf-truncated.emf"), "n'est pas un m\xE9tafichier am\xE9lior\xE9 valide"},
        {fixture("wmf-truncated.wmf"), "n'est pas un m\xE9tafichier valide"},
        {dir.filePath(QStringLiteral("texte.emf")), "n'est pas un m\xE9tafichier am\xE9lior\xE9 valide"},
        {dir.filePath(QStringLiteral("texte.wmf")), "n'est pas un m\xE9tafichier valide"},
        {dir.filePath(QStringLiteral("texte.ico")), "n'est pas une ic\xF4ne valide"},
        {dir.filePath(QStringLiteral("texte.bmp")), "n'est pas une image bitmap valide"},
        {dir.filePath(QStringLiteral("texte.jpg")), "n'est pas une image valide"},
        {dir.filePath(QStringLiteral("texte.webp")), "n'est pas une image valide"},
        {dir.filePath(QStringLiteral("texte.svg")), "n'est pas un dessin SVG valide"},
        {fixture("png-huge-header.png"), "est trop grande"},
        {dir.filePath(QStringLiteral("tube.png")), "n'est pas un fichier"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::string error = loadError(c.path);
        EXPECT_NE(error.find(c.expectedPart), std::string::npos) << error;
    }
}

TEST(Pictures, ClipboardReceivesBitmapsAndMetafilesButNoIcons)
{
    QClipboard* clipboard = QGuiApplication::clipboard();

    plat::copyPictureToClipboard(plat::loadPicture(fixture("bitmap-40x30.bmp")));
    const QImage copied = clipboard->image();
    EXPECT_EQ(copied.size(), QSize(40, 30));
    EXPECT_EQ(copied.pixel(5, 5) & 0xFFFFFF, red & 0xFFFFFF);

    for (const auto& [file, mime] :
         {std::pair{"rectangle.emf", "image/emf"}, std::pair{"rectangle.wmf", "image/wmf"}}) {
        SCOPED_TRACE(file);
        plat::copyPictureToClipboard(plat::loadPicture(fixture(file)));
        const QMimeData* data = clipboard->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->data(QLatin1String(mime)), fileBytes(fixture(file)));
        EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(40, 30));
    }

    // Photos and drawings go as images.
    for (const char* file : {"photo-40x30.png", "drawing-40x30.svg"}) {
        SCOPED_TRACE(file);
        plat::copyPictureToClipboard(plat::loadPicture(fixture(file)));
        EXPECT_EQ(clipboard->image().size(), QSize(40, 30));
    }

    // An icon empties the clipboard, then the error is raised.
    clipboard->setText(QStringLiteral("avant"));
    try {
        plat::copyPictureToClipboard(plat::loadPicture(fixture("icon-16x16.ico")));
        ADD_FAILURE() << "an icon was accepted";
    } catch (const text::Error& e) {
        EXPECT_EQ(e.text(), "Le Presse-papiers ne supporte pas les ic\xF4nes");
    }
    EXPECT_TRUE(clipboard->text().isEmpty());
    EXPECT_TRUE(clipboard->image().isNull());

    // No picture: the clipboard is emptied and receives nothing.
    clipboard->setText(QStringLiteral("avant"));
    plat::copyPictureToClipboard(plat::Picture{});
    EXPECT_TRUE(clipboard->text().isEmpty());
    EXPECT_TRUE(clipboard->image().isNull());
}

namespace {

// How many pixels of row y are a blend of red and green rather than either:
// the width of the blur at the picture's edges.
int blendedPixels(const QImage& image, int y)
{
    int blended = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 40 && c.red() < 215 && c.green() > 40 && c.green() < 215)
            ++blended;
    }
    return blended;
}

} // namespace

TEST(FittedImage, FillsTheAreaKeepingTheAspectRatio)
{
    struct Case {
        const char* file;
        QSize area;
        bool enlarge;
        QSize size;
    };
    // clang-format off
    const Case cases[] = {
        {"bitmap-40x30.bmp", {800, 450}, true, {600, 450}},     // as high as the area
        {"photo-40x30.png", {400, 1000}, true, {400, 300}},     // as wide
        {"rectangle.wmf", {400, 300}, true, {400, 300}},
        {"rectangle.emf", {400, 300}, true, {400, 300}},
        {"drawing-40x30.svg", {80, 80}, true, {80, 60}},
        {"icon-16-then-48.ico", {480, 480}, true, {480, 480}},
        {"bitmap-40x30.bmp", {280, 215}, false, {40, 30}},      // fits: left at its own size
        {"rectangle.wmf", {20, 20}, false, {20, 15}},           // larger: shrunk
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.enlarge ? " enlarged" : " shrunk"));
        const QImage image = plat::fittedImage(plat::loadPicture(fixture(c.file)), c.area, c.enlarge);
        EXPECT_EQ(image.size(), c.size);
    }
    // Drawn for a screen of two device pixels a pixel: twice the pixels, the same size on screen.
    const QImage sharp = plat::fittedImage(plat::loadPicture(fixture("rectangle.wmf")), {280, 215}, false, 2.0);
    EXPECT_EQ(sharp.size(), QSize(80, 60));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(40, 30));
}

TEST(FittedImage, MetafilesAreDrawnSharpAtTheirNewSize)
{
    // Ten times larger: a metafile's edges stay a pixel or two wide, where a
    // bitmap scaled up blurs them over several pixels.
    for (const char* file : {"rectangle.wmf", "rectangle.emf", "drawing-40x30.svg"}) {
        SCOPED_TRACE(file);
        const QImage image = plat::fittedImage(plat::loadPicture(fixture(file)), {400, 300}, true);
        EXPECT_LE(blendedPixels(image, 150), 6);
    }
    const QImage scaled = plat::fittedImage(plat::loadPicture(fixture("photo-40x30.png")), {400, 300}, true);
    EXPECT_GE(blendedPixels(scaled, 150), 6);
}

TEST(FittedImage, AnIconIsDrawnFromItsLargestEntry)
{
    const plat::Picture icon = plat::loadPicture(fixture("icon-16-then-48.ico"));
    EXPECT_EQ(icon.image.size(), QSize(16, 16)); // at its own size, the first entry
    const QImage fitted = plat::fittedImage(icon, {48, 48}, true);
    EXPECT_EQ(fitted.pixelColor(24, 24), QColor(Qt::blue));
    // Never enlarged: the entry it shows stays as it is.
    const QImage kept = plat::fittedImage(icon, {280, 215}, false);
    EXPECT_EQ(kept.size(), QSize(16, 16));
    EXPECT_EQ(kept.pixelColor(8, 8), icon.image.pixelColor(8, 8));
}

namespace {

// A picture larger than what is kept of one shown at its own size: green,
// with a red band at its left edge and a blue one at its right.
QImage edgedPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QPainter painter(&picture);
    const int edge = size.width() / 30;
    painter.fillRect(0, 0, edge, size.height(), Qt::red);
    painter.fillRect(size.width() - edge, 0, edge, size.height(), Qt::blue);
    return picture;
}

// A JPEG's bytes with the orientation tag of a camera held upright: turn a
// quarter to the right (EXIF orientation 6).
QByteArray turnedUpright(const QByteArray& jpeg)
{
    const QByteArray exif = QByteArray::fromHex("FFE10022"
                                                "457869660000"             // "Exif"
                                                "49492A0008000000"         // little-endian TIFF, first IFD at 8
                                                "0100"                     // one entry:
                                                "120103000100000006000000" // orientation, a short, 6
                                                "00000000");
    return jpeg.left(2) + exif + jpeg.mid(2);
}

bool looksLike(const QColor& seen, Qt::GlobalColor expected)
{
    const QColor e(expected);
    return std::abs(seen.red() - e.red()) < 40 && std::abs(seen.green() - e.green()) < 40
           && std::abs(seen.blue() - e.blue()) < 40;
}

} // namespace

// Fitted, in the editor's box (shrunk) as in the player's (filled), a photo
// is seen whole, edges included, with its own aspect ratio; shown at its own
// size it still keeps only its middle part.
TEST(FittedImage, APhotoLargerThanWhatIsKeptIsFittedWhole)
{
    QTemporaryDir dir;
    const QImage photo = edgedPicture({6000, 4000}); // a camera's 24 million pixels
    const QImage panorama = edgedPicture({9000, 1000});
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && photo.save(&buffer, "JPEG", 90));
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return file.fileName();
    };
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    const QString bmp = dir.filePath(QStringLiteral("photo.bmp"));
    ASSERT_TRUE(panorama.save(png, "PNG"));
    ASSERT_TRUE(panorama.convertToFormat(QImage::Format_Indexed8).save(bmp, "BMP"));
    const struct {
        QString file;
        QSize kept, fitted; // in a box of 960 x 540
        bool upright;       // red at the top and blue at the bottom
    } cases[] = {
        {write("photo.jpg", jpeg), {4096, 4000}, {810, 540}, false},
        {write("debout.jpg", turnedUpright(jpeg)), {4000, 4096}, {360, 540}, true},
        {png, {4096, 1000}, {960, 107}, false},
        {bmp, {4096, 1000}, {960, 107}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const plat::Picture picture = plat::loadPicture(c.file);
        EXPECT_EQ(picture.image.size(), c.kept);
        for (const plat::PictureFit fit : {plat::PictureFit::ShrinkToBox, plat::PictureFit::FillBox}) {
            plat::PictureBox box;
            box.resize(960, 540);
            box.setFit(fit);
            box.setPicture(picture);
            const QImage shown = box.shownImage();
            ASSERT_EQ(shown.size(), c.fitted);
            const QPoint middle = shown.rect().center();
            const QPoint first = c.upright ? QPoint(middle.x(), 2) : QPoint(2, middle.y());
            const QPoint last =
                c.upright ? QPoint(middle.x(), shown.height() - 3) : QPoint(shown.width() - 3, middle.y());
            EXPECT_TRUE(looksLike(shown.pixelColor(first), Qt::red)) << shown.pixelColor(first).name().toStdString();
            EXPECT_TRUE(looksLike(shown.pixelColor(last), Qt::blue)) << shown.pixelColor(last).name().toStdString();
            EXPECT_TRUE(looksLike(shown.pixelColor(middle), Qt::green));
        }
    }
    // A bitmap far larger than any photo (600 million pixels) is fitted from
    // the middle part it keeps, as it is shown at its own size.
    plat::PictureBox box;
    box.resize(960, 540);
    box.setFit(plat::PictureFit::FillBox);
    box.setPicture(plat::loadPicture(fixture("bitmap-rle8-30000x20000.bmp")));
    EXPECT_EQ(box.shownImage().size(), QSize(540, 540));
}

namespace {

// A black window, as the player's, that counts the clicks reaching it.
struct BlackWindow : QWidget {
    int presses = 0;
    BlackWindow()
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
    }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

TEST(PictureBox, ShowsThePictureCentredAtItsOwnSize)
{
    BlackWindow window;
    window.resize(100, 100);
    auto* box = new plat::PictureBox(&window);
    box->setGeometry(0, 0, 60, 50);
    box->setPicture(plat::loadPicture(fixture("bitmap-40x30.bmp")));
    window.show();

    // (60 - 40) / 2 = 10 and (50 - 30) / 2 = 10: the picture's first pixel
    // lands at (10, 10), and the parent's black shows around it.
    const QImage shown = window.grab(box->geometry()).toImage();
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, red & 0xFFFFFF);
    EXPECT_EQ(shown.pixel(49, 39) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_EQ(shown.pixel(9, 10) & 0xFFFFFF, 0u);
    EXPECT_EQ(shown.pixel(50, 40) & 0xFFFFFF, 0u);

    box->clear();
    EXPECT_TRUE(box->picture().isNull());
    EXPECT_EQ(window.grab(box->geometry()).toImage().pixel(25, 25) & 0xFFFFFF, 0u);
}

TEST(PictureBox, ALargerPictureShowsItsMiddlePart)
{
    BlackWindow window;
    window.resize(100, 100);
    auto* box = new plat::PictureBox(&window);
    box->setGeometry(0, 0, 20, 10);
    box->setPicture(plat::loadPicture(fixture("bitmap-40x30.bmp")));
    window.show();

    // The box shows the picture's columns 10 to 29 and rows 10 to 19.
    const QImage shown = window.grab(box->geometry()).toImage();
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, green & 0xFFFFFF);
    EXPECT_EQ(shown.pixel(19, 0) & 0xFFFFFF, green & 0xFFFFFF);
    EXPECT_EQ(shown.pixel(10, 9) & 0xFFFFFF, yellow & 0xFFFFFF);
    EXPECT_EQ(shown.pixel(10, 4) & 0xFFFFFF, green & 0xFFFFFF);
}

TEST(PictureBox, DoubleClickIsSignalledAndClicksStayWithThePicture)
{
    BlackWindow window;
    window.resize(100, 100);
    auto* box = new plat::PictureBox(&window);
    box->setGeometry(0, 0, 60, 50);
    window.show();
    int doubleClicks = 0;
    QObject::connect(box, &plat::PictureBox::doubleClicked, [&] { ++doubleClicks; });

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 25));
    EXPECT_EQ(window.presses, 0);
    EXPECT_EQ(doubleClicks, 0);
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(30, 25));
    EXPECT_EQ(doubleClicks, 1);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_EQ(window.presses, 1);
}

TEST(PicturePreview, ShowsTheSelectedPictureShrunkToFitOnly)
{
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("large.bmp"));
    QImage large(400, 200, QImage::Format_RGB32);
    large.fill(Qt::blue);
    ASSERT_TRUE(large.save(wide, "BMP"));

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    plat::attachPicturePreview(&dialog);
    auto* preview = dialog.findChild<QLabel*>(QStringLiteral("picturePreviewImage"));
    ASSERT_NE(preview, nullptr);

    emit dialog.currentChanged(fixture("bitmap-40x30.bmp"));
    EXPECT_EQ(preview->pixmap().size(), QSize(40, 30)); // never enlarged
    emit dialog.currentChanged(wide);
    EXPECT_EQ(preview->pixmap().size(), QSize(160, 80));
    emit dialog.currentChanged(fixture("bitmap-truncated.bmp"));
    EXPECT_TRUE(preview->pixmap().isNull());
    emit dialog.currentChanged(dir.path());
    EXPECT_TRUE(preview->pixmap().isNull());
}

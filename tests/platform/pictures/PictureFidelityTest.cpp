// Pictures drawn as their files hold them: accented text in both kinds of
// metafile, Windows' own figures in metafiles, the size an enhanced metafile
// is shown at, pictures larger than any screen, and the bitmap encodings that
// a plain decoder gets subtly wrong.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/text/Error.h"
#include "platform/pictures/Pictures.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/LargeBitmap.h"

namespace {

QString fixture(const char* name) { return QStringLiteral(PELLICOR_FIXTURES "/") + QLatin1String(name); }

QImage load(const char* name) { return plat::loadPicture(fixture(name)).image.convertToFormat(QImage::Format_ARGB32); }

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 192, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb nothing = 0; // transparent: where a metafile draws nothing

bool hasInk(QRgb pixel) { return qAlpha(pixel) > 128 && qGray(pixel) < 128; }

// The first row holding dark ink, or -1.
int topInkRow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (hasInk(image.pixel(x, y)))
                return y;
    return -1;
}

// The last column holding dark ink, or -1.
int rightInkColumn(const QImage& image, int fromRow = 0, int toRow = -1)
{
    if (toRow < 0)
        toRow = image.height() - 1;
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = fromRow; y <= toRow; ++y)
            if (hasInk(image.pixel(x, y)))
                return x;
    return -1;
}

} // namespace

TEST(PictureFidelity, MetafileTextKeepsItsAccents)
{
    // The same line with and without accents: the accented one is read, the
    // same width, and rises higher (the accent over the capital É).
    const QImage accented = load("wmf-accented-text.wmf");
    const QImage plain = load("wmf-plain-text.wmf");
    ASSERT_EQ(accented.size(), plain.size());
    ASSERT_GE(topInkRow(plain), 0);
    EXPECT_LT(topInkRow(accented), topInkRow(plain) - 2);
    EXPECT_NEAR(rightInkColumn(accented), rightInkColumn(plain), 1);
    EXPECT_NE(accented, plain);
}

TEST(PictureFidelity, EnhancedMetafileAnsiTextShowsAsItsUnicodeForm)
{
    // 8-bit text (Windows-1252) shows exactly as the same text stored in
    // Unicode; a record of several lines shows every line.
    const std::pair<const char*, const char*> pairs[] = {
        {"emf-ansi-text.emf", "emf-unicode-text.emf"},
        {"emf-ansi-poly-text.emf", "emf-unicode-poly-text.emf"},
    };
    for (const auto& [ansi, unicode] : pairs) {
        SCOPED_TRACE(ansi);
        const QImage shown = load(ansi);
        EXPECT_EQ(shown, load(unicode));
        EXPECT_GE(topInkRow(shown), 0);
    }
    const QImage lines = load("emf-ansi-poly-text.emf");
    EXPECT_GE(rightInkColumn(lines, 40, 69), 0); // the second line "à ça €"
    // The first line ends at the same place as the one-line record's.
    EXPECT_NEAR(rightInkColumn(lines, 0, 35), rightInkColumn(load("emf-unicode-text.emf")), 1);
}

TEST(PictureFidelity, MetafileHatchesFollowTheirDirection)
{
    // Row 0 of the drawing kit: the six hatch styles in blue on opaque white,
    // one 40 x 40 cell each: horizontal, vertical, \, /, +, x.
    const QImage kit = load("wmf-drawing-kit.wmf");
    ASSERT_EQ(kit.size(), QSize(240, 160));
    const QRgb white = qRgb(255, 255, 255);
    for (int style = 0; style < 6; ++style) {
        SCOPED_TRACE(style);
        const QRect cell(style * 40 + 4, 4, 32, 32);
        int lines = 0, background = 0;
        bool rowsUniform = true, columnsUniform = true, fallingUniform = true, risingUniform = true;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb p = kit.pixel(x, y);
                lines += p == blue;
                background += p == white;
                rowsUniform &= x == cell.left() || p == kit.pixel(x - 1, y);
                columnsUniform &= y == cell.top() || p == kit.pixel(x, y - 1);
                fallingUniform &= x == cell.left() || y == cell.top() || p == kit.pixel(x - 1, y - 1);
                risingUniform &= x == cell.right() || y == cell.top() || p == kit.pixel(x + 1, y - 1);
            }
        }
        EXPECT_EQ(lines + background, cell.width() * cell.height()) << "only lines and background";
        EXPECT_GT(lines, 0);
        EXPECT_GT(background, lines);
        EXPECT_EQ(rowsUniform, style == 0);
        EXPECT_EQ(columnsUniform, style == 1);
        EXPECT_EQ(fallingUniform, style == 2);
        EXPECT_EQ(risingUniform, style == 3);
    }
}

TEST(PictureFidelity, MetafileFiguresDrawAsWindowsDrawsThem)
{
    const QImage kit = load("wmf-drawing-kit.wmf");
    struct Probe {
        const char* what;
        QPoint at;
        QRgb colour;
    };
    // clang-format off
    const Probe probes[] = {
        {"hairline frame, left edge", {82, 60}, black},
        {"hairline frame, top edge", {100, 42}, black},
        {"hairline frame, hollow", {100, 60}, nothing},
        {"pie, its upper right quarter", {28, 92}, green},
        {"pie, outside its quarter (upper left)", {12, 92}, nothing},
        {"pie, outside its quarter (lower right)", {28, 108}, nothing},
        {"chord, upper half", {60, 90}, green},
        {"chord, lower half", {60, 112}, nothing},
        {"arc, its top", {100, 83}, green},
        {"arc, inside", {100, 100}, nothing},
        {"arc, no lower half", {100, 117}, nothing},
        {"star in alternate mode, a point", {20, 126}, red},
        {"star in alternate mode, middle", {20, 140}, nothing},
        {"star in winding mode, middle", {60, 140}, red},
        {"stretched bitmap, upper left", {170, 90}, red},
        {"stretched bitmap, upper right", {190, 90}, green},
        {"stretched bitmap, lower left", {170, 110}, blue},
        {"stretched bitmap, lower right", {190, 110}, qRgb(255, 255, 0)},
    };
    // clang-format on
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        EXPECT_EQ(kit.pixel(probe.at), probe.colour);
    }
    // Dashed (y 50) and dotted (y 60) lines: red dashes over transparent gaps.
    for (int y : {50, 60}) {
        SCOPED_TRACE(y);
        int dashes = 0, gaps = 0;
        for (int x = 2; x < 78; ++x) {
            dashes += kit.pixel(x, y) == red;
            gaps += kit.pixel(x, y) == nothing;
        }
        EXPECT_EQ(dashes + gaps, 76);
        EXPECT_GT(gaps, 10);
        EXPECT_GT(dashes, 10);
    }
}

TEST(PictureFidelity, MetafileWithoutExtentIsSizedByWhatItDraws)
{
    // No placeable header and no window extent: the picture spans what the
    // records draw, from the black frame of a green rectangle at its top
    // left corner to the end of a red line at its right edge, and down to a
    // line of text under the rectangle.
    const plat::Picture picture = plat::loadPicture(fixture("wmf-without-window-extent.wmf"));
    const QImage shown = picture.image.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.width(), 201);
    ASSERT_GE(shown.height(), 80);
    EXPECT_LE(shown.height(), 100);
    EXPECT_EQ(shown.pixel(0, 0), black);
    EXPECT_EQ(shown.pixel(50, 25), green);
    EXPECT_EQ(shown.pixel(199, 39), red);
    EXPECT_EQ(shown.pixel(150, 70), nothing);
    const QImage text = shown.copy(0, 60, shown.width(), shown.height() - 60);
    EXPECT_GE(topInkRow(text), 0);
    EXPECT_LT(rightInkColumn(text), 180);
    // Its last rows hold the text's descender: the picture ends with the drawing.
    int bottomInk = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (hasInk(shown.pixel(x, y)))
                bottomInk = y;
    EXPECT_GE(bottomInk, shown.height() - 4);

    // Drawn again at half the size, the drawing still starts at the corner.
    const QImage half = plat::fittedImage(picture, QSize(100, 100), false).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(half.width(), 100);
    EXPECT_EQ(half.pixel(0, 0), black);
    EXPECT_EQ(half.pixel(25, 12), green);
}

TEST(PictureFidelity, EnhancedMetafileSizeIsItsFrameAt96Dpi)
{
    // A4 across, recorded for a 1200 dpi printer: 297 x 210 mm at 96 an inch.
    const QImage page = load("emf-a4-printer.emf");
    EXPECT_EQ(page.size(), QSize(1123, 794));
    EXPECT_EQ(page.pixel(5, 5), red);
    EXPECT_EQ(page.pixel(1117, 788), red);
}

TEST(PictureFidelity, PicturesLargerThanAnyScreenKeepTheirMiddle)
{
    // Each has a mark at its very middle; what is kept is a middle part of at
    // most 4096 pixels a side, of the same parity as the picture's side.
    QTemporaryDir dir;
    // 9000 x 8000 pixels, one bit each, all palette entry 0 (blue): 9 MB of
    // rows of which only the middle ones are read.
    const QString plain = dir.filePath(QStringLiteral("grande.bmp"));
    ASSERT_TRUE(writeLargeBlueBitmap(plain));
    struct Case {
        QString path;
        QSize kept;
        QPoint mark;
        QRgb markColour, cornerColour;
    };
    // clang-format off
    const Case cases[] = {
        {fixture("emf-20x15-metres.emf"), {4095, 4095}, {2047, 2047}, green, red},
        {fixture("wmf-30000x20000.wmf"), {4096, 4096}, {2048, 2048}, green, red},
        {fixture("bitmap-rle8-30000x20000.bmp"), {4096, 4096}, {2048, 2048}, red, blue},
        {plain, {4096, 4096}, {2048, 2048}, blue, blue},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QImage kept = plat::loadPicture(c.path).image;
        ASSERT_EQ(kept.size(), c.kept);
        EXPECT_EQ(kept.pixel(c.mark) | 0xFF000000, c.markColour);
        EXPECT_EQ(kept.pixel(0, 0) | 0xFF000000, c.cornerColour);
        EXPECT_EQ(kept.pixel(c.kept.width() - 1, c.kept.height() - 1) | 0xFF000000, c.cornerColour);
    }

    // In a picture box the kept part sits where the whole picture would: the
    // red mark is the picture's row 10000 (of 20000) and columns 14990 to 15009.
    plat::PictureBox box;
    box.resize(280, 215);
    box.setPicture(plat::loadPicture(fixture("bitmap-rle8-30000x20000.bmp")));
    const QImage shown = box.grab().toImage();
    const int row = 10000 - (20000 - 215) / 2;
    const int column = 14990 - (30000 - 280) / 2;
    EXPECT_EQ(shown.pixel(column, row) | 0xFF000000, red);
    EXPECT_EQ(shown.pixel(column + 19, row) | 0xFF000000, red);
    EXPECT_EQ(shown.pixel(column - 1, row) | 0xFF000000, blue);
    EXPECT_EQ(shown.pixel(column, row - 1) | 0xFF000000, blue);
    EXPECT_EQ(shown.pixel(column, row + 1) | 0xFF000000, blue);
}

TEST(PictureFidelity, RunLengthSkipsShowPaletteColourZero)
{
    // 8 x 4 pixels: two red at the bottom left, an end of line, a delta of 3
    // right and 1 up, two red; every pixel skipped is palette 0, blue.
    for (const char* name : {"bitmap-rle8-skips.bmp", "bitmap-rle4-skips.bmp"}) {
        SCOPED_TRACE(name);
        for (int load = 0; load < 2; ++load) { // the same every time
            const QImage image = plat::loadPicture(fixture(name)).image;
            ASSERT_EQ(image.size(), QSize(8, 4));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 8; ++x) {
                    const bool isRed = (y == 3 && x < 2) || (y == 1 && (x == 3 || x == 4));
                    EXPECT_EQ(image.pixel(x, y) | 0xFF000000, isRed ? red : blue) << x << "," << y;
                }
        }
    }
}

TEST(PictureFidelity, SixteenBitChannelsReachTheFullRange)
{
    struct Case {
        const char* file;
        QRgb colours[3];
    };
    // clang-format off
    const Case cases[] = {
        {"bitmap-16-555.bmp", {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(132, 132, 132)}}, // 16 of 31 is 131.6
        {"bitmap-16-565.bmp", {qRgb(255, 255, 255), qRgb(0, 255, 0), qRgb(0, 0, 255)}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage image = plat::loadPicture(fixture(c.file)).image;
        ASSERT_EQ(image.size(), QSize(3, 1));
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.pixel(x, 0) | 0xFF000000, c.colours[x]) << x;
    }
}

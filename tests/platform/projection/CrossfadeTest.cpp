// The cross-fade cover over a screen that is one solid colour before the
// change and another after, seen as the window's grab and as renders into
// images: the raster surfaces the cover mixes into itself, and the others,
// which its painter mixes.
#include "platform/projection/Crossfade.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <functional>

using namespace std::chrono_literals;

namespace {

const QColor kOld(220, 30, 90);
const QColor kNew(20, 200, 160);
const QColor kOther(90, 90, 250);
// Not a whole number of vector steps wide: the end of each row is mixed one
// pixel at a time.
constexpr QSize kScreenSize(203, 100);

// A screen that counts what reaches it.
struct Screen : QWidget {
    int presses = 0;
    int paints = 0;
    Screen() { resize(kScreenSize); }
    void setColour(const QColor& colour)
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, colour);
        setPalette(p);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QWidget::paintEvent(event);
    }
};

bool strictlyBetween(int value, int a, int b) { return value > std::min(a, b) && value < std::max(a, b); }

bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor halfWay(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// An old screen whose left half is one colour and right half another,
// at `ratio` device pixels to the screen's pixel.
QImage twoHalves(const QColor& left, const QColor& right, qreal ratio = 1)
{
    QImage image((QSizeF(kScreenSize) * ratio).toSize(), QImage::Format_RGB32);
    image.fill(left);
    QPainter(&image).fillRect(QRect(image.width() / 2, 0, image.width() - image.width() / 2, image.height()), right);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The ways the screen is seen, each at `offset` inside its image (filled with
// black first): by name, and whether the cover mixes into it itself.
struct Sight {
    const char* name;
    std::function<QImage(QWidget&, QPoint offset)> see;
};

QImage renderInto(QWidget& screen, QPoint offset, QImage::Format format)
{
    QImage image(kScreenSize + QSize(offset.x() * 2, offset.y() * 2), format);
    image.fill(Qt::black);
    screen.render(&image, offset);
    return image;
}

// clang-format off
const Sight kSights[] = {
    {"grab", [](QWidget& s, QPoint offset) {
         QImage image(kScreenSize + QSize(offset.x() * 2, offset.y() * 2), QImage::Format_RGB32);
         image.fill(Qt::black);
         QPainter(&image).drawPixmap(offset, s.grab());
         return image;
     }},
    {"rgb32", [](QWidget& s, QPoint offset) { return renderInto(s, offset, QImage::Format_RGB32); }},
    {"premultiplied", [](QWidget& s, QPoint offset) { return renderInto(s, offset, QImage::Format_ARGB32_Premultiplied); }},
    // Formats the cover does not mix into: its painter does.
    {"rgb888", [](QWidget& s, QPoint offset) { return renderInto(s, offset, QImage::Format_RGB888); }},
    {"clipped painter", [](QWidget& s, QPoint offset) {
         QImage image(kScreenSize + QSize(offset.x() * 2, offset.y() * 2), QImage::Format_RGB32);
         image.fill(Qt::black);
         QPainter painter(&image);
         painter.setClipRect(image.rect());
         s.render(&painter, offset);
         return image;
     }},
};
// clang-format on

struct Crossfade : ::testing::Test {
    Screen screen;
    plat::FadeCover* cover = new plat::FadeCover(&screen);

    Crossfade()
    {
        screen.setColour(kOld);
        screen.show();
    }
    // The change of screen as the player makes it: the old look grabbed,
    // the new screen set, then the fade.
    void changeTo(const QColor& colour, std::chrono::milliseconds duration = 1000ms)
    {
        const QImage old = screen.grab().toImage();
        screen.setColour(colour);
        cover->start(old, duration);
    }
    QColor seen(QPoint at = {50, 50}) { return screen.grab().toImage().pixelColor(at); }
};

} // namespace

TEST_F(Crossfade, GoesFromTheOldScreenToTheNewOneOnEverySurface)
{
    changeTo(kNew);
    ASSERT_TRUE(cover->running());
    ASSERT_TRUE(cover->isVisibleTo(&screen));
    for (const Sight& sight : kSights) {
        SCOPED_TRACE(sight.name);
        cover->showAt(0);
        EXPECT_EQ(sight.see(screen, {}).pixelColor(50, 50), kOld);
        cover->showAt(0.5);
        const QColor middle = sight.see(screen, {}).pixelColor(50, 50);
        EXPECT_TRUE(strictlyBetween(middle.red(), kOld.red(), kNew.red())) << middle.name().toStdString();
        EXPECT_TRUE(strictlyBetween(middle.green(), kOld.green(), kNew.green())) << middle.name().toStdString();
        EXPECT_TRUE(strictlyBetween(middle.blue(), kOld.blue(), kNew.blue())) << middle.name().toStdString();
        EXPECT_TRUE(near(middle, halfWay(kOld, kNew))) << middle.name().toStdString();
        cover->showAt(1);
        EXPECT_EQ(sight.see(screen, {}).pixelColor(50, 50), kNew);
    }
    QSignalSpy finished(cover, &plat::FadeCover::finished);
    cover->finish();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(cover->running());
    EXPECT_FALSE(cover->isVisibleTo(&screen));
    EXPECT_EQ(seen(), kNew);
}

// A cover mixing into the surface itself must put every pixel where the
// painter would, and none outside the screen.
TEST_F(Crossfade, MixesInPlaceWhereverTheScreenIsRendered)
{
    screen.setColour(kNew);
    cover->start(twoHalves(kOld, kOther), 1000ms);
    cover->showAt(0.25);
    const QPoint offset(30, 20);
    const QImage expected = kSights[3].see(screen, offset); // the painter's mix
    for (const Sight& sight : kSights) {
        SCOPED_TRACE(sight.name);
        const QImage image = sight.see(screen, offset);
        // Both sides of each edge of the screen and of the old screen's halves.
        for (const QPoint at :
             {QPoint(29, 19), QPoint(30, 20), QPoint(130, 60), QPoint(131, 60), QPoint(232, 119), QPoint(233, 120)})
            EXPECT_TRUE(near(image.pixelColor(at), expected.pixelColor(at)))
                << at.x() << "," << at.y() << ": " << image.pixelColor(at).name().toStdString() << " against "
                << expected.pixelColor(at).name().toStdString();
    }
    EXPECT_EQ(expected.pixelColor(29, 19), QColor(Qt::black));
    EXPECT_TRUE(near(expected.pixelColor(129, 60), QColor(170, 73, 107)));
}

TEST_F(Crossfade, DrawsAnOldScreenOfAnotherPixelRatioAtTheScreensSize)
{
    screen.setColour(kNew);
    cover->start(twoHalves(kOld, kOther, 2), 1000ms);
    cover->showAt(0);
    EXPECT_EQ(seen({40, 50}), kOld);
    EXPECT_EQ(seen({160, 50}), kOther);
    EXPECT_EQ(seen({202, 99}), kOther);
}

TEST_F(Crossfade, FinishingWithoutAFadeDoesNothing)
{
    QSignalSpy finished(cover, &plat::FadeCover::finished);
    cover->finish();
    changeTo(kNew);
    cover->finish();
    cover->finish();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(cover->running());
    EXPECT_EQ(seen(), kNew);
}

TEST_F(Crossfade, ANewChangeDuringAFadeStartsFromTheLookOfThatMoment)
{
    changeTo(kNew);
    cover->showAt(0.5);
    const QColor moment = seen();
    changeTo(kOther);
    EXPECT_TRUE(cover->running());
    cover->showAt(0);
    EXPECT_EQ(seen(), moment);
    cover->finish();
    EXPECT_EQ(seen(), kOther);
}

TEST_F(Crossfade, NoSnapshotNoDurationOrAHiddenScreenShowsTheNewScreenAtOnce)
{
    changeTo(kNew, 0ms);
    EXPECT_FALSE(cover->running());
    EXPECT_EQ(seen(), kNew);
    cover->start(QImage(), 500ms);
    EXPECT_FALSE(cover->running());
    EXPECT_EQ(seen(), kNew);
    // Nobody sees a fade of a hidden window.
    screen.hide();
    changeTo(kOther);
    EXPECT_FALSE(cover->running());
    EXPECT_EQ(seen(), kOther);
}

TEST_F(Crossfade, EndsByItselfAfterItsDuration)
{
    changeTo(kNew, 50ms);
    QSignalSpy finished(cover, &plat::FadeCover::finished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(cover->isVisible());
    EXPECT_EQ(cover->progress(), 1.0);
    EXPECT_EQ(seen(), kNew);
}

TEST_F(Crossfade, AResizedScreenShowsItsNewScreen)
{
    changeTo(kNew);
    screen.resize(300, 150);
    EXPECT_FALSE(cover->running());
    EXPECT_EQ(seen({250, 120}), kNew);
}

// The screen keeps its clicks and its focus during a fade, and is not
// repainted under the cover for each frame.
TEST_F(Crossfade, TheScreenBeneathKeepsItsClicksAndFocusAndIsNotRepainted)
{
    auto* button = new QPushButton(QStringLiteral("Suivant"), &screen);
    button->move(120, 60);
    button->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    screen.activateWindow();
    button->setFocus();
    changeTo(kNew);
    cover->showAt(0.5);
    QApplication::processEvents();

    const int paintsBefore = screen.paints;
    cover->repaint();
    EXPECT_EQ(screen.paints, paintsBefore);
    // What the window's surface holds then is the mix.
    QPaintDevice* surface = screen.backingStore()->paintDevice();
    ASSERT_EQ(surface->devType(), QInternal::Image);
    EXPECT_TRUE(near(static_cast<QImage*>(surface)->pixelColor(20, 20), halfWay(kOld, kNew)));

    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(screen.presses, 1);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_TRUE(cover->running());
}

/*
 * Checks the clock window on a time source held by the fixture: running, freezing with Set,
 * stepping a single field with the spin button, and what closing or losing activation does. open()
 * queues the user's part in the seam and shows the dialog modally. A step changes the text of the
 * time or date label, so the tests press Set first to keep the ticks from writing over it. Frozen
 * state and chosen field outlive a closing; the next opening ends the freeze and keeps the choice.
 * Controls are mostly found by the names a screen reader would say.
 */
#include "windows/utilities/ClockDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "platform/app/TimeSource.h"
#include "tests/support/Controls.h"
#include "tests/support/Seam.h"

// Readable failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Returns the first match among all descendants of type W. With QWidget as W, as for the spin
// button, the class of the control does not matter. No match is recorded as a failure and gives
// null.
template <class W>
W* named(QWidget* root, const QString& name)
{
    for (W* w : root->findChildren<W*>())
        if (w->accessibleName() == name)
            return w;
    ADD_FAILURE() << "no control named " << name.toStdString();
    return nullptr;
}

class ClockWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed after the dialog, a member, has been built, so the time shown must be read at
        // opening. The lambda reads `now` at each call, and a test moves the time by assigning to
        // it.
        plat::setTimeSource([this] { return now; });
    }
    // The source captures this fixture and must not be called once it is gone.
    void TearDown() override { plat::setTimeSource(nullptr); }

    // Opens the clock; user plays the user's part while it is shown.
    void open(const std::function<void()>& user)
    {
        seam.modals.push_back([user](QDialog*) { user(); });
        plat::showModal(&clock);
    }

    QLabel* time() { return named<QLabel>(&clock, QStringLiteral("Heure")); }
    QLabel* date() { return named<QLabel>(&clock, QStringLiteral("Date")); }
    QWidget* spin() { return named<QWidget>(&clock, QStringLiteral("Modifier")); }
    QPushButton* setButton() { return named<QPushButton>(&clock, QStringLiteral("Set")); }
    QPushButton* closeButton() { return named<QPushButton>(&clock, QStringLiteral("Fermer")); }
    void choose(const QString& item) { QTest::mouseClick(named<QRadioButton>(&clock, item), Qt::LeftButton); }

    QDateTime now{QDate(1998, 10, 20), QTime(14, 5, 9)};
    Seam seam;
    ClockDialog clock;
};

TEST_F(ClockWindow, OpensRunningOnTheSystemTimeWithFermerFocusedAndNoFieldChosen)
{
    // Starts from the state that opening has to undo; a new clock is not frozen, so the toggle
    // freezes it.
    clock.toggleFrozen(); // left frozen by an earlier opening
    ASSERT_TRUE(clock.frozen());
    open([&] {
        EXPECT_EQ(time()->text(), QStringLiteral("14:05:09"));
        EXPECT_EQ(date()->text(), QStringLiteral("20/10/1998"));
        EXPECT_FALSE(clock.frozen());
        EXPECT_TRUE(control<QTimer>(&clock, "tickTimer")->isActive());
        EXPECT_EQ(control<QTimer>(&clock, "tickTimer")->interval(), 1000);
        EXPECT_EQ(clock.focusWidget(), closeButton());
        // -1 is the button group's answer when no button is checked.
        EXPECT_EQ(control<QButtonGroup>(&clock, "fieldButtons")->checkedId(), -1);

        // With no field chosen the spin button changes nothing.
        QTest::mouseClick(setButton(), Qt::LeftButton);
        QTest::keyClick(spin(), Qt::Key_Up);
        QTest::keyClick(spin(), Qt::Key_Down);
        EXPECT_EQ(time()->text(), QStringLiteral("14:05:09"));
        EXPECT_EQ(date()->text(), QStringLiteral("20/10/1998"));
    });
    EXPECT_FALSE(clock.isVisible());
    // The timer must not go on running behind a closed window.
    EXPECT_FALSE(control<QTimer>(&clock, "tickTimer")->isActive());
}

TEST_F(ClockWindow, EveryTickShowsTheSystemTime)
{
    open([&] {
        now = now.addSecs(61);
        // Fires the tick at once instead of waiting a second. It is called by name because timeout
        // is a private signal of QTimer. 61 seconds after 14:05:09 is 14:06:10, so seconds and
        // minutes both change.
        QMetaObject::invokeMethod(control<QTimer>(&clock, "tickTimer"), "timeout");
        EXPECT_EQ(time()->text(), QStringLiteral("14:06:10"));
    });
}

// One case: the time at opening, the field to choose, the key and how often it is pressed, and the
// two texts expected.
struct FieldStep {
    const char* name;
    QDateTime now;
    const char* item;
    Qt::Key key; // Up or Down on the spin button
    int presses;
    // Texts and not QTime or QDate, because stepping reaches values those types cannot hold, such
    // as hour 24 or day 00.
    const char* time;
    const char* date;
};

class ClockFieldStep : public ClockWindow, public ::testing::WithParamInterface<FieldStep> {};

// Both labels are compared, so a step that carried into another field would fail: minute 59 stays
// 59 and leaves the hour alone.
TEST_P(ClockFieldStep, StepsOnlyTheChosenField)
{
    const FieldStep& c = GetParam();
    // Has to be set before opening, when the clock takes its time.
    now = c.now;
    open([&] {
        // Freezes the clock first, or a tick could replace the stepped text with the system time.
        QTest::mouseClick(setButton(), Qt::LeftButton);
        choose(QString::fromLatin1(c.item));
        for (int i = 0; i < c.presses; ++i)
            QTest::keyClick(spin(), c.key);
        EXPECT_EQ(time()->text(), QString::fromLatin1(c.time));
        EXPECT_EQ(date()->text(), QString::fromLatin1(c.date));
    });
    EXPECT_TRUE(seam.errors().empty());
}

void PrintTo(const FieldStep& c, std::ostream* os) { *os << c.name; }

// Fill the half of the date and time that a case does not step. In the table each field stops at
// its limits: hour 23 pressed up twice goes to 24 and stays, day 01 pressed down twice goes to 00
// and stays, and years stay within 1900 and 2099. A year 5 counts as 1905, so one step up gives
// 1906.
const QDate kDay(1998, 10, 20);
const QTime kTime(14, 5, 9);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, ClockFieldStep,
    ::testing::Values(
        FieldStep{"hours23UpTwiceStopAt24", {kDay, QTime(23, 15, 42)}, "Hr", Qt::Key_Up, 2, "24:15:42", "20/10/1998"},
        FieldStep{"hours00DownStay", {kDay, QTime(0, 15, 42)}, "Hr", Qt::Key_Down, 1, "00:15:42", "20/10/1998"},
        FieldStep{"minutes59UpStayHoursUntouched", {kDay, QTime(10, 59, 58)}, "Mn", Qt::Key_Up, 1, "10:59:58", "20/10/1998"},
        FieldStep{"minutesDownKeepSeconds", {kDay, QTime(10, 30, 58)}, "Mn", Qt::Key_Down, 3, "10:27:58", "20/10/1998"},
        FieldStep{"day01DownReaches00", {QDate(1998, 3, 1), kTime}, "Jo", Qt::Key_Down, 2, "14:05:09", "00/03/1998"},
        FieldStep{"month01DownReaches00", {QDate(1998, 1, 20), kTime}, "Mo", Qt::Key_Down, 1, "14:05:09", "20/00/1998"},
        FieldStep{"year1900DownStay", {QDate(1900, 10, 20), kTime}, "An", Qt::Key_Down, 1, "14:05:09", "20/10/1900"},
        FieldStep{"year2099UpStay", {QDate(2099, 10, 20), kTime}, "An", Qt::Key_Up, 1, "14:05:09", "20/10/2099"},
        FieldStep{"year05CountsFrom1900", {QDate(5, 10, 20), kTime}, "An", Qt::Key_Up, 1, "14:05:09", "20/10/1906"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ClockWindow, ATwoDigitYearGrowsToFourDigits)
{
    open([&] {
        QTest::mouseClick(setButton(), Qt::LeftButton);
        // The step starts from the text in the label, so writing the label stands in for another
        // locale. The clock is already frozen, so no tick restores the text. 05 is read as 1905
        // and comes back as 1906, two characters longer.
        date()->setText(QStringLiteral("20/10/05")); // as a locale with short years shows it
        choose(QStringLiteral("An"));
        QTest::keyClick(spin(), Qt::Key_Up);
        EXPECT_EQ(date()->text(), QStringLiteral("20/10/1906"));
    });
}

TEST_F(ClockWindow, TheArrowsStepWithTheMouseAndRepeatWhenHeld)
{
    open([&] {
        QTest::mouseClick(setButton(), Qt::LeftButton);
        choose(QStringLiteral("Hr"));
        auto* up = named<QToolButton>(&clock, QStringLiteral("Haut"));
        auto* down = named<QToolButton>(&clock, QStringLiteral("Bas"));
        // Repeating while held is left to the button's own auto-repeat, so the property is checked
        // and no long press is played.
        EXPECT_TRUE(up->autoRepeat());
        EXPECT_TRUE(down->autoRepeat());
        QTest::mouseClick(up, Qt::LeftButton);
        EXPECT_EQ(time()->text(), QStringLiteral("15:05:09"));
        QTest::mouseClick(down, Qt::LeftButton);
        QTest::mouseClick(down, Qt::LeftButton);
        // One click up and two down: 15, 14, 13.
        EXPECT_EQ(time()->text(), QStringLiteral("13:05:09"));
    });
}

TEST_F(ClockWindow, SetFreezesAndSetAgainShowsTheSystemTimeAtOnce)
{
    open([&] {
        QTest::mouseClick(setButton(), Qt::LeftButton);
        EXPECT_TRUE(clock.frozen());
        EXPECT_FALSE(control<QTimer>(&clock, "tickTimer")->isActive());

        now = now.addSecs(5);
        QTest::mouseClick(setButton(), Qt::LeftButton);
        EXPECT_FALSE(clock.frozen());
        EXPECT_TRUE(control<QTimer>(&clock, "tickTimer")->isActive());
        // Read straight after the click with no tick in between, so leaving the freeze has to
        // refresh the display itself.
        EXPECT_EQ(time()->text(), QStringLiteral("14:05:14"));
        EXPECT_EQ(setButton()->text(), QStringLiteral("Set"));
    });
}

// Closes with a stepped hour on display. The freeze survives the closing but not the next opening,
// while the chosen field survives both.
TEST_F(ClockWindow, ReopeningWhileFrozenRunsOnTheSystemTimeAndKeepsTheChoice)
{
    open([&] {
        QTest::mouseClick(setButton(), Qt::LeftButton);
        choose(QStringLiteral("Hr"));
        QTest::keyClick(spin(), Qt::Key_Up);
        EXPECT_EQ(time()->text(), QStringLiteral("15:05:09"));
        QTest::mouseClick(closeButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(clock.frozen());
    EXPECT_FALSE(control<QTimer>(&clock, "tickTimer")->isActive());

    // A new day and time, so that old text in either label would be noticed.
    now = QDateTime(QDate(1999, 1, 2), QTime(8, 0, 1));
    open([&] {
        EXPECT_FALSE(clock.frozen());
        EXPECT_TRUE(control<QTimer>(&clock, "tickTimer")->isActive());
        EXPECT_EQ(time()->text(), QStringLiteral("08:00:01"));
        EXPECT_EQ(date()->text(), QStringLiteral("02/01/1999"));
        EXPECT_EQ(control<QButtonGroup>(&clock, "fieldButtons")->checkedButton()->text(), QStringLiteral("Hr"));
    });
}

TEST_F(ClockWindow, LeavingTheWindowStopsTheClockAndComingBackRunsIt)
{
    open([&] {
        // Activation arrives as an event, so it has to be processed before it can be checked. The
        // rest of the test means nothing if the clock is not active, hence the assertion.
        QApplication::processEvents();
        ASSERT_TRUE(clock.isActiveWindow());
        QTest::mouseClick(setButton(), Qt::LeftButton);

        // Any other window will do; it only has to take the activation away.
        QDialog other;
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        // Set had already stopped the timer, so this shows that losing activation does not start
        // it again.
        EXPECT_FALSE(control<QTimer>(&clock, "tickTimer")->isActive());
        EXPECT_TRUE(clock.frozen()); // kept until the next activation
        other.hide();

        now = now.addSecs(30);
        clock.activateWindow();
        QApplication::processEvents();
        // Coming back ends the freeze as opening does, and shows the current time without a tick:
        // 14:05:09 plus 30 seconds.
        EXPECT_FALSE(clock.frozen());
        EXPECT_TRUE(control<QTimer>(&clock, "tickTimer")->isActive());
        EXPECT_EQ(time()->text(), QStringLiteral("14:05:39"));
    });
}

TEST_F(ClockWindow, AOneDigitHourIsReportedAndLeftAsItIs)
{
    open([&] {
        QTest::mouseClick(setButton(), Qt::LeftButton);
        // The hour is taken from the first two characters, here "9:", which is not a number. The
        // step is given up with one message, the label keeps its text and the window stays open.
        time()->setText(QStringLiteral("9:05:03")); // as a locale without a leading zero shows it
        choose(QStringLiteral("Hr"));
        QTest::keyClick(spin(), Qt::Key_Up);
        EXPECT_EQ(time()->text(), QStringLiteral("9:05:03"));
        EXPECT_TRUE(clock.isVisible());
    });
    // Stops the test if there is no message, since the next line reads the first one.
    ASSERT_EQ(seam.errors().size(), 1u);
    EXPECT_EQ(seam.errors()[0], QStringLiteral("'9:' n'est pas une valeur entière correcte"));
}

TEST_F(ClockWindow, EscClosesFromFermerButNotFromTheSpinButton)
{
    open([&] {
        // The spin button keeps Esc to itself, so the same key is tried on both controls with the
        // focus set explicitly each time.
        spin()->setFocus();
        QTest::keyClick(spin(), Qt::Key_Escape);
        EXPECT_TRUE(clock.isVisible());
        closeButton()->setFocus();
        QTest::keyClick(closeButton(), Qt::Key_Escape);
        EXPECT_FALSE(clock.isVisible());
    });
}

} // namespace

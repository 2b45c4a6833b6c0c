/*
 * Checks the calendar window against a clock the test controls: the month and day shown, the
 * French labels, and moving by button, by key and in the grid. The fixture installs the time
 * source and then builds the dialog, since the dialog takes its day when it is made and not when
 * it is opened. open() queues the user's part in the seam and shows the dialog modally. The dialog
 * lives through several openings of one test, which is how the browsed month can be seen to stay.
 */
#include "windows/utilities/CalendarDialog.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

#include "platform/app/FrenchLocale.h"
#include "platform/app/TimeSource.h"
#include "tests/support/Controls.h"
#include "tests/support/Seam.h"

// Readable failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The calendar is made, as at program start, on the day `today`.
class CalendarWindow : public ::testing::Test {
protected:
    explicit CalendarWindow(QDate today = QDate(1998, 10, 20)) : now(today, QTime(9, 30))
    {
        // Set before the dialog is built, which needs today's date. The lambda reads `now` at each
        // call, so a test moves the time by assigning to it.
        plat::setTimeSource([this] { return now; });
        calendar = std::make_unique<CalendarDialog>();
    }
    // The time source points into this fixture, so it must not outlast it.
    ~CalendarWindow() override { plat::setTimeSource(nullptr); }

    void open(const std::function<void()>& user)
    {
        seam.modals.push_back([user](QDialog*) { user(); });
        plat::showModal(calendar.get());
    }

    // The calendar widget hands its focus to the view inside it; keys have to be sent to that view
    // to act as a user's would.
    QWidget* grid() { return control<QCalendarWidget>(calendar.get(), "monthGrid")->focusProxy(); }
    QString label() { return control<QLabel>(calendar.get(), "monthLabel")->text(); }
    QDate date() { return control<QCalendarWidget>(calendar.get(), "monthGrid")->selectedDate(); }

    QDateTime now;
    Seam seam;
    std::unique_ptr<CalendarDialog> calendar;
};

TEST_F(CalendarWindow, FirstOpeningShowsTodayWithTheGridFocused)
{
    open([&] {
        EXPECT_EQ(date(), QDate(1998, 10, 20));
        EXPECT_EQ(label(), QStringLiteral("octobre  1998"));
        EXPECT_EQ(calendar->focusWidget(), grid());
        EXPECT_EQ(grid()->accessibleName(), QStringLiteral("Calendrier"));
    });
}

TEST_F(CalendarWindow, WeeksStartOnSundayUnderFrenchDayNames)
{
    auto* view = calendar->findChild<QTableView*>();
    QStringList header;
    // The first row of the calendar's model holds the day names, and its first column the week
    // numbers. A hidden column is skipped, so visible week numbers would make an eighth entry and
    // fail the comparison.
    for (int column = 0; column < view->model()->columnCount(); ++column)
        if (!view->isColumnHidden(column))
            header << view->model()->index(0, column).data().toString();
    QStringList french;
    // shortDayName counts from Monday as 1 to Sunday as 7, hence the 7 in front.
    for (int day : {7, 1, 2, 3, 4, 5, 6}) // Sunday first
        french << plat::shortDayName(day);
    EXPECT_EQ(header, french); // seven columns, no week numbers
}

TEST_F(CalendarWindow, PreviousMonthFromJanuaryGoesToDecemberOfTheYearBefore)
{
    now = QDateTime(QDate(1999, 1, 15), QTime(9, 30));
    // Changing `now` is not enough, because the dialog made by the fixture already took 20 October
    // as its day.
    calendar = std::make_unique<CalendarDialog>();
    open([&] {
        QTest::mouseClick(control<QPushButton>(calendar.get(), "previousMonthButton"), Qt::LeftButton);
        // The day is kept while month and year change together.
        EXPECT_EQ(date(), QDate(1998, 12, 15));
        EXPECT_EQ(label(), QStringLiteral("décembre  1998"));
    });
}

TEST_F(CalendarWindow, TheLabelFollowsADayChosenInTheGrid)
{
    open([&] {
        // On the last day of October, one step to the right leaves the month, and the label has to
        // follow without either month button being used.
        control<QCalendarWidget>(calendar.get(), "monthGrid")->setSelectedDate(QDate(1998, 10, 31));
        QTest::keyClick(grid(), Qt::Key_Right);
        EXPECT_EQ(date(), QDate(1998, 11, 1));
        EXPECT_EQ(label(), QStringLiteral("novembre  1998"));
    });
}

TEST_F(CalendarWindow, ReopeningShowsTheMonthBrowsedLast)
{
    open([&] {
        QTest::mouseClick(control<QPushButton>(calendar.get(), "nextMonthButton"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(calendar.get(), "nextMonthButton"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(calendar.get(), "closeButton"), Qt::LeftButton);
    });
    EXPECT_FALSE(calendar->isVisible());

    // Three days pass while the window is closed. Going back to today would show 23 October; the
    // day browsed to, 20 December, must remain instead.
    now = now.addDays(3);
    open([&] {
        EXPECT_EQ(date(), QDate(1998, 12, 20));
        EXPECT_EQ(label(), QStringLiteral("décembre  1998"));
    });
}

TEST_F(CalendarWindow, MonthKeysWorkOnEveryControlAndMoveOneMonthOnly)
{
    open([&] {
        // The close button has no use for Page Down itself, so the window has to handle the key.
        QTest::keyClick(control<QPushButton>(calendar.get(), "closeButton"), Qt::Key_PageDown);
        EXPECT_TRUE(calendar->isVisible());
        EXPECT_EQ(date(), QDate(1998, 11, 20));
        EXPECT_EQ(label(), QStringLiteral("novembre  1998"));

        // The grid moves its selection no further than the month move.
        QTest::keyClick(grid(), Qt::Key_PageUp);
        // The grid has a Page Up of its own; if both acted, the date would be in September
        // already.
        EXPECT_EQ(date(), QDate(1998, 10, 20));
        QTest::keyClick(grid(), Qt::Key_PageDown);
        EXPECT_EQ(date(), QDate(1998, 11, 20));

        QTest::keyClick(control<QPushButton>(calendar.get(), "previousMonthButton"), Qt::Key_PageUp);
        QTest::keyClick(control<QPushButton>(calendar.get(), "nextMonthButton"), Qt::Key_PageUp);
        // One month for each button: from 20 November to 20 October, then to 20 September.
        EXPECT_EQ(date(), QDate(1998, 9, 20));
        EXPECT_EQ(label(), QStringLiteral("septembre  1998"));
    });
}

TEST_F(CalendarWindow, EscOnTheGridCloses)
{
    open([&] {
        QTest::keyClick(grid(), Qt::Key_Escape);
        EXPECT_FALSE(calendar->isVisible());
    });
}

// Next month from 31 January, then again.
struct JanuaryEnd {
    int year;
    QDate february;
    QDate march;
};

// Lets a failure message show the year of the case.
void PrintTo(const JanuaryEnd& c, std::ostream* os) { *os << c.year; }

class NextFromJanuary31 : public CalendarWindow, public ::testing::WithParamInterface<JanuaryEnd> {
protected:
    // The day goes through the base constructor because the dialog is built there. The parameter
    // is already available when the fixture is constructed.
    NextFromJanuary31() : CalendarWindow(QDate(GetParam().year, 1, 31)) {}
};

// 31 January has no counterpart in February, so the day is cut to the month's last, 28 or 29. The
// next step starts from that day and gives 28 or 29 March, not the 31st.
TEST_P(NextFromJanuary31, TakesFebruarysLastDayThenKeepsIt)
{
    open([&] {
        QTest::mouseClick(control<QPushButton>(calendar.get(), "nextMonthButton"), Qt::LeftButton);
        EXPECT_EQ(date(), GetParam().february);
        EXPECT_EQ(label(), QStringLiteral("février  %1").arg(GetParam().year));
        QTest::mouseClick(control<QPushButton>(calendar.get(), "nextMonthButton"), Qt::LeftButton);
        EXPECT_EQ(date(), GetParam().march);
        EXPECT_EQ(label(), QStringLiteral("mars  %1").arg(GetParam().year));
    });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Years, NextFromJanuary31,
                         ::testing::Values(JanuaryEnd{2023, QDate(2023, 2, 28), QDate(2023, 3, 28)},
                                           JanuaryEnd{2024, QDate(2024, 2, 29), QDate(2024, 3, 29)}),
                         [](const auto& info) { return std::to_string(info.param.year); });
// clang-format on

} // namespace

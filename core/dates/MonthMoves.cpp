/*
 * Moves a date by one month: the target year and month are settled first, turning the year at
 * January or December, then withMonth cuts the day to that month's length.
 */
#include "core/dates/MonthMoves.h"

#include <algorithm>

namespace dates {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    // `month` must be 1 to 12: it indexes the table unchecked.
    return days[month - 1];
}

namespace {
YearMonthDay withMonth(int year, int month, int day) { return {year, month, std::min(day, daysInMonth(year, month))}; }
} // namespace

YearMonthDay previousMonth(const YearMonthDay& d)
{
    return d.month == 1 ? withMonth(d.year - 1, 12, d.day) : withMonth(d.year, d.month - 1, d.day);
}

YearMonthDay nextMonth(const YearMonthDay& d)
{
    return d.month == 12 ? withMonth(d.year + 1, 1, d.day) : withMonth(d.year, d.month + 1, d.day);
}

} // namespace dates

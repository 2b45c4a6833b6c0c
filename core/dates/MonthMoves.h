#pragma once
// The desk calendar's month moves on a plain Gregorian date. Standard library only.

namespace dates {

struct YearMonthDay {
    int year;
    int month; // 1..12
    int day;   // 1..31
    friend bool operator==(const YearMonthDay&, const YearMonthDay&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// The same day of the previous or next month, or that month's last day when
// it is shorter: 31 March, next month, gives 30 April.
YearMonthDay previousMonth(const YearMonthDay& date);
YearMonthDay nextMonth(const YearMonthDay& date);

} // namespace dates

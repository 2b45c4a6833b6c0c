/*
 * Checks one-month steps in both directions from one table. Each row carries a start date, a
 * direction and the expected date, and the single test body picks nextMonth or previousMonth by
 * the direction. The rows cover month ends, leap years, century years and both year boundaries.
 */
#include "core/dates/MonthMoves.h"

#include <gtest/gtest.h>

using namespace dates;

namespace {

struct MoveCase {
    const char* name;
    YearMonthDay from;
    bool next;
    YearMonthDay to;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of the struct's raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MonthMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MonthMove, KeepsTheDayOrTakesTheMonthsLastDay)
{
    const MoveCase& c = GetParam();
    const YearMonthDay got = c.next ? nextMonth(c.from) : previousMonth(c.from);
    EXPECT_EQ(got, c.to) << got.year << "-" << got.month << "-" << got.day;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, MonthMove,
    ::testing::Values(
        MoveCase{"jan31ToFeb28", {2023, 1, 31}, true, {2023, 2, 28}},
        MoveCase{"jan31ToFeb29InLeapYear", {2024, 1, 31}, true, {2024, 2, 29}},
        MoveCase{"feb28ToMar28NotMar31", {2023, 2, 28}, true, {2023, 3, 28}},
        MoveCase{"mar31ToApr30", {2023, 3, 31}, true, {2023, 4, 30}},
        MoveCase{"decemberToJanuaryOfNextYear", {1998, 12, 15}, true, {1999, 1, 15}},
        MoveCase{"januaryToDecemberOfYearBefore", {1999, 1, 31}, false, {1998, 12, 31}},
        MoveCase{"mar31BackToFeb28", {2023, 3, 31}, false, {2023, 2, 28}},
        MoveCase{"year2000IsLeap", {2000, 3, 30}, false, {2000, 2, 29}},
        MoveCase{"year1900IsNotLeap", {1900, 3, 30}, false, {1900, 2, 28}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace

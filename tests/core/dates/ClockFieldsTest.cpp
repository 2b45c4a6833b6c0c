/*
 * Steps one field of a clock or date text up or down and checks the whole resulting text.
 * stepClockField takes the text, the field and the direction; at a limit the field stays as it is,
 * and nothing carries into its neighbours. Characters that form no number must raise text::Error
 * with the French message.
 */
#include "core/dates/ClockFields.h"

#include <gtest/gtest.h>

#include "core/text/Error.h"

using namespace dates;

namespace {

struct StepCase {
    const char* name;
    // A time as hh:mm:ss or a date as dd/mm/yyyy; a year of two digits is accepted too.
    std::string text;
    ClockField field;
    bool up;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StepCase. Failures then show the case name instead of raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepClockField : public ::testing::TestWithParam<StepCase> {};

// Limits ignore the calendar: 31/02 stays, and day and month go down to 00. Two-digit years count
// from 1900 and come back with four digits, so "05" stepped up gives 1906.
TEST_P(StepClockField, StepsWithinItsStopsAndLeavesTheRest)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(stepClockField(c.text, c.field, c.up), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, StepClockField,
    ::testing::Values(
        StepCase{"hours23UpReach24", "23:15:42", ClockField::Hours, true, "24:15:42"},
        StepCase{"hours24UpStay", "24:15:42", ClockField::Hours, true, "24:15:42"},
        StepCase{"hours00DownStay", "00:15:42", ClockField::Hours, false, "00:15:42"},
        StepCase{"hoursDownPadsWithZero", "10:15:42", ClockField::Hours, false, "09:15:42"},
        StepCase{"minutes59UpStayAndNoCarry", "23:59:58", ClockField::Minutes, true, "23:59:58"},
        StepCase{"minutesUpKeepSeconds", "23:08:59", ClockField::Minutes, true, "23:09:59"},
        StepCase{"minutes00DownStay", "07:00:01", ClockField::Minutes, false, "07:00:01"},
        StepCase{"day31UpStayInAnyMonth", "31/02/1998", ClockField::Day, true, "31/02/1998"},
        StepCase{"day01DownReaches00", "01/10/1998", ClockField::Day, false, "00/10/1998"},
        StepCase{"month01DownReaches00", "20/01/1998", ClockField::Month, false, "20/00/1998"},
        StepCase{"month12UpStayNoCarry", "20/12/1998", ClockField::Month, true, "20/12/1998"},
        StepCase{"year1900DownStay", "20/10/1900", ClockField::Year, false, "20/10/1900"},
        StepCase{"year2099UpStay", "20/10/2099", ClockField::Year, true, "20/10/2099"},
        StepCase{"yearUp", "20/10/1998", ClockField::Year, true, "20/10/1999"},
        StepCase{"twoDigitYear98UpGrows", "20/10/98", ClockField::Year, true, "20/10/1999"},
        StepCase{"twoDigitYear05UpReads1906", "20/10/05", ClockField::Year, true, "20/10/1906"},
        StepCase{"twoDigitYear00DownStaysAt1900", "20/10/00", ClockField::Year, false, "20/10/1900"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(StepClockField, FieldsOfTheDateAreTheLastThree)
{
    EXPECT_FALSE(isDateField(ClockField::Hours));
    EXPECT_FALSE(isDateField(ClockField::Minutes));
    EXPECT_TRUE(isDateField(ClockField::Day));
    EXPECT_TRUE(isDateField(ClockField::Month));
    EXPECT_TRUE(isDateField(ClockField::Year));
}

TEST(StepClockField, CharactersThatAreNoNumberFailWithTheFrenchText)
{
    try {
        stepClockField("9:05:03", ClockField::Hours, true);
        FAIL() << "a one-digit hour must not convert";
    } catch (const text::Error& e) {
        // The hour is taken as the first two characters whatever they are, so "9:" is what the
        // message quotes.
        EXPECT_EQ(e.text(), "'9:' n'est pas une valeur enti\xE8re correcte");
    }
    // A date too short to hold a year has no characters to convert.
    EXPECT_THROW(stepClockField("20/10", ClockField::Year, true), text::Error);
}

} // namespace

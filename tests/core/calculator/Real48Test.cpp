/*
 * Pins down the 6-byte number format and the texts the calculator reads and shows. Values go
 * through Real48::fromExtended, which rounds or throws, and come back through toExtended; the text
 * tests then read comma-decimal strings with textToFloat and write them with floatToText and
 * resultText. Three table-driven fixtures hold the simple cases, and plain tests cover overflow,
 * byte layout and round trips. Expected values are mostly compared with exact equality, so a
 * difference of one stored unit fails.
 */
#include "core/calculator/Real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "core/calculator/CalculatorEngine.h"
#include "core/text/Error.h"

using calculator::Real48;

namespace {

// Gives the value the 6 bytes really hold for x, so that tests can compare with == or compute with
// operands already rounded as stored ones are.
long double stored(long double x) { return Real48::fromExtended(x).toExtended(); }

// An empty result means that storing succeeded. Only text::Error is turned into a string; any
// other exception leaves the helper and fails the test.
std::string errorOf(long double x)
{
    try {
        Real48::fromExtended(x);
    } catch (const text::Error& e) {
        return e.text();
    }
    return "";
}

} // namespace

// ---- storing into the 6-byte format ----------------------------------------

struct StoreCase {
    // Becomes the end of the generated test name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    long double in;
    // Must itself fit in 40 significant bits, as it is compared for equality with what the format
    // gives back.
    long double out;
};

// The parameterised cases run under the suite name Rounding/Store, so the plain TEST(Store, ...)
// cases further down do not clash with this fixture.
class Store : public ::testing::TestWithParam<StoreCase> {};

// A worked row: 0.1 * 2^43 is 879609302220.8, which rounds to 879609302221, a 40-bit integer;
// divided by 2^43 again it is the value expected for "tenth". Negative inputs round by magnitude,
// so -(1 + 2^-40) goes away from zero.
TEST_P(Store, RoundsToFortyBitsHalfAwayFromZero) { EXPECT_EQ(stored(GetParam().in), GetParam().out); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rounding, Store,
    ::testing::Values(
        // At 1 the last of the 40 bits is worth 2^-39.
        StoreCase{"exact", 1 + std::ldexp(1.0L, -39), 1 + std::ldexp(1.0L, -39)},
        StoreCase{"halfRoundsUp", 1 + std::ldexp(1.0L, -40), 1 + std::ldexp(1.0L, -39)},
        StoreCase{"belowHalfRoundsDown", 1 + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -62), 1},
        StoreCase{"aboveHalfRoundsUp", 1 + std::ldexp(3.0L, -41), 1 + std::ldexp(1.0L, -39)},
        StoreCase{"negativeHalfGrowsInMagnitude", -(1 + std::ldexp(1.0L, -40)), -(1 + std::ldexp(1.0L, -39))},
        StoreCase{"carryIntoExponent", 2 - std::ldexp(1.0L, -41), 2},
        StoreCase{"allFortyBits", 2 - std::ldexp(1.0L, -39), 2 - std::ldexp(1.0L, -39)},
        StoreCase{"tenth", 0.1L, std::ldexp(879609302221.0L, -43)},
        StoreCase{"zero", 0, 0},
        // Magnitudes below 2^-128 are not held: 0, without a word.
        StoreCase{"smallest", std::ldexp(1.0L, -128), std::ldexp(1.0L, -128)},
        StoreCase{"belowSmallest", std::ldexp(1.0L, -129), 0},
        StoreCase{"negativeBelowSmallest", -std::ldexp(1.5L, -130), 0},
        StoreCase{"extendedDenormal", std::ldexp(1.0L, -16440), 0},
        StoreCase{"largest", std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87), std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87)}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Store, OverflowsFromTwoToThe127)
{
    // The literal is cut after \xE9 because a hexadecimal escape takes in every hex digit that
    // follows, and the "b" of "bordement" is one.
    const std::string overflow = "D\xE9"
                                 "bordement flottant";
    EXPECT_EQ(errorOf(std::ldexp(1.0L, 127)), overflow);
    EXPECT_EQ(errorOf(-std::ldexp(1.0L, 127)), overflow);
    // Half a unit above the largest value rounds up to 2^127.
    EXPECT_EQ(errorOf(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 86)), overflow);
    // Fits easily in a long double, so the overflow comes from the 6-byte range and not from the
    // input.
    EXPECT_EQ(errorOf(1e300L), overflow);
    EXPECT_EQ(errorOf(INFINITY), overflow);
    // Just under 2^127, which is about 1.7014e38, so it is still stored without an error.
    EXPECT_EQ(errorOf(1.7e38L), "");
    // The same limit through the non-throwing call, which reports overflow by an empty result.
    EXPECT_FALSE(Real48::tryFromExtended(std::ldexp(1.0L, 127)));
}

// The first byte is the power of two plus 129, and 0 there stands for zero. The significand
// follows with its lowest byte first; its leading 1 is not stored, and the top bit of the last
// byte holds the sign. So 3 = 1.5 * 2^1 gives 130 and 0x40.
TEST(Store, BytesAreExponentSignificandAndSign)
{
    using B = Real48::Bytes;
    EXPECT_EQ(Real48::fromExtended(1).bytes(), (B{129, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48::fromExtended(-1).bytes(), (B{129, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(Real48::fromExtended(3).bytes(), (B{130, 0, 0, 0, 0, 0x40}));
    EXPECT_EQ(Real48::fromExtended(0.5L).bytes(), (B{128, 0, 0, 0, 0, 0}));
    // 2^-39 is the last bit of the significand at 1, and it lands in the lowest bit of the second
    // byte.
    EXPECT_EQ(Real48::fromExtended(1 + std::ldexp(1.0L, -39)).bytes(), (B{129, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Real48::fromExtended(std::ldexp(1.0L, -128)).bytes(), (B{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48().bytes(), (B{0, 0, 0, 0, 0, 0}));
    // 0xC0 is the sign bit 0x80 with the fraction bit 0x40, hence -3.
    EXPECT_EQ(Real48::fromBytes({130, 0, 0, 0, 0, 0xC0}).toExtended(), -3);
}

// ---- reading a display text ------------------------------------------------

struct ReadCase {
    const char* name;
    const char* text;
    // Empty when the text must be refused. That differs from 0, which is a valid reading, even of
    // a number too small to hold.
    std::optional<long double> value;
};

class Read : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Read, ReadsTheDisplayGrammar)
{
    const auto got = calculator::textToFloat(GetParam().text);
    // Has to stop the test on a mismatch, because both optionals are dereferenced below once one
    // of them is known to be filled.
    ASSERT_EQ(got.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (got)
        EXPECT_EQ(*got, *GetParam().value) << GetParam().text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Grammar, Read,
    ::testing::Values(
        ReadCase{"integer", "20", 20},
        ReadCase{"fraction", "2,5", 2.5L},
        ReadCase{"loneComma", ",", 0},
        ReadCase{"trailingComma", "5,", 5},
        ReadCase{"leadingComma", ",5", 0.5L},
        ReadCase{"signedComma", "-,5", -0.5L},
        ReadCase{"plusSign", "+7", 7},
        ReadCase{"blanksAround", "  12  ", 12},
        ReadCase{"leadingZeros", "02", 2},
        ReadCase{"exponent", "1,5E-7", 1.5e-7L},
        ReadCase{"smallE", "2e+2", 200},
        ReadCase{"commaWithExponent", ",E5", 0},
        ReadCase{"empty", "", std::nullopt},
        ReadCase{"blanksOnly", "   ", std::nullopt},
        ReadCase{"loneMinus", "-", std::nullopt},
        ReadCase{"lonePlus", "+", std::nullopt},
        ReadCase{"twoCommas", "1,2,3", std::nullopt},
        ReadCase{"point", "1.5", std::nullopt},
        ReadCase{"blankInside", "1 2", std::nullopt},
        ReadCase{"exponentWithoutDigits", "1E", std::nullopt},
        ReadCase{"exponentAlone", "E5", std::nullopt},
        ReadCase{"twoSigns", "--1", std::nullopt},
        ReadCase{"trailingLetter", "12a", std::nullopt},
        ReadCase{"hex", "0x10", std::nullopt},
        ReadCase{"infinity", "inf", std::nullopt},
        ReadCase{"notANumber", "nan", std::nullopt},
        ReadCase{"tooLargeForExtended", "1E5000", std::nullopt},
        ReadCase{"hugeExponent", "1E99999999999999999999", std::nullopt},
        ReadCase{"manyDigitsTooLarge", "1,5E4932", std::nullopt},
        ReadCase{"tooSmallForExtended", "1E-5000", 0},
        ReadCase{"zeroWithHugeExponent", "0E99999999999999999999", 0},
        // Beyond the 6-byte range but within the extended one: a number.
        ReadCase{"beyondSixBytes", "1E100", 1e100L}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Read, KeepsEveryDigitOfALongEntry)
{
    // 400 ones scaled by E-399 make 1,111...; the distance to 10/9 is about 1e-400, far below the
    // last bit of a long double, so both must round to the same value.
    const std::string digits(400, '1');
    const auto got = calculator::textToFloat(digits + "E-399");
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, 10.0L / 9);
}

TEST(Read, ReportsTheKeysErrors)
{
    // ADD_FAILURE is reached only when nothing was thrown; without it a missing error would pass
    // unnoticed. It does not leave the test, so the second block still runs.
    try {
        calculator::readReal48("1,2,3");
        ADD_FAILURE();
    } catch (const text::Error& e) {
        EXPECT_EQ(e.text(), "'1,2,3' n'est pas une valeur flottante correcte");
    }
    // A well-formed number, but above 2^127 (about 1,70E38), so it fails on storing and not on
    // reading.
    try {
        calculator::readReal48("2E38");
        ADD_FAILURE();
    } catch (const text::Error& e) {
        EXPECT_EQ(e.text(), "D\xE9"
                            "bordement flottant");
    }
    EXPECT_EQ(calculator::readReal48("1E-39").toExtended(), 0);
}

// ---- writing a number --------------------------------------------------------

struct WriteCase {
    long double value;
    // Significant digits, not decimals: 1234567 with 3 gives "1230000".
    int digits;
    const char* text;
};

class Write : public ::testing::TestWithParam<WriteCase> {};

// The table fixes where the notation changes: 0,0001 is written plainly and 0,00001 as 1E-5, while
// 999999999999999 stays plain and 1e15 becomes 1E15.
TEST_P(Write, UsesTheGeneralFormat)
{
    EXPECT_EQ(calculator::floatToText(GetParam().value, GetParam().digits), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    General, Write,
    ::testing::Values(
        WriteCase{20, 15, "20"}, WriteCase{2.5L, 15, "2,5"}, WriteCase{0.0005L, 15, "0,0005"},
        WriteCase{-3, 15, "-3"}, WriteCase{0, 15, "0"}, WriteCase{-0.0L, 15, "0"},
        WriteCase{1e20L, 15, "1E20"}, WriteCase{1.5e-7L, 15, "1,5E-7"}, WriteCase{-1.5e-7L, 15, "-1,5E-7"},
        WriteCase{0.0001L, 15, "0,0001"}, WriteCase{0.00001L, 15, "1E-5"}, WriteCase{1e15L, 15, "1E15"},
        WriteCase{999999999999999.0L, 15, "999999999999999"},
        // Rounding to 15 digits can carry into the next power of ten.
        WriteCase{9999999999999999.0L, 15, "1E16"}, WriteCase{0.000099999999999999999L, 15, "0,0001"},
        WriteCase{1.0L / 3, 15, "0,333333333333333"}, WriteCase{2.0L / 3, 15, "0,666666666666667"},
        WriteCase{1e100L, 15, "1E100"}, WriteCase{123456.5L, 15, "123456,5"}, WriteCase{120, 15, "120"},
        WriteCase{1.0L / 3, 12, "0,333333333333"}, WriteCase{1234567.0L, 3, "1230000"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });
// clang-format on

// ---- the text "=" shows ------------------------------------------------------

TEST(ResultText, DropsTheDigitsBeyondTheFormatsPrecision)
{
    // Rounds both operands before adding and the sum after, as three separate stores would.
    const auto sum = [](long double a, long double b) { return Real48::fromExtended(stored(a) + stored(b)); };
    // In units of 2^-41 the rounded operands add up to 659706976665.75, stored as ...666, where
    // 0.3 would be ...665.6. The excess of 0.4 unit is the 1.82e-13 seen here.
    EXPECT_EQ(calculator::floatToText(sum(0.1L, 0.2L).toExtended()), "0,300000000000182");
    EXPECT_EQ(calculator::resultText(sum(0.1L, 0.2L)), "0,3");
    EXPECT_EQ(calculator::resultText(sum(1, 0.05L)), "1,05");
    // Twelve digits would read back as another 6-byte value: the display gives back what it shows.
    EXPECT_EQ(calculator::resultText(Real48::fromExtended(stored(1) / stored(3))), "0,3333333333335");
    // The stored value is about 0.66666666666697, so twelve digits miss it by only 3e-14, well
    // within half of its 2^-40 unit, and read back unchanged.
    EXPECT_EQ(calculator::resultText(Real48::fromExtended(stored(2) / stored(3))), "0,666666666667");
    for (long double exact : {5.0L, 2.5L, 0.125L, -3.0L, 0.0L, 1e20L, 999999999999.0L})
        EXPECT_EQ(calculator::resultText(Real48::fromExtended(exact)), calculator::floatToText(exact));
}

TEST(ResultText, IsShortAndReadsBackOverTheWholeRange)
{
    // A fixed seed, so that a failing value turns up again on the next run.
    std::mt19937_64 random(12345);
    // Drawing the exponent evenly, rather than the value, spreads the samples over all magnitudes
    // instead of crowding them near the top.
    std::uniform_real_distribution<double> exponent(-128, 127);
    std::vector<long double> values = {std::ldexp(1.0L, -128), -(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87)),
                                       std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87), -0.000123456789012345L,
                                       -1.23456789012345e-15L};
    for (int i = 0; i < 20000; ++i)
        values.push_back((i % 2 ? -1 : 1) * std::exp2(static_cast<long double>(exponent(random))));
    for (long double v : values) {
        const std::string text = calculator::resultText(Real48::fromExtended(v));
        // Texts without a comma are not held to the limit: a minus sign and fifteen integer digits
        // already take sixteen characters.
        if (text.find(',') != std::string::npos)
            EXPECT_LE(text.size(), 15u) << text;
        const auto back = calculator::textToFloat(text);
        ASSERT_TRUE(back) << text;
        // Rounding up while shortening could pass the top of the range: the negative extreme cut
        // to ten digits would be -1,701411835E38, whose magnitude is above 2^127, about
        // 1,7014118346E38.
        EXPECT_TRUE(Real48::tryFromExtended(*back)) << text;
        // Shortened, never changed beyond the last digit shown.
        EXPECT_NEAR(static_cast<double>(*back / stored(v)), 1.0, 1e-8) << text;
        // The very value, whenever fifteen characters can hold it.
        if (calculator::floatToText(stored(v), 15).size() <= 15 || text.find(',') == std::string::npos)
            EXPECT_EQ(Real48::fromExtended(*back).bytes(), Real48::fromExtended(v).bytes()) << text;
    }
}

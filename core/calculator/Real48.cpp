/*
 * Converts a number between its three forms: display text, long double for arithmetic, and the six
 * stored bytes. textToFloat checks the text itself, rewrites it with a point and leaves the value
 * to std::from_chars; floatToText takes rounded digits from std::to_chars and lays them out with a
 * comma. readReal48 joins reading and storing. Functions returning an optional report failure as
 * nullopt, while fromExtended and readReal48 throw text::Error.
 */
#include "core/calculator/Real48.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/text/Cp1252.h"
#include "core/text/Error.h"
#include "core/text/NumberText.h"

namespace calculator {

namespace {

constexpr int kSignificandBits = 40;
// Bit 39 is the leading 1 while computing; in the stored bytes the same bit holds the sign.
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << (kSignificandBits - 1);
// Maps exponents -128 to 126 onto bytes 1 to 255, which leaves byte 0 free to mean zero.
constexpr int kBias = 129;
constexpr int kMinExponent = -128; // smallest magnitude 2^-128
constexpr int kMaxExponent = 126;  // largest magnitudes just below 2^127

} // namespace

std::optional<Real48> Real48::tryFromExtended(long double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    Real48 r;
    // Also catches -0, which is stored as plain 0.
    if (x == 0)
        return r;
    int e = 0;
    // |x| = m * 2^e with m in [0.5, 1): the significand is m * 2^40, exact
    // in the 64 bits of the extended format.
    const long double scaled = std::ldexp(std::frexp(std::fabs(x), &e), kSignificandBits);
    // The cast cuts the fraction off, and the next step rounds a half or more up. Working on |x|
    // treats both signs alike.
    auto significand = static_cast<std::uint64_t>(scaled);
    if (scaled - static_cast<long double>(significand) >= 0.5L)
        ++significand;
    // Rounding up may carry into a 41st bit: 1 - 2^-42 scales to 2^40 - 0.25, rounds to 2^40, and
    // becomes 2^39 with e raised from 0 to 1, which is exactly 1. This must precede the range
    // checks, as the carry can push a value just below 2^127 into overflow.
    if (significand == kHiddenBit << 1) {
        significand = kHiddenBit;
        ++e;
    }
    const int exponent = e - 1; // |value| in [2^exponent, 2^(exponent+1))
    if (exponent > kMaxExponent)
        return std::nullopt;
    if (exponent < kMinExponent)
        return r; // too small to be held: 0, without a word
    r.bytes_[0] = static_cast<std::uint8_t>(exponent + kBias);
    // The leading 1 is dropped and the sign takes its place: 1 is stored as 129, 0, 0, 0, 0, 0 and
    // -1 as 129, 0, 0, 0, 0, 128.
    const std::uint64_t stored = (significand & (kHiddenBit - 1)) | (x < 0 ? kHiddenBit : 0);
    for (int i = 0; i < 5; ++i)
        r.bytes_[1 + i] = static_cast<std::uint8_t>(stored >> (8 * i));
    return r;
}

Real48 Real48::fromExtended(long double x)
{
    // tryFromExtended gives nullopt for a NaN too, which would otherwise be reported as an
    // overflow.
    if (std::isnan(x))
        throw text::Error(kInvalidOpText);
    if (auto r = tryFromExtended(x))
        return *r;
    throw text::Error(kOverflowText);
}

long double Real48::toExtended() const
{
    // Zero whatever the other five bytes hold, as fromBytes accepts any.
    if (bytes_[0] == 0)
        return 0;
    std::uint64_t stored = 0;
    for (int i = 0; i < 5; ++i)
        stored |= std::uint64_t{bytes_[1 + i]} << (8 * i);
    const std::uint64_t significand = (stored & (kHiddenBit - 1)) | kHiddenBit;
    // The significand is an integer with its leading 1 at bit 39, hence the further 39. For 10 the
    // exponent byte is 132 and the significand 10 * 2^36, so the power is 132 - 129 - 39 = -36.
    const long double magnitude =
        std::ldexp(static_cast<long double>(significand), bytes_[0] - kBias - (kSignificandBits - 1));
    return (stored & kHiddenBit) ? -magnitude : magnitude;
}

std::optional<long double> textToFloat(std::string_view text)
{
    size_t i = 0;
    size_t end = text.size();
    while (i < end && text[i] == ' ')
        ++i;
    while (end > i && text[end - 1] == ' ')
        --end;

    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string intDigits, fracDigits;
    while (i < end && cp1252::isDigit(text[i]))
        intDigits += text[i++];
    bool comma = false;
    if (i < end && text[i] == ',') {
        comma = true;
        ++i;
        while (i < end && cp1252::isDigit(text[i]))
            fracDigits += text[i++];
    }
    // Refuses "", "-" and "E5", while ",5" passes and is rebuilt below with a 0 before the point.
    if (intDigits.empty() && !comma)
        return std::nullopt;

    long long exponent = 0;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == end || !cp1252::isDigit(text[i]))
            return std::nullopt;
        // Far beyond any exponent the extended format holds, and safe from
        // overflowing the sums below.
        constexpr long long kCap = 1'000'000'000'000LL;
        while (i < end && cp1252::isDigit(text[i])) {
            exponent = std::min(kCap, exponent * 10 + (text[i++] - '0'));
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    // Anything left over, such as a second comma or a blank between digits, makes the whole text
    // invalid.
    if (i != end)
        return std::nullopt;

    // std::from_chars wants a point and takes no leading plus, so " +1,5E3 " is handed over as
    // "1.5e3".
    std::string plain = negative ? "-" : "";
    plain += intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty())
        plain += "." + fracDigits;
    plain += "e" + std::to_string(exponent);

    long double value = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Out of the extended range one way or the other: the decimal
        // exponent of the first significant digit tells which.
        const std::string digits = intDigits + fracDigits;
        const auto first = digits.find_first_not_of('0');
        if (first == std::string::npos)
            return negative ? -0.0L : 0.0L;
        // "12E5000" gives 5000 + 2 - 0 - 1 = 5001, too large; "0,001E-6000" gives -6000 + 1 - 3 -
        // 1 = -6003, so 0. The sign is enough, as both limits of the range lie far from 1.
        const long long magnitude =
            exponent + static_cast<long long>(intDigits.size()) - static_cast<long long>(first) - 1;
        if (magnitude > 0)
            return std::nullopt;
        return negative ? -0.0L : 0.0L;
    }
    if (ec != std::errc() || ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

std::string floatToText(long double x, int digits)
{
    digits = std::clamp(digits, 1, 15);
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    // Covers -0 as well, so "-0" is not shown.
    if (x == 0)
        return "0";

    // "-d.ddde+XX": the rounded significant digits and the decimal exponent.
    char buffer[64];
    // At most 15 digits with sign, point and exponent stay well within the 64 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, digits - 1);
    const std::string_view written(buffer, result.ptr - buffer);
    const auto e = written.find('e');
    std::string significant;
    for (char c : written.substr(0, e))
        if (cp1252::isDigit(c))
            significant += c;
    // Read after rounding, which may raise it: 9,99 with two digits is written "1.0e+01", so the
    // exponent is 1.
    const int exponent = std::atoi(std::string(written.substr(e + 1)).c_str());
    while (significant.size() > 1 && significant.back() == '0')
        significant.pop_back();

    std::string out = x < 0 ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            // 0,00012 has exponent -4 and digits "12": three zeros after the comma, then the
            // digits.
            out += "0," + std::string(static_cast<size_t>(-exponent - 1), '0') + significant;
        } else {
            const size_t intLength = static_cast<size_t>(exponent) + 1;
            // Refills places lost to rounding or to the dropped zeros: 1234 with two digits leaves
            // "12" and becomes "1200". Otherwise the comma splits the digits, "125" with exponent
            // 1 giving "12,5".
            if (significant.size() <= intLength) {
                out += significant + std::string(intLength - significant.size(), '0');
            } else {
                out += significant.substr(0, intLength) + "," + significant.substr(intLength);
            }
        }
    } else {
        out += significant.substr(0, 1);
        if (significant.size() > 1)
            out += "," + significant.substr(1);
        out += "E" + std::to_string(exponent);
    }
    return out;
}

Real48 readReal48(std::string_view text)
{
    const auto value = textToFloat(text);
    // An empty display fails here, and so does "1E5000", too large even for long double; "1E40"
    // passes and is reported as an overflow below.
    if (!value)
        throw text::Error(text::formatS(kNotAFloatText, text));
    return Real48::fromExtended(*value);
}

} // namespace calculator

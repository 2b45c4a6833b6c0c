#pragma once
// The calculator's numbers: the 6-byte real it stores them in, the extended
// (64-bit significand) arithmetic it computes with, and the conversions
// between numbers and the texts of its display. Standard library only.
//
// A 6-byte real has a 40-bit significand (leading 1 implicit), an 8-bit
// exponent with bias 129 (exponent byte 0 means 0) and a sign bit: it holds
// magnitudes from 2^-128 up to just below 2^127, about 12 decimal digits.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calculator {

// The run-time library's floating-point error texts (Windows-1252).
inline constexpr const char* kOverflowText = "D\xE9"
                                             "bordement flottant";
inline constexpr const char* kZeroDivideText = "Division flottante par z\xE9ro";
inline constexpr const char* kInvalidOpText = "Op\xE9ration flottante incorrecte";
inline constexpr const char* kNotAFloatText = "'%s' n'est pas une valeur flottante correcte";

class Real48 {
public:
    Real48() = default; // 0

    // Rounds x to 40 significant bits, a remainder of one half or more
    // rounding the magnitude up. A magnitude below 2^-128 becomes 0; one of
    // 2^127 or more (or not finite) throws text::Error "Débordement flottant".
    static Real48 fromExtended(long double x);
    // As fromExtended, but nullopt where it would throw.
    static std::optional<Real48> tryFromExtended(long double x);

    long double toExtended() const;

    // Byte 0 the exponent, bytes 1..5 the significand from its lowest byte
    // up, the sign in the top bit of byte 5.
    using Bytes = std::array<std::uint8_t, 6>;
    static Real48 fromBytes(const Bytes& bytes)
    {
        Real48 r;
        r.bytes_ = bytes;
        return r;
    }
    const Bytes& bytes() const { return bytes_; }

    friend bool operator==(const Real48& a, const Real48& b) { return a.toExtended() == b.toExtended(); }

private:
    Bytes bytes_{};
};

// Reads a display text: blanks around, an optional sign, digits with at most
// one comma, an optional exponent ("E" or "e", optional sign, digits). A
// lone comma reads as 0. nullopt when the text is not such a number or its
// value is too large for the extended format (too small ones read as 0).
std::optional<long double> textToFloat(std::string_view text);

// Writes x in the general format with at most `digits` significant digits
// (1 to 15), rounded, trailing zeros dropped: fixed notation from 0,0001 up
// to below 1E15, scientific ("1,5E-7", "1E20") outside; 0 is "0".
std::string floatToText(long double x, int digits = 15);

// The display text read as a 6-byte real, with the errors a calculator key
// reports: "'<text>' n'est pas une valeur flottante correcte" or
// "Débordement flottant".
Real48 readReal48(std::string_view text);

} // namespace calculator

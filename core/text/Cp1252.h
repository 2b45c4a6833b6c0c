#pragma once
// Windows-1252, the character set of show files. Every byte value maps to
// exactly one Unicode code point and back, so the five values that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) survive as the
// C1 control characters of the same number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cp1252 {

char32_t toUnicode(unsigned char byte);
// The byte for a code point, or nothing when Windows-1252 cannot hold it.
std::optional<unsigned char> fromUnicode(char32_t cp);

// Upper case of a byte, letters with accents included (é -> É, ÿ -> Ÿ).
unsigned char upper(unsigned char byte);

// Whole texts equal without regard to letter case: how the program looks a
// line up in a show ("<bloc0000>" finds "<BLOC0000>").
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Only a to z become A to Z; every other byte stays (used by the search).
inline char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }
std::string upperAscii(std::string_view s);
// The same into `out`, whose storage a walk over many lines reuses.
void upperAsciiInto(std::string& out, std::string_view s);

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace cp1252

#pragma once
// Numbers read from and written into texts, with the French messages the
// user reads when a text is not a number. Standard library only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Decimal text of n ("-12", "0").
std::string intToStr(long long n);

// Reads a whole text as a signed 32-bit integer: leading blanks, an optional
// sign, then decimal digits (or "$" and hexadecimal digits) and nothing after.
// std::nullopt when the text is not such a number or does not fit.
std::optional<int32_t> tryStrToInt(std::string_view s);

// As tryStrToInt, but throws text::Error
// "'<s>' n'est pas une valeur entière correcte" when it fails.
int32_t strToInt(std::string_view s);

// Replaces the first "%s" of pattern by arg and the first "%d" by a number.
std::string formatS(std::string_view pattern, std::string_view arg);
std::string formatD(std::string_view pattern, long long n);

} // namespace text

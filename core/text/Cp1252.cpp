/*
 * Converts bytes between Windows-1252 and Unicode and folds letter case. Only 0x80..0x9F go
 * through a table to reach Unicode, as every other byte is its own code point. Comparison ignoring
 * case uses a 256-entry table built at compile time, accents included, while the ASCII folding
 * leaves accented bytes alone.
 */
#include "core/text/Cp1252.h"

#include <array>

namespace cp1252 {

namespace {

// 0x80..0x9F; the undefined positions keep their own number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<unsigned char, 256> makeUpper()
{
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = static_cast<unsigned char>(c - 32);
    // Small accented letters stand 32 above their capitals: 0xE9 (é) gives 0xC9 (É). 0xF7 is the
    // division sign; folded, it would equal the multiplication sign 0xD7.
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            t[c] = static_cast<unsigned char>(c - 32);
    // These pairs are not 32 apart; 0xFF - 32 would give 0xDF (ß).
    t[0x9A] = 0x8A; // š Š
    t[0x9C] = 0x8C; // œ Œ
    t[0x9E] = 0x8E; // ž Ž
    t[0xFF] = 0x9F; // ÿ Ÿ
    return t;
}

constexpr std::array<unsigned char, 256> kUpper = makeUpper();

} // namespace

char32_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

std::optional<unsigned char> fromUnicode(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    // U+0081 finds its own byte here, but U+0080 finds none, since byte 0x80 holds U+20AC.
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

unsigned char upper(unsigned char byte) { return kUpper[byte]; }

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y && kUpper[x] != kUpper[y])
            return false;
    }
    return true;
}

void upperAsciiInto(std::string& out, std::string_view s)
{
    out.assign(s);
    for (char& c : out)
        c = upperAscii(c);
}

std::string upperAscii(std::string_view s)
{
    std::string out;
    upperAsciiInto(out, s);
    return out;
}

} // namespace cp1252

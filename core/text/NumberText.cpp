/*
 * Reads and writes integers as text and fills placeholders in messages. Parsing reports failure as
 * an empty optional, which strToInt turns into an Error worded through formatS. Both formatters
 * share one replacement helper.
 */
#include "core/text/NumberText.h"

#include "core/text/Error.h"

namespace text {

std::string intToStr(long long n) { return std::to_string(n); }

std::optional<int32_t> tryStrToInt(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    }
    // Empty text, or a sign or "$" without digits, ends here.
    if (i >= s.size())
        return std::nullopt;
    long long value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        // Stopping just past 32 bits keeps the next multiplication within long long, however many
        // digits follow.
        if (value > 0x100000000LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Unsigned hexadecimal is taken as a bit pattern: "$FFFFFFFF" gives -1. With a minus sign the
    // ordinary range applies, so "-$80000001" fails.
    if (base == 16 && !negative && value <= 0xFFFFFFFFLL)
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

int32_t strToInt(std::string_view s)
{
    if (auto v = tryStrToInt(s))
        return *v;
    throw Error(formatS("'%s' n'est pas une valeur enti\xE8re correcte", s));
}

static std::string replaceFirst(std::string_view pattern, std::string_view key, std::string_view by)
{
    // A pattern without the key returns unchanged; a "%s" inside the inserted text is not replaced
    // again.
    std::string out(pattern);
    const auto at = out.find(key);
    if (at != std::string::npos)
        out.replace(at, key.size(), by);
    return out;
}

std::string formatS(std::string_view pattern, std::string_view arg) { return replaceFirst(pattern, "%s", arg); }

std::string formatD(std::string_view pattern, long long n) { return replaceFirst(pattern, "%d", intToStr(n)); }

} // namespace text

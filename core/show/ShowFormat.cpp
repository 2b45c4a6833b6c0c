#include "core/show/ShowFormat.h"

#include <algorithm>
#include <cstring>

#include "core/text/Cp1252.h"

namespace show {

namespace {

// Calls take(start, length) for each line of the text. The next CR and the
// next LF are each looked for once, by memchr, and looked for again only once
// passed: the bytes between line ends are not tested one by one.
template <typename Take>
void forEachLine(std::string_view text, Take take)
{
    if (text.empty())
        return;
    const char* const end = text.data() + text.size();
    const auto next = [end](const char* from, char c) {
        const auto* found = static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
        return found ? found : end;
    };
    const char* start = text.data();
    const char* cr = next(start, '\r');
    const char* lf = next(start, '\n');
    while (start < end) {
        const char* lineEnd = std::min(cr, lf);
        take(start, static_cast<size_t>(lineEnd - start));
        if (lineEnd == end)
            break;
        start = lineEnd + 1;
        if (*lineEnd == '\r' && start < end && *start == '\n')
            ++start;
        if (cr < start)
            cr = next(start, '\r');
        if (lf < start)
            lf = next(start, '\n');
    }
}

} // namespace

Lines splitLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    // The lines are counted first: a list that grows would be moved again and again.
    size_t count = 0;
    forEachLine(bytes, [&count](const char*, size_t) { ++count; });
    Lines lines;
    lines.reserve(count);
    forEachLine(bytes, [&lines](const char* start, size_t length) { lines.emplace_back(start, length); });
    return lines;
}

bool looksLikeShowFile(std::string_view bytes)
{
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return true;
    bool tagged = false;
    forEachLine(bytes.substr(0, bytes.find('\0')), [&tagged](const char* start, size_t length) {
        tagged = tagged || beginsLikeTag({start, length});
    });
    return tagged;
}

std::string joinLines(const Lines& lines)
{
    size_t size = 0;
    for (const auto& l : lines)
        size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::string tagDigits(int n)
{
    // "000" + the number, cut at the number's length: the last four digits for
    // n < 10000, exactly as shows have always been written.
    const std::string s = std::to_string(n);
    const std::string t = "000" + s;
    return t.substr(s.size() - 1, 4);
}

std::string openTag(int n) { return "<BLOC" + tagDigits(n) + ">"; }
std::string closeTag(int n) { return "</BLOC" + tagDigits(n) + ">"; }

std::string closeTagOf(std::string_view openTagLine)
{
    std::string out(openTagLine);
    out.insert(out.empty() ? 0 : 1, "/");
    return out;
}

// Most lines do not begin with "<": that test alone settles them.
bool isOpenTagLine(std::string_view line) { return !line.empty() && line[0] == '<' && line.substr(0, 5) == "<BLOC"; }
bool isCloseTagLine(std::string_view line) { return !line.empty() && line[0] == '<' && line.substr(0, 6) == "</BLOC"; }

std::optional<size_t> findLine(const Lines& lines, std::string_view key, size_t from)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (cp1252::equalsIgnoreCase(lines[i], key))
            return i;
    return std::nullopt;
}

std::optional<size_t> findExact(const Lines& lines, std::string_view key, size_t from)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i] == key)
            return i;
    return std::nullopt;
}

std::optional<Field> pathFieldOf(std::string_view line)
{
    if (line.substr(0, 7) == "PICTURE")
        return Field::Picture;
    if (line.substr(0, 5) == "SOUND")
        return Field::Sound;
    return std::nullopt;
}

std::string_view lineValueView(std::string_view line, Field f)
{
    const size_t start = valueOffset(f);
    return line.size() <= start ? std::string_view() : line.substr(start, kMaxValue);
}

std::string lineValue(std::string_view line, Field f) { return std::string(lineValueView(line, f)); }

std::optional<size_t> locateBlock(const Lines& lines, int n)
{
    // Every move looks a tag up: the inline test is the same rule, only faster.
    // Beyond 9999 the tag repeats the last four digits, as findLine sees it.
    if (n < 0 || n >= kMaxScreens)
        return findLine(lines, openTag(n));
    for (size_t i = 0; i < lines.size(); ++i)
        if (openTagMatch(lines[i]) == n)
            return i;
    return std::nullopt;
}

BlockContent readBlock(const Lines& lines, size_t tagIndex)
{
    BlockContent r;
    std::string* targets[] = {&r.values.title, &r.values.picture, &r.values.sound, &r.values.delay};
    for (int k = 1; k <= 4; ++k) {
        const size_t at = tagIndex + static_cast<size_t>(k);
        if (at >= lines.size()) {
            r.missingLine = at;
            r.valuesRead = static_cast<size_t>(k - 1);
            break;
        }
        *targets[k - 1] = lineValue(lines[at], static_cast<Field>(k));
    }
    return r;
}

} // namespace show

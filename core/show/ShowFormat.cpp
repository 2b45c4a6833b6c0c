#include "core/show/ShowFormat.h"

#include "core/text/Cp1252.h"

namespace show {

Lines splitLines(std::string_view bytes)
{
    const auto nul = bytes.find('\0');
    if (nul != std::string_view::npos)
        bytes = bytes.substr(0, nul);
    Lines lines;
    size_t start = 0;
    const size_t n = bytes.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.emplace_back(bytes.substr(start));
    return lines;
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

bool isOpenTagLine(std::string_view line) { return line.substr(0, 5) == "<BLOC"; }
bool isCloseTagLine(std::string_view line) { return line.substr(0, 6) == "</BLOC"; }

std::optional<int> tagNumber(std::string_view line)
{
    size_t start;
    if (isOpenTagLine(line))
        start = 5;
    else if (isCloseTagLine(line))
        start = 6;
    else
        return std::nullopt;
    if (line.size() < start + 4)
        return std::nullopt;
    int n = 0;
    for (size_t i = start; i < start + 4; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return std::nullopt;
        n = n * 10 + (line[i] - '0');
    }
    return n;
}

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

int valueStart(Field f) { return f == Field::Picture ? 9 : 7; }

std::string lineValue(std::string_view line, Field f)
{
    const size_t start = static_cast<size_t>(valueStart(f) - 1);
    if (line.size() <= start)
        return {};
    return std::string(line.substr(start, kMaxValue));
}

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

ReadBlock readBlock(const Lines& lines, size_t tagIndex)
{
    ReadBlock r;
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

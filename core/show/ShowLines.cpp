#include "core/show/ShowLines.h"

#include <algorithm>

#include "core/text/Cp1252.h"

namespace show {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The four digits at `at`, or nothing.
std::optional<int> fourDigits(std::string_view s, size_t at)
{
    int n = 0;
    for (size_t i = at; i < at + 4; ++i) {
        if (!isDigit(s[i]))
            return std::nullopt;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

} // namespace

std::string trimBlanks(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

size_t fileNameStart(std::string_view path)
{
    for (size_t i = path.size(); i > 0; --i) {
        const char c = path[i - 1];
        if (c == '\\' || c == '/' || c == ':')
            return i;
    }
    return 0;
}

std::string fileNamePart(std::string_view path) { return std::string(path.substr(fileNameStart(path))); }

std::string forceShowExtension(std::string_view path)
{
    const auto dot = path.rfind('.');
    if (dot != std::string_view::npos && dot >= fileNameStart(path))
        path = path.substr(0, dot);
    return std::string(path) + ".shw";
}

int countOpenTags(const Lines& lines)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return isOpenTagLine(l);
    }));
}

int tagBalance(const Lines& lines)
{
    int balance = 0;
    for (const auto& l : lines) {
        if (isOpenTagLine(l))
            ++balance;
        else if (isCloseTagLine(l))
            --balance;
    }
    return balance;
}

Lines repair(Lines lines, int screenCount)
{
    const TagIndex opens(lines);

    // The ranges first, so that the result is allocated once and each line is
    // moved at its last use: a block without its close tag runs to the end of
    // the show and takes the blocks after it along, so a line may be used more
    // than once. Looking for the close tag costs no more than taking the lines.
    std::vector<std::pair<size_t, size_t>> ranges;
    std::vector<int> uses(lines.size() + 1, 0);
    size_t total = 0;
    for (int n = 0; n < screenCount; ++n) {
        const auto open = opens.find(n);
        if (!open)
            break;
        size_t end = *open + 1;
        while (end < lines.size() && !(closeTagMatch(lines[end]) == n && isCloseTagLine(lines[end])))
            ++end;
        end = std::min(end + 1, lines.size());
        ranges.emplace_back(*open, end);
        total += end - *open;
        ++uses[*open];
        --uses[end];
    }
    for (size_t i = 1; i < uses.size(); ++i)
        uses[i] += uses[i - 1];

    Lines repaired;
    repaired.reserve(total);
    for (auto [begin, end] : ranges)
        for (size_t i = begin; i < end; ++i) {
            if (--uses[i] == 0)
                repaired.push_back(std::move(lines[i]));
            else
                repaired.push_back(lines[i]);
        }
    return repaired;
}

void squeezeBlankLines(Lines& lines)
{
    size_t drop = 0;
    while (drop < lines.size() && trimBlanks(lines[drop]).empty()) {
        ++drop;
        if (lines.size() - drop < 3)
            break;
    }
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(drop));
}

void removeBlock(Lines& lines, int n)
{
    const auto open = locateBlock(lines, n);
    if (!open)
        return;
    const std::string close = closeTag(n);
    size_t end;
    if (const auto c = findExact(lines, close, *open + 1)) {
        end = *c + 1;
    } else {
        // No exact close tag: take what can only belong to this block, never
        // the start of another one.
        end = *open + 1;
        while (end < lines.size() && end - *open <= 5) {
            const std::string_view l = lines[end];
            if (cp1252::equalsIgnoreCase(l.substr(0, 5), "<BLOC"))
                break;
            ++end;
            if (cp1252::equalsIgnoreCase(l, close))
                break;
        }
    }
    lines.erase(lines.begin() + static_cast<long>(*open), lines.begin() + static_cast<long>(end));
}

void appendBlock(Lines& lines, int n, const BlockValues& v)
{
    lines.push_back(openTag(n));
    lines.push_back("TITLE " + v.title);
    lines.push_back("PICTURE " + v.picture);
    lines.push_back("SOUND " + v.sound);
    lines.push_back("DELAY " + v.delay);
    lines.push_back(closeTag(n));
}

void renumberAfterDelete(Lines& lines, int deleted)
{
    // One walk over every line of the show: the test for a tag comes first
    // and is cheap, as most lines are no tag.
    for (auto& line : lines) {
        if (line.size() < 9 || line[0] != '<')
            continue;
        size_t digitsAt;
        if (line.compare(0, 5, "<BLOC") == 0)
            digitsAt = 5;
        else if (line.size() >= 10 && line.compare(0, 6, "</BLOC") == 0)
            digitsAt = 6;
        else
            continue;
        const auto n = line.size() >= digitsAt + 4 ? fourDigits(line, digitsAt) : std::nullopt;
        if (!n || *n <= deleted)
            continue;
        if (line.size() == digitsAt + 5 && line.back() == '>') {
            // A well-formed tag only needs its digits lowered by one, in place.
            for (size_t i = digitsAt + 4; i-- > digitsAt;) {
                if (line[i] != '0') {
                    --line[i];
                    break;
                }
                line[i] = '9';
            }
        } else {
            line = digitsAt == 5 ? openTag(*n - 1) : closeTag(*n - 1);
        }
    }
}

TagIndex::TagIndex(const Lines& lines) : first_(kMaxScreens, -1)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (const auto n = openTagMatch(lines[i]); n && first_[*n] < 0)
            first_[*n] = static_cast<long>(i);
}

std::optional<size_t> TagIndex::find(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= first_.size() || first_[n] < 0)
        return std::nullopt;
    return static_cast<size_t>(first_[n]);
}

} // namespace show

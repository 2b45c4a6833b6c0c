#include "core/show/Search.h"

#include <string_view>
#include <vector>

#include "core/show/TagNumberTable.h"
#include "core/text/Cp1252.h"

namespace show {

namespace {

// The line a search reads: a block's picture line, as a whole.
constexpr size_t kSearchedBelowTag = static_cast<size_t>(Field::Picture);

// Whether the searched line at `at` matches.
bool lineMatches(std::string& buffer, const Lines& lines, size_t at, const std::string& searchUpper)
{
    if (searchUpper.empty() || at >= lines.size() || lines[at].empty())
        return false;
    cp1252::upperAsciiInto(buffer, lines[at]); // the buffer is reused from screen to screen
    return buffer.find(searchUpper) != std::string::npos;
}

// Every screen's open tag and whether it matches, found in one pass over the
// lines in their own order: the blocks of a show stand in any order, and
// visiting them by number would jump all over it.
class Matches {
public:
    Matches(const Lines& lines, const std::string& searchUpper)
    {
        std::string buffer;
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto n = openTagMatch(lines[i]);
            if (!n || screens_[*n].tag >= 0)
                continue;
            screens_.entry(*n) = {static_cast<long>(i), lineMatches(buffer, lines, i + kSearchedBelowTag, searchUpper)};
        }
    }
    bool matches(int n) const { return screens_[n].matches; }
    // The searched line of a matching screen.
    size_t searchedLine(int n) const { return static_cast<size_t>(screens_[n].tag) + kSearchedBelowTag; }

private:
    struct Screen {
        long tag = -1; // its open tag's line, -1 when absent
        bool matches = false;
    };
    TagNumberTable<Screen> screens_;
};

// The picture path of a picture line: everything after "PICTURE" and the
// character that follows it.
constexpr size_t kPathStart = valueOffset(Field::Picture);

// Replaces every occurrence of searchUpper in the path of a picture line.
bool replaceInPath(std::string& line, const std::string& searchUpper, const std::string& replacement)
{
    if (searchUpper.empty() || pathFieldOf(line) != Field::Picture || line.size() <= kPathStart)
        return false;
    const std::string_view before = std::string_view(line).substr(kPathStart);
    const std::string path = pathReplaced(before, searchUpper, replacement);
    if (path == before)
        return false;
    line.replace(kPathStart, std::string::npos, path);
    return true;
}

} // namespace

std::string pathReplaced(std::string_view path, const std::string& searchUpper, const std::string& replacement)
{
    if (searchUpper.empty())
        return std::string(path);
    const std::string folded = cp1252::upperAscii(path);
    std::string replaced;
    size_t from = 0;
    for (size_t at = folded.find(searchUpper); at != std::string::npos; at = folded.find(searchUpper, from)) {
        replaced.append(path, from, at - from);
        replaced += replacement;
        from = at + searchUpper.size();
    }
    replaced.append(path, from);
    return replaced;
}

std::optional<int> findWalk(const Lines& lines, const std::string& searchUpper, int& searchScreen, int screenCount)
{
    const Matches matches(lines, searchUpper);
    for (;;) {
        const int n = searchScreen;
        searchScreen = n + 1;
        if (matches.matches(n))
            return n;
        if (searchScreen > screenCount - 1)
            return std::nullopt;
    }
}

bool replaceWalk(Lines& lines, const std::string& searchUpper, const std::string& replacement, int& searchScreen,
                 int screenCount, const std::function<ReplaceAnswer(int)>& ask, bool& modified)
{
    // Replacing rewrites only the searched line of the screen asked about, and
    // never a tag, so what was found for the other screens still holds.
    const Matches matches(lines, searchUpper);
    bool matched = false;
    for (;;) {
        const int n = searchScreen;
        if (matches.matches(n)) {
            matched = true;
            const ReplaceAnswer answer = ask(n);
            if (answer == ReplaceAnswer::Cancel)
                return matched;
            if (answer == ReplaceAnswer::Yes && replaceInPath(lines[matches.searchedLine(n)], searchUpper, replacement))
                modified = true;
        }
        searchScreen = n + 1;
        if (searchScreen > screenCount - 1)
            return matched;
    }
}

} // namespace show

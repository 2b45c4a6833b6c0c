#pragma once
// The operations on a show's lines that the editor, the tools and the file
// commands are made of. Standard library only; no window, no file.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/show/ShowFormat.h"
#include "core/show/TagNumberTable.h"

namespace show {

// Text without the blanks (character 32) at its start and end; tabs stay.
std::string trimBlanks(std::string_view s);
// Lines whose first five characters are exactly "<BLOC".
int countOpenTags(const Lines& lines);
// +1 for every "<BLOC" line, -1 for every "</BLOC" line.
int tagBalance(const Lines& lines);
// The repaired show: for n = 0 .. screenCount-1 the block of n, from its open
// tag (case ignored) to the first following exact close tag, or else the
// first following close tag in any letter case, or else the end of the show;
// stops at the first number without an open tag. Blocks that run over other
// blocks take copies of their lines, up to four times the show's text in
// all; past that, such a block ends before the next line that begins with
// "<BLOC" or "</BLOC" in any letter case. Pass the show with std::move: its
// lines are then moved, not copied, into the result.
Lines repair(Lines lines, int screenCount);
// Removes blank head lines before a save (goes on while at least three lines remain).
void squeezeBlankLines(Lines& lines);

// Removes screen n's block: from its open tag (first line equal to it, case
// ignored) through the first following line exactly equal to its close tag.
// A block without such a close tag (a show edited by hand) loses its open tag
// and the lines after it up to five, stopping before any line that begins
// with "<BLOC" in any letter case and after a line equal to the close tag in
// any letter case, so that the blocks that follow survive.
void removeBlock(Lines& lines, int n);
// The lines removeBlock removes: [first, second); nothing when screen n has no block.
std::optional<std::pair<size_t, size_t>> blockExtent(const Lines& lines, int n);
// Screen n's six lines, as a block is stored.
Lines blockLines(int n, const BlockValues& v);
// Appends screen n's six lines at the end.
void appendBlock(Lines& lines, int n, const BlockValues& v);

// After screen `deleted` lost its block: every tag numbered above it goes one lower.
// Tag lines whose four characters are not a number stay as they are.
void renumberAfterDelete(Lines& lines, int deleted);

// A line as renumberAfterDelete reads it: one that begins exactly with
// "<BLOC" or "</BLOC" and four digits. A plain tag ("<BLOC0007>" or
// "</BLOC0007>" as a whole) is lowered in place, digit by digit; any other
// ("<BLOC0007> notes") is written anew as the plain tag. Inline, as
// renumbering reads every line of a show.
struct NumberedTag {
    size_t digitsAt; // 5 or 6
    int number;
    bool plain;
};
inline std::optional<NumberedTag> numberedTag(std::string_view line)
{
    if (line.size() < 9 || line[0] != '<')
        return std::nullopt;
    size_t digitsAt;
    if (line.compare(0, 5, "<BLOC") == 0)
        digitsAt = 5;
    else if (line.size() >= 10 && line.compare(0, 6, "</BLOC") == 0)
        digitsAt = 6;
    else
        return std::nullopt;
    const auto n = fourDigits(line, digitsAt);
    if (!n)
        return std::nullopt;
    return NumberedTag{digitsAt, *n, line.size() == digitsAt + 5 && line.back() == '>'};
}
// Lowers `line`, read as `tag`, by one number, as renumberAfterDelete does.
void lowerTag(std::string& line, const NumberedTag& tag);

// Maps screen numbers to their open tag lines in one pass, so that walks over
// all screens do not look every tag up from the top.
class TagIndex {
public:
    explicit TagIndex(const Lines& lines);
    // Index of the first line equal to OpenTag(n), case ignored. Numbers
    // outside 0..9999 have no tag of their own and are never found.
    std::optional<size_t> find(int n) const;

private:
    TagNumberTable<long> first_{-1}; // -1 when absent
};

} // namespace show

#include "core/show/ShowLines.h"

#include <algorithm>
#include <cstdint>

#include "core/show/TagNumberTable.h"
#include "core/text/Cp1252.h"

namespace show {

namespace {

// How many times the show's own text the blocks that run over other blocks
// may take together in a repair: room for a few damaged blocks, and a bound
// for a show damaged all through.
constexpr size_t kRunawayShare = 4;

// Where each screen's block stands: its first open tag (case ignored) and
// the first close tag after it, exact and in any letter case, and whether
// any other line that begins like a tag stands between them, found in one
// pass. Line numbers are kept in 32 bits (a show file of four thousand
// million lines could not be read in the first place), the entries of each
// number side by side: a repair is mostly the time spent touching memory.
class BlockTags {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    explicit BlockTags(const Lines& lines)
    {
        size_t lastTag = SIZE_MAX; // the last line that begins like a tag
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string_view l = lines[i];
            if (l.empty() || l[0] != '<')
                continue;
            if (l.size() == 10) {
                if (const auto n = openTagMatch(l); n && open(*n) == kNone)
                    at_.entry(*n).open = static_cast<uint32_t>(i);
            } else if (const auto c = closeTagMatch(l); c && open(*c) != kNone) {
                Block& b = at_.entry(*c);
                const bool alone = lastTag == b.open;
                if (b.anyClose == kNone) {
                    b.anyClose = static_cast<uint32_t>(i);
                    b.anyAlone = alone;
                }
                if (b.exactClose == kNone && isCloseTagLine(l)) {
                    b.exactClose = static_cast<uint32_t>(i);
                    b.exactAlone = alone;
                }
            }
            if (beginsLikeTag(l))
                lastTag = i;
        }
    }
    uint32_t open(int n) const { return at_[n].open; }
    // The close tag that ends the block, and whether no other tag stands before it.
    std::pair<uint32_t, bool> end(int n) const
    {
        const Block& b = at_[n];
        if (b.exactClose != kNone)
            return {b.exactClose, b.exactAlone};
        return {b.anyClose, b.anyClose != kNone && b.anyAlone};
    }

private:
    struct Block {
        uint32_t open = kNone, exactClose = kNone, anyClose = kNone;
        bool exactAlone = false, anyAlone = false;
    };
    TagNumberTable<Block> at_;
};

} // namespace

std::string trimBlanks(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

int countOpenTags(const Lines& lines)
{
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return isOpenTagLine(l); }));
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
    const BlockTags tags(lines);

    // A block ends at its exact close tag, or else at its close tag in another
    // letter case, or else runs to the end of the show. Most blocks hold no
    // other tag: those cannot overlap, and their lines are simply moved. A
    // block that runs over other blocks takes copies of their lines, so the
    // lines such blocks take together are bounded by a few times the show's
    // own text; past that, a block keeps only its lines up to the next tag.
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    size_t total = 0;
    bool overlaps = false;
    std::optional<size_t> budget; // what such blocks may still take, once one was seen
    for (int n = 0; n < screenCount && n < kMaxScreens; ++n) {
        const uint32_t open = tags.open(n);
        if (open == BlockTags::kNone)
            break;
        const auto [close, alone] = tags.end(n);
        const size_t end = close != BlockTags::kNone ? close + size_t{1} : lines.size();
        size_t taken = end;
        size_t ownEnd = end; // where the block would end before another tag
        if (!alone) {
            ownEnd = open + size_t{1};
            while (ownEnd < end && !beginsLikeTag(lines[ownEnd]))
                ++ownEnd;
        }
        if (ownEnd < end && close != ownEnd) {
            // The block runs over others.
            if (!budget) {
                size_t text = 0;
                for (const auto& l : lines)
                    text += l.size() + 2;
                budget = kRunawayShare * text;
            }
            size_t weight = 0;
            for (size_t i = open; i < end && weight <= *budget; ++i)
                weight += lines[i].size() + 2;
            if (weight <= *budget) {
                *budget -= weight;
                overlaps = true;
            } else {
                *budget = 0;
                taken = ownEnd;
            }
        }
        ranges.emplace_back(open, static_cast<uint32_t>(taken));
        total += taken - open;
    }

    // Blocks that follow each other in the show are compacted where they
    // stand: no second list to allocate and fault in.
    bool inShowOrder = !overlaps;
    for (size_t k = 1; inShowOrder && k < ranges.size(); ++k)
        inShowOrder = ranges[k].first >= ranges[k - 1].second;
    if (inShowOrder) {
        size_t kept = 0;
        for (auto [begin, end] : ranges)
            for (size_t i = begin; i < end; ++i, ++kept)
                if (kept != i)
                    lines[kept] = std::move(lines[i]);
        lines.resize(kept);
        return lines;
    }

    Lines repaired;
    repaired.reserve(total);
    if (!overlaps) {
        for (auto [begin, end] : ranges)
            for (size_t i = begin; i < end; ++i)
                repaired.push_back(std::move(lines[i]));
        return repaired;
    }
    // A line used more than once is copied, and moved at its last use.
    std::vector<int> uses(lines.size() + 1, 0);
    for (auto [begin, end] : ranges) {
        ++uses[begin];
        --uses[end];
    }
    for (size_t i = 1; i < uses.size(); ++i)
        uses[i] += uses[i - 1];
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

std::optional<std::pair<size_t, size_t>> blockExtent(const Lines& lines, int n)
{
    const auto open = locateBlock(lines, n);
    if (!open)
        return std::nullopt;
    const std::string close = closeTag(n);
    if (const auto c = findExact(lines, close, *open + 1))
        return std::make_pair(*open, *c + 1);
    // No exact close tag: take what can only belong to this block, never
    // the start of another one.
    size_t end = *open + 1;
    while (end < lines.size() && end - *open <= 5) {
        const std::string_view l = lines[end];
        if (cp1252::equalsIgnoreCase(l.substr(0, 5), "<BLOC"))
            break;
        ++end;
        if (cp1252::equalsIgnoreCase(l, close))
            break;
    }
    return std::make_pair(*open, end);
}

void removeBlock(Lines& lines, int n)
{
    if (const auto block = blockExtent(lines, n))
        lines.erase(lines.begin() + static_cast<long>(block->first), lines.begin() + static_cast<long>(block->second));
}

Lines blockLines(int n, const BlockValues& v)
{
    return {openTag(n),         "TITLE " + v.title, "PICTURE " + v.picture,
            "SOUND " + v.sound, "DELAY " + v.delay, closeTag(n)};
}

void appendBlock(Lines& lines, int n, const BlockValues& v)
{
    for (auto& line : blockLines(n, v))
        lines.push_back(std::move(line));
}

void lowerTag(std::string& line, const NumberedTag& tag)
{
    if (!tag.plain) {
        line = tag.digitsAt == 5 ? openTag(tag.number - 1) : closeTag(tag.number - 1);
        return;
    }
    // Only its digits lowered by one, in place.
    for (size_t i = tag.digitsAt + 4; i-- > tag.digitsAt;) {
        if (line[i] != '0') {
            --line[i];
            return;
        }
        line[i] = '9';
    }
}

void renumberAfterDelete(Lines& lines, int deleted)
{
    // One walk over every line of the show: the test for a tag comes first
    // and is cheap, as most lines are no tag.
    for (auto& line : lines)
        if (const auto tag = numberedTag(line); tag && tag->number > deleted)
            lowerTag(line, *tag);
}

TagIndex::TagIndex(const Lines& lines)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (const auto n = openTagMatch(lines[i]); n && first_[*n] < 0)
            first_.entry(*n) = static_cast<long>(i);
}

std::optional<size_t> TagIndex::find(int n) const
{
    if (first_[n] < 0)
        return std::nullopt;
    return static_cast<size_t>(first_[n]);
}

} // namespace show

#include "core/show/ScreenOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <string_view>
#include <unordered_map>

#include "core/show/ShowLines.h"
#include "core/show/TagNumberTable.h"
#include "core/text/Cp1252.h"

namespace show {

using show::Lines;

namespace {

constexpr std::string_view kPictureKey = "PICTURE ";

// A hash of a path that texts equal without regard to letter case share.
// Eight bytes are folded at once by clearing the bits in which the two cases
// of a Windows-1252 letter differ: 0x20 (a/A, é/É), and for bytes from 0x80
// on also 0x10 and 0x40 (š/Š, œ/Œ, ž/Ž, ÿ/Ÿ). A few texts that differ fold
// alike too, which only costs a comparison.
uint64_t foldedHash(std::string_view s)
{
    const auto fold = [](uint64_t w) {
        const uint64_t high = w & 0x8080808080808080ull;
        return w & ~(0x2020202020202020ull | high >> 1 | high >> 3);
    };
    const auto mix = [](uint64_t h, uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 32);
    };
    uint64_t h = s.size();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = mix(h, fold(w));
    }
    uint64_t tail = 0;
    std::memcpy(&tail, s.data() + i, s.size() - i);
    return mix(h, fold(tail));
}

bool equalFolded(std::string_view a, std::string_view b) { return a == b || cp1252::equalsIgnoreCase(a, b); }

// The path of a picture line, after "PICTURE " in any letter case; nothing
// for any other line.
std::optional<std::string_view> picturePathOf(std::string_view line)
{
    if (line.size() < kPictureKey.size() || (line[0] | 0x20) != 'p'
        || !cp1252::equalsIgnoreCase(line.substr(0, kPictureKey.size()), kPictureKey))
        return std::nullopt;
    return line.substr(kPictureKey.size());
}

// The hash and the equality of paths letter case ignored, for the tables by path.
struct FoldedPathHash {
    size_t operator()(std::string_view path) const { return foldedHash(path); }
};
struct FoldedPathEqual {
    bool operator()(std::string_view a, std::string_view b) const { return equalFolded(a, b); }
};
// An index by path, letter case ignored. The paths are views into the lines
// or the items, which outlive it. Its entries are made in one block of
// memory, given back at once: a show of ten thousand pictures would
// otherwise cost ten thousand allocations.
class PathIndex {
public:
    explicit PathIndex(size_t expected) : entries_(&memory_) { entries_.reserve(expected); }
    // Adds the path's index; false, and the first index kept, when an equal path is there.
    bool add(std::string_view path, size_t index) { return entries_.try_emplace(path, index).second; }
    std::optional<size_t> find(std::string_view path) const
    {
        const auto found = entries_.find(path);
        if (found == entries_.end())
            return std::nullopt;
        return found->second;
    }

private:
    std::pmr::monotonic_buffer_resource memory_;
    std::pmr::unordered_map<std::string_view, size_t, FoldedPathHash, FoldedPathEqual> entries_;
};

// The first line of the show equal to each picture key, by its path. The
// lines are only read through it and keep their place.
class PictureLines {
public:
    explicit PictureLines(const Lines& lines) : firstLine_(lines.size() / 4)
    {
        for (size_t i = 0; i < lines.size(); ++i)
            if (const auto path = picturePathOf(lines[i]))
                firstLine_.add(*path, i); // a later equal line never replaces the first
    }
    std::optional<size_t> find(std::string_view path) const { return firstLine_.find(path); }

private:
    PathIndex firstLine_;
};

// Where the tag lines stand: for every open and close tag number, the
// positions of the lines equal to that tag (case ignored), in line order.
// Trading two blocks' tags only moves positions between two numbers, so each
// number keeps as many lines as it had and the groups are laid out once, in
// the order they first appear.
class TagLines {
public:
    // Open tag n is group 2n, close tag n group 2n + 1.
    static int openGroup(int n) { return 2 * n; }
    static int closeGroup(int n) { return 2 * n + 1; }

    explicit TagLines(const Lines& lines) : group_(lines.size(), -1)
    {
        start_.push_back(0);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (const auto n = show::openTagMatch(lines[i]))
                group_[i] = openGroup(*n);
            else if (const auto c = show::closeTagMatch(lines[i]))
                group_[i] = closeGroup(*c);
            else
                continue;
            uint32_t& at = slotOf_.entry(group_[i] / 2)[group_[i] % 2];
            if (at == kNone) {
                at = static_cast<uint32_t>(start_.size() - 1);
                start_.push_back(0);
            }
            ++start_[at + 1];
        }
        for (size_t s = 1; s < start_.size(); ++s)
            start_[s] += start_[s - 1];
        positions_.resize(start_.back());
        std::vector<size_t> fill(start_.begin(), start_.end() - 1);
        for (size_t i = 0; i < lines.size(); ++i)
            if (group_[i] >= 0)
                positions_[fill[slot(group_[i])]++] = i;
    }

    // The open tag number of line i, or nothing when it is not an open tag.
    std::optional<int> openNumberAt(size_t i) const
    {
        if (group_[i] < 0 || group_[i] % 2 != 0)
            return std::nullopt;
        return group_[i] / 2;
    }
    std::optional<size_t> first(int group) const
    {
        const uint32_t s = slot(group);
        if (s == kNone)
            return std::nullopt;
        return positions_[start_[s]];
    }
    // Line `from` (of group g) and line `to` (of group h) trade groups.
    void trade(size_t from, int g, size_t to, int h)
    {
        if (g == h)
            return;
        replace(g, from, to);
        replace(h, to, from);
        group_[from] = h;
        group_[to] = g;
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Where a group's positions are laid out; kNone for a group without lines.
    uint32_t slot(int group) const { return slotOf_[group / 2][group % 2]; }

    void replace(int group, size_t oldPos, size_t newPos)
    {
        auto* begin = positions_.data() + start_[slot(group)];
        auto* end = positions_.data() + start_[slot(group) + 1];
        auto* p = std::find(begin, end, oldPos);
        *p = newPos;
        // Keep the group in line order (groups hold more than one line only in
        // shows with duplicated tags).
        while (p > begin && p[-1] > p[0]) {
            std::swap(p[-1], p[0]);
            --p;
        }
        while (p + 1 < end && p[1] < p[0]) {
            std::swap(p[1], p[0]);
            ++p;
        }
    }

    std::vector<int> group_; // per line: its group, -1 for any other line
    // Per number, the slots of its open and close groups.
    show::TagNumberTable<std::array<uint32_t, 2>> slotOf_{{kNone, kNone}};
    std::vector<size_t> start_; // per slot: where its group's positions begin
    std::vector<size_t> positions_;
};

// Writes n over the four digits that end a tag line.
void writeTagNumber(std::string& tag, int n)
{
    for (size_t i = tag.size() - 1; i-- > tag.size() - 5;) {
        tag[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
}

} // namespace

namespace detail {

// The order applied at the speed of a few passes, for a show laid out as the
// program writes it: every tag line is exactly OpenTag(n) or CloseTag(n),
// each block's close tag is the next tag after its open tag, its picture line
// stands two below it, the numbers are 0 to count - 1 once each, and the list
// names each block once by its picture. The walk of applyOrder then ends with
// block k being the block of item k, which this writes at once. Nothing when
// the show or the list is not so: the walk itself applies then.
std::optional<bool> applyOrderToPlainShow(Lines& lines, const std::vector<std::string>& items)
{
    // The items by their path, each once.
    PathIndex itemsByPath(items.size());
    for (size_t k = 0; k < items.size(); ++k)
        if (!itemsByPath.add(items[k], k))
            return std::nullopt; // two lines of the list name the same block

    // One pass over the show: its blocks, and the first picture line equal
    // to each item, which must be the picture line of the block being read.
    struct Block {
        size_t open, close;
        int number;
        int item;
    };
    std::vector<Block> blocks; // in line order
    blocks.reserve(items.size());
    std::optional<Block> inside;
    std::vector<bool> numbered(items.size(), false);
    std::vector<bool> found(items.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view l = lines[i];
        if (l.empty())
            continue;
        if (l[0] == '<') {
            if (!(show::isOpenTagLine(l) || show::isCloseTagLine(l) || show::tagMatch(l)))
                continue;
            const auto open = show::openTagMatch(l);
            if (open && !inside && l.compare(1, 4, "BLOC") == 0) {
                if (static_cast<size_t>(*open) >= items.size() || numbered[*open])
                    return std::nullopt;
                numbered[*open] = true;
                inside = Block{i, 0, *open, -1};
                continue;
            }
            const auto close = show::closeTagMatch(l);
            if (!close || !inside || *close != inside->number || l.compare(2, 4, "BLOC") != 0 || i < inside->open + 3)
                return std::nullopt;
            inside->close = i;
            blocks.push_back(*inside);
            inside.reset();
            continue;
        }
        const auto path = picturePathOf(l);
        if (!path)
            continue;
        const auto k = itemsByPath.find(*path);
        if (!k || found[*k])
            continue;
        found[*k] = true;
        if (!inside || inside->open + 2 != i || l.compare(0, kPictureKey.size(), kPictureKey) != 0)
            return std::nullopt; // the item's first line is no block's picture line
        inside->item = static_cast<int>(*k);
    }
    // As many blocks as items, each given one: every item was found.
    if (inside || blocks.size() != items.size())
        return std::nullopt;
    for (const Block& b : blocks)
        if (b.item < 0)
            return std::nullopt;

    bool traded = false;
    for (const Block& b : blocks) {
        if (b.item == b.number)
            continue;
        // The tags are exactly "<BLOCnnnn>" and "</BLOCnnnn>": only their digits change.
        writeTagNumber(lines[b.open], b.item);
        writeTagNumber(lines[b.close], b.item);
        traded = true;
    }
    return traded;
}

bool applyOrderByWalk(Lines& lines, const std::vector<std::string>& items)
{
    // Only tag lines change below, so the picture lines stay where they are
    // and every item's block can be found before any tag is traded.
    const PictureLines pictures(lines);
    TagLines tags(lines);
    std::vector<size_t> openTagOf;
    const size_t count = std::min<size_t>(items.size(), show::kMaxScreens);
    openTagOf.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        const auto r = pictures.find(items[k]);
        // Nothing is written into a block not laid out as the program writes it.
        if (!r || *r < 2 || !tags.openNumberAt(*r - 2))
            break;
        openTagOf.push_back(*r - 2);
    }

    bool traded = false;
    for (int k = 0; k < static_cast<int>(openTagOf.size()); ++k) {
        const size_t x = openTagOf[k];
        const int xNumber = *tags.openNumberAt(x);
        const std::string openK = show::openTag(k);
        if (lines[x] == openK)
            continue;
        const auto a = tags.first(TagLines::openGroup(k));
        const auto b = tags.first(TagLines::closeGroup(k));
        const auto c = tags.first(TagLines::closeGroup(xNumber));
        if (!a || !b || !c)
            return traded; // a block without its close tag: its tags cannot be traded
        const std::string xOpen = lines[x];
        lines[x] = openK;
        lines[*c] = show::closeTag(k);
        lines[*a] = xOpen;
        lines[*b] = show::closeTagOf(xOpen);
        tags.trade(x, TagLines::openGroup(xNumber), *a, TagLines::openGroup(k));
        tags.trade(*c, TagLines::closeGroup(xNumber), *b, TagLines::closeGroup(k));
        traded = true;
    }
    return traded;
}

} // namespace detail

std::vector<std::string> listItems(const Lines& lines)
{
    const show::TagIndex tags(lines);
    std::vector<std::string> items;
    for (int n = 0;; ++n) {
        const auto tag = tags.find(n);
        if (!tag || *tag + 2 >= lines.size())
            return items;
        items.push_back(show::lineValue(lines[*tag + 2], show::Field::Picture));
    }
}

bool applyOrder(Lines& lines, const std::vector<std::string>& items)
{
    if (const auto traded = detail::applyOrderToPlainShow(lines, items))
        return *traded;
    return detail::applyOrderByWalk(lines, items);
}

std::vector<std::string> orderAfterMove(const std::vector<std::string>& items, const std::vector<int>& moved,
                                        int before)
{
    std::vector<bool> isMoved(items.size(), false);
    for (int index : moved)
        if (index >= 0 && static_cast<size_t>(index) < items.size())
            isMoved[static_cast<size_t>(index)] = true;
    std::vector<std::string> staying, carried;
    size_t insertAt = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (isMoved[i]) {
            carried.push_back(items[i]);
            continue;
        }
        staying.push_back(items[i]);
        if (static_cast<int>(i) < before)
            insertAt = staying.size();
    }
    staying.insert(staying.begin() + static_cast<std::ptrdiff_t>(insertAt), carried.begin(), carried.end());
    return staying;
}

std::vector<std::string> orderAfterShift(std::vector<std::string> items, const std::vector<int>& moved, int by)
{
    std::vector<bool> isMoved(items.size(), false);
    for (int index : moved)
        if (index >= 0 && static_cast<size_t>(index) < items.size())
            isMoved[static_cast<size_t>(index)] = true;
    // Walked from the side they go to, so that a run of moved items goes
    // along as a whole when there is room, and stays when there is none.
    const auto shiftFrom = [&](size_t i, size_t neighbour) {
        if (isMoved[i] && !isMoved[neighbour]) {
            std::swap(items[i], items[neighbour]);
            isMoved[i] = false;
            isMoved[neighbour] = true;
        }
    };
    if (by < 0)
        for (size_t i = 1; i < items.size(); ++i)
            shiftFrom(i, i - 1);
    else if (by > 0)
        for (size_t i = items.size(); i-- > 1;)
            shiftFrom(i - 1, i);
    return items;
}

std::optional<int> screenOfItem(const Lines& lines, const std::string& item)
{
    const auto r = show::findLine(lines, std::string(kPictureKey) + item);
    if (!r || *r < 2)
        return std::nullopt;
    return show::openTagMatch(lines[*r - 2]);
}

} // namespace show

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/show/ScreenOrder.h"
#include "core/show/ShowLines.h"

using namespace screenlist;
using show::Lines;

namespace {

using Items = std::vector<std::string>;

// A show whose blocks stand in the given order: (screen number, picture path).
Lines showOf(std::initializer_list<std::pair<int, std::string>> blocks)
{
    Lines lines;
    for (const auto& [n, picture] : blocks)
        show::appendBlock(lines, n, {"t" + std::to_string(n), picture, "", "1"});
    return lines;
}

// Screen number -> title, read from the tags: shows that the blocks kept
// their contents and that every open tag still has its own close tag.
std::map<int, std::string> titlesByScreen(const Lines& lines)
{
    std::map<int, std::string> out;
    for (size_t i = 0; i + 5 < lines.size(); ++i)
        if (const auto n = show::openTagMatch(lines[i])) {
            EXPECT_EQ(show::closeTagMatch(lines[i + 5]), n) << "block at line " << i;
            out[*n] = lines[i + 1];
        }
    return out;
}

} // namespace

TEST(ScreenOrder, ListsScreensUpToTheFirstMissingNumber)
{
    EXPECT_TRUE(listItems({}).empty());
    Lines none;
    EXPECT_FALSE(applyOrder(none, {}));

    const Lines gap = showOf({{3, "d"}, {1, "b"}, {0, "a"}});
    EXPECT_EQ(listItems(gap), (Items{"a", "b"}));

    Lines lowerTag = showOf({{0, std::string(300, 'p')}});
    lowerTag[0] = "<bloc0000>";
    EXPECT_EQ(listItems(lowerTag), (Items{std::string(255, 'p')}));

    const Lines cut = {"<BLOC0000>", "TITLE x"}; // no picture line
    EXPECT_TRUE(listItems(cut).empty());
}

TEST(ScreenOrder, MovedUpTwiceGetsNumberZero)
{
    Lines lines = showOf({{2, "C"}, {0, "A"}, {1, "B"}, {3, "D"}});
    const Lines before = lines;
    EXPECT_TRUE(applyOrder(lines, {"C", "A", "B", "D"}));
    EXPECT_EQ(listItems(lines), (Items{"C", "A", "B", "D"}));
    EXPECT_EQ(titlesByScreen(lines), (std::map<int, std::string>{{0, "TITLE t2"}, {1, "TITLE t0"}, {2, "TITLE t1"},
                                                                  {3, "TITLE t3"}}));
    for (size_t i = 0; i < lines.size(); ++i) // blocks stay where they stand; only tags change
        if (!show::openTagMatch(lines[i]) && !show::closeTagMatch(lines[i]))
            EXPECT_EQ(lines[i], before[i]);
    EXPECT_EQ(screenOfItem(lines, "C"), 0);
    EXPECT_EQ(screenOfItem(lines, "B"), 2);
}

TEST(ScreenOrder, NothingMovedChangesNoTag)
{
    Lines lines = showOf({{1, "B"}, {0, "A"}, {2, "C"}});
    const Lines before = lines;
    EXPECT_FALSE(applyOrder(lines, listItems(lines)));
    EXPECT_EQ(lines, before);
    EXPECT_EQ(screenOfItem(lines, "B"), 1);
    EXPECT_EQ(screenOfItem(lines, "Z"), std::nullopt);
}

TEST(ScreenOrder, SamePictureTwiceTradesTheScreens)
{
    // Lines A, B, A; screen 0's picture line comes first in the show.
    Lines lines = showOf({{0, "A"}, {2, "A"}, {1, "B"}});
    EXPECT_TRUE(applyOrder(lines, listItems(lines)));
    EXPECT_EQ(titlesByScreen(lines), (std::map<int, std::string>{{0, "TITLE t2"}, {1, "TITLE t1"}, {2, "TITLE t0"}}));
    EXPECT_EQ(screenOfItem(lines, "A"), 2);
}

TEST(ScreenOrder, LetterCaseOfPathsIsIgnoredAccentsIncluded)
{
    Lines lines = showOf({{0, "C:\\\xC9t\xE9.bmp"}, {2, "c:\\\xE9T\xC9.BMP"}, {1, "B"}});
    EXPECT_TRUE(applyOrder(lines, listItems(lines)));
    EXPECT_EQ(titlesByScreen(lines), (std::map<int, std::string>{{0, "TITLE t2"}, {1, "TITLE t1"}, {2, "TITLE t0"}}));
    EXPECT_EQ(screenOfItem(lines, "C:\\\xE9T\xE9.bmp"), 2);
}

TEST(ScreenOrder, ReversingAWholeShow)
{
    Lines lines;
    const int count = 40;
    for (int i = 0; i < count; ++i) { // stored in a scrambled order, with stray blank lines
        const int n = (i * 17) % count;
        show::appendBlock(lines, n, {"t" + std::to_string(n), "p" + std::to_string(n), "", "1"});
        if (i % 7 == 0)
            lines.push_back(" ");
    }
    Items items = listItems(lines);
    std::reverse(items.begin(), items.end());
    EXPECT_TRUE(applyOrder(lines, items));
    EXPECT_EQ(listItems(lines), items);
    const auto titles = titlesByScreen(lines);
    ASSERT_EQ(titles.size(), size_t(count));
    for (int n = 0; n < count; ++n)
        EXPECT_EQ(titles.at(n), "TITLE t" + std::to_string(count - 1 - n));
}

TEST(ScreenOrder, StopsWhereTagsCannotBeTraded)
{
    // An item whose picture line is missing: the items before it are applied.
    Lines lines = showOf({{0, "A"}, {1, "B"}, {2, "C"}});
    EXPECT_TRUE(applyOrder(lines, {"B", "A", "gone", "C"}));
    EXPECT_EQ(listItems(lines), (Items{"B", "A", "C"}));

    // A picture line with no open tag two lines above it is not written into.
    Lines stray = showOf({{0, "A"}, {1, "B"}});
    stray.insert(stray.begin(), {"x", "y", "PICTURE B"});
    const Lines strayBefore = stray;
    EXPECT_FALSE(applyOrder(stray, {"B", "A"}));
    EXPECT_EQ(stray, strayBefore);
    EXPECT_EQ(screenOfItem(stray, "B"), std::nullopt);

    // A block without its close tag keeps its tags.
    Lines open = showOf({{1, "B"}, {0, "A"}});
    open.erase(open.begin() + 5);
    const Lines openBefore = open;
    EXPECT_FALSE(applyOrder(open, {"B", "A"}));
    EXPECT_EQ(open, openBefore);
}

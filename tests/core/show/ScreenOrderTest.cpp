#include "core/show/ScreenOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>

#include "core/show/ShowLines.h"
#include "tests/support/ShowBuilder.h"

using namespace show;
using show::Lines;

namespace {

using Items = std::vector<std::string>;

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

    const Lines gap = ShowBuilder::ofPictures({{3, "d"}, {1, "b"}, {0, "a"}}).lines();
    EXPECT_EQ(listItems(gap), (Items{"a", "b"}));

    Lines lowerTag = ShowBuilder::ofPictures({{0, std::string(300, 'p')}}).lines();
    lowerTag[0] = "<bloc0000>";
    EXPECT_EQ(listItems(lowerTag), (Items{std::string(255, 'p')}));

    const Lines cut = {"<BLOC0000>", "TITLE x"}; // no picture line
    EXPECT_TRUE(listItems(cut).empty());
}

TEST(ScreenOrder, MovedUpTwiceGetsNumberZero)
{
    Lines lines = ShowBuilder::ofPictures({{2, "C"}, {0, "A"}, {1, "B"}, {3, "D"}}).lines();
    const Lines before = lines;
    EXPECT_TRUE(applyOrder(lines, {"C", "A", "B", "D"}));
    EXPECT_EQ(listItems(lines), (Items{"C", "A", "B", "D"}));
    EXPECT_EQ(titlesByScreen(lines),
              (std::map<int, std::string>{{0, "TITLE t2"}, {1, "TITLE t0"}, {2, "TITLE t1"}, {3, "TITLE t3"}}));
    for (size_t i = 0; i < lines.size(); ++i) // blocks stay where they stand; only tags change
        if (!show::openTagMatch(lines[i]) && !show::closeTagMatch(lines[i]))
            EXPECT_EQ(lines[i], before[i]);
    EXPECT_EQ(screenOfItem(lines, "C"), 0);
    EXPECT_EQ(screenOfItem(lines, "B"), 2);
}

TEST(ScreenOrder, NothingMovedChangesNoTag)
{
    Lines lines = ShowBuilder::ofPictures({{1, "B"}, {0, "A"}, {2, "C"}}).lines();
    const Lines before = lines;
    EXPECT_FALSE(applyOrder(lines, listItems(lines)));
    EXPECT_EQ(lines, before);
    EXPECT_EQ(screenOfItem(lines, "B"), 1);
    EXPECT_EQ(screenOfItem(lines, "Z"), std::nullopt);
}

TEST(ScreenOrder, SamePictureTwiceTradesTheScreens)
{
    // Lines A, B, A; screen 0's picture line comes first in the show.
    Lines lines = ShowBuilder::ofPictures({{0, "A"}, {2, "A"}, {1, "B"}}).lines();
    EXPECT_TRUE(applyOrder(lines, listItems(lines)));
    EXPECT_EQ(titlesByScreen(lines), (std::map<int, std::string>{{0, "TITLE t2"}, {1, "TITLE t1"}, {2, "TITLE t0"}}));
    EXPECT_EQ(screenOfItem(lines, "A"), 2);
}

TEST(ScreenOrder, LetterCaseOfPathsIsIgnoredAccentsIncluded)
{
    Lines lines = ShowBuilder::ofPictures({{0, "C:\\\xC9t\xE9.bmp"}, {2, "c:\\\xE9T\xC9.BMP"}, {1, "B"}}).lines();
    EXPECT_TRUE(applyOrder(lines, listItems(lines)));
    EXPECT_EQ(titlesByScreen(lines), (std::map<int, std::string>{{0, "TITLE t2"}, {1, "TITLE t1"}, {2, "TITLE t0"}}));
    EXPECT_EQ(screenOfItem(lines, "C:\\\xE9T\xE9.bmp"), 2);
}

TEST(ScreenOrder, ReversingAWholeShow)
{
    ShowBuilder built;
    const int count = 40;
    for (int i = 0; i < count; ++i) { // stored in a scrambled order, with stray blank lines
        const int n = (i * 17) % count;
        built.screen(n, "p" + std::to_string(n));
        if (i % 7 == 0)
            built.other({" "});
    }
    Lines lines = built.lines();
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
    Lines lines = ShowBuilder::ofPictures({{0, "A"}, {1, "B"}, {2, "C"}}).lines();
    EXPECT_TRUE(applyOrder(lines, {"B", "A", "gone", "C"}));
    EXPECT_EQ(listItems(lines), (Items{"B", "A", "C"}));

    // A picture line with no open tag two lines above it is not written into.
    Lines stray = ShowBuilder::ofPictures({{0, "A"}, {1, "B"}}).lines();
    stray.insert(stray.begin(), {"x", "y", "PICTURE B"});
    const Lines strayBefore = stray;
    EXPECT_FALSE(applyOrder(stray, {"B", "A"}));
    EXPECT_EQ(stray, strayBefore);
    EXPECT_EQ(screenOfItem(stray, "B"), std::nullopt);

    // A block without its close tag keeps its tags.
    Lines open = ShowBuilder::ofPictures({{1, "B"}, {0, "A"}}).lines();
    open.erase(open.begin() + 5);
    const Lines openBefore = open;
    EXPECT_FALSE(applyOrder(open, {"B", "A"}));
    EXPECT_EQ(open, openBefore);
}

// ---- the fast path against the walk ------------------------------------------

namespace {

// Runs both ways of applying the order on copies of the same show. Where the
// fast path takes the show, both must write the same lines and give the same
// answer; where it does not, it must leave the lines untouched. Gives whether
// the fast path took it.
bool expectSameOrder(const Lines& lines, const Items& items)
{
    Lines fast = lines, walked = lines;
    const std::optional<bool> fastTraded = detail::applyOrderToPlainShow(fast, items);
    const bool walkTraded = detail::applyOrderByWalk(walked, items);
    if (!fastTraded) {
        EXPECT_EQ(fast, lines) << "the fast path wrote into a show it did not take";
        return false;
    }
    EXPECT_EQ(*fastTraded, walkTraded);
    EXPECT_EQ(fast, walked);
    return true;
}

struct OrderCase {
    const char* name;
    Lines lines;
    Items items;
    bool plain; // laid out as the program writes it: the fast path takes it
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

Lines withLine(Lines lines, size_t at, const std::string& line)
{
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    return lines;
}

Lines withLineChanged(Lines lines, size_t at, const std::string& line)
{
    lines[at] = line;
    return lines;
}

std::vector<OrderCase> orderCases()
{
    const Lines abc = ShowBuilder::ofPictures({{0, "A"}, {1, "B"}, {2, "C"}}).lines();
    const Lines scrambled = ShowBuilder::ofPictures({{2, "C"}, {0, "A"}, {3, "D"}, {1, "B"}}).lines();
    return {
        {"emptyShow", {}, {}, true},
        {"nothingMoved", abc, {"A", "B", "C"}, true},
        {"reversed", abc, {"C", "B", "A"}, true},
        {"storedOutOfOrder", scrambled, {"D", "C", "B", "A"}, true},
        {"storedOutOfOrderUnmoved", scrambled, {"A", "B", "C", "D"}, true},
        {"blankLinesAround", withLine(withLine(withLine(abc, 6, ""), 0, " "), 13, ""), {"B", "C", "A"}, true},
        {"itemInOtherLetterCase", abc, {"c", "a", "B"}, true},
        {"accentsInOtherLetterCase",
         ShowBuilder::ofPictures({{0, "\xC9t\xE9"}, {1, "b"}}).lines(),
         {"B", "\xE9T\xC9"},
         true},
        {"samePictureTwice", ShowBuilder::ofPictures({{0, "A"}, {2, "A"}, {1, "B"}}).lines(), {"A", "B", "A"}, false},
        {"picturesDifferingInCaseOnly", ShowBuilder::ofPictures({{0, "a"}, {1, "A"}}).lines(), {"A", "a"}, false},
        {"itemNotInTheShow", abc, {"B", "A", "gone"}, false},
        {"fewerItemsThanBlocks", abc, {"B", "A"}, false},
        {"gapInTheNumbers", ShowBuilder::ofPictures({{0, "A"}, {1, "B"}, {3, "D"}}).lines(), {"B", "A"}, false},
        {"twoBlocksNumberedAlike", ShowBuilder::ofPictures({{0, "A"}, {0, "B"}}).lines(), {"B", "A"}, false},
        {"tagInSmallLetters", withLineChanged(abc, 6, "<bloc0001>"), {"C", "A", "B"}, false},
        {"pictureKeyInSmallLetters", withLineChanged(abc, 2, "picture A"), {"B", "A", "C"}, false},
        {"strayPictureLineFirst", withLine(abc, 0, "PICTURE C"), {"C", "A", "B"}, false},
        {"closeTagMissing", withLineChanged(abc, 5, "x"), {"B", "A", "C"}, false},
        {"pictureLineOutOfPlace", withLine(abc, 1, "TITLE x"), {"B", "A", "C"}, false},
    };
}

class FastPathAgainstWalk : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FastPathAgainstWalk, GiveTheSameShow)
{
    const OrderCase& c = GetParam();
    EXPECT_EQ(expectSameOrder(c.lines, c.items), c.plain);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ScreenOrder, FastPathAgainstWalk, ::testing::ValuesIn(orderCases()),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Small shows drawn at random, most of them as the program writes them, some
// with a fault of the kinds above, each with the list put in a random order.
TEST(ScreenOrder, FastPathAndWalkAgreeOnRandomShows)
{
    std::mt19937 random(20240611);
    const auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    const std::string pictures[] = {"a", "A", "b", "c", "\xE9", "\xC9", "d.bmp", "e"};
    int plain = 0;
    const int shows = 4000;
    for (int round = 0; round < shows; ++round) {
        const size_t count = below(7);
        std::vector<int> numbers(count);
        std::iota(numbers.begin(), numbers.end(), 0);
        std::shuffle(numbers.begin(), numbers.end(), random);
        ShowBuilder built;
        for (int n : numbers) {
            if (below(4) == 0)
                built.other({below(2) ? "" : " "});
            built.screen(n, pictures[below(std::size(pictures))]);
        }
        Lines lines = built.lines();
        Items items = listItems(lines);
        std::shuffle(items.begin(), items.end(), random);
        if (!lines.empty() && below(4) == 0) { // one fault
            const size_t at = below(lines.size());
            switch (below(5)) {
            case 0: // a tag or a key in small letters
                std::transform(lines[at].begin(), lines[at].end(), lines[at].begin(),
                               [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
                break;
            case 1: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
            case 2:
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                             "PICTURE " + pictures[below(std::size(pictures))]);
                break;
            case 3: lines[at] = show::openTag(static_cast<int>(below(count + 1))); break;
            default: lines[at] = show::closeTag(static_cast<int>(below(count + 1))); break;
            }
        }
        if (!items.empty() && below(8) == 0)
            items[below(items.size())] = pictures[below(std::size(pictures))];
        SCOPED_TRACE("round " + std::to_string(round));
        plain += expectSameOrder(lines, items);
        if (::testing::Test::HasFailure())
            break;
    }
    // The draw must reach the fast path often, or it would check nothing.
    EXPECT_GT(plain, shows / 4);
}

} // namespace

TEST(ScreenOrder, AMoveCarriesTheChosenItemsBeforeAnother)
{
    const std::vector<std::string> items = {"a", "b", "c", "d", "e"};
    const struct {
        std::vector<int> moved;
        int before;
        std::vector<std::string> order;
    } cases[] = {
        {{0}, 3, {"b", "c", "a", "d", "e"}},    // forwards
        {{4}, 0, {"e", "a", "b", "c", "d"}},    // to the front
        {{1, 3}, 5, {"a", "c", "e", "b", "d"}}, // past the last, in their order
        {{1, 3}, 2, {"a", "b", "d", "c", "e"}}, // around one of them
        {{2}, 2, {"a", "b", "c", "d", "e"}},    // where it was
        {{}, 1, {"a", "b", "c", "d", "e"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show::orderAfterMove(items, c.moved, c.before), c.order);
}

TEST(ScreenOrder, AShiftMovesEachChosenItemOnePlaceAsTheArrowsDo)
{
    const std::vector<std::string> items = {"a", "b", "c", "d", "e"};
    const struct {
        std::vector<int> moved;
        int by;
        std::vector<std::string> order;
    } cases[] = {
        {{2}, -1, {"a", "c", "b", "d", "e"}},       {{2}, +1, {"a", "b", "d", "c", "e"}},
        {{0}, -1, {"a", "b", "c", "d", "e"}},                                                // already first
        {{4}, +1, {"a", "b", "c", "d", "e"}},                                                // already last
        {{1, 2}, -1, {"b", "c", "a", "d", "e"}},                                             // a run goes as a whole
        {{2, 3}, +1, {"a", "b", "e", "c", "d"}},    {{1, 3}, -1, {"b", "a", "d", "c", "e"}}, // apart: each one place
        {{0, 1, 3}, -1, {"a", "b", "d", "c", "e"}}, // held at the top, the others go
        {{3, 4, 1}, +1, {"a", "c", "b", "d", "e"}}, // held at the end, in any order asked
        {{}, -1, {"a", "b", "c", "d", "e"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show::orderAfterShift(items, c.moved, c.by), c.order);
}

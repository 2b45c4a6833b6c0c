/*
 * Exercises the functions that treat a show as plain lines of text (finding, counting, repairing,
 * removing, appending and renumbering numbered blocks) and the small file name helpers. Inputs are
 * assembled from block() and damaged by dropping or recasing tags, then whole line lists are
 * compared, so a stray or reordered line fails a test. Finding a block ignores the letter case of
 * its open tag, while counting and renumbering look at upper-case tags alone; many expected values
 * rest on that difference. The tests share no state.
 */
#include "core/show/ShowLines.h"

#include <gtest/gtest.h>

#include "core/show/FileNames.h"

using namespace show;

namespace {

// The six lines of screen n as the editor writes them.
Lines block(int n, const std::string& picture = "C:\\Images\\p.bmp")
{
    return {openTag(n), "TITLE t" + std::to_string(n), "PICTURE " + picture, "SOUND ", "DELAY 3", closeTag(n)};
}

Lines concat(std::initializer_list<Lines> parts)
{
    Lines out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A block carrying another number: only its tag lines change.
Lines retagged(Lines b, int n)
{
    // Overwrites the first and last lines, so b must be a whole block, not empty or cut short.
    // Block 3 retagged as 2 still says TITLE t3.
    b.front() = openTag(n);
    b.back() = closeTag(n);
    return b;
}

Lines without(Lines lines, const std::string& line)
{
    // Drops every line equal to the given one, not just the first, and the letter case must match.
    std::erase(lines, line);
    return lines;
}

} // namespace

TEST(TrimBlanks, OnlyBlanksAtBothEnds)
{
    // Blanks are spaces alone: a tab stays and also stops the trimming, so space, tab, space gives
    // the tab.
    const std::pair<std::string, std::string> cases[] = {{"  a b  ", "a b"}, {"\ta ", "\ta"}, {"   ", ""},
                                                         {"", ""},           {"x", "x"},      {" \t ", "\t"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(trimBlanks(in), out) << '"' << in << '"';
}

TEST(FileNamePart, AfterTheLastSeparator)
{
    // Backslash, slash and colon all separate, and whichever comes last wins. A path ending in a
    // separator has an empty name.
    const std::pair<std::string, std::string> cases[] = {{"C:\\Images\\Beach.bmp", "Beach.bmp"},
                                                         {"D:Beach.bmp", "Beach.bmp"},
                                                         {"/home/u/a.bmp", "a.bmp"},
                                                         {"C:/img\\x/a.bmp", "a.bmp"},
                                                         {"Beach.bmp", "Beach.bmp"},
                                                         {"C:\\Images\\", ""},
                                                         {"", ""}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(fileNamePart(in), out) << in;
}

TEST(ForceShowExtension, ReplacesTheExtensionOfTheFileNameOnly)
{
    // Just the last extension goes, so fete.2000.shw keeps its .2000, and a dot in a folder name
    // is not taken for one. A lone final dot counts as an empty extension.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Shows\\fete", "C:\\Shows\\fete.shw"},
        {"C:\\Shows\\fete.txt", "C:\\Shows\\fete.shw"},
        {"C:\\Shows\\fete.SHW", "C:\\Shows\\fete.shw"},
        {"C:\\Shows\\fete.2000.shw", "C:\\Shows\\fete.2000.shw"},
        {"C:\\Mes.Docs\\fete", "C:\\Mes.Docs\\fete.shw"},
        {"", ".shw"},
        {"/home/u/Mes.Docs/fete", "/home/u/Mes.Docs/fete.shw"},
        {"/home/u/fete.txt", "/home/u/fete.shw"},
        {"D:fete.txt", "D:fete.shw"},
        {"fete.", "fete.shw"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(forceShowExtension(in), out) << in;
}

TEST(TagBalance, CountsOnlyExactUpperCaseTags)
{
    // The open tags counted are <BLOC0000> and <BLOCxyz, which needs neither digits nor a closing
    // bracket. Two upper-case close tags bring the balance to 2 - 2 = 0, though their numbers do
    // not pair up.
    const Lines lines = {"<BLOC0000>", "<bloc0001>", "</BLOC0000>", "</bloc0001>", "</BLOC0002>", "<BLOCxyz"};
    EXPECT_EQ(countOpenTags(lines), 2);
    EXPECT_EQ(tagBalance(lines), 0);
}

// Loading as the document store does it: count, check, repair on Yes.
struct Loaded {
    // Open tags less close tags before the repair: positive when close tags are missing, negative
    // when there are too many.
    int balance;
    Lines repaired;
    // Counted again after the repair, since dropped or repeated blocks can change it.
    int screenCount;
};

static Loaded loadAndRepair(const Lines& lines)
{
    const Lines r = repair(lines, countOpenTags(lines));
    return {tagBalance(lines), r, countOpenTags(r)};
}

TEST(Repair, BlockWithoutCloseTagRunsToTheEnd)
{
    const Lines file = concat({block(0), without(block(1), closeTag(1))});
    const Loaded l = loadAndRepair(file);
    EXPECT_EQ(l.balance, 1);
    EXPECT_EQ(l.repaired, file);
    EXPECT_EQ(l.screenCount, 2);

    // Stored before the blocks after it, the open block drags them along: they stand twice.
    const Lines reversed = concat({without(block(1), closeTag(1)), {"stray"}, block(0)});
    const Loaded r = loadAndRepair(reversed);
    EXPECT_EQ(r.repaired, concat({block(0), reversed}));
    EXPECT_EQ(r.screenCount, 3);
}

TEST(Repair, DamagedOneScreenFileKeepsItsBlock)
{
    // The stray close tag stands before the open tag. The search for the block's end starts after
    // the open tag, so the leading three lines are dropped and the block stays whole.
    const Lines file = concat({{"SOUND C:\\Sons\\mer.wav", "DELAY 5", closeTag(0)}, block(0)});
    const Loaded l = loadAndRepair(file);
    EXPECT_EQ(l.balance, -1);
    EXPECT_EQ(l.repaired, block(0));
    EXPECT_EQ(l.screenCount, 1);
}

TEST(Repair, StopsAtTheFirstMissingNumber)
{
    // Two open tags are counted, but after screen 0 there is no screen 1, so the repair ends there
    // and block 2 is lost although it is complete.
    const Lines file = concat({block(2), {closeTag(7)}, block(0)});
    const Loaded l = loadAndRepair(file);
    EXPECT_EQ(l.balance, -1);
    EXPECT_EQ(l.repaired, block(0));
    EXPECT_EQ(l.screenCount, 1);

    // The balance compares totals and does not notice the gap at number 1.
    EXPECT_EQ(tagBalance(concat({block(0), block(2)})), 0); // accepted as it is, two screens
}

TEST(Repair, PutsBlocksInOrderAndDropsLinesOutside)
{
    Lines lowerTag = block(1);
    lowerTag[0] = "<bloc0001>"; // found whatever its case
    const Lines file = concat({{" "}, block(2), {" ", "x"}, lowerTag, block(0), {closeTag(1)}});
    // The count is given as 3 because countOpenTags would pass over the lower-case tag and give 2.
    EXPECT_EQ(repair(file, 3), concat({block(0), lowerTag, block(2)}));
    // The close tag must be exact: the first exact one after the open tag ends the block.
    const Lines lateClose = {"<BLOC0000>", "TITLE a", "</bloc0000>", "x", "</BLOC0000>", "after"};
    // The lower-case close tag is kept as an ordinary line inside the block, because an exact one
    // follows later.
    EXPECT_EQ(repair(lateClose, 1), Lines(lateClose.begin(), lateClose.end() - 1));
}

TEST(Repair, CloseTagInAnotherCaseEndsItsBlock)
{
    Lines lower = block(1);
    lower.back() = "</bloc0001>";
    const Lines file = concat({lower, block(0)});
    // With no exact close tag after it, block 1 ends at the lower-case one. Otherwise it would run
    // to the end and take block 0 along.
    EXPECT_EQ(repair(file, 2), concat({block(0), lower}));

    // Ten thousand of them: each block keeps its own six lines.
    Lines big;
    for (int n = 0; n < kMaxScreens; ++n) {
        Lines b = block(n);
        b.back() = "</bloc" + tagDigits(n) + ">";
        big.insert(big.end(), b.begin(), b.end());
    }
    const Lines repaired = repair(big, kMaxScreens);
    // Equal sizes show that no block ran on into the next and copied its lines.
    EXPECT_EQ(repaired.size(), big.size());
    EXPECT_EQ(countOpenTags(repaired), kMaxScreens);
}

// Blocks that all lost their close tags would each take the rest of the show:
// the copies stop at four times the show's text, and every block is still
// there, in order.
TEST(Repair, BlocksRunningOverOthersAreBounded)
{
    const auto textSize = [](const Lines& lines) { return joinLines(lines).size(); };
    Lines cut;
    for (int n = 0; n < 2000; ++n) {
        const Lines b = block(n);
        cut.insert(cut.end(), b.begin(), b.end() - 1);
    }
    const Lines repaired = repair(cut, 2000);
    // The show once, plus copies of at most four times its text. Unbounded, the 2000 blocks would
    // come to 2000 + 1999 + ... + 1 = 2,001,000 blocks of text.
    EXPECT_LE(textSize(repaired), 5 * textSize(cut));
    EXPECT_EQ(repaired.front(), openTag(0));
    EXPECT_EQ(Lines(repaired.end() - 5, repaired.end()), Lines(cut.end() - 5, cut.end()));
    int next = 0;
    // Advances on the next expected tag and skips repeated ones, so reaching 2000 proves that all
    // the numbers occur in rising order.
    for (const auto& line : repaired)
        if (line == openTag(next))
            ++next;
    EXPECT_EQ(next, 2000);

    // A few damaged blocks are all taken whole, duplicates included.
    const Lines few = concat({without(block(0), closeTag(0)), without(block(1), closeTag(1)), block(2)});
    // Block 0 takes all 16 lines, block 1 the 11 from its open tag on, and block 2 its own 6: 33
    // lines, well under the bound.
    EXPECT_EQ(repair(few, 3), concat({few, Lines(few.begin() + 5, few.end()), block(2)}));
}

TEST(SqueezeBlankLines, RemovesBlankHeadLinesWhileThreeRemain)
{
    // Blank head lines go one by one while at least three lines stand, so four blanks end as two.
    // A single blank line alone leaves an empty show.
    const struct {
        const char* what;
        Lines before, after;
    } cases[] = {
        {"blank head of a block", concat({{" ", ""}, block(0)}), block(0)},
        {"three lines stay", {" ", "", "<BLOC0000>"}, {"", "<BLOC0000>"}},
        {"blanks only", {" ", " ", "  ", ""}, {"  ", ""}},
        {"one blank", {"  "}, {}},
        {"nothing", {}, {}},
        {"a tab is not a blank", {"\t", "", ""}, {"\t", "", ""}},
    };
    for (const auto& c : cases) {
        Lines lines = c.before;
        squeezeBlankLines(lines);
        EXPECT_EQ(lines, c.after) << c.what;
    }
}

TEST(RemoveBlock, FromOpenTagThroughExactCloseTag)
{
    Lines lines = concat({block(2), block(1), {" "}, block(0)});
    removeBlock(lines, 1);
    // Removing a block leaves the other numbers as they were; closing the gap is left to
    // renumberAfterDelete. The blank line between blocks stays as well.
    EXPECT_EQ(lines, concat({block(2), {" "}, block(0)}));
    removeBlock(lines, 5); // no block: nothing happens
    EXPECT_EQ(lines, concat({block(2), {" "}, block(0)}));
}

TEST(RemoveBlock, LowerCaseBlockDoesNotEatTheFollowingBlocks)
{
    Lines lower = block(1);
    lower[0] = "<bloc0001>";
    lower[5] = "</bloc0001>";
    Lines lines = concat({lower, block(2), block(0)});
    removeBlock(lines, 1);
    EXPECT_EQ(lines, concat({block(2), block(0)}));

    // Cut short: stops before the next tag, whatever its case.
    Lines cut = concat({{"<BLOC0001>", "TITLE x"}, {"<bloc0002>"}, block(0)});
    removeBlock(cut, 1);
    EXPECT_EQ(cut, concat({{"<bloc0002>"}, block(0)}));

    // No close tag at all: the open tag and at most five lines go.
    Lines open = {"<BLOC0001>", "a", "b", "c", "d", "e", "f"};
    removeBlock(open, 1);
    // Six lines go, the size of a whole block, which limits the loss when nothing marks the end.
    EXPECT_EQ(open, (Lines{"f"}));
}

TEST(AppendBlock, SixLinesAtTheEnd)
{
    Lines lines = {" "};
    appendBlock(lines, 3, {" Le port", "C:\\a.bmp", "", "0"});
    // Values are written as given: the title's own leading space follows the one after TITLE, and
    // an empty sound leaves its key with a trailing space.
    EXPECT_EQ(lines,
              (Lines{" ", "<BLOC0003>", "TITLE  Le port", "PICTURE C:\\a.bmp", "SOUND ", "DELAY 0", "</BLOC0003>"}));
}

TEST(RenumberAfterDelete, TagsAboveGoOneLower)
{
    // Screen 1 of 0..3 was deleted; the blocks stand as the editor left them.
    Lines lines = concat({block(3), block(0), block(2)});
    renumberAfterDelete(lines, 1);
    // Blocks keep their places and titles; 3 becomes 2 and 2 becomes 1, while 0 lies below the
    // deleted number.
    EXPECT_EQ(lines, concat({retagged(block(3), 2), block(0), retagged(block(2), 1)}));
}

TEST(RenumberAfterDelete, OnlyNumberedUpperCaseTagsChange)
{
    Lines lines = {"<BLOCabcd>", "</BLOC00x5>", "<bloc0005>",       "<BLOC0005> extra",
                   "</BLOC0010", "<BLOC0001>",  "TITLE <BLOC0009>", "<BLOC9999>"};
    renumberAfterDelete(lines, 1);
    // A changed tag line is rewritten whole, so the text after <BLOC0005> disappears and
    // </BLOC0010 gains its bracket. Number 1 itself stays, as it is not above the deleted one.
    EXPECT_EQ(lines, (Lines{"<BLOCabcd>", "</BLOC00x5>", "<bloc0005>", "<BLOC0004>", "</BLOC0009>", "<BLOC0001>",
                            "TITLE <BLOC0009>", "<BLOC9998>"}));
}

TEST(TagIndex, FirstLineEqualToTheTagIgnoringCase)
{
    const Lines lines = {"<BLOC0000> ", "<bloc0002>", "<BLOC0002>", "</BLOC0001>", "<BLOC0000>", "<BlOc9999>"};
    const TagIndex index(lines);
    EXPECT_EQ(index.find(0), 4u);
    EXPECT_EQ(index.find(1), std::nullopt);
    EXPECT_EQ(index.find(2), 1u);
    EXPECT_EQ(index.find(9999), 5u);
    EXPECT_EQ(index.find(10000), std::nullopt);
    EXPECT_EQ(index.find(-1), std::nullopt);
    // The index must agree with the direct search, also for number 1, which has just a close tag,
    // and 3, which is absent.
    for (int n : {0, 1, 2, 3})
        EXPECT_EQ(index.find(n), locateBlock(lines, n)) << n;
    EXPECT_EQ(openTagMatch("<bLoC0042>"), 42);
    EXPECT_EQ(closeTagMatch("</bloc0042>"), 42);
    EXPECT_EQ(closeTagMatch("<BLOC0042>"), std::nullopt);
}

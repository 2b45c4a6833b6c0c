/*
 * These tests drive findWalk and replaceWalk over small shows whose blocks are often stored out of
 * number order. Both walks go up by screen number and share a position passed by reference, which
 * each call moves on, so a later call resumes there. A find looks at the whole picture line, key
 * included, while a replacement changes the path only. The return value of replaceWalk tells that
 * a match was met; whether a line changed is reported apart, in its last argument.
 */
#include "core/show/Search.h"

#include <gtest/gtest.h>

#include "core/text/Cp1252.h"
#include "tests/support/ShowBuilder.h"

using namespace show;

namespace {

std::optional<int> find(const Lines& lines, const std::string& typed, int& searchScreen, int screenCount)
{
    // Capitals are made of a to z only, so a typed é stays é and cannot meet a stored É.
    return findWalk(lines, cp1252::upperAscii(typed), searchScreen, screenCount);
}

} // namespace

TEST(FindWalk, LettersAToZFoldButAccentsDoNot)
{
    const Lines lines =
        ShowBuilder::ofPictures({{0, "C:\\Images\\port.bmp"}, {1, "C:\\Images\\Beach.bmp"}, {2, "C:\\\xC9t\xE9.bmp"}})
            .lines();
    int at = 0;
    EXPECT_EQ(find(lines, "beach", at, 3), 1);
    // Screen 1 matched, so the position is already on 2, where the next find starts.
    EXPECT_EQ(at, 2);
    at = 0;
    EXPECT_EQ(find(lines, "\xE9t\xE9", at, 3), std::nullopt); // é does not find É
    EXPECT_EQ(at, 3);
    at = 0;
    // The accents are typed as stored; only the t differs in case, and it folds.
    EXPECT_EQ(find(lines, "\xC9T\xE9", at, 3), 2);
}

TEST(FindWalk, TheKeyIsPartOfTheSearchedLine)
{
    // Both blocks hold "PICTURE ", so "pic" gives 1 because screen 1 comes before 2 in number,
    // though its block is stored second.
    const Lines lines = ShowBuilder::ofPictures({{2, "b.bmp"}, {1, "a.bmp"}}).lines(); // screen 0 has no block
    for (const std::string typed : {"pic", " ", "picture a"}) {
        int at = 0;
        EXPECT_EQ(find(lines, typed, at, 3), 1) << typed;
    }
    int at = 0;
    EXPECT_EQ(find(lines, "", at, 3), std::nullopt); // an empty text matches nothing
}

TEST(FindWalk, ResumesAfterTheScreenFound)
{
    const Lines lines = ShowBuilder::ofPictures(
                            {{5, "x\\sea.bmp"}, {4, "b"}, {3, "c"}, {2, "y\\SEA.bmp"}, {1, "d"}, {0, "e"}, {6, "f"}})
                            .lines();
    int at = 0;
    // Screen 5 is stored first, yet 2 is found first; the position then goes 3, 6 and, after the
    // failure, 7.
    EXPECT_EQ(find(lines, "sea", at, 7), 2);
    EXPECT_EQ(find(lines, "sea", at, 7), 5);
    EXPECT_EQ(at, 6);
    EXPECT_EQ(find(lines, "sea", at, 7), std::nullopt);
    EXPECT_EQ(at, 7);
    // Past the last screen the first number is still examined, and fails.
    EXPECT_EQ(find(lines, "sea", at, 7), std::nullopt);
    EXPECT_EQ(at, 8);
}

TEST(FindWalk, NumberOrderWhereverTheBlocksStand)
{
    const Lines lines = ShowBuilder::ofPictures({{3, "a"}, {0, "a"}, {1, "a"}, {2, "a"}}).lines();
    int at = 0;
    EXPECT_EQ(find(lines, "a", at, 4), 0);
    EXPECT_EQ(find(lines, "a", at, 4), 1);
}

TEST(FindWalk, PassesOverGapsEmptyLinesAndCutBlocks)
{
    Lines lines = ShowBuilder::ofPictures({{0, "a"}, {1, "a"}, {3, "target"}}).lines();
    // Screen 0's line two below its tag is empty; screen 1's block is gone; screen 2 never had one.
    lines[2] = "";
    // Blocks take six lines each, so 6 to 11 are the whole block of screen 1.
    lines.erase(lines.begin() + 6, lines.begin() + 12);
    int at = 0;
    EXPECT_EQ(find(lines, "target", at, 4), 3);
    at = 0;
    // A count of 3 keeps the walk off screen 3, whose "target" would match.
    EXPECT_EQ(find(lines, "a", at, 3), std::nullopt);

    const Lines cut = {"TITLE x", "<BLOC0000>", "TITLE a"}; // ends before its picture line
    at = 0;
    EXPECT_EQ(find(cut, "a", at, 1), std::nullopt);
}

TEST(ReplaceWalk, AsksAtEveryMatchAndReplacesOnYes)
{
    Lines lines =
        ShowBuilder::ofPictures(
            {{2, "C:\\Beach\\beach.BMP"}, {0, "C:\\Images\\BEACH.bmp"}, {1, "D:\\bEaCh\\x.bmp"}, {3, "C:\\port.bmp"}})
            .lines();
    const Lines before = lines;
    std::vector<int> asked;
    const ReplaceAnswer answers[] = {ReplaceAnswer::No, ReplaceAnswer::Yes, ReplaceAnswer::No};
    int at = 0;
    bool modified = false;
    EXPECT_TRUE(replaceWalk(
        lines, "BEACH", "Plage", at, 4,
        [&](int n) {
            // The number is pushed before the answer is read, so size() - 1 picks the first answer
            // for the first question; there is one for each of the three matches.
            asked.push_back(n);
            return answers[asked.size() - 1];
        },
        modified));
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(at, 4);
    EXPECT_TRUE(modified);
    Lines expected = before;
    expected[14] = "PICTURE D:\\Plage\\x.bmp";
    EXPECT_EQ(lines, expected);

    // Every occurrence in the path, the replacement exactly as typed.
    at = 0;
    // Answers go by screen number here, since screen 1 now holds "Plage" and is no longer asked
    // about.
    replaceWalk(
        lines, "BEACH", "plAge", at, 4, [](int n) { return n == 2 ? ReplaceAnswer::Yes : ReplaceAnswer::No; },
        modified);
    EXPECT_EQ(lines[2], "PICTURE C:\\plAge\\plAge.BMP");
}

TEST(ReplaceWalk, TheKeyItselfIsNeverReplaced)
{
    Lines lines = ShowBuilder::ofPictures({{0, "C:\\a.bmp"}}).lines();
    const Lines before = lines;
    // Each text is found in "PICTURE C:\a.bmp" but not within the path alone, so the walk reports
    // a match and even a yes changes nothing.
    for (const std::string sought : {"PIC", "PICTURE C", " "}) {
        int at = 0;
        bool modified = false;
        EXPECT_TRUE(replaceWalk(
            lines, sought, "x", at, 1, [](int) { return ReplaceAnswer::Yes; }, modified))
            << sought;
        EXPECT_FALSE(modified) << sought;
        EXPECT_EQ(lines, before);
    }
    // A replacement that leaves the path as it was changes nothing either.
    int at = 0;
    bool modified = false;
    replaceWalk(
        lines, "A.BMP", "a.bmp", at, 1, [](int) { return ReplaceAnswer::Yes; }, modified);
    EXPECT_FALSE(modified);
}

TEST(ReplaceWalk, CancelStopsOnTheScreen)
{
    Lines lines = ShowBuilder::ofPictures({{0, "x"}, {1, "sea"}, {2, "sea"}}).lines();
    const Lines before = lines;
    int asked = 0;
    int at = 0;
    bool modified = false;
    EXPECT_TRUE(replaceWalk(
        lines, "SEA", "lac", at, 3,
        [&](int) {
            ++asked;
            return ReplaceAnswer::Cancel;
        },
        modified));
    EXPECT_EQ(asked, 1);
    // Unlike No and Yes, Cancel does not step past the screen asked about.
    EXPECT_EQ(at, 1); // a find from here shows screen 1
    EXPECT_FALSE(modified);
    EXPECT_EQ(lines, before);
    EXPECT_EQ(findWalk(lines, "SEA", at, 3), 1);

    at = 0;
    EXPECT_FALSE(replaceWalk(
        lines, "NONE", "x", at, 3,
        [&](int) {
            ++asked;
            return ReplaceAnswer::Yes;
        },
        modified));
    // Still 1 from the cancelled walk: without a match the question is never put.
    EXPECT_EQ(asked, 1);
}

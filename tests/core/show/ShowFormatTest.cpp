/*
 * These tests fix the text format of a show in both directions: bytes are split into lines and
 * joined again, and numbers are written as tags and read back. On top of that they check how a
 * block is located by its tag line and how its values are read at fixed distances below it. Tag
 * lines must match whole, in either letter case, and blocks may stand in any order.
 */
#include "core/show/ShowFormat.h"

#include <gtest/gtest.h>

using namespace show;

struct SplitCase {
    const char* name;
    // A case with a NUL inside must give its length, as a plain literal would end at the NUL.
    std::string bytes;
    Lines lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, SplitsAsTheFileFormatSays) { EXPECT_EQ(splitLines(GetParam().bytes), GetParam().lines); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rules, SplitLines,
    ::testing::Values(
        SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"lf", "a\nb\n", {"a", "b"}},
        SplitCase{"cr", "a\rb\r", {"a", "b"}},
        SplitCase{"mixed", "a\r\n\rb\nc", {"a", "", "b", "c"}},
        SplitCase{"noLastEnd", "a\r\nb", {"a", "b"}},
        SplitCase{"emptyLinesKept", "\r\n \r\n\r\n", {"", " ", ""}},
        SplitCase{"empty", "", {}},
        SplitCase{"nulEndsText", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        SplitCase{"crThenLfIsOneEnd", "a\r\r\nb", {"a", "", "b"}},
        SplitCase{"lfThenCrIsTwoEnds", "a\n\rb\n\r", {"a", "", "b", ""}},
        SplitCase{"endsTakeTurns", "a\rb\r\nc\nd\re\r", {"a", "b", "c", "d", "e"}},
        SplitCase{"blanksKept", "  x  \r\n", {"  x  "}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LooksLikeShowFile, ATagLineOrNothingButWhiteSpace)
{
    using namespace std::string_literals;
    const struct {
        const char* name;
        // The s suffix on some cases keeps the bytes after a NUL; without it those cases would be
        // cut short and test something else.
        std::string bytes;
        bool show;
    } cases[] = {
        {"a block", "<BLOC0000>\r\nTITLE a\r\nPICTURE a.bmp\r\nSOUND \r\nDELAY 1\r\n</BLOC0000>\r\n", true},
        {"the tail of a cut block", "AY 3\r\n</BLOC0004>", true},
        {"tags in lower case", "x\n<bloc0000>\n", true},
        {"a tag after other lines", "texte\r\n\r\n<BLOC0001>\r\n", true},
        {"an empty show", "", true},
        {"blank lines", " \r\n\t\r\n\n", true},
        {"a text", "Liste des courses\r\npain\r\n", false},
        {"a tag not at a line start", "voir <BLOC0000>\r\n", false},
        {"a JPEG", "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s, false},
        {"bytes from a NUL on", "\0\r\n<BLOC0000>\r\n"s, false},
        {"a tag after a NUL", "x\0\n<BLOC0000>\r\n"s, false},
    };
    // Text after a NUL does not count, but a NUL is no white space either: bytes that start with
    // one are refused, while no bytes at all pass as an empty show.
    for (const auto& c : cases)
        EXPECT_EQ(looksLikeShowFile(c.bytes), c.show) << c.name;
}

TEST(JoinLines, EveryLineEndsWithCrLf)
{
    // The last line gets its end too, so splitting the result gives back the same three lines, the
    // empty one included.
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinLines({}), "");
}

TEST(TagDigits, FourDigitsZeroPadded)
{
    // The pairs stand on both sides of each change in digit count, up to 9999, the largest number
    // four digits can hold.
    const std::pair<int, const char*> cases[] = {{0, "0000"},   {9, "0009"},   {10, "0010"},   {99, "0099"},
                                                 {100, "0100"}, {999, "0999"}, {1000, "1000"}, {9999, "9999"}};
    for (auto [n, digits] : cases)
        EXPECT_EQ(tagDigits(n), digits) << n;
    EXPECT_EQ(openTag(42), "<BLOC0042>");
    EXPECT_EQ(closeTag(42), "</BLOC0042>");
    EXPECT_EQ(closeTagOf(openTag(365)), closeTag(365));
}

TEST(TagMatch, ReadsTheFourDigitsOrNothing)
{
    EXPECT_EQ(tagMatch("<BLOC0012>"), 12);
    EXPECT_EQ(tagMatch("</BLOC0012>"), 12);
    EXPECT_EQ(tagMatch("<bloc0012>"), 12);
    // All four places must be digits and nothing may follow the closing bracket, not even a blank.
    EXPECT_EQ(tagMatch("<BLOCx012>"), std::nullopt);
    EXPECT_EQ(tagMatch("<BLOC12"), std::nullopt);
    EXPECT_EQ(tagMatch("<BLOC0012> "), std::nullopt);
}

TEST(LocateBlock, FirstWholeLineIgnoringCase)
{
    const Lines lines = {"<BLOC0000> ", "x", "<bloc0000>", "TITLE a", "<BLOC0000>"};
    EXPECT_EQ(locateBlock(lines, 0), 2u); // trailing blank does not match; case is ignored
    EXPECT_EQ(locateBlock(lines, 1), std::nullopt);
    // This differs from findWalk, which folds a to z only.
    EXPECT_EQ(findLine({"PICTURE C:\\\xC9t\xE9.bmp"}, "picture c:\\\xE9t\xC9.BMP"), 0u); // accents fold too
}

TEST(ReadBlock, ValuesAtFixedPositions)
{
    const std::string longTitle = "TITLE " + std::string(300, 'x');
    const Lines lines = {"<BLOC0000>", "TITLE  Le port", "PICTURE C:\\a.bmp", "SOUND",
                         "DELAY 5",    "</BLOC0000>",    "<BLOC0001>",        longTitle};
    auto r = readBlock(lines, 0);
    // Just one blank after the key is dropped, so the second stays in the title; a bare "SOUND"
    // reads as empty.
    EXPECT_EQ(r.values.title, " Le port");
    EXPECT_EQ(r.values.picture, "C:\\a.bmp");
    EXPECT_EQ(r.values.sound, "");
    EXPECT_EQ(r.values.delay, "5");
    EXPECT_FALSE(r.missingLine);

    auto cut = readBlock(lines, 6);
    EXPECT_EQ(cut.values.title, std::string(255, 'x'));
    EXPECT_EQ(cut.missingLine, 8u);
}

TEST(ReadBlock, BlocksInAnyOrderAreFoundByNumber)
{
    Lines lines;
    for (int n : {2, 0, 1})
        for (auto l : {openTag(n), "TITLE t" + std::to_string(n), std::string("PICTURE p"), std::string("SOUND "),
                       std::string("DELAY 1"), closeTag(n)})
            lines.push_back(l);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(readBlock(lines, *locateBlock(lines, n)).values.title, "t" + std::to_string(n));
}

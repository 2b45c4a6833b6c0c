/*
 * Runs one table of lines through both rewritings, to bare file names and to names inside a
 * directory. The column helper takes one field from all rows in table order, so a line and its
 * expected results share an index. Each rewriting is then repeated on its own output, which must
 * not change. The last test covers directoryWithSeparator, which prepares the directory for
 * makeAbsolute.
 */
#include "core/show/PathRewriting.h"

#include <gtest/gtest.h>

using namespace show;

namespace {

// The keys differ when no file name is left: PICTURE then gets the bare directory in the absolute
// form, while SOUND stays empty. A key in small letters is no key, and its line stays as it is.
struct PathRow {
    std::string before, relative, absolute; // absolute into the directory "/show/"
};

// The value has 250 + 1 + 10 = 261 characters. Cut to 255 it keeps the backslash and four of the
// ten b's, hence the name bbbb.
const std::string kLong = "PICTURE " + std::string(250, 'a') + "\\" + std::string(10, 'b');

// clang-format off
const PathRow kRows[] = {
    {"PICTURE C:\\Images\\Beach.bmp", "PICTURE Beach.bmp", "PICTURE /show/Beach.bmp"},
    {"PICTURE Beach.bmp", "PICTURE Beach.bmp", "PICTURE /show/Beach.bmp"},
    {"PICTURE D:Beach.bmp", "PICTURE Beach.bmp", "PICTURE /show/Beach.bmp"},
    {"PICTURE C:/img/a.bmp", "PICTURE a.bmp", "PICTURE /show/a.bmp"},
    {"PICTURE C:\\Images\\", "PICTURE ", "PICTURE /show/"},
    {"PICTURE", "PICTURE ", "PICTURE /show/"},
    {"SOUND C:\\Wav\\Bell.wav", "SOUND Bell.wav", "SOUND /show/Bell.wav"},
    {"SOUND ", "SOUND ", "SOUND "},
    {"SOUND", "SOUND ", "SOUND "},
    {"SOUND C:\\Wav\\", "SOUND ", "SOUND "},
    {"PICTURE C:\\Images\\SOUND1.BMP", "PICTURE SOUND1.BMP", "PICTURE /show/SOUND1.BMP"},
    {"picture c:\\a.bmp", "picture c:\\a.bmp", "picture c:\\a.bmp"},
    {"TITLE PICTURE of the day", "TITLE PICTURE of the day", "TITLE PICTURE of the day"},
    {"<BLOC0000>", "<BLOC0000>", "<BLOC0000>"},
    {"PICTURE\tC:\\x\\a.bmp", "PICTURE a.bmp", "PICTURE /show/a.bmp"}, // the 8th character is skipped
    {"SOUNDS/a.wav", "SOUND a.wav", "SOUND /show/a.wav"},
    {"PICTURE " + std::string(300, 'x'), "PICTURE " + std::string(255, 'x'), "PICTURE /show/" + std::string(255, 'x')},
    {kLong, "PICTURE bbbb", "PICTURE /show/bbbb"}, // cut to 255 before the name is taken
};
// clang-format on

Lines column(std::string PathRow::*field)
{
    // The pointer to member lets one function serve all three fields.
    Lines out;
    for (const auto& r : kRows)
        out.push_back(r.*field);
    return out;
}

} // namespace

TEST(PathRewriting, RelativeRewritesEveryPathToItsFileName)
{
    Lines lines = column(&PathRow::before);
    makeRelative(lines);
    const Lines expected = column(&PathRow::relative);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "row " << i;
    makeRelative(lines); // twice is once
    EXPECT_EQ(lines, expected);
}

TEST(PathRewriting, AbsolutePutsTheDirectoryBeforeEveryFileName)
{
    Lines lines = column(&PathRow::before);
    makeAbsolute(lines, directoryWithSeparator("/show"));
    const Lines expected = column(&PathRow::absolute);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "row " << i;
    // Twice is once, as long as the directory and the name fit in 255 characters
    // (all rows but the last two).
    lines.resize(lines.size() - 2);
    // In the row of x's, /show/ and 255 characters make 261. A second pass would read 255 of them
    // and lose six x's.
    const Lines once = lines;
    makeAbsolute(lines, "/show/");
    EXPECT_EQ(lines, once);
}

TEST(PathRewriting, DirectoryFromTheDialog)
{
    // Outer blanks go first, then a separator is added unless one is there. Blank input must stay
    // empty, since a lone slash would mean the root.
    const std::pair<std::string, std::string> cases[] = {{"/home/u/Show", "/home/u/Show/"},
                                                         {"  /home/u/Show  ", "/home/u/Show/"},
                                                         {"/home/u/", "/home/u/"},
                                                         {"/", "/"},
                                                         {"", ""},
                                                         {"   ", ""}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(directoryWithSeparator(in), out) << '"' << in << '"';

    // The root is its own separator, so the names follow a single slash.
    Lines root = {"PICTURE C:\\Images\\Beach.bmp", "SOUND /home/u/Bell.wav"};
    makeAbsolute(root, directoryWithSeparator("/"));
    EXPECT_EQ(root, (Lines{"PICTURE /Beach.bmp", "SOUND /Bell.wav"}));
}

/*
 * Follows a show whose files have moved: namedFiles and fileLines read the paths from its lines,
 * soughtNames turns missing paths into file names to look for, matchFound pairs the paths with the
 * places found, and repointFiles writes such pairs into the show. Each test gives its step literal
 * data, so a failure in one step does not spread to the next.
 */
#include "core/show/MovedFiles.h"

#include <gtest/gtest.h>

#include "core/show/ShowDocument.h"

using namespace show;

TEST(MissingFiles, TheShowNamesEachPathOnce)
{
    const Lines lines = {"<BLOC0000>",
                         "TITLE PICTURE x",
                         "PICTURE C:\\Photos\\bateau.jpg",
                         "SOUND mer.wav",
                         "DELAY 3",
                         "</BLOC0000>",
                         "<BLOC0001>",
                         "PICTURE C:\\Photos\\bateau.jpg",
                         "SOUND ",
                         "PICTURE    ",
                         "PICTURE /home/u/port.png"};
    const auto files = namedFiles(lines);
    // Six lines have a path key, but one repeats the first path and two hold only blanks. The
    // title is no path although it contains PICTURE, and the second block counts although it is
    // never closed.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].path, "C:\\Photos\\bateau.jpg");
    EXPECT_TRUE(files[0].picture);
    EXPECT_EQ(files[1].path, "mer.wav");
    EXPECT_FALSE(files[1].picture);
    EXPECT_EQ(files[2].path, "/home/u/port.png");
    // The lines that name files, read elsewhere, name the same.
    EXPECT_EQ(fileLines(lines),
              (Lines{"PICTURE C:\\Photos\\bateau.jpg", "SOUND mer.wav", "PICTURE C:\\Photos\\bateau.jpg", "SOUND ",
                     "PICTURE    ", "PICTURE /home/u/port.png"}));
}

TEST(MissingFiles, FilesFoundOnceAreMovedAndOthersLeftAlone)
{
    const std::vector<std::string> missing = {"C:\\Photos\\bateau.jpg", "/old/mer.wav", "/old/port.png", "gone.bmp",
                                              "/other/port.png"};
    // Five paths give four names, sorted, as both port.png paths share one. A backslash parts
    // folders just as a slash does.
    EXPECT_EQ(soughtNames(missing), (std::vector<std::string>{"bateau.jpg", "gone.bmp", "mer.wav", "port.png"}));
    const std::map<std::string, std::vector<std::string>> places = {
        {"bateau.jpg", {"/media/cle/images/bateau.jpg"}},
        {"mer.wav", {"/media/cle/sons/mer.wav"}},
        {"port.png", {"/media/cle/a/port.png", "/media/cle/b/port.png"}},
    };
    const FoundFiles found = matchFound(missing, places);
    EXPECT_EQ(found.moved, (std::vector<std::pair<std::string, std::string>>{
                               {"C:\\Photos\\bateau.jpg", "/media/cle/images/bateau.jpg"},
                               {"/old/mer.wav", "/media/cle/sons/mer.wav"}}));
    // With two places for port.png nothing tells which is meant, so neither path moves. The name
    // is listed once although two missing paths end in it.
    EXPECT_EQ(found.foundTwice, std::vector<std::string>{"port.png"});
    EXPECT_EQ(found.notFound, std::vector<std::string>{"gone.bmp"});
}

TEST(MissingFiles, RepointingIsOneStepThatChangesOnlyThosePaths)
{
    ShowDocument show;
    show.replaceLines(Lines{"<BLOC0000>", "TITLE C:\\Photos\\bateau.jpg", "PICTURE C:\\Photos\\bateau.jpg",
                            "SOUND C:\\Photos\\bateau.jpg", "DELAY 3", "</BLOC0000>", "PICTURE autre.jpg"});
    show.countScreens();
    // Held by value, so it still has the old lines when the undo is compared with it.
    const Lines loaded = show.lines();
    show.repointFiles({{"C:\\Photos\\bateau.jpg", "/media/cle/bateau.jpg"}});
    EXPECT_EQ(show.lines(), (Lines{"<BLOC0000>", "TITLE C:\\Photos\\bateau.jpg", "PICTURE /media/cle/bateau.jpg",
                                   "SOUND /media/cle/bateau.jpg", "DELAY 3", "</BLOC0000>", "PICTURE autre.jpg"}));
    EXPECT_TRUE(show.modified());
    ASSERT_TRUE(show.history().nextUndo());
    EXPECT_EQ(show.history().nextUndo()->change, Change::FoundFiles);
    show.undo();
    EXPECT_EQ(show.lines(), loaded);
    // Nothing is left to undo: the picture and the sound changed in one step, and putting in the
    // lines at the start added none.
    EXPECT_FALSE(show.undo());
}

#include "core/show/ShowDocument.h"

#include <gtest/gtest.h>

#include "tests/support/ShowBuilder.h"

using namespace show;

namespace {

// A document holding screens 0 .. n-1, picture "p<k>.bmp", as loaded.
ShowDocument loaded(int screens)
{
    ShowBuilder lines;
    for (int n = 0; n < screens; ++n)
        lines.screen(n, "p" + std::to_string(n) + ".bmp", "", "3");
    ShowDocument show;
    show.replaceLines(lines.lines());
    show.countScreens();
    return show;
}

} // namespace

TEST(ShowDocument, StartsAsOneEmptyScreen)
{
    const ShowDocument show;
    EXPECT_TRUE(show.lines().empty());
    EXPECT_EQ(show.screenCount(), 1);
    EXPECT_EQ(show.currentScreen(), 0);
    EXPECT_FALSE(show.modified());
    EXPECT_FALSE(show.readCurrentScreen());
}

TEST(ShowDocument, StoringMovesTheBlockToTheEndAndRemembersTheDelay)
{
    ShowDocument show = loaded(2);
    show.storeCurrentScreen({" Le port", "  a.bmp ", "s.wav", 8});
    EXPECT_EQ(show.lines(),
              ShowBuilder().screen(1, "p1.bmp", "", "3").block(0, {" Le port", "a.bmp", "s.wav", "8"}).lines());
    EXPECT_EQ(show.lastDelay(), 8);
    EXPECT_FALSE(show.modified()); // storing is no edit of its own

    // A screen without a picture keeps no block, and the delay stays.
    show.storeCurrentScreen({"t", "   ", "", 1});
    EXPECT_EQ(show.lines(), linesOfBlock(1, {"t1", "p1.bmp", "", "3"}));
    EXPECT_EQ(show.lastDelay(), 8);
}

TEST(ShowDocument, AddingAndDeletingKeepTheNumbersDense)
{
    ShowDocument show = loaded(3);
    show.addScreen();
    EXPECT_EQ(show.screenCount(), 4);
    EXPECT_EQ(show.currentScreen(), 3);
    EXPECT_EQ(show.lines().back(), " ");

    show.setCurrentScreen(1);
    show.deleteCurrentScreen();
    EXPECT_TRUE(show.modified());
    EXPECT_EQ(show.screenCount(), 3);
    EXPECT_EQ(show.currentScreen(), 1);
    ASSERT_TRUE(show.readCurrentScreen());
    EXPECT_EQ(show.readCurrentScreen()->values.picture, "p2.bmp"); // screen 2 moved down

    // Deleting the last screen leaves the one before it current.
    show.setCurrentScreen(2);
    show.deleteCurrentScreen();
    EXPECT_EQ(show.currentScreen(), 1);

    const ShowDocument full = [] {
        ShowDocument d;
        d.replaceLines(Lines(kMaxScreens, "<BLOC"));
        d.countScreens();
        return d;
    }();
    EXPECT_TRUE(full.isFull());
    EXPECT_FALSE(show.isFull());
}

TEST(ShowDocument, MovesStayWithinTheShow)
{
    ShowDocument show = loaded(3);
    EXPECT_EQ(show.previousScreen(), 0);
    EXPECT_EQ(show.nextScreen(), 1);
    show.setCurrentScreen(2);
    EXPECT_EQ(show.nextScreen(), 2);
    EXPECT_EQ(show.lastScreen(), 2);
}

TEST(ShowDocument, RepairKeepsEachScreenUpToItsCloseTag)
{
    ShowDocument show;
    const Lines damaged = ShowBuilder()
                              .block(0, {"a", "a.bmp", "", "3"})
                              .other({openTag(1), "TITLE b", "PICTURE b.bmp", "SOUND ", "DELAY 2"})
                              .lines();
    show.replaceLines(damaged);
    show.countScreens();
    EXPECT_TRUE(show.needsRepair());
    show.repair();
    EXPECT_EQ(show.screenCount(), 2);
    EXPECT_EQ(show.lines(), damaged); // the cut block runs to the end of the show
}

// Every opening of a show (a file, a kept copy, a show played from the
// command line) counts its screens and repairs it the same way: asked only
// when the tags do not balance, and repaired only on a yes.
TEST(ShowDocument, OpeningRepairsOnlyADamagedShowAndOnlyWhenAsked)
{
    const Lines sound = ShowBuilder().block(0, {"a", "a.bmp", "", "3"}).block(1, {"b", "b.bmp", "", "2"}).lines();
    Lines damaged = sound;
    damaged.insert(damaged.begin(), closeTag(3)); // a stray close tag
    struct Case {
        const char* what;
        Lines lines;
        bool answer, asked;
        Lines after;
    };
    for (const Case& c : {Case{"sound", sound, false, false, sound}, Case{"repaired", damaged, true, true, sound},
                          Case{"kept as it is", damaged, false, true, damaged}}) {
        ShowDocument show;
        show.replaceLines(c.lines);
        bool asked = false;
        show.countScreensAndRepair([&] {
            asked = true;
            return c.answer;
        });
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(show.lines(), c.after) << c.what;
        EXPECT_EQ(show.screenCount(), 2) << c.what;
    }
}

TEST(ShowDocument, FindAndReplaceGoOnFromTheSearchState)
{
    ShowDocument show = loaded(3);
    SearchState search{"P", "", 0};
    EXPECT_EQ(show.findNext(search), 0);
    EXPECT_EQ(show.findNext(search), 1);

    search = {"P1", "q1", 0};
    int asked = 0;
    EXPECT_TRUE(show.replaceAll(search, [&](int) {
        ++asked;
        return ReplaceAnswer::Yes;
    }));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(show.modified());
    EXPECT_EQ(show.pictureList(), (std::vector<std::string>{"p0.bmp", "q1.bmp", "p2.bmp"}));
}

TEST(ShowDocument, ScreenOrderMarksTheShowOnlyWhenATagMoves)
{
    ShowDocument show = loaded(3);
    show.applyScreenOrder(show.pictureList());
    EXPECT_FALSE(show.modified());
    show.applyScreenOrder({"p2.bmp", "p0.bmp", "p1.bmp"});
    EXPECT_TRUE(show.modified());
    EXPECT_EQ(show.pictureList(), (std::vector<std::string>{"p2.bmp", "p0.bmp", "p1.bmp"}));
    EXPECT_EQ(show.screenOfPicture("P2.BMP"), 0);
}

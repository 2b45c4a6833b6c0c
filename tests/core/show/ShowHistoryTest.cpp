#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/show/ShowDocument.h"
#include "core/show/ShowLines.h"
#include "core/text/NumberText.h"
#include "tests/support/ShowBuilder.h"

using namespace show;

namespace {

ShowDocument loadedFrom(const Lines& lines)
{
    ShowDocument show;
    show.replaceLines(lines);
    show.countScreens();
    return show;
}

// Screens 0 .. n-1, picture "C:\p<k>.bmp", as loaded.
ShowDocument loaded(int screens)
{
    ShowBuilder lines;
    for (int n = 0; n < screens; ++n)
        lines.screen(n, "C:\\p" + std::to_string(n) + ".bmp", "", "3");
    return loadedFrom(lines.lines());
}

// The editor's moves: the screen shown is stored, then another shown.
void moveTo(ShowDocument& show, int screen)
{
    ScreenFields fields;
    if (const auto read = show.readCurrentScreen())
        fields = {read->values.title, read->values.picture, read->values.sound,
                  text::tryStrToInt(read->values.delay).value_or(0)};
    show.storeCurrentScreen(fields);
    show.setCurrentScreen(screen);
}

void storeTitle(ShowDocument& show, const std::string& title)
{
    show.storeCurrentScreen({title, "C:\\new.bmp", "", 5});
}

struct Snapshot {
    Lines lines;
    int screenCount;
    bool operator==(const Snapshot& o) const { return lines == o.lines && screenCount == o.screenCount; }
};
Snapshot snapshot(const ShowDocument& show) { return {show.lines(), show.screenCount()}; }

// Undoing everything gives `original` exactly, and redoing as many steps
// the show as it is. (Showing screens only moves their blocks to the end,
// which is no change: with nothing else done there is nothing to undo.)
void expectUndoAllRedoAll(const ShowDocument& show, const Snapshot& original)
{
    ShowDocument copy = show;
    const Snapshot expected = show.history().canUndo() ? original : snapshot(show);
    int undone = 0;
    while (copy.undo())
        ++undone;
    EXPECT_EQ(snapshot(copy).lines, expected.lines);
    EXPECT_EQ(copy.screenCount(), expected.screenCount);
    for (int i = 0; i < undone; ++i)
        EXPECT_TRUE(copy.redo());
    EXPECT_EQ(snapshot(copy).lines, show.lines());
    EXPECT_EQ(copy.screenCount(), show.screenCount());
}

using Commands = std::function<void(ShowDocument&)>;

struct Sequence {
    const char* name;
    Lines show;
    Commands commands;
};

} // namespace

TEST(ShowHistory, EverySequenceUndoesToTheOriginalAndRedoesToTheResult)
{
    const Lines three = loaded(3).lines();
    const auto yes = [](int) { return ReplaceAnswer::Yes; };
    // clang-format off
    const std::vector<Sequence> sequences = {
        {"store a screen", three, [](ShowDocument& s) { storeTitle(s, "Le port"); }},
        {"store, move, store again", three,
         [](ShowDocument& s) {
             storeTitle(s, "a");
             moveTo(s, 2);
             storeTitle(s, "b");
             moveTo(s, 1);
             moveTo(s, 0);
         }},
        {"add then fill", three,
         [](ShowDocument& s) {
             s.addScreen();
             storeTitle(s, "nouveau");
         }},
        {"delete first, middle, last", three,
         [](ShowDocument& s) {
             s.deleteCurrentScreen();
             s.setCurrentScreen(1);
             s.deleteCurrentScreen();
             s.deleteCurrentScreen();
         }},
        {"delete several at once", loaded(6).lines(), [](ShowDocument& s) { s.deleteScreens({4, 1, 2}); }},
        {"paths", three,
         [](ShowDocument& s) {
             s.makePathsRelative();
             s.makePathsAbsolute("/home/u/");
         }},
        {"replace all", three,
         [yes](ShowDocument& s) {
             SearchState search{"BMP", "jpg", 0};
             s.replaceAll(search, yes);
         }},
        {"reorder", three, [](ShowDocument& s) { s.applyScreenOrder({"C:\\p2.bmp", "C:\\p0.bmp", "C:\\p1.bmp"}); }},
        {"delays of several screens", loaded(5).lines(),
         [](ShowDocument& s) {
             s.setDelays({3, 1, 4}, 12);
             s.setDelays({0, 1}, 0);
         }},
        {"new show from pictures", three,
         [](ShowDocument& s) { s.makeFromPictures({"a.jpg", "b.jpg"}, "/photos/", 4); }},
        {"blank head squeezed before a save",
         ShowBuilder().other({"", " ", "  "}).block(0, {"t", "p.bmp", "", "3"}).lines(),
         [](ShowDocument& s) {
             storeTitle(s, "x");
             s.squeezeBlankLines();
         }},
        // Shows edited by hand: tags in other letter cases, one cut short, a
        // number twice, a tag with text after it.
        {"delete in a damaged show",
         Lines{"<BLOC0000>", "TITLE a", "PICTURE a.bmp", "<bloc0001>", "TITLE b", "</BLOC0001>", "<BLOC0001>",
               "<BLOC0002>x", "</BLOC0002>", "<BLOC0003>", "</BLOC0003>zz", "</BLOC0000>"},
         [](ShowDocument& s) {
             s.setCurrentScreen(1);
             s.deleteCurrentScreen();
             s.setCurrentScreen(0);
             s.deleteCurrentScreen();
         }},
        {"delays in a damaged show: the block cut short keeps its lines",
         Lines{"<BLOC0000>", "TITLE a", "PICTURE a.bmp", "</BLOC0000>", "<BLOC0001>", "TITLE b", "PICTURE b.bmp",
               "SOUND", "DELAY", "</BLOC0001>", "<bloc0002>", "T", "P", "S", "delay 4"},
         [](ShowDocument& s) { EXPECT_EQ(s.setDelays({0, 1, 2}, 9), 2); }},
    };
    // clang-format on
    for (const auto& seq : sequences) {
        SCOPED_TRACE(seq.name);
        ShowDocument show = loadedFrom(seq.show);
        const Snapshot original = snapshot(show);
        seq.commands(show);
        expectUndoAllRedoAll(show, original);
    }
}

TEST(ShowHistory, UndoGoesBackToTheScreenOfTheChangeAndNamesIt)
{
    ShowDocument show = loaded(20);
    show.setCurrentScreen(11);
    show.deleteCurrentScreen();
    ASSERT_TRUE(show.history().nextUndo());
    EXPECT_EQ(show.history().nextUndo()->change, Change::DeleteScreen);
    EXPECT_EQ(show.history().nextUndo()->screen, 11);
    show.setCurrentScreen(3);
    show.setModified(false);
    ASSERT_TRUE(show.undo());
    EXPECT_EQ(show.currentScreen(), 11);
    EXPECT_EQ(show.screenCount(), 20);
    EXPECT_TRUE(show.modified());
    EXPECT_EQ(show.readCurrentScreen()->values.title, "t11");
    EXPECT_FALSE(show.history().canUndo());
    ASSERT_TRUE(show.history().nextRedo());
    EXPECT_EQ(show.history().nextRedo()->screen, 11);
    ASSERT_TRUE(show.redo());
    EXPECT_EQ(show.screenCount(), 19);
    EXPECT_EQ(show.readCurrentScreen()->values.title, "t12");
    EXPECT_FALSE(show.undo() && show.undo()); // one step only
}

// A change over screens other than the one shown is taken back and brought
// again on one of them (the one shown when it is among them), and deleting
// screens leaves the one shown current.
TEST(ShowHistory, ChangesOverSeveralScreensAreUndoneOnOneOfThem)
{
    const auto yes = [](int) { return ReplaceAnswer::Yes; };
    struct Case {
        const char* name;
        int current;
        std::function<void(ShowDocument&)> change;
        Change named;
        int screens; // as the step names them
        int currentAfter;
        int shownByUndo; // and by redo, but for a deletion, which goes where it left the show
    };
    // clang-format off
    const std::vector<Case> cases{
        {"replace on screen 3", 0, [&](ShowDocument& s) { SearchState q{"P2.BMP", "x.jpg", 0}; s.replaceAll(q, yes); },
         Change::Replace, 1, 0, 2},
        {"replace on every screen, the one shown among them", 3,
         [&](ShowDocument& s) { SearchState q{"BMP", "png", 0}; s.replaceAll(q, yes); }, Change::Replace, 6, 3, 3},
        {"delays, shown not among them", 0, [](ShowDocument& s) { s.setDelays({4, 1, 3}, 7); }, Change::Delays, 3, 0, 1},
        {"delays, shown among them", 3, [](ShowDocument& s) { s.setDelays({1, 3}, 7); }, Change::Delays, 2, 3, 3},
        {"delete before the one shown", 5, [](ShowDocument& s) { s.deleteScreens({3, 1}); }, Change::DeleteScreens, 2, 3,
         1},
        {"delete the one shown", 2, [](ShowDocument& s) { s.deleteScreens({1, 2, 4}); }, Change::DeleteScreens, 3, 1, 2},
        {"delete the last ones, shown", 5, [](ShowDocument& s) { s.deleteScreens({4, 5}); }, Change::DeleteScreens, 2, 3,
         5},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowDocument show = loaded(6);
        show.setCurrentScreen(c.current);
        c.change(show);
        EXPECT_EQ(show.currentScreen(), c.currentAfter);
        ASSERT_TRUE(show.history().nextUndo());
        EXPECT_EQ(show.history().nextUndo()->change, c.named);
        EXPECT_EQ(show.history().nextUndo()->screens, c.screens);
        show.setCurrentScreen(0);
        ASSERT_TRUE(show.undo());
        EXPECT_EQ(show.currentScreen(), c.shownByUndo);
        ASSERT_TRUE(show.redo());
        EXPECT_EQ(show.currentScreen(), c.named == Change::DeleteScreens ? c.currentAfter : c.shownByUndo);
    }
    // The delay goes into the delay line alone, its key kept as written.
    ShowDocument show = loaded(3);
    EXPECT_EQ(show.setDelays({2, 0}, 15), 2);
    EXPECT_EQ(show.lines()[4], "DELAY 15");
    EXPECT_EQ(show.lines()[10], "DELAY 3");
    EXPECT_EQ(show.lines()[16], "DELAY 15");
    EXPECT_TRUE(show.modified());
    const size_t steps = show.history().recordedCount();
    EXPECT_EQ(show.setDelays({0}, 15), 1); // no change: no step
    EXPECT_EQ(show.history().recordedCount(), steps);
}

TEST(ShowHistory, PagingThroughIsNoStepAndLeavesRedoAlone)
{
    ShowDocument show = loaded(4);
    for (int n : {2, 1, 3})
        moveTo(show, n);
    EXPECT_NE(show.lines(), loaded(4).lines()); // the blocks went to the end...
    EXPECT_FALSE(show.history().canUndo());     // ...which is nothing to undo

    storeTitle(show, "changé");
    moveTo(show, 1);
    ASSERT_TRUE(show.undo());
    moveTo(show, 2); // showing and leaving screens after an undo
    moveTo(show, 0);
    EXPECT_TRUE(show.history().canRedo());
    ASSERT_TRUE(show.redo());
    EXPECT_EQ(show.readCurrentScreen()->values.title, "changé");
}

TEST(ShowHistory, ANewChangeEndsRedoAndLoadingStartsAfresh)
{
    ShowDocument show = loaded(3);
    storeTitle(show, "a");
    show.undo();
    show.addScreen();
    EXPECT_FALSE(show.history().canRedo());
    EXPECT_TRUE(show.history().canUndo());
    show.replaceLines(loaded(2).lines());
    EXPECT_FALSE(show.history().canUndo());
    show.addScreen();
    show.clear();
    EXPECT_FALSE(show.history().canUndo());
}

TEST(ShowHistory, AHundredDeletionsInTenThousandScreensHoldUnderAMegabyte)
{
    ShowDocument show = loaded(kMaxScreens);
    std::minstd_rand random(7);
    for (int i = 0; i < 100; ++i) {
        // The first screen half of the time: every tag after it is renumbered.
        show.setCurrentScreen(i % 2 ? static_cast<int>(random() % show.screenCount()) : 0);
        show.deleteCurrentScreen();
    }
    EXPECT_LE(show.history().bytesHeld(), size_t{1} << 20);
    EXPECT_GT(show.history().bytesHeld(), size_t{100} * 6 * 10); // it holds the blocks, at least
}

// Random sequences of every change, with undos and redos among them: after
// each step, undoing all gives the show as loaded and redoing all the show
// as it is.
TEST(ShowHistory, RandomSequencesKeepTheRule)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::minstd_rand random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        ShowDocument show = loaded(1 + pick(6));
        const Snapshot original = snapshot(show);
        for (int step = 0; step < 25; ++step) {
            switch (pick(13)) {
            case 0: moveTo(show, pick(show.screenCount())); break;
            case 1: storeTitle(show, "t" + std::to_string(step)); break;
            case 2: show.storeCurrentScreen({"sans image", "", "", 1}); break;
            case 3:
                if (!show.isFull())
                    show.addScreen();
                break;
            case 4: show.deleteCurrentScreen(); break;
            case 5: show.deleteScreens({pick(show.screenCount()), pick(show.screenCount())}); break;
            case 6: show.makePathsRelative(); break;
            case 7: {
                auto items = show.pictureList();
                std::shuffle(items.begin(), items.end(), random);
                show.applyScreenOrder(items);
                break;
            }
            case 8: {
                SearchState search{"P", "Q", 0};
                show.replaceAll(search, [&](int) { return pick(2) ? ReplaceAnswer::Yes : ReplaceAnswer::No; });
                break;
            }
            case 9: show.squeezeBlankLines(); break;
            case 10: show.undo(); break;
            case 11: show.redo(); break;
            case 12: show.setDelays({pick(show.screenCount()), pick(show.screenCount())}, pick(3)); break;
            }
            expectUndoAllRedoAll(show, original);
            if (HasFailure())
                return;
        }
    }
}

// Deleting a selection at once (the overview) is one step that leaves the
// show as deleting each screen in turn from the highest would, also in shows
// edited by hand: tags in other letter cases, a number twice, close tags
// missing or with text after them, blocks inside others, out of order.
TEST(ShowHistory, DeletingSeveralAtOnceIsDeletingEachFromTheHighest)
{
    const auto tagLine = [](std::minstd_rand& random, int n) -> std::string {
        switch (random() % 7) {
        case 0: return "<bloc" + std::string(openTag(n)).substr(5);
        case 1: return openTag(n) + " note";
        case 2: return closeTag(n) + "zz";
        case 3:
        case 4: return closeTag(n);
        default: return openTag(n);
        }
    };
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        std::minstd_rand random(seed);
        const int numbers = 2 + static_cast<int>(random() % 9);
        Lines lines;
        if (seed % 2) { // mostly whole blocks, in any order, some damaged
            std::vector<int> order(static_cast<size_t>(numbers));
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), random);
            for (const int n : order) {
                Lines b = linesOfBlock(n, {"t" + std::to_string(n), "p.bmp", "", "3"});
                if (random() % 4 == 0)
                    b.erase(b.begin() + 1 + static_cast<std::ptrdiff_t>(random() % 5));
                if (random() % 5 == 0)
                    b[random() % 2 ? 0 : b.size() - 1] = tagLine(random, n);
                lines.insert(lines.end(), b.begin(), b.end());
                if (random() % 6 == 0)
                    lines.push_back(" ");
            }
        } else { // tags and lines at random
            for (int i = 0, count = 5 + static_cast<int>(random() % 40); i < count; ++i)
                lines.push_back(random() % 3 ? tagLine(random, static_cast<int>(random() % numbers))
                                             : "TITLE " + std::to_string(i));
        }
        const ShowDocument loadedShow = loadedFrom(lines);
        const int screens = loadedShow.screenCount();
        if (screens < 2)
            continue;
        std::vector<int> chosen;
        for (int n = 0; n < screens; ++n)
            if (random() % 3 != 0 || seed % 10 == 0) // every screen, now and then
                chosen.push_back(n);
        if (chosen.size() < 2)
            continue;

        ShowDocument eachInTurn = loadedShow;
        for (auto n = chosen.rbegin(); n != chosen.rend(); ++n) {
            eachInTurn.setCurrentScreen(*n);
            eachInTurn.deleteCurrentScreen();
        }
        ShowDocument atOnce = loadedShow;
        std::vector<int> shuffled = chosen;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        atOnce.deleteScreens(shuffled);
        ASSERT_EQ(atOnce.lines(), eachInTurn.lines());
        ASSERT_EQ(atOnce.screenCount(), eachInTurn.screenCount());

        ASSERT_TRUE(atOnce.history().nextUndo());
        EXPECT_EQ(atOnce.history().nextUndo()->change, Change::DeleteScreens);
        expectUndoAllRedoAll(atOnce, snapshot(loadedShow));
        ASSERT_TRUE(atOnce.undo());
        EXPECT_FALSE(atOnce.history().canUndo()); // one step
    }
}

// The player's moves, timing and keys, without a window, on a clock the test turns.
#include "core/show/Playback.h"

#include <gtest/gtest.h>

#include "core/show/ShowLines.h"
#include "tests/support/ShowBuilder.h"

using namespace show;

namespace {

struct Player {
    int64_t now = 0;
    Playback playback{[this] { return now; }};
};

} // namespace

// One line per action: what the player does, then the screen shown and when
// it is due (-1: never).
struct Action {
    char what;      // a advance, d due (the time comes first), b back, f first, l last, p pause, k black-out, w wait,
                    // o on screen (the picture is drawn)
    int64_t ms = 0; // for 'w'
    int shown = 0;
    int64_t dueIn = 0;
};

struct Case {
    const char* name;
    Lines show;
    std::vector<Action> actions;
};

class PlaybackRules : public ::testing::TestWithParam<Case> {};

TEST_P(PlaybackRules, ShowsAndTimesTheScreens)
{
    const Case& c = GetParam();
    Player p;
    p.playback.start(c.show);
    int step = 0;
    for (const Action& a : c.actions) {
        SCOPED_TRACE(std::string(c.name) + ", action " + std::to_string(step++) + " '" + a.what + "'");
        switch (a.what) {
        case 'a': p.playback.advance(); break;
        case 'd':
            p.now += *p.playback.timeUntilDue();
            p.playback.due();
            break;
        case 'b': p.playback.back(); break;
        case 'f': p.playback.first(); break;
        case 'l': p.playback.last(); break;
        case 'p': p.playback.togglePause(); break;
        case 'k': p.playback.toggleBlackOut(); break;
        case 'w': p.now += a.ms; break;
        case 'o': p.playback.onScreen(); break;
        }
        EXPECT_EQ(p.playback.shownScreen(), a.shown);
        const auto due = p.playback.timeUntilDue();
        EXPECT_EQ(due ? *due : -1, a.dueIn);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Playback, PlaybackRules,
    ::testing::Values(
        // Delays 2, 0 and 5: screen 1 waits for the user; after the last, the first again.
        Case{"Delays", ShowBuilder::ofDelays({{0, "2"}, {1, "0"}, {2, "5"}}).lines(),
             {{'a', 0, 0, 2000}, {'d', 0, 1, -1}, {'a', 0, 2, 5000}, {'d', 0, 0, 2000}}},
        // Back from the first is the last; back restarts the delay; Home and End.
        Case{"BackFirstLast", ShowBuilder::ofDelays({{0, "2"}, {1, "3"}, {2, "4"}}).lines(),
             {{'a', 0, 0, 2000}, {'b', 0, 2, 4000}, {'w', 1000, 2, 3000}, {'b', 0, 1, 3000}, {'l', 0, 2, 4000},
              {'f', 0, 0, 2000}, {'a', 0, 1, 3000}}},
        // The pause keeps the time left; a move ends it.
        Case{"Pause", ShowBuilder::ofDelays({{0, "10"}, {1, "3"}}).lines(),
             {{'a', 0, 0, 10000}, {'w', 4000, 0, 6000}, {'p', 0, 0, -1}, {'w', 60000, 0, -1}, {'p', 0, 0, 6000},
              {'p', 0, 0, -1}, {'a', 0, 1, 3000}}},
        // The black-out holds the delay like the pause, and both together are one hold.
        Case{"BlackOut", ShowBuilder::ofDelays({{0, "10"}, {1, "3"}}).lines(),
             {{'a', 0, 0, 10000}, {'w', 1000, 0, 9000}, {'k', 0, 0, -1}, {'p', 0, 0, -1}, {'w', 5000, 0, -1},
              {'k', 0, 0, -1}, {'p', 0, 0, 9000}, {'k', 0, 0, -1}, {'b', 0, 1, 3000}}},
        // A gap: screen 2 has no block and lasts the interval left by screen 1,
        // however it is reached; block 3 is never presented.
        Case{"Gap", ShowBuilder::ofDelays({{0, "2"}, {1, "7"}, {3, "1"}}).lines(),
             {{'a', 0, 0, 2000}, {'d', 0, 1, 7000}, {'d', 0, 2, 7000}, {'d', 0, 0, 2000}, {'b', 0, 2, 2000}}},
        // The due time counts from the last due time, not from when the screen came.
        Case{"NoDrift", ShowBuilder::ofDelays({{0, "1"}, {1, "1"}}).lines(),
             {{'a', 0, 0, 1000}, {'w', 1300, 0, 0}, {'d', 0, 1, 700}}},
        // A screen reached by a move keeps its whole delay however long its
        // picture took to draw; a due screen keeps its due time, and a second
        // drawing changes nothing.
        Case{"DelayFromOnScreen", ShowBuilder::ofDelays({{0, "1"}, {1, "1"}, {2, "1"}}).lines(),
             {{'a', 0, 0, 1000}, {'w', 372, 0, 628}, {'o', 0, 0, 1000}, {'w', 1000, 0, 0}, {'d', 0, 1, 1000},
              {'w', 300, 1, 700}, {'o', 0, 1, 700}, {'b', 0, 0, 1000}, {'w', 200, 0, 800}, {'o', 0, 0, 1000},
              {'w', 100, 0, 900}, {'o', 0, 0, 900}}},
        // A negative delay is never due, nor is one that is not a number.
        Case{"NeverDue", ShowBuilder::ofDelays({{0, "-1"}, {1, "5 s"}, {2, "1"}}).lines(),
             {{'a', 0, 0, -1}, {'a', 0, 1, -1}, {'a', 0, 2, 1000}}},
        // No block at all: the first playing moves every second to the same black screen.
        Case{"NoBlock", Lines{"rien"}, {{'a', 0, 0, 1000}, {'d', 0, 0, 1000}, {'b', 0, 0, 1000}, {'l', 0, 0, 1000}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Playback, TheIntervalStaysFromOnePlayingToTheNextAndStopEndsIt)
{
    Player p;
    p.playback.start(ShowBuilder::ofDelays({{0, "4"}, {1, "0"}}).lines());
    p.playback.advance();
    p.playback.start(Lines{"rien"});
    EXPECT_EQ(p.playback.advance().block, std::nullopt);
    EXPECT_EQ(p.playback.timeUntilDue(), 4000);
    p.playback.stop();
    EXPECT_FALSE(p.playback.playing());
    EXPECT_EQ(p.playback.timeUntilDue(), std::nullopt);
}

TEST(Playback, KeysAsAPresenterUsesThem)
{
    struct Row {
        PlayerKey key;
        PlayerCommand always, withRemoteCharacters;
    };
    using K = PlayerKey;
    using C = PlayerCommand;
    // clang-format off
    const Row rows[] = {
        {K::Escape, C::Quit, C::Quit},         {K::Space, C::Next, C::Next},          {K::Enter, C::Next, C::Next},
        {K::PageDown, C::Next, C::Next},       {K::Right, C::Next, C::Next},          {K::Down, C::Next, C::Next},
        {K::PageUp, C::Previous, C::Previous}, {K::Left, C::Previous, C::Previous},   {K::Up, C::Previous, C::Previous},
        {K::Home, C::First, C::First},         {K::End, C::Last, C::Last},            {K::Pause, C::Pause, C::Pause},
        {K::MediaPlayPause, C::Pause, C::Pause}, {K::Backspace, C::None, C::Previous}, {K::LetterB, C::None, C::BlackOut},
        {K::Period, C::None, C::BlackOut},     {K::LetterP, C::None, C::Pause},       {K::Other, C::None, C::None},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.key));
        EXPECT_EQ(commandForKey(r.key, false), r.always);
        EXPECT_EQ(commandForKey(r.key, true), r.withRemoteCharacters);
    }
}

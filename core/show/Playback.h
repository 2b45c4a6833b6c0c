#pragma once
// Where a slide show stands while it plays, without its window: which screen
// is shown and which comes next, the moves between screens, the pause, and
// when the screen shown is due to give way to the next. The time comes from
// a clock given to it (the player's steady clock; a fake one in tests).
// Also the keys the player takes. Standard library only.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/show/PresentedScreen.h"
#include "core/show/ShowFormat.h"

namespace show {

// Milliseconds on a steady clock.
using Clock = std::function<int64_t()>;

class Playback {
public:
    explicit Playback(Clock now);

    // A new playing of `lines`: the screens are the lines beginning "<BLOC",
    // the first presented is screen 0. The interval of the screen shown last
    // stays from one playing to the next (one second before the first).
    void start(Lines lines);
    // The playing ends: the lines are freed, nothing is due.
    void stop();
    bool playing() const { return lines_.has_value(); }

    // What a move presents: the screen's number and its block, or nothing
    // when the show has no block of that number (a black screen, which lasts
    // the interval in force).
    struct Presentation {
        int screen = 0;
        std::optional<PresentedScreen> block;
    };
    // The next screen: from the first to the last, then the first again.
    Presentation advance();
    // The screen shown is due: the next one, its delay counted from the due
    // time rather than from now, so that loading it adds nothing to the show.
    Presentation due();
    // The screen before the one shown (before the first: the last), its delay starting again.
    Presentation back();
    Presentation first();
    Presentation last();
    // The screen a move presented is on the display: its delay counts from
    // now, so that reading its picture takes nothing from it. After a due
    // step nothing changes: that screen's delay counts from its due time.
    void onScreen();

    // Holds the screen shown: its delay stops counting; again: it goes on
    // with the time it had left. Any move ends the pause.
    void togglePause();
    bool paused() const { return paused_; }
    // The display goes black, and the delay stops counting as in a pause;
    // again: the screen is back. Any move brings the display back too.
    void toggleBlackOut();
    bool blackedOut() const { return blackedOut_; }

    // How long until the screen shown is due, in milliseconds (0: now);
    // nothing when it never is: paused, not playing, a delay of 0, or one
    // too long for a timer (a negative delay read as a count of weeks).
    std::optional<int64_t> timeUntilDue() const;

    int screenCount() const { return screenCount_; }
    int shownScreen() const { return shown_; }
    int nextScreen() const { return next_; }
    uint32_t intervalMs() const { return intervalMs_; }
    const Lines* lines() const { return lines_ ? &*lines_ : nullptr; }

private:
    Presentation present(int screen, bool countFromDue);
    bool held() const { return paused_ || blackedOut_; }
    // Changes the pause or the black-out, the delay's count following.
    void setHold(bool& flag, bool on);

    Clock now_;
    std::optional<Lines> lines_;
    int screenCount_ = 0;
    int shown_ = 0;
    int next_ = 0;
    uint32_t intervalMs_ = 1000;
    int64_t deadline_ = 0;
    bool countFromOnScreen_ = false;
    bool paused_ = false;
    bool blackedOut_ = false;
    int64_t leftWhenHeld_ = 0;
};

// The keys of the player, as the window reads them.
enum class PlayerKey {
    Escape,
    Space,
    Enter,
    PageDown,
    PageUp,
    Right,
    Left,
    Down,
    Up,
    Home,
    End,
    Pause,
    MediaPlayPause,
    Backspace,
    LetterB,
    Period,
    LetterP,
    Other,
};
enum class PlayerCommand { None, Quit, Next, Previous, First, Last, Pause, BlackOut };

// What a key does. The keys of a presenter's remote (pages, arrows, Home,
// End, Pause) always act; the characters some remotes send ("b", ".", "p",
// Backspace) only with `remoteCharacters`.
PlayerCommand commandForKey(PlayerKey key, bool remoteCharacters);

} // namespace show

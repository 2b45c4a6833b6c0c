/*
 * Steps through a show's screens and keeps the time at which the next one is due. Every move goes
 * through present(), which reads the screen's block and sets the deadline; onScreen() may then
 * restart that count, and timeUntilDue() tells how long is left. Pause and blackout suspend the
 * count through setHold(), while presenting a screen ends both. Keys are turned into commands
 * apart from this state.
 */
#include "core/show/Playback.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/show/ShowLines.h"

namespace show {

Playback::Playback(Clock now) : now_(std::move(now)) {}

void Playback::start(Lines lines)
{
    lines_ = std::move(lines);
    screenCount_ = countOpenTags(*lines_);
    shown_ = 0;
    next_ = 0;
    paused_ = false;
    blackedOut_ = false;
}

void Playback::stop()
{
    lines_.reset();
    paused_ = false;
    blackedOut_ = false;
}

Playback::Presentation Playback::present(int screen, bool countFromDue)
{
    Presentation step{screen, lines_ ? presentedScreen(*lines_, screen) : std::nullopt};
    // A screen without a block keeps the interval of the one before.
    if (step.block)
        intervalMs_ = step.block->intervalMs();
    shown_ = screen;
    // After the last screen the show wraps: with 3 screens, 2 is followed by 0.
    next_ = screen + 1 > screenCount_ - 1 ? 0 : screen + 1;
    paused_ = false;
    blackedOut_ = false;
    // Counting from the old deadline keeps lateness from adding up: due at 5000 but called at
    // 5030, a 5000 ms screen ends at 10000, not 10030.
    deadline_ = (countFromDue ? deadline_ : now_()) + intervalMs_;
    countFromOnScreen_ = !countFromDue;
    return step;
}

void Playback::onScreen()
{
    // The flag is cleared as it is read, so a second call leaves the deadline alone, as does a
    // call after due().
    if (std::exchange(countFromOnScreen_, false))
        deadline_ = now_() + intervalMs_;
}

Playback::Presentation Playback::advance() { return present(next_, false); }
Playback::Presentation Playback::due() { return present(next_, true); }
Playback::Presentation Playback::back()
{
    return present(shown_ > 0 ? shown_ - 1 : std::max(screenCount_ - 1, 0), false);
}
Playback::Presentation Playback::first() { return present(0, false); }
Playback::Presentation Playback::last() { return present(std::max(screenCount_ - 1, 0), false); }

void Playback::setHold(bool& flag, bool on)
{
    const bool wasHeld = held();
    flag = on;
    // Held with 3000 ms left and released at 20000, the screen is due at 23000.
    if (!wasHeld && held())
        leftWhenHeld_ = std::max<int64_t>(deadline_ - now_(), 0);
    else if (wasHeld && !held())
        deadline_ = now_() + leftWhenHeld_;
}

void Playback::togglePause() { setHold(paused_, !paused_); }
void Playback::toggleBlackOut() { setHold(blackedOut_, !blackedOut_); }

std::optional<int64_t> Playback::timeUntilDue() const
{
    // A zero interval gives no due time, however long the screen stays.
    if (!lines_ || held() || intervalMs_ == 0 || intervalMs_ > static_cast<uint32_t>(INT_MAX))
        return std::nullopt;
    return std::max<int64_t>(deadline_ - now_(), 0);
}

PlayerCommand commandForKey(PlayerKey key, bool remoteCharacters)
{
    switch (key) {
    case PlayerKey::Escape: return PlayerCommand::Quit;
    case PlayerKey::Space:
    case PlayerKey::Enter:
    case PlayerKey::PageDown:
    case PlayerKey::Right:
    case PlayerKey::Down: return PlayerCommand::Next;
    case PlayerKey::PageUp:
    case PlayerKey::Left:
    case PlayerKey::Up: return PlayerCommand::Previous;
    case PlayerKey::Home: return PlayerCommand::First;
    case PlayerKey::End: return PlayerCommand::Last;
    case PlayerKey::Pause:
    case PlayerKey::MediaPlayPause: return PlayerCommand::Pause;
    // From here to LetterP, keys act only when remoteCharacters is set.
    case PlayerKey::Backspace: return remoteCharacters ? PlayerCommand::Previous : PlayerCommand::None;
    case PlayerKey::LetterB:
    case PlayerKey::Period: return remoteCharacters ? PlayerCommand::BlackOut : PlayerCommand::None;
    case PlayerKey::LetterP: return remoteCharacters ? PlayerCommand::Pause : PlayerCommand::None;
    case PlayerKey::Other: return PlayerCommand::None;
    }
    return PlayerCommand::None;
}

} // namespace show

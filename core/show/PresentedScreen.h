#pragma once
// What the slide-show player reads from a screen's block to present it.
// Standard library only.
#include <cstdint>
#include <optional>

#include "core/show/ShowFormat.h"

namespace show {

struct PresentedScreen {
    // A block cut short by the end of the show reads its missing lines as empty.
    BlockValues values;
    // How long the screen stays, in seconds: 0 when the delay is empty or no number.
    int delaySeconds = 0;
    // The delay as the player's timer takes it, an unsigned count of
    // milliseconds: a negative delay lasts weeks.
    uint32_t intervalMs() const { return static_cast<uint32_t>(delaySeconds) * 1000u; }
};

// Screen n as the player presents it; nothing when it has no block (the
// player then shows a black screen).
std::optional<PresentedScreen> presentedScreen(const Lines& lines, int screen);
// The same for the block whose open tag is line `tagIndex` (walks over every
// screen find their tags with a TagIndex).
PresentedScreen presentedBlock(const Lines& lines, size_t tagIndex);

} // namespace show

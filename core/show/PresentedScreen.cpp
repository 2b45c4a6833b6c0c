/*
 * Finds a screen's block by number and reads its values, then turns the delay's text into seconds,
 * with 0 for text that is no number.
 */
#include "core/show/PresentedScreen.h"

#include "core/text/NumberText.h"

namespace show {

std::optional<PresentedScreen> presentedScreen(const Lines& lines, int screen)
{
    const auto tag = locateBlock(lines, screen);
    if (!tag)
        return std::nullopt;
    return presentedBlock(lines, *tag);
}

PresentedScreen presentedBlock(const Lines& lines, size_t tagIndex)
{
    PresentedScreen s{readBlock(lines, tagIndex).values};
    s.delaySeconds = text::tryStrToInt(s.values.delay).value_or(0);
    return s;
}

} // namespace show

#include "core/show/PresentedScreen.h"

#include "core/text/NumberText.h"

namespace show {

std::optional<PresentedScreen> presentedScreen(const Lines& lines, int screen)
{
    const auto tag = locateBlock(lines, screen);
    if (!tag)
        return std::nullopt;
    PresentedScreen s{readBlock(lines, *tag).values};
    s.delaySeconds = text::tryStrToInt(s.values.delay).value_or(0);
    return s;
}

} // namespace show

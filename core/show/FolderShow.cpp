#include "core/show/FolderShow.h"

#include "core/show/ShowLines.h"
#include "core/text/NaturalOrder.h"
#include "core/text/NumberText.h"

namespace show {

FolderPictures choosePictures(std::vector<std::string> names, const std::string& folderWithSeparator)
{
    FolderPictures chosen;
    // A path cut when the show is read back would name another file, or none.
    std::erase_if(names, [&](const std::string& name) {
        const bool tooLong = folderWithSeparator.size() + name.size() > kMaxValue;
        chosen.tooLong += tooLong;
        return tooLong;
    });
    cp1252::sortNaturally(names);
    if (names.size() > static_cast<size_t>(kMaxScreens)) {
        chosen.beyondLimit = names.size() - kMaxScreens;
        names.resize(kMaxScreens);
    }
    chosen.names = std::move(names);
    return chosen;
}

std::string titleOf(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

Lines folderShowLines(const std::vector<std::string>& names, const std::string& folderWithSeparator, int delay)
{
    Lines lines;
    lines.reserve(names.size() * 6);
    const std::string delayText = plat::intToStr(delay);
    for (size_t n = 0; n < names.size(); ++n)
        appendBlock(lines, static_cast<int>(n), {titleOf(names[n]), folderWithSeparator + names[n], "", delayText});
    return lines;
}

} // namespace show

#include "core/show/FolderShow.h"

#include <algorithm>
#include <utility>

#include "core/show/ShowLines.h"
#include "core/text/NaturalOrder.h"
#include "core/text/NumberText.h"

namespace show {

PictureChoice choosePictures(std::vector<std::string> names, const std::string& folderWithSeparator)
{
    PictureChoice chosen;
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

namespace {

// One block per picture: screen n gets the title and path that `picture(n)` gives.
template <class TitleAndPath>
Lines pictureBlocks(size_t count, int delay, TitleAndPath picture)
{
    Lines lines;
    lines.reserve(count * 6);
    const std::string delayText = text::intToStr(delay);
    for (size_t n = 0; n < count; ++n) {
        auto [title, path] = picture(n);
        appendBlock(lines, static_cast<int>(n), {std::move(title), std::move(path), "", delayText});
    }
    return lines;
}

} // namespace

Lines folderShowLines(const std::vector<std::string>& names, const std::string& folderWithSeparator, int delay)
{
    return pictureBlocks(names.size(), delay, [&](size_t n) {
        // A picture of a sub-folder is titled by its own name ("/" is this system's separator).
        const size_t slash = names[n].rfind('/');
        return std::pair{titleOf(names[n].substr(slash == std::string::npos ? 0 : slash + 1)),
                         folderWithSeparator + names[n]};
    });
}

Lines picturesShowLines(const std::vector<PictureFile>& pictures, int delay)
{
    return pictureBlocks(pictures.size(), delay, [&](size_t n) {
        const PictureFile& p = pictures[n];
        return std::pair{titleOf(p.path.substr(std::min(p.nameStart, p.path.size()))), p.path};
    });
}

} // namespace show

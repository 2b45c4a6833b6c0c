#include "core/show/ShowDocument.h"

#include <algorithm>

#include "core/show/FolderShow.h"
#include "core/show/PathRewriting.h"
#include "core/show/ScreenOrder.h"
#include "core/show/ShowLines.h"
#include "core/text/NumberText.h"

namespace show {

void ShowDocument::clear()
{
    lines_.clear();
    screenCount_ = 1;
    currentScreen_ = 0;
}

void ShowDocument::makeFromPictures(const std::vector<std::string>& names, const std::string& folderWithSeparator,
                                    int delay)
{
    startFromPictures(folderShowLines(names, folderWithSeparator, delay), names.size(), delay);
}

void ShowDocument::makeFromPictures(const std::vector<PictureFile>& pictures, int delay)
{
    startFromPictures(picturesShowLines(pictures, delay), pictures.size(), delay);
}

void ShowDocument::startFromPictures(Lines&& blocks, size_t pictures, int delay)
{
    lines_ = std::move(blocks);
    screenCount_ = std::max(static_cast<int>(pictures), 1);
    currentScreen_ = 0;
    lastDelay_ = delay;
    modified_ = true;
}

void ShowDocument::countScreens() { screenCount_ = countOpenTags(lines_); }

bool ShowDocument::needsRepair() const { return tagBalance(lines_) != 0; }

void ShowDocument::repair()
{
    lines_ = show::repair(std::move(lines_), screenCount_);
    screenCount_ = countOpenTags(lines_);
}

void ShowDocument::squeezeBlankLines() { show::squeezeBlankLines(lines_); }

std::string ShowDocument::fileBytes() const { return joinLines(lines_); }

std::optional<ReadBlock> ShowDocument::readCurrentScreen() const
{
    const auto tag = locateBlock(lines_, currentScreen_);
    if (!tag)
        return std::nullopt;
    return readBlock(lines_, *tag);
}

bool ScreenFields::losesTitleWhenStored() const { return trimBlanks(picture).empty() && !trimBlanks(title).empty(); }

void ShowDocument::storeCurrentScreen(const ScreenFields& fields)
{
    removeBlock(lines_, currentScreen_);
    const std::string picture = trimBlanks(fields.picture);
    if (picture.empty())
        return;
    appendBlock(lines_, currentScreen_, {fields.title, picture, fields.sound, text::intToStr(fields.delay)});
    lastDelay_ = fields.delay;
}

int ShowDocument::previousScreen() const { return std::max(currentScreen_ - 1, 0); }

int ShowDocument::nextScreen() const { return std::min(currentScreen_ + 1, screenCount_ - 1); }

int ShowDocument::lastScreen() const { return screenCount_ - 1; }

// Four digits cannot tell screen 10000 from screen 0: storing it would
// overwrite the first screen.
bool ShowDocument::isFull() const { return screenCount_ >= kMaxScreens; }

void ShowDocument::addScreen()
{
    lines_.push_back(" ");
    ++screenCount_;
    currentScreen_ = screenCount_ - 1;
}

void ShowDocument::deleteCurrentScreen()
{
    removeBlock(lines_, currentScreen_);
    modified_ = true;
    if (screenCount_ >= 2) {
        renumberAfterDelete(lines_, currentScreen_);
        --screenCount_;
    }
    currentScreen_ = std::max(std::min(currentScreen_, screenCount_ - 1), 0);
}

void ShowDocument::deleteScreens(std::vector<int> screens)
{
    std::sort(screens.begin(), screens.end());
    screens.erase(std::unique(screens.begin(), screens.end()), screens.end());
    if (screens.empty())
        return;
    for (auto n = screens.rbegin(); n != screens.rend(); ++n) {
        currentScreen_ = *n;
        deleteCurrentScreen();
    }
    currentScreen_ = std::max(std::min(screens.front(), screenCount_ - 1), 0);
}

void ShowDocument::makePathsRelative()
{
    makeRelative(lines_);
    modified_ = true;
}

void ShowDocument::makePathsAbsolute(const std::string& directoryWithSeparator)
{
    makeAbsolute(lines_, directoryWithSeparator);
    modified_ = true;
}

std::optional<int> ShowDocument::findNext(SearchState& search) const
{
    return findWalk(lines_, search.soughtUpper, search.nextScreen, screenCount_);
}

bool ShowDocument::replaceAll(SearchState& search, const std::function<ReplaceAnswer(int)>& ask)
{
    // The replacement goes in as the user typed it: file names here are case-sensitive.
    return replaceWalk(lines_, search.soughtUpper, search.replacementTyped, search.nextScreen, screenCount_, ask,
                       modified_);
}

std::vector<std::string> ShowDocument::pictureList() const { return show::listItems(lines_); }

void ShowDocument::applyScreenOrder(const std::vector<std::string>& pictures)
{
    if (show::applyOrder(lines_, pictures))
        modified_ = true;
}

std::optional<int> ShowDocument::screenOfPicture(const std::string& picture) const
{
    return show::screenOfItem(lines_, picture);
}

} // namespace show

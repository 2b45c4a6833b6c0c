/*
 * Holds a show as plain lines and edits them so that a change can be undone. An editing method
 * notes its place first, changes the lines while gathering the edits that describe the change,
 * then passes both to record or recordOnScreens, which put one step in the history. Undo and redo
 * let the history change the lines, and moveTo sets the screen count and current screen to match.
 * Edits hold line positions, so a change made outside the steps must clear the history or be
 * recorded silently.
 */
#include "core/show/ShowDocument.h"

#include <algorithm>

#include "core/show/FolderShow.h"
#include "core/show/MovedFiles.h"
#include "core/show/PathRewriting.h"
#include "core/show/ScreenOrder.h"
#include "core/show/ShowLines.h"
#include "core/text/NumberText.h"

namespace show {

// An empty show still counts one screen, so the current screen 0 stays within the count although
// it has no block.
void ShowDocument::clear()
{
    lines_.clear();
    screenCount_ = 1;
    currentScreen_ = 0;
    history_.clear();
}

// The history goes because its edits point into the old lines. The screen count and the current
// screen keep their values until they are set anew.
void ShowDocument::replaceLines(Lines&& lines)
{
    lines_ = std::move(lines);
    history_.clear();
}

void ShowDocument::replaceLines(const Lines& lines)
{
    lines_ = lines;
    history_.clear();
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
    const ShowPlace before = place();
    // The old lines move into the splice and the new ones are copied there before `blocks` itself
    // is moved into the show, so undo can bring the whole former show back.
    Splice whole{0, std::move(lines_), blocks};
    lines_ = std::move(blocks);
    screenCount_ = std::max(static_cast<int>(pictures), 1);
    currentScreen_ = 0;
    lastDelay_ = delay;
    modified_ = true;
    std::vector<Edit> edits;
    edits.emplace_back(std::move(whole));
    record(Change::ShowFromPictures, 0, std::move(edits), before);
}

void ShowDocument::countScreens() { screenCount_ = countOpenTags(lines_); }

// The question is asked only when the tags are out of balance. Counting comes first because the
// repair is given that count.
void ShowDocument::countScreensAndRepair(const std::function<bool()>& mayRepair)
{
    countScreens();
    if (needsRepair() && mayRepair())
        repair();
}

bool ShowDocument::needsRepair() const { return tagBalance(lines_) != 0; }

void ShowDocument::repair()
{
    lines_ = show::repair(std::move(lines_), screenCount_);
    screenCount_ = countOpenTags(lines_);
    history_.clear();
}

void ShowDocument::squeezeBlankLines()
{
    // Blank lines are not all alike (" ", ""): the ones dropped are kept as they were.
    Lines blankHead;
    // Copied before the squeeze, since afterwards the dropped lines can no longer be read.
    for (size_t i = 0; i < lines_.size() && trimBlanks(lines_[i]).empty(); ++i)
        blankHead.push_back(lines_[i]);
    const size_t before = lines_.size();
    show::squeezeBlankLines(lines_);
    if (lines_.size() == before)
        return;
    blankHead.resize(before - lines_.size());
    history_.recordSilent(Splice{0, std::move(blankHead), {}});
}

std::string ShowDocument::fileBytes() const { return joinLines(lines_); }

std::optional<BlockContent> ShowDocument::readCurrentScreen() const
{
    const auto tag = locateBlock(lines_, currentScreen_);
    if (!tag)
        return std::nullopt;
    return readBlock(lines_, *tag);
}

// A screen without a picture is stored as no block at all, so its title has nowhere to go.
bool ScreenFields::losesTitleWhenStored() const { return trimBlanks(picture).empty() && !trimBlanks(title).empty(); }

namespace {
// The screens whose value lines these are (ascending): the number of the
// open tag at most four lines above each, with no close tag between.
std::vector<int> screensOf(const Lines& lines, const Rewrites& rewrites)
{
    std::vector<int> screens;
    // The bound `k <= r.index` keeps the unsigned subtraction from wrapping for a rewrite in the
    // first four lines.
    for (const Rewrite& r : rewrites)
        for (size_t k = 0; k <= 4 && k <= r.index; ++k) {
            const std::string& line = lines[r.index - k];
            if (const auto n = openTagMatch(line)) {
                screens.push_back(*n);
                break;
            }
            if (closeTagMatch(line))
                break;
        }
    // Two rewrites may lie in one block, and shownOf searches the result by halves, so it must be
    // sorted.
    std::sort(screens.begin(), screens.end());
    screens.erase(std::unique(screens.begin(), screens.end()), screens.end());
    return screens;
}

// Takes lines [from, to) out of the show: the splice that puts them back.
Splice cutLines(Lines& lines, size_t from, size_t to)
{
    const auto begin = lines.begin() + static_cast<std::ptrdiff_t>(from);
    const auto end = lines.begin() + static_cast<std::ptrdiff_t>(to);
    Splice cut{from, Lines(std::make_move_iterator(begin), std::make_move_iterator(end)), {}};
    lines.erase(begin, end);
    return cut;
}

// A screen's fields as its block stores them; no lines for a screen without a picture.
Lines storedBlock(int screen, const ScreenFields& fields)
{
    const std::string picture = trimBlanks(fields.picture);
    if (picture.empty())
        return {};
    return blockLines(screen, {fields.title, picture, fields.sound, text::intToStr(fields.delay)});
}

// The lines with these fields stored as screen `screen`'s block.
Lines withStored(Lines lines, int screen, const ScreenFields& fields)
{
    // The block goes to the end whatever its number, as in storeCurrentScreen; without a picture
    // the old block is just removed.
    removeBlock(lines, screen);
    for (auto& line : storedBlock(screen, fields))
        lines.push_back(std::move(line));
    return lines;
}
} // namespace

Lines ShowDocument::linesWith(const ScreenFields& current) const { return withStored(lines_, currentScreen_, current); }

std::string ShowDocument::fileBytesWith(const ScreenFields& current) const
{
    Lines lines = lines_;
    show::squeezeBlankLines(lines);
    return joinLines(withStored(std::move(lines), currentScreen_, current));
}

// Stores the fields by cutting the screen's old block and appending the new one at the end, so the
// order of blocks in the lines says nothing about their numbers. Fields without a picture only
// remove the block.
void ShowDocument::storeCurrentScreen(const ScreenFields& fields)
{
    Lines block = storedBlock(currentScreen_, fields);
    if (!block.empty())
        lastDelay_ = fields.delay;
    // A screen without a block gets an empty range at the end: storing no picture then compares
    // equal and returns, and storing one only appends.
    const auto extent = blockExtent(lines_, currentScreen_);
    const size_t start = extent ? extent->first : lines_.size();
    const size_t end = extent ? extent->second : lines_.size();
    const auto begin = lines_.begin() + static_cast<std::ptrdiff_t>(start);
    const auto finish = lines_.begin() + static_cast<std::ptrdiff_t>(end);
    if (std::equal(begin, finish, block.begin(), block.end())) {
        // Stored as it was: the block only goes to the end, which nobody
        // sees. Not while a change can be redone: that needs the lines as
        // the undo left them.
        if (end == lines_.size() || history_.canRedo())
            return;
        const MoveToEnd move{start, end - start};
        redoEdit(lines_, move);
        history_.recordSilent(move);
        return;
    }
    const ShowPlace before = place();
    Splice removed = cutLines(lines_, start, end);
    Splice added{lines_.size(), {}, std::move(block)};
    redoEdit(lines_, added);
    std::vector<Edit> edits;
    if (!removed.removed.empty())
        edits.emplace_back(std::move(removed));
    if (!added.inserted.empty())
        edits.emplace_back(std::move(added));
    record(Change::StoreScreen, currentScreen_, std::move(edits), before);
}

int ShowDocument::previousScreen() const { return std::max(currentScreen_ - 1, 0); }

// Stays on the last screen, where the player would go round to the first.
int ShowDocument::nextScreen() const { return std::min(currentScreen_ + 1, screenCount_ - 1); }

int ShowDocument::lastScreen() const { return screenCount_ - 1; }

// Four digits cannot tell screen 10000 from screen 0: storing it would
// overwrite the first screen.
bool ShowDocument::isFull() const { return screenCount_ >= kMaxScreens; }

void ShowDocument::addScreen()
{
    const ShowPlace before = place();
    std::vector<Edit> edits;
    // Built before the line is pushed, so its position is the old line count. The new screen has
    // no block until its fields are stored.
    edits.emplace_back(Splice{lines_.size(), {}, {" "}});
    lines_.push_back(" ");
    ++screenCount_;
    currentScreen_ = screenCount_ - 1;
    record(Change::AddScreen, currentScreen_, std::move(edits), before);
}

// Removes the block, if there is one, then closes the gap in the numbers: deleting screen 2 of
// five makes 3 and 4 into 2 and 3. The only screen left loses its block but stays counted. The
// edits are added in the order they are made.
void ShowDocument::deleteScreen(int n, std::vector<Edit>& edits)
{
    if (const auto extent = blockExtent(lines_, n))
        edits.emplace_back(cutLines(lines_, extent->first, extent->second));
    modified_ = true;
    if (screenCount_ >= 2) {
        edits.emplace_back(lowerTagsAfterDelete(lines_, n));
        --screenCount_;
    }
}

void ShowDocument::deleteCurrentScreen()
{
    const ShowPlace before = place();
    std::vector<Edit> edits;
    deleteScreen(currentScreen_, edits);
    currentScreen_ = std::max(std::min(currentScreen_, screenCount_ - 1), 0);
    record(Change::DeleteScreen, before.currentScreen, std::move(edits), before);
}

void ShowDocument::deleteScreens(std::vector<int> screens)
{
    std::sort(screens.begin(), screens.end());
    screens.erase(std::unique(screens.begin(), screens.end()), screens.end());
    if (screens.empty())
        return;
    ShowPlace before = place();
    // Undo returns to a screen that was deleted: the current one if it was among them, otherwise
    // the lowest.
    before.currentScreen = shownOf(screens);
    std::vector<Edit> edits;
    if (screens.size() == 1 || screens.front() < 0 || screens.back() >= kMaxScreens) {
        // Highest number first, because each deletion lowers the numbers above it: with 1 and 3,
        // deleting 1 first would turn 3 into 2.
        for (auto n = screens.rbegin(); n != screens.rend(); ++n)
            deleteScreen(*n, edits);
    } else {
        // All at once, in one walk over the show, and so is its undo. The
        // show keeps at least one screen: the last deletions made with one
        // screen left lower no tag.
        const size_t lowering = std::min(screens.size(), static_cast<size_t>(std::max(screenCount_ - 1, 0)));
        // With three screens all deleted, `lowering` is 2: one deletion lowers no tag and the
        // count ends at 1.
        edits.emplace_back(takeScreens(lines_, screens, screens.size() - lowering));
        screenCount_ -= static_cast<int>(lowering);
        modified_ = true;
    }
    // The screens removed before the current one take it that many numbers down.
    const auto below = std::lower_bound(screens.begin(), screens.end(), currentScreen_) - screens.begin();
    // With seven screens, 5 shown and 1, 3 and 5 deleted, `below` is 2, as 5 itself is not
    // counted, and the screen shown becomes 3, formerly 6.
    currentScreen_ = std::max(std::min(currentScreen_ - static_cast<int>(below), screenCount_ - 1), 0);
    record(screens.size() == 1 ? Change::DeleteScreen : Change::DeleteScreens, screens.front(), std::move(edits),
           before, static_cast<int>(screens.size()));
}

// Gives how many screens have the delay afterwards, those that already had it included. Screens
// without a complete block are skipped.
int ShowDocument::setDelays(std::vector<int> screens, int delay)
{
    std::sort(screens.begin(), screens.end());
    screens.erase(std::unique(screens.begin(), screens.end()), screens.end());
    const ShowPlace before = place();
    const TagIndex tags(lines_);
    const std::string value = text::intToStr(delay);
    const size_t keyLength = valueOffset(Field::Delay);
    std::vector<int> given;
    Rewrites rewrites;
    for (int n : screens) {
        const auto tag = tags.find(n);
        // This bound also keeps `valueLines + 5` below from passing the end.
        if (!tag || *tag + 4 >= lines_.size())
            continue;
        // A block cut short has no delay line of its own: the line there
        // belongs to the next block.
        const auto valueLines = lines_.begin() + static_cast<std::ptrdiff_t>(*tag);
        if (std::any_of(valueLines + 1, valueLines + 5,
                        [](const std::string& l) { return isOpenTagLine(l) || isCloseTagLine(l); }))
            continue;
        given.push_back(n);
        std::string& line = lines_[*tag + 4];
        // The key stays as the show wrote it; only the value is new.
        std::string written = (line.size() >= keyLength ? line.substr(0, keyLength) : std::string("DELAY ")) + value;
        if (written != line) {
            rewrites.push_back({*tag + 4, line, written});
            line = std::move(written);
        }
    }
    if (rewrites.empty())
        return static_cast<int>(given.size());
    modified_ = true;
    std::vector<Edit> edits;
    edits.emplace_back(std::move(rewrites));
    recordOnScreens(Change::Delays, given, std::move(edits), before);
    return static_cast<int>(given.size());
}

// Finds what a rewriting changed by comparing the lines with a full copy made beforehand, and
// records the differences as one step. The rewriting must change lines in place: adding or
// removing one would break the comparison by index.
template <class Rewriting>
bool ShowDocument::rewriteRecorded(Change change, Rewriting&& rewrite)
{
    const ShowPlace before = place();
    const Lines old = lines_;
    rewrite();
    Rewrites rewrites;
    for (size_t i = 0; i < old.size(); ++i)
        if (old[i] != lines_[i])
            rewrites.push_back({i, old[i], lines_[i]});
    if (rewrites.empty())
        return false;
    // A new order renumbers the screens: it is taken back where the editor stood.
    const std::vector<int> screens = change == Change::ScreenOrder ? std::vector<int>{} : screensOf(lines_, rewrites);
    std::vector<Edit> edits;
    edits.emplace_back(std::move(rewrites));
    if (screens.empty())
        record(change, currentScreen_, std::move(edits), before);
    else
        recordOnScreens(change, screens, std::move(edits), before);
    return true;
}

void ShowDocument::makePathsRelative()
{
    rewriteRecorded(Change::RelativePaths, [this] { makeRelative(lines_); });
    modified_ = true;
}

void ShowDocument::repointFiles(const std::vector<std::pair<std::string, std::string>>& moved)
{
    if (rewriteRecorded(Change::FoundFiles, [&] { repointPaths(lines_, moved); }))
        modified_ = true;
}

void ShowDocument::makePathsAbsolute(const std::string& directoryWithSeparator)
{
    rewriteRecorded(Change::AbsolutePaths, [&] { makeAbsolute(lines_, directoryWithSeparator); });
    modified_ = true;
}

std::optional<int> ShowDocument::findNext(SearchState& search) const
{
    return findWalk(lines_, search.soughtUpper, search.nextScreen, screenCount_);
}

bool ShowDocument::replaceAll(SearchState& search, const std::function<ReplaceAnswer(int)>& ask)
{
    // The replacement goes in as the user typed it: file names here are case-sensitive.
    bool matched = false;
    // The comparison runs once the walk is over, so all replacements make one step, including
    // those made before a Cancel. `matched` is kept apart because a match may be refused and
    // change nothing.
    rewriteRecorded(Change::Replace, [&] {
        matched = replaceWalk(lines_, search.soughtUpper, search.replacementTyped, search.nextScreen, screenCount_, ask,
                              modified_);
    });
    return matched;
}

std::vector<std::string> ShowDocument::pictureList() const { return show::listItems(lines_); }

void ShowDocument::applyScreenOrder(const std::vector<std::string>& pictures)
{
    bool traded = false;
    rewriteRecorded(Change::ScreenOrder, [&] { traded = show::applyOrder(lines_, pictures); });
    if (traded)
        modified_ = true;
}

std::optional<int> ShowDocument::screenOfPicture(const std::string& picture) const
{
    return show::screenOfItem(lines_, picture);
}

// ---------------------------------------------------------------- history

void ShowDocument::record(Change change, int screen, std::vector<Edit> edits, const ShowPlace& before, int screens)
{
    const ShowPlace after = place();
    // Nothing to undo, as when the only screen is deleted and has no block.
    if (edits.empty() && before.screenCount == after.screenCount)
        return;
    Step step;
    step.change = change;
    step.screen = screen;
    step.screens = screens;
    step.edits = std::move(edits);
    step.before = before;
    step.after = after;
    history_.record(std::move(step));
}

int ShowDocument::shownOf(const std::vector<int>& screens) const
{
    return std::binary_search(screens.begin(), screens.end(), currentScreen_) ? currentScreen_ : screens.front();
}

void ShowDocument::recordOnScreens(Change change, const std::vector<int>& screens, std::vector<Edit> edits,
                                   ShowPlace before)
{
    // Both places name this screen, so undo and redo each land on one the change touched.
    // `screens` must be sorted and not empty.
    const int shown = shownOf(screens);
    before.currentScreen = shown;
    Step step;
    step.change = change;
    step.screen = shown;
    step.screens = static_cast<int>(screens.size());
    step.edits = std::move(edits);
    step.before = before;
    step.after = {screenCount_, shown};
    history_.record(std::move(step));
}

void ShowDocument::moveTo(const ShowPlace& where)
{
    screenCount_ = where.screenCount;
    currentScreen_ = where.currentScreen;
    // Undo counts as a change too, even when it brings back earlier text.
    modified_ = true;
}

bool ShowDocument::undo()
{
    const auto where = history_.undo(lines_);
    if (where)
        moveTo(*where);
    return where.has_value();
}

bool ShowDocument::redo()
{
    const auto where = history_.redo(lines_);
    if (where)
        moveTo(*where);
    return where.has_value();
}

} // namespace show

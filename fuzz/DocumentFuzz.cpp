// The show logic alone, without a window, at its own speed: arbitrary bytes
// as a show file are split into lines, checked and repaired (both answers),
// then put through the document's operations in an order the input chooses.
// After each step the rules every show keeps are checked: the lines are
// written and read back unchanged, a renumbering leaves the screens numbered
// from 0 without a gap, an operation changes only the lines it works on,
// undoing every change gives the show as loaded and redoing them the show as
// it is, and nothing grows without bound. A broken rule is a finding
// (__builtin_trap).
//
// The end of the input chooses the operations (FuzzedDataProvider takes
// numbers from the end), the rest is the show file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/show/PresentedScreen.h"
#include "core/show/ShowDocument.h"
#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"
#include "core/text/Error.h"
#include "core/text/NumberText.h"

namespace {

using show::Lines;
using show::ShowDocument;

void require(bool rule)
{
    if (!rule)
        __builtin_trap();
}

bool isTag(std::string_view line) { return show::openTagMatch(line) || show::closeTagMatch(line); }

// Written as the file holds it and read back, the show is line for line the same.
void requireRoundTrip(const Lines& lines) { require(show::splitLines(show::joinLines(lines)) == lines); }

// The same, checked quickly after each step: no line holds a line end or a NUL.
void requireOneLineEach(const Lines& lines)
{
    for (const auto& line : lines)
        for (const char c : {'\r', '\n', '\0'})
            require(!std::memchr(line.data(), c, line.size()));
}

// The screens are numbered 0 .. k-1, k being the number of open tags, each
// by one block: its open tag, then its close tag before any other tag, both
// written as the program writes them.
bool numberedFromZero(const Lines& lines)
{
    const int k = show::countOpenTags(lines);
    std::vector<bool> seen(static_cast<size_t>(k), false);
    std::optional<int> inside; // the block being read
    for (const auto& line : lines) {
        // A tag in any letter case counts: the program finds tags whatever their case.
        const bool open = show::isOpenTagLine(line) || show::openTagMatch(line);
        const bool close = show::isCloseTagLine(line) || show::closeTagMatch(line);
        if (!open && !close)
            continue;
        const auto n = show::tagMatch(line);
        if (!n || *n >= k || line != (open ? show::openTag(*n) : show::closeTag(*n)))
            return false;
        if (open) {
            if (inside || seen[static_cast<size_t>(*n)])
                return false;
            seen[static_cast<size_t>(*n)] = true;
            inside = *n;
        } else {
            if (inside != *n)
                return false;
            inside.reset();
        }
    }
    return !inside;
}

// `after` is `before` with one run of lines taken out (maybe none), every
// other line either the same or related to its old self by `same`.
template <typename Same>
bool oneRunRemoved(const Lines& before, const Lines& after, Same same)
{
    if (after.size() > before.size())
        return false;
    size_t prefix = 0;
    while (prefix < after.size() && same(before[prefix], after[prefix]))
        ++prefix;
    size_t suffix = 0;
    while (suffix < after.size() && same(before[before.size() - 1 - suffix], after[after.size() - 1 - suffix]))
        ++suffix;
    return prefix + suffix >= after.size();
}

bool equalLines(const std::string& a, const std::string& b) { return a == b; }

// Lines changed in place only where `mayChange` allows it.
template <typename MayChange>
bool changedOnly(const Lines& before, const Lines& after, MayChange mayChange)
{
    if (before.size() != after.size())
        return false;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i] && !mayChange(before[i], after[i]))
            return false;
    return true;
}

std::string folded(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(cp1252::upper(static_cast<unsigned char>(c)));
    return out;
}

// Every screen has its picture line two below its open tag, and no two
// picture lines of the show are the same text: the screen list then finds
// each screen by its picture alone.
bool picturesTellScreensApart(const Lines& lines)
{
    const show::TagIndex tags(lines);
    const int k = show::countOpenTags(lines);
    for (int n = 0; n < k; ++n) {
        const auto tag = tags.find(n);
        if (!tag || *tag + 2 >= lines.size() || lines[*tag + 2].compare(0, 8, "PICTURE ") != 0
            || lines[*tag + 2].size() > 8 + show::kMaxValue)
            return false;
    }
    std::set<std::string> seen;
    for (const auto& line : lines)
        if (line.size() >= 8 && cp1252::equalsIgnoreCase(std::string_view(line).substr(0, 8), "PICTURE ")
            && !seen.insert(folded(std::string_view(line).substr(8))).second)
            return false;
    return true;
}

show::ScreenFields fieldsOf(const ShowDocument& doc)
{
    show::ScreenFields f;
    if (const auto block = doc.readCurrentScreen()) {
        f.title = block->values.title;
        f.picture = block->values.picture;
        f.sound = block->values.sound;
        f.delay = text::tryStrToInt(block->values.delay).value_or(0);
    }
    return f;
}

// Stores the current screen as the editor does before any move, and checks
// that only its own block went, and its new one came at the end.
void store(ShowDocument& doc, const show::ScreenFields& fields)
{
    const Lines before = doc.lines();
    const bool redoable = doc.history().canRedo();
    doc.storeCurrentScreen(fields);
    Lines after = doc.lines();
    // While a change can be redone, a block stored as it was stays where it is.
    if (redoable && after == before)
        return;
    if (!show::trimBlanks(fields.picture).empty()) {
        require(after.size() >= 6 && after[after.size() - 6] == show::openTag(doc.currentScreen())
                && after.back() == show::closeTag(doc.currentScreen()));
        after.resize(after.size() - 6);
    }
    require(oneRunRemoved(before, after, equalLines));
    require(doc.currentScreen() >= 0);
}

// The move commands are greyed out below two screens.
void moveTo(ShowDocument& doc, int screen)
{
    if (doc.screenCount() < 2)
        return;
    store(doc, fieldsOf(doc));
    doc.setCurrentScreen(screen);
    require(screen >= 0 && screen <= std::max(doc.screenCount() - 1, 0));
}

const char* const kSought[] = {"B", "BMP", ".", "\\", "PHOTO", "\xE9", "E"};
const char* const kReplacement[] = {"", "Wmf", "x\\y", "bb", "\xC9"};
const char* const kDirectory[] = {"C:\\Images\\", "/home/u/", "D:"};
const char* const kTitle[] = {"", "Le port", "\xC9t\xE9 \xE0 la mer", "<BLOC0000>"};

struct Session {
    FuzzedDataProvider& input;
    ShowDocument doc;
    show::ScreenClipboard clipboard;
    show::SearchState search;
    int replaces = 0; // each can multiply a path, so only a few per input
};

void deleteScreen(ShowDocument& doc)
{
    const Lines before = doc.lines();
    const int deleted = doc.currentScreen();
    const int count = doc.screenCount();
    // Renumbering keeps the numbers from 0 when the show counts its blocks
    // right (a damaged line that begins like a tag counts as a screen too).
    const bool numbered = numberedFromZero(before) && show::countOpenTags(before) == count;
    doc.deleteCurrentScreen();
    // Tags above the deleted screen go one lower; every other line stays or goes with the block.
    require(oneRunRemoved(before, doc.lines(), [deleted](const std::string& b, const std::string& a) {
        if (a == b)
            return true;
        Lines renumbered{b};
        show::renumberAfterDelete(renumbered, deleted);
        return renumbered.front() == a;
    }));
    if (numbered)
        require(numberedFromZero(doc.lines()));
    require(doc.screenCount() == (count >= 2 ? count - 1 : count));
    require(doc.currentScreen() >= 0 && doc.currentScreen() <= std::max(doc.screenCount() - 1, 0));
}

void reorder(Session& s)
{
    ShowDocument& doc = s.doc;
    const Lines before = doc.lines();
    auto items = doc.pictureList();
    require(items.size() <= static_cast<size_t>(show::kMaxScreens));
    std::shuffle(items.begin(), items.end(), std::minstd_rand(s.input.ConsumeIntegral<uint32_t>()));
    const bool numbered = numberedFromZero(before);
    const bool distinct = numbered && picturesTellScreensApart(before);
    doc.applyScreenOrder(items);
    // Only tag lines trade places; no other line moves or changes.
    require(changedOnly(before, doc.lines(),
                        [](const std::string& b, const std::string& a) { return isTag(b) && isTag(a); }));
    // Blocks trade whole numbers. (A show with tags in other letter cases
    // trades the first tag of each number whatever its case.)
    if (numbered)
        require(numberedFromZero(doc.lines()));
    if (distinct)
        require(doc.pictureList() == items);
    for (size_t k = 0; k < items.size() && k < 8; ++k)
        if (const auto screen = doc.screenOfPicture(items[k]))
            require(*screen >= 0 && *screen < show::kMaxScreens);
}

void findNext(Session& s)
{
    s.search.soughtUpper = kSought[s.input.ConsumeIntegralInRange<size_t>(0, std::size(kSought) - 1)];
    s.search.nextScreen = s.input.ConsumeIntegralInRange<int>(0, std::max(s.doc.screenCount() - 1, 0));
    const int from = s.search.nextScreen;
    const auto found = s.doc.findNext(s.search);
    if (found) {
        require(*found >= from && *found < show::kMaxScreens);
        const auto tag = show::locateBlock(s.doc.lines(), *found);
        require(tag && *tag + 2 < s.doc.lines().size());
        require(cp1252::upperAscii(s.doc.lines()[*tag + 2]).find(s.search.soughtUpper) != std::string::npos);
        require(s.search.nextScreen == *found + 1);
    }
}

void replaceAll(Session& s)
{
    if (++s.replaces > 2)
        return;
    s.search.soughtUpper = kSought[s.input.ConsumeIntegralInRange<size_t>(0, std::size(kSought) - 1)];
    s.search.replacementTyped = kReplacement[s.input.ConsumeIntegralInRange<size_t>(0, std::size(kReplacement) - 1)];
    s.search.nextScreen = 0;
    const uint32_t answers = s.input.ConsumeIntegral<uint32_t>();
    int asked = 0;
    const Lines before = s.doc.lines();
    s.doc.replaceAll(s.search, [&](int) {
        const uint32_t a = (answers >> (2 * (asked++ % 16))) & 3;
        return a == 0 ? show::ReplaceAnswer::Cancel : a == 1 ? show::ReplaceAnswer::No : show::ReplaceAnswer::Yes;
    });
    // Only picture paths change; the key stays.
    require(changedOnly(before, s.doc.lines(), [](const std::string& b, const std::string& a) {
        return b.compare(0, 7, "PICTURE") == 0 && b.size() >= 8 && a.compare(0, 8, b, 0, 8) == 0;
    }));
}

void makePaths(Session& s, bool absolute)
{
    const Lines before = s.doc.lines();
    if (absolute)
        s.doc.makePathsAbsolute(kDirectory[s.input.ConsumeIntegralInRange<size_t>(0, std::size(kDirectory) - 1)]);
    else
        s.doc.makePathsRelative();
    require(changedOnly(before, s.doc.lines(), [](const std::string& b, const std::string& a) {
        const bool picture = b.compare(0, 7, "PICTURE") == 0, sound = b.compare(0, 5, "SOUND") == 0;
        return (picture && a.compare(0, 8, "PICTURE ") == 0) || (sound && a.compare(0, 6, "SOUND ") == 0);
    }));
    if (!absolute) {
        // Down to bare file names, a second time changes nothing.
        const Lines once = s.doc.lines();
        s.doc.makePathsRelative();
        require(s.doc.lines() == once);
    }
}

// The player reads every screen as it presents them, round to the first again.
void play(const ShowDocument& doc)
{
    const int count = show::countOpenTags(doc.lines());
    for (int screen = 0; screen < count && screen < 64; ++screen) {
        const auto presented = show::presentedScreen(doc.lines(), screen);
        if (!presented)
            continue;
        const auto& v = presented->values;
        require(v.title.size() <= show::kMaxValue && v.picture.size() <= show::kMaxValue
                && v.sound.size() <= show::kMaxValue && v.delay.size() <= show::kMaxValue);
        require(presented->delaySeconds == 0 || text::tryStrToInt(v.delay) == presented->delaySeconds);
    }
}

// Undoing every step gives the show as loaded (or, when only screens were
// shown, which moves their blocks and is no change, the show as it is), and
// redoing as many gives the show as it is.
void requireHistoryRule(const ShowDocument& doc, const Lines& loaded, int loadedCount)
{
    ShowDocument copy = doc;
    const bool changed = doc.history().canUndo();
    int undone = 0;
    while (copy.undo())
        ++undone;
    require(changed ? copy.lines() == loaded && copy.screenCount() == loadedCount : copy.lines() == doc.lines());
    for (int i = 0; i < undone; ++i)
        require(copy.redo());
    require(copy.lines() == doc.lines() && copy.screenCount() == doc.screenCount());
}

void operate(Session& s, uint8_t op)
{
    ShowDocument& doc = s.doc;
    if (op >= 240) {
        if (op & 1)
            doc.redo();
        else
            doc.undo();
        require(doc.currentScreen() >= 0 && doc.currentScreen() <= std::max(doc.screenCount() - 1, 0));
        return;
    }
    switch (op % 16) {
    case 0: moveTo(doc, doc.nextScreen()); break;
    case 1: moveTo(doc, doc.previousScreen()); break;
    case 2: moveTo(doc, 0); break;
    case 3: moveTo(doc, doc.lastScreen()); break;
    case 4:
        if (!doc.isFull()) {
            store(doc, fieldsOf(doc));
            const size_t size = doc.lines().size();
            const int count = doc.screenCount();
            doc.addScreen();
            require(doc.lines().size() == size + 1 && doc.screenCount() == count + 1 && doc.currentScreen() == count);
        }
        break;
    case 5: deleteScreen(doc); break;
    case 6: {
        const auto f = fieldsOf(doc);
        s.clipboard = {f.title, f.picture, f.sound};
        break;
    }
    case 7: store(doc, {s.clipboard.title, s.clipboard.picture, s.clipboard.sound, doc.lastDelay()}); break;
    case 8: {
        auto f = fieldsOf(doc);
        f.title = kTitle[s.input.ConsumeIntegralInRange<size_t>(0, std::size(kTitle) - 1)];
        f.delay = s.input.ConsumeIntegral<int32_t>();
        if (s.input.ConsumeBool())
            f.picture = "C:\\Images\\photo.bmp";
        store(doc, f);
        break;
    }
    case 9: reorder(s); break;
    case 10: findNext(s); break;
    case 11: replaceAll(s); break;
    case 12: makePaths(s, false); break;
    case 13: makePaths(s, true); break;
    case 14: play(doc); break;
    case 15: {
        doc.squeezeBlankLines();
        require(show::splitLines(doc.fileBytes()) == doc.lines());
        break;
    }
    }
    requireOneLineEach(doc.lines());
}

size_t textSize(const Lines& lines)
{
    size_t size = 0;
    for (const auto& l : lines)
        size += l.size() + 2;
    return size;
}

void exercise(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const size_t opCount = input.ConsumeIntegralInRange<size_t>(0, 16);
    std::vector<uint8_t> ops;
    for (size_t i = 0; i < opCount; ++i)
        ops.push_back(input.ConsumeIntegral<uint8_t>());
    // What the operations choose (texts, answers, a permutation) comes from here.
    std::vector<uint8_t> choices;
    for (size_t i = 0; i < 2 * opCount; ++i)
        choices.push_back(input.ConsumeIntegral<uint8_t>());
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const Lines loaded = show::splitLines(bytes);
    requireRoundTrip(loaded);
    const int count = show::countOpenTags(loaded);
    require(static_cast<size_t>(count) <= loaded.size());

    for (const bool repairIt : {true, false}) {
        FuzzedDataProvider sessionInput(choices.data(), choices.size());
        Session s{sessionInput, {}, {}, {}};
        s.doc.replaceLines(loaded);
        s.doc.countScreens();
        require(s.doc.screenCount() == count);
        require(s.doc.needsRepair() == (show::tagBalance(loaded) != 0));
        if (repairIt && s.doc.needsRepair()) {
            s.doc.repair();
            // A repair takes blocks of the show, a bounded number of times over.
            require(textSize(s.doc.lines()) <= 5 * textSize(loaded));
            require(s.doc.screenCount() == show::countOpenTags(s.doc.lines()));
            std::vector<std::string_view> original(loaded.begin(), loaded.end());
            std::sort(original.begin(), original.end());
            for (const auto& line : s.doc.lines())
                require(std::binary_search(original.begin(), original.end(), std::string_view(line)));
            requireRoundTrip(s.doc.lines());
        }
        s.doc.setCurrentScreen(0);
        const Lines start = s.doc.lines();
        const int startCount = s.doc.screenCount();
        const size_t startSize = textSize(start);
        size_t step = 0;
        for (const uint8_t op : ops) {
            operate(s, op);
            requireHistoryRule(s.doc, start, startCount);
            ++step;
            // Each operation adds at most a block; two replacements may multiply the paths.
            require(textSize(s.doc.lines()) <= 16 * (startSize + step * 4 * (6 + 8 * 256)));
        }
        requireRoundTrip(s.doc.lines());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        exercise(data, size);
    } catch (const text::Error&) {
        // The program's own errors are what a user sees in an error box.
    }
    return 0;
}

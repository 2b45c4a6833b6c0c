#include "core/show/ShowHistory.h"

#include <algorithm>
#include <string_view>

#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"

namespace show {

namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

using Iter = Lines::iterator;
Iter at(Lines& lines, size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); }

// Lines [at, at + from.size()) become `to`: assigned where the counts meet,
// then erased or inserted for the rest, so that no more lines move than must.
void replaceRange(Lines& lines, size_t start, const Lines& from, const Lines& to)
{
    const size_t common = std::min(from.size(), to.size());
    std::copy(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(common), at(lines, start));
    if (from.size() > common)
        lines.erase(at(lines, start + common), at(lines, start + from.size()));
    else
        lines.insert(at(lines, start + common), to.begin() + static_cast<std::ptrdiff_t>(common), to.end());
}

// One higher, in place: the inverse of renumberAfterDelete's lowering.
void raiseDigits(std::string& line, size_t digitsAt)
{
    for (size_t i = digitsAt + 4; i-- > digitsAt;) {
        if (line[i] != '9') {
            ++line[i];
            return;
        }
        line[i] = '0';
    }
}

void raiseTags(Lines& lines, const TagsLowered& lowered)
{
    auto untouched = lowered.untouched.begin();
    auto rewritten = lowered.rewritten.begin();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        if (line.size() < 9 || line[0] != '<')
            continue;
        if (untouched != lowered.untouched.end() && *untouched == i) {
            ++untouched;
            continue;
        }
        if (rewritten != lowered.rewritten.end() && rewritten->index == i) {
            line = rewritten->before;
            ++rewritten;
            continue;
        }
        if (const auto tag = numberedTag(line); tag && tag->plain && tag->number >= lowered.deleted)
            raiseDigits(line, tag->digitsAt);
    }
}

size_t bytesOf(const std::string& s) { return sizeof(std::string) + (s.capacity() > 15 ? s.capacity() + 1 : 0); }
size_t bytesOf(const Lines& lines)
{
    size_t n = lines.capacity() * sizeof(std::string);
    for (const auto& l : lines)
        n += bytesOf(l) - sizeof(std::string);
    return n;
}
size_t bytesOf(const Rewrites& rewrites)
{
    size_t n = rewrites.capacity() * sizeof(Rewrite);
    for (const auto& r : rewrites)
        n += bytesOf(r.before) + bytesOf(r.after) - 2 * sizeof(std::string);
    return n;
}
size_t bytesOf(const LinesTaken& taken)
{
    size_t n = taken.runs.capacity() * sizeof(Run) + bytesOf(taken.renumbered);
    for (const auto& run : taken.runs)
        n += bytesOf(run.lines);
    return n;
}
size_t bytesOf(const Step& step)
{
    size_t n = sizeof(Step) + step.edits.capacity() * sizeof(Edit);
    for (const auto& e : step.edits)
        n += std::visit(
            Overloaded{
                [](const Splice& s) { return bytesOf(s.removed) + bytesOf(s.inserted); },
                [](const Rewrites& r) { return bytesOf(r); },
                [](const MoveToEnd&) { return size_t{0}; },
                [](const TagsLowered& t) { return t.untouched.capacity() * sizeof(size_t) + bytesOf(t.rewritten); },
                [](const LinesTaken& t) { return bytesOf(t); },
            },
            e);
    return n;
}

// The runs' lines go out of the show, the others close up.
void dropRuns(Lines& lines, const std::vector<Run>& runs)
{
    if (runs.empty())
        return;
    size_t kept = runs.front().at, read = kept; // nothing moves before the first run
    for (const auto& run : runs) {
        for (; read < run.at; ++read)
            lines[kept++] = std::move(lines[read]);
        read += run.lines.size();
    }
    for (; read < lines.size(); ++read)
        lines[kept++] = std::move(lines[read]);
    lines.resize(kept);
}

// The runs' lines come back at their places, the others move up to make room
// for them, from the last line back.
void restoreRuns(Lines& lines, const std::vector<Run>& runs)
{
    size_t taken = 0;
    for (const auto& run : runs)
        taken += run.lines.size();
    size_t read = lines.size(), write = lines.size() + taken;
    lines.resize(write);
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const size_t after = run->at + run->lines.size();
        while (write > after)
            lines[--write] = std::move(lines[--read]);
        std::copy(run->lines.begin(), run->lines.end(), at(lines, run->at));
        write = run->at;
    }
}

void redoStep(Lines& lines, const Step& step)
{
    for (const auto& e : step.edits)
        redoEdit(lines, e);
}

void undoStep(Lines& lines, const Step& step)
{
    for (auto e = step.edits.rbegin(); e != step.edits.rend(); ++e)
        undoEdit(lines, *e);
}

bool hasVisible(const std::vector<Step>& steps)
{
    return std::any_of(steps.begin(), steps.end(), [](const Step& s) { return !s.silent; });
}

const Step* topVisible(const std::vector<Step>& steps)
{
    for (auto s = steps.rbegin(); s != steps.rend(); ++s)
        if (!s->silent)
            return &*s;
    return nullptr;
}

// A silent edit joins a silent step on top, so that paging through a show
// adds one step, not one per screen.
void pushSilent(std::vector<Step>& steps, Edit edit)
{
    if (steps.empty() || !steps.back().silent) {
        Step step;
        step.silent = true;
        steps.push_back(std::move(step));
    }
    steps.back().edits.push_back(std::move(edit));
}

} // namespace

void redoEdit(Lines& lines, const Edit& edit)
{
    std::visit(Overloaded{
                   [&](const Splice& s) { replaceRange(lines, s.at, s.removed, s.inserted); },
                   [&](const Rewrites& r) {
                       for (const auto& w : r)
                           lines[w.index] = w.after;
                   },
                   [&](const MoveToEnd& m) { std::rotate(at(lines, m.at), at(lines, m.at + m.count), lines.end()); },
                   [&](const TagsLowered& t) { renumberAfterDelete(lines, t.deleted); },
                   [&](const LinesTaken& t) {
                       dropRuns(lines, t.runs);
                       for (const auto& w : t.renumbered)
                           lines[w.index] = w.after;
                   },
               },
               edit);
}

void undoEdit(Lines& lines, const Edit& edit)
{
    std::visit(
        Overloaded{
            [&](const Splice& s) { replaceRange(lines, s.at, s.inserted, s.removed); },
            [&](const Rewrites& r) {
                for (const auto& w : r)
                    lines[w.index] = w.before;
            },
            [&](const MoveToEnd& m) { std::rotate(at(lines, m.at), at(lines, lines.size() - m.count), lines.end()); },
            [&](const TagsLowered& t) { raiseTags(lines, t); },
            [&](const LinesTaken& t) {
                for (const auto& w : t.renumbered)
                    lines[w.index] = w.before;
                restoreRuns(lines, t.runs);
            },
        },
        edit);
}

TagsLowered lowerTagsAfterDelete(Lines& lines, int deleted)
{
    // What raising every plain tag numbered from `deleted` on would not
    // take back: plain tags numbered `deleted` already (not lowered), and
    // tags lowered by being written anew.
    TagsLowered lowered;
    lowered.deleted = deleted;
    // One walk: each tag is noted and lowered as it is met.
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto tag = numberedTag(lines[i]);
        if (!tag || tag->number < deleted)
            continue;
        if (tag->number == deleted) {
            if (tag->plain)
                lowered.untouched.push_back(i);
        } else if (tag->plain) {
            lowerTag(lines[i], *tag);
        } else {
            std::string before = lines[i];
            lowerTag(lines[i], *tag);
            lowered.rewritten.push_back({i, std::move(before), lines[i]});
        }
    }
    return lowered;
}

LinesTaken takeScreens(Lines& lines, const std::vector<int>& screens, size_t notLowering)
{
    // Deleting from the highest, a tag above the screen deleted is lowered,
    // so never comes to carry the number of a screen deleted after it: each
    // block is found among the lines as they were, less those already taken.
    // Where each screen's open tags (case ignored) and exact close tags stand:
    std::vector<bool> wanted(kMaxScreens, false);
    for (const int n : screens)
        wanted[static_cast<size_t>(n)] = true;
    std::vector<std::vector<size_t>> opens(kMaxScreens), closes(kMaxScreens);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto n = openTagMatch(lines[i]); n && wanted[static_cast<size_t>(*n)])
            opens[static_cast<size_t>(*n)].push_back(i);
        else if (const auto c = closeTagMatch(lines[i]);
                 c && wanted[static_cast<size_t>(*c)] && lines[i] == closeTag(*c))
            closes[static_cast<size_t>(*c)].push_back(i);
    }
    std::vector<bool> gone(lines.size(), false);
    const auto firstLeft = [&](const std::vector<size_t>& at, size_t from) -> std::optional<size_t> {
        for (const size_t i : at)
            if (i >= from && !gone[i])
                return i;
        return std::nullopt;
    };
    for (auto n = screens.rbegin(); n != screens.rend(); ++n) {
        const auto open = firstLeft(opens[static_cast<size_t>(*n)], 0);
        if (!open)
            continue;
        if (const auto close = firstLeft(closes[static_cast<size_t>(*n)], *open + 1)) {
            for (size_t i = *open; i <= *close; ++i)
                gone[i] = true;
            continue;
        }
        // No exact close tag: as blockExtent, at most five lines after the
        // open tag, never the start of another block.
        gone[*open] = true;
        const std::string close = closeTag(*n);
        for (size_t i = *open + 1, taken = 0; i < lines.size() && taken < 5; ++i) {
            if (gone[i])
                continue;
            const std::string_view l = lines[i];
            if (cp1252::equalsIgnoreCase(l.substr(0, 5), "<BLOC"))
                break;
            gone[i] = true;
            ++taken;
            if (cp1252::equalsIgnoreCase(l, close))
                break;
        }
    }

    // Each tag left goes as many numbers lower as screens below it were
    // deleted with renumbering.
    const std::vector<int> lowering(
        screens.begin() + static_cast<std::ptrdiff_t>(std::min(notLowering, screens.size())), screens.end());
    LinesTaken taken;
    size_t kept = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (gone[i]) {
            if (taken.runs.empty() || taken.runs.back().at + taken.runs.back().lines.size() != i)
                taken.runs.push_back({i, {}});
            taken.runs.back().lines.push_back(std::move(lines[i]));
            continue;
        }
        if (kept != i)
            lines[kept] = std::move(lines[i]);
        if (const auto tag = numberedTag(lines[kept])) {
            const auto below = std::lower_bound(lowering.begin(), lowering.end(), tag->number) - lowering.begin();
            if (below > 0) {
                const int number = tag->number - static_cast<int>(below);
                std::string after = tag->digitsAt == 5 ? openTag(number) : closeTag(number);
                taken.renumbered.push_back({kept, std::move(lines[kept]), after});
                lines[kept] = std::move(after);
            }
        }
        ++kept;
    }
    lines.resize(kept);
    return taken;
}

void ShowHistory::record(Step step)
{
    undone_.clear();
    step.silent = false;
    done_.push_back(std::move(step));
    ++recorded_;
    changed();
}

void ShowHistory::recordSilent(Edit edit)
{
    undone_.clear();
    pushSilent(done_, std::move(edit));
    changed();
}

void ShowHistory::clear()
{
    done_.clear();
    undone_.clear();
    changed();
}

bool ShowHistory::canUndo() const { return hasVisible(done_); }
const Step* ShowHistory::nextUndo() const { return topVisible(done_); }
const Step* ShowHistory::nextRedo() const { return topVisible(undone_); }

void ShowHistory::renameLast(Change change)
{
    if (!done_.empty() && !done_.back().silent)
        done_.back().change = change;
    changed();
}

std::optional<ShowPlace> ShowHistory::undo(Lines& lines)
{
    if (!canUndo())
        return std::nullopt;
    // The silent steps made since the visible one, the visible one, and,
    // when no visible step is left below, the silent ones below too: undoing
    // everything gives the show as it was.
    std::optional<ShowPlace> place;
    while (!done_.empty() && (!place || !hasVisible(done_))) {
        undone_.push_back(std::move(done_.back()));
        done_.pop_back();
        undoStep(lines, undone_.back());
        if (!undone_.back().silent && !place)
            place = undone_.back().before;
    }
    changed();
    return place;
}

std::optional<ShowPlace> ShowHistory::redo(Lines& lines)
{
    if (!canRedo())
        return std::nullopt;
    // The mirror of undo: the silent steps below the first visible one (only
    // ever on top when that is the show's first step), the visible step, and
    // the silent ones that came after it.
    std::optional<ShowPlace> place;
    while (!undone_.empty() && (!place || undone_.back().silent)) {
        done_.push_back(std::move(undone_.back()));
        undone_.pop_back();
        redoStep(lines, done_.back());
        if (!done_.back().silent)
            place = done_.back().after;
    }
    changed();
    return place;
}

size_t ShowHistory::bytesHeld() const
{
    size_t n = 0;
    for (const auto* steps : {&done_, &undone_})
        for (const auto& s : *steps)
            n += bytesOf(s);
    return n;
}

} // namespace show

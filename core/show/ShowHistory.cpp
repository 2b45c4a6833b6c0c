#include "core/show/ShowHistory.h"

#include <algorithm>

#include "core/show/ShowLines.h"

namespace show {

namespace {

template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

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
size_t bytesOf(const Step& step)
{
    size_t n = sizeof(Step) + step.edits.capacity() * sizeof(Edit);
    for (const auto& e : step.edits)
        n += std::visit(Overloaded{
                            [](const Splice& s) { return bytesOf(s.removed) + bytesOf(s.inserted); },
                            [](const Rewrites& r) { return bytesOf(r); },
                            [](const MoveToEnd&) { return size_t{0}; },
                            [](const TagsLowered& t) {
                                return t.untouched.capacity() * sizeof(size_t) + bytesOf(t.rewritten);
                            },
                        },
                        e);
    return n;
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
               },
               edit);
}

void undoEdit(Lines& lines, const Edit& edit)
{
    std::visit(Overloaded{
                   [&](const Splice& s) { replaceRange(lines, s.at, s.inserted, s.removed); },
                   [&](const Rewrites& r) {
                       for (const auto& w : r)
                           lines[w.index] = w.before;
                   },
                   [&](const MoveToEnd& m) {
                       std::rotate(at(lines, m.at), at(lines, lines.size() - m.count), lines.end());
                   },
                   [&](const TagsLowered& t) { raiseTags(lines, t); },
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
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto tag = numberedTag(lines[i]);
        if (!tag)
            continue;
        if (tag->plain && tag->number == deleted)
            lowered.untouched.push_back(i);
        else if (!tag->plain && tag->number > deleted)
            lowered.rewritten.push_back({i, lines[i], {}});
    }
    renumberAfterDelete(lines, deleted);
    for (auto& r : lowered.rewritten)
        r.after = lines[r.index];
    return lowered;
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

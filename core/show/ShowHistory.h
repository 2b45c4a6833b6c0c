#pragma once
// What "Annuler" and "Rétablir" take back and bring again: every change of a
// show's lines as a step that holds only what changed (the lines removed and
// inserted at a place, the lines rewritten, or how the tags were renumbered),
// never a copy of the show. Standard library only.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/show/ShowFormat.h"

namespace show {

// What a step did, for the commands' hints.
enum class Change {
    StoreScreen, // a screen's fields, stored when leaving it
    PasteScreen, // "Coller"
    AddScreen,
    DeleteScreen,
    DeleteScreens, // several screens at once (the overview)
    Replace,       // "Remplacer" / "Remplacer tout"
    RelativePaths,
    AbsolutePaths,
    ScreenOrder,      // the screen list's or the overview's new order
    ShowFromPictures, // a new show made of the pictures of a folder
    FoundFiles,       // missing pictures and sounds pointed to where they were found
    Delays,           // one delay given to several screens at once (the overview)
};

// The lines from `at`: `removed` there became `inserted`.
struct Splice {
    size_t at = 0;
    Lines removed, inserted;
};
// Lines rewritten in place, the line count unchanged.
struct Rewrite {
    size_t index = 0;
    std::string before, after;
};
using Rewrites = std::vector<Rewrite>;
// A block stored unchanged: its lines [at, at + count) went to the end.
struct MoveToEnd {
    size_t at = 0, count = 0;
};
// After screen `deleted` lost its block, every tag numbered above it went
// one lower (renumberAfterDelete). Taken back by raising every tag numbered
// from `deleted` on, except those that were not lowered (`untouched`) and
// those that were rewritten whole rather than lowered (`rewritten`, which
// get their own text back). Indexes in increasing order.
struct TagsLowered {
    int deleted = 0;
    std::vector<size_t> untouched;
    Rewrites rewritten;
};
// Several screens deleted at once: the lines taken out in one go, as runs at
// their places in the show before (in increasing order, never adjacent),
// and the tag lines then renumbered, at their places in the show after.
// Brought again and taken back in one walk over the show, however many
// screens went.
struct Run {
    size_t at = 0;
    Lines lines;
};
struct LinesTaken {
    std::vector<Run> runs;
    Rewrites renumbered;
};
using Edit = std::variant<Splice, Rewrites, MoveToEnd, TagsLowered, LinesTaken>;

// The show's screen count and the screen the editor shows.
struct ShowPlace {
    int screenCount = 1;
    int currentScreen = 0;
};

struct Step {
    Change change = Change::StoreScreen;
    int screen = 0;          // where it was made (for DeleteScreens: the first deleted)
    int screens = 1;         // for DeleteScreens and Delays: how many
    std::vector<Edit> edits; // done in this order, taken back in the other
    ShowPlace before, after;
    // A change the user cannot see (a block stored unchanged moved to the
    // end, blank head lines dropped before a save): taken back and brought
    // again with the visible step next to it, never on its own.
    bool silent = false;
};

// Applies an edit to the lines, or takes it back.
void redoEdit(Lines& lines, const Edit& edit);
void undoEdit(Lines& lines, const Edit& edit);

// Screen `deleted` lost its block: lowers the tags above it as
// renumberAfterDelete does, and gives what takes it back.
TagsLowered lowerTagsAfterDelete(Lines& lines, int deleted);

// Deletes the blocks of `screens` (increasing, distinct, 0 to 9999) as
// deleting each in turn from the highest would (removeBlock, then
// renumberAfterDelete for all but the first `notLowering` of them, which are
// deleted last), in one walk over the show; gives what takes it back.
LinesTaken takeScreens(Lines& lines, const std::vector<int>& screens, size_t notLowering);

class ShowHistory {
public:
    // Called whenever what can be undone or redone changes.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // A visible change: it can be undone, and what was undone can no longer be redone.
    void record(Step step);
    // A change the user cannot see. What was undone can no longer be redone
    // (the redo needs the lines as the undo left them).
    void recordSilent(Edit edit);
    // Forgets every step (a new show, another show opened).
    void clear();

    bool canUndo() const;
    bool canRedo() const { return !undone_.empty(); }
    // The visible step "Annuler" / "Rétablir" would take back or bring again.
    const Step* nextUndo() const;
    const Step* nextRedo() const;
    // How many visible steps were ever recorded: tells whether a command made one.
    size_t recordedCount() const { return recorded_; }
    // Names the last step recorded anew (a paste is a screen stored with the clipboard's fields).
    void renameLast(Change change);

    // Take back or bring again the next visible step, with the silent ones
    // beside it; give where the show then stands, or nothing.
    std::optional<ShowPlace> undo(Lines& lines);
    std::optional<ShowPlace> redo(Lines& lines);

    // The memory the steps hold, in bytes (approximately, allocations included).
    size_t bytesHeld() const;

private:
    void changed()
    {
        if (onChange_)
            onChange_();
    }

    std::vector<Step> done_;   // the last done on top
    std::vector<Step> undone_; // the next to redo on top; never only silent steps
    size_t recorded_ = 0;
    std::function<void()> onChange_;
};

} // namespace show

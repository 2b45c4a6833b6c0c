#pragma once
// The show being edited: its lines exactly as read, how many screens it has,
// which screen the editor shows, whether it has unsaved changes, and the
// delay last stored (a new screen starts with it). Every operation on the
// show as a whole goes through here; the editor window owns one document and
// shows it, the other windows are handed it. Standard library only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/show/FolderShow.h"
#include "core/show/Search.h"
#include "core/show/ShowFormat.h"
#include "core/show/ShowHistory.h"

namespace show {

// The editor's fields for one screen.
struct ScreenFields {
    std::string title, picture, sound;
    int delay = 0;
    // A screen without a picture keeps no block in the show: a title typed
    // on it is lost when it is stored.
    bool losesTitleWhenStored() const;
};

// The screen clipboard: what "Copier" took from a screen, for "Coller". It
// lives for the whole run; New and Open leave it alone.
struct ScreenClipboard {
    std::string title, picture, sound;
};

// Find and replace across the show, kept from one command to the next
// ("Continuer" goes on from where the last search stopped).
struct SearchState {
    std::string soughtUpper;      // the sought text, letters a to z upper-cased
    std::string replacementTyped; // the replacement as typed: what goes into the paths
    int nextScreen = 0;           // where the next walk starts
};

class ShowDocument {
public:
    const Lines& lines() const { return lines_; }
    int screenCount() const { return screenCount_; }
    int currentScreen() const { return currentScreen_; }
    bool modified() const { return modified_; }
    int lastDelay() const { return lastDelay_; }

    void setCurrentScreen(int screen) { currentScreen_ = screen; }
    void setModified(bool modified) { modified_ = modified; }

    // ---- undo and redo: every change below is a step of the history, but
    // for loading a show (New, Open, a recovered show, a repair), which
    // starts a new one.
    ShowHistory& history() { return history_; }
    const ShowHistory& history() const { return history_; }
    // Takes back, or brings again, the last change; the show shows the
    // screen where it was made and counts as modified. Gives whether there
    // was one.
    bool undo();
    bool redo();

    // ---- the whole show
    // An empty show of one screen, shown from its first screen (New).
    void clear();
    // The lines of a show file, in place of the show's.
    // (A copy is assigned into the lines held, reusing their storage.)
    void replaceLines(Lines&& lines);
    void replaceLines(const Lines& lines);
    // A new show of one screen per picture of a folder (see FolderShow.h),
    // every screen with `delay`, shown from its first screen and unsaved.
    void makeFromPictures(const std::vector<std::string>& names, const std::string& folderWithSeparator, int delay);
    // The same for picture files from anywhere, in the order given.
    void makeFromPictures(const std::vector<PictureFile>& pictures, int delay);
    // The screens are counted by their open tags (a loaded show).
    void countScreens();
    // What every opening of a show does once its lines are in: the screens
    // counted, then, when the tags do not balance and `mayRepair` (asked only
    // then) says so, the show repaired.
    void countScreensAndRepair(const std::function<bool()>& mayRepair);
    // The tags do not balance: the file was damaged or edited by hand.
    bool needsRepair() const;
    // Keeps, for each screen in number order, its block up to its close tag.
    void repair();
    // Blank lines at the head of the show go before a save.
    void squeezeBlankLines();
    // The show as the file holds it: every line ended by CR LF.
    std::string fileBytes() const;
    // The file's bytes as saving would write them with these fields stored
    // as the current screen, the show itself unchanged.
    std::string fileBytesWith(const ScreenFields& current) const;
    // The show's lines with these fields stored as the current screen, the
    // show itself unchanged.
    Lines linesWith(const ScreenFields& current) const;

    // ---- one screen
    // The block of the current screen, read; nothing when it has none.
    std::optional<BlockContent> readCurrentScreen() const;
    // Stores the fields as the current screen's block, at the end of the show;
    // a screen without a picture keeps no block. Does not mark the show modified.
    // A step of the history when the block's lines changed.
    void storeCurrentScreen(const ScreenFields& fields);

    // ---- moves: the screen to show next
    int previousScreen() const;
    int nextScreen() const;
    int lastScreen() const;

    // ---- structure
    // As many screens as four digits can number: no screen can be added.
    bool isFull() const;
    // A new empty screen after the last one, made current.
    void addScreen();
    // Removes the current screen's block; the screens after it move one
    // number down and the current screen stays within the show.
    void deleteCurrentScreen();
    // Removes the blocks of these screens (numbers within the show, in any
    // order), as deleting each in turn from the highest would. The current
    // screen stays current under its new number; when it was removed, the
    // one that followed it is current, or the last. Undoing it shows the
    // current screen when it was one of them, else the first of them.
    void deleteScreens(std::vector<int> screens);
    // Gives these screens (numbers, in any order) a delay, in one step; a
    // screen without a block, or whose block has no delay line, keeps none.
    // Gives how many screens have the delay now. Undoing it shows one of them.
    int setDelays(std::vector<int> screens, int delay);

    // ---- tools over every screen
    void makePathsRelative();
    // Every picture or sound path that `moved` names becomes its new path.
    void repointFiles(const std::vector<std::pair<std::string, std::string>>& moved);
    void makePathsAbsolute(const std::string& directoryWithSeparator);
    // The next screen whose picture path holds the sought text, from where the
    // search state stands; the state moves on.
    std::optional<int> findNext(SearchState& search) const;
    // Replaces the sought text screen by screen, asking first; gives whether
    // any screen matched.
    bool replaceAll(SearchState& search, const std::function<ReplaceAnswer(int screen)>& ask);
    // The screen list: the picture path of each screen in number order, the
    // new order applied to the tags, and the screen a line leads to.
    std::vector<std::string> pictureList() const;
    void applyScreenOrder(const std::vector<std::string>& pictures);
    std::optional<int> screenOfPicture(const std::string& picture) const;

private:
    void startFromPictures(Lines&& blocks, size_t pictures, int delay);
    // Deletes screen n, adding to `edits` what takes it back.
    void deleteScreen(int n, std::vector<Edit>& edits);
    ShowPlace place() const { return {screenCount_, currentScreen_}; }
    void record(Change change, int screen, std::vector<Edit> edits, const ShowPlace& before, int screens = 1);
    // Records a change made to these screens (ascending) that leaves the
    // current screen alone: taking it back or bringing it again shows the
    // current screen when it is one of them, else the first of them.
    void recordOnScreens(Change change, const std::vector<int>& screens, std::vector<Edit> edits, ShowPlace before);
    int shownOf(const std::vector<int>& screens) const;
    // Runs a change that rewrites lines in place, and records the lines it
    // rewrote; gives whether it rewrote any.
    template <class Rewriting>
    bool rewriteRecorded(Change change, Rewriting&& rewrite);
    void moveTo(const ShowPlace& place);

    Lines lines_;
    int screenCount_ = 1;
    int currentScreen_ = 0;
    bool modified_ = false;
    int lastDelay_ = 0;
    ShowHistory history_;
};

} // namespace show

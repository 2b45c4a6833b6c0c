#pragma once
// The commands of the Edition, Page and Diaporama menus: moves between
// screens, adding and deleting screens, the screen clipboard, the path tools,
// find and replace, the slide show, the screen list and the overview. They work on the
// editor's show through its form: each stores the screen shown before it
// changes the show and shows the current screen after. The windows they open
// are made once, when first opened.
#include <QObject>
#include <QString>

#include "core/show/ShowDocument.h"
#include "platform/widgets/WindowOnDemand.h"

class ScreenEditor;
class SlideShowPlayer;
struct ProjectionOptions;
class ScreenListDialog;
class OverviewDialog;
class DirectoryDialog;
class FindDialog;
class ReplaceDialog;

class ShowCommands : public QObject {
public:
    // Also takes the editor's page keys (PgDn, PgUp, F2).
    explicit ShowCommands(ScreenEditor& editor);
    ~ShowCommands() override;

    struct Dialogs {
        plat::WindowOnDemand<SlideShowPlayer> player;
        plat::WindowOnDemand<ScreenListDialog> list;
        plat::WindowOnDemand<DirectoryDialog> directory;
        plat::WindowOnDemand<FindDialog> find;
        plat::WindowOnDemand<ReplaceDialog> replace;
        plat::WindowOnDemand<OverviewDialog> overview;
    };
    void setDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }

    // "Annuler" and "Rétablir": the typing in the field being typed in, if
    // any, else the last change to the show; the hints name what they take
    // back or bring again.
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    QString undoHint() const;
    QString redoHint() const;

    void showPreviousScreen();
    void showNextScreen();
    void showFirstScreen();
    void showLastScreen();
    void addScreen();
    void deleteScreen();

    void copyScreen();
    void pasteScreen();
    void copyPicture();
    // Alive for the whole run: New and Open leave them alone.
    const show::ScreenClipboard& clipboard() const { return clipboard_; }
    const show::SearchState& search() const { return search_; }

    void makePathsRelative();
    void makePathsAbsolute();
    // Points the missing pictures and sounds to the files of the same name
    // found in a folder the user chooses (or its sub-folders).
    void findMissingFiles();
    void find();
    void findNext();
    void replace();
    void playShow(const ProjectionOptions& options);
    void showScreenList();
    void showOverview();

private:
    void pageKey(int key);
    void runSearch();
    void runReplace();

    ScreenEditor& editor_;
    Dialogs dialogs_;
    show::ScreenClipboard clipboard_;
    show::SearchState search_;
};

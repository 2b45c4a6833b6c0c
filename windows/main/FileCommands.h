#pragma once
// The main window's file commands: New, Open, Save, Save As, a new show from
// a folder or from pictures, a show dropped or named on the command line, the
// show a crashed run left, and the one question about unsaved changes asked
// before the show is replaced or the program ends. They keep the name of the
// show's file and the window's title in step with it.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/show/FolderShow.h"
#include "core/show/WebShow.h"

class QWidget;
class RecoveryKeeper;
class ScreenEditor;

class FileCommands {
public:
    // `window` gets the title and parents the dialogs; `showCommandsEnabled`
    // runs once a show is there to work on.
    FileCommands(QWidget* window, ScreenEditor* editor, std::function<void()> showCommandsEnabled);
    ~FileCommands();
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    // The file the show is associated with; empty: no name yet.
    const QString& showPath() const { return showPath_; }
    void setShowPath(const QString& path) { showPath_ = path; }
    RecoveryKeeper* recovery() const { return recovery_.get(); }

    void newShow();
    void openShow();
    // Opens a show file as "Ouvrir..." does once a name is chosen: the name
    // with its extension, the title, the show commands. Asks nothing.
    void openShowFile(const QString& path);
    // A show file dropped on the window: opened once the unsaved changes are settled.
    void openDroppedShow(const QString& path);
    void newShowFromFolder();
    // The pictures of `folder` (and of its sub-folders when asked) for a new
    // show, as stored paths below the folder, the messages about files left
    // out shown; nothing when the folder has none (said) or the user stopped
    // the reading.
    struct FolderPictures {
        std::vector<std::string> names;
        std::string folder; // with its separator
    };
    static std::optional<FolderPictures> picturesForShow(const QString& folder, bool subfolders = false);
    // A new, unsaved show of one screen per picture file, as the folder command makes.
    void newShowFromPictures(const std::vector<show::PictureFile>& pictures);
    // Save: false when nothing was written because the user gave no name.
    bool save();
    void saveAs();
    // "Exporter dans un dossier...": a copy of the show as saving would write
    // it now, with its pictures and sounds, in a folder the user chooses. The
    // show being edited stays as it is.
    void exportToFolder();
    // "Exporter en page web...": the same, with the pictures browsers cannot
    // show converted to PNG, and a page (index.html) that plays the show in
    // a browser, with the "Suivant" and "Quitter" buttons if asked.
    void exportWebPage(bool showButtons);
    // At start-up: offers the show a previous run left unsaved, if any.
    void offerRecovery();

    // The one question about unsaved changes: true when the command may go
    // on ("Non", or "Oui" and the show saved); false when the show must stay
    // ("Annuler", or a save the user did not make). A failed save throws.
    enum class ChangesQuestion { BeforeReplacing, BeforeClosing };
    bool maySaveChanges(ChangesQuestion question);
    // Whether the program may end, the question asked and any error shown.
    bool mayClose();

private:
    // The folder export, and the web page beside it when `webPage` is given.
    void exportTo(const std::optional<show::WebShowOptions>& webPage);
    void setTitleFor(const QString& path);
    // A new show without a name is in the editor: Save asks for one.
    void startUnnamedShow();

    QWidget* window_;
    ScreenEditor* editor_;
    std::function<void()> showCommandsEnabled_;
    std::unique_ptr<RecoveryKeeper> recovery_;
    QString showPath_;
};

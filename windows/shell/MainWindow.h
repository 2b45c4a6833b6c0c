#pragma once
// The main window: menu, tool bar, status bar and the file commands. It owns
// no show data; every command forwards to the editor or opens a window.
#include <QMainWindow>
#include <QString>
#include <functional>

#include "core/show/ShowDocument.h"
#include "platform/WindowOnDemand.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class ScreenEditor;
class QDialog;
class RecoveryKeeper;

namespace plat {
class MenuShortcuts;
}

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The editor, made with this window, and the windows its menus open,
    // each made once, when first opened.
    struct Windows {
        ScreenEditor* editor = nullptr;
        plat::WindowOnDemand<QDialog> about;
        plat::WindowOnDemand<QDialog> calendar;
        plat::WindowOnDemand<QDialog> clock;
        plat::WindowOnDemand<QDialog> pocket;
    };
    void setWindows(const Windows& w);

    void enableShowCommands();
    // The file the window associates with the show; empty: no name yet.
    const QString& showPath() const { return showPath_; }
    // Whether the slide-show player shows its buttons.
    bool showButtons() const { return showButtons_; }
    void setShowPath(const QString& path) { showPath_ = path; }
    const show::ScreenClipboard& clipboard() const { return clipboard_; }
    const show::SearchState& search() const { return search_; }
    void saveAs();
    // Opens a show file as "Ouvrir..." does once a name is chosen: the name
    // with its extension, the title, the show commands. Asks nothing.
    void openShowFile(const QString& path);
    // A new, unsaved show of one screen per picture file, as the folder command makes.
    void newShowFromPictures(const std::vector<show::PictureFile>& pictures);
    void showHint(const QString& hint);
    // The desktop session asks whether it may end; mayAsk: whether the
    // session manager lets the program ask the user. Gives the answer.
    bool queryEndSession(bool mayAsk);
    // At start-up: offers the show a previous run left unsaved, if any.
    void offerRecovery();
    RecoveryKeeper* recovery() const { return recovery_; }

    // Menu items, named as the menu was drawn.
    QMenu *fileMenu, *editMenu, *screenMenu, *showMenu, *utilitiesMenu, *helpMenu;
    QAction *newAction, *openAction, *newFromFolderAction, *saveAction, *saveAsAction, *quitAction;
    QAction *copyScreenAction, *pasteScreenAction, *copyPictureAction, *findAction, *findNextAction, *replaceAction;
    QAction *previousScreenAction, *nextScreenAction, *firstScreenAction, *lastScreenAction, *addScreenAction, *deleteScreenAction;
    QAction *relativePathsAction, *absolutePathsAction, *screenListAction;
    QAction *playAction, *showButtonsAction, *fitPicturesAction;
    QAction *calendarAction, *calculatorAction, *clockAction, *aboutAction;

    // Tool-bar buttons.
    QToolButton *newButton, *openButton, *saveButton, *copyButton, *pasteButton, *firstButton, *previousButton,
        *nextButton, *lastButton, *addButton, *deleteButton, *playButton;

    QWidget* toolBarPanel;
    QWidget* statusBarPanel;
    QLabel* hintPanel;
    QLabel* clockPanel;
    QTimer* clockTimer;

    // The status-bar clock, also driven directly by tests.
    void showTime();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void layoutStatusPanels();
    // The one question about unsaved changes, asked before the show is
    // replaced or the program ends: true when the command may go on ("Non",
    // or "Oui" and the show saved); false when the show must stay
    // ("Annuler", or a save that was cancelled). A failed save throws.
    enum class ChangesQuestion { BeforeReplacing, BeforeClosing };
    bool maySaveChanges(ChangesQuestion question);
    // Whether the window may close, the question asked and any error shown.
    bool mayClose();
    void newShow();
    void openShow();
    void newShowFromFolder();
    // Save: false when nothing was written because the user gave no name.
    bool saveShow();
    void toggleButtons();
    void toggleFitPictures();
    void addScreenFromToolBar();
    void setTitleFor(const QString& path);
    // A new show without a name is in the editor: Save asks for one.
    void startUnnamedShow();

    QAction* command(QMenu* menu, const QString& caption, const QString& hint, const QKeySequence& shortcut,
                     bool enabled, std::function<void()> handler);
    // A command that runs an operation of the editor, once there is one.
    std::function<void()> onEditor(std::function<void(ScreenEditor&)> operation);
    QToolButton* toolButton(const QString& icon, int left, const QString& hint, QAction* action);
    void layoutStatusBar();

    Windows windows_;
    RecoveryKeeper* recovery_ = nullptr;
    plat::MenuShortcuts* shortcuts_;
    QString showPath_;
    bool showButtons_ = false;
    // Alive for the whole run: New and Open leave them alone.
    show::ScreenClipboard clipboard_;
    show::SearchState search_;
};

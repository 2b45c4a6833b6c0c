/*
 * Builds the menus, tool bar and status bar, carries commands to the editor, and keeps the show's
 * path, title and recovery copy in step with it. A menu item is a QAction whose handler runs
 * inside plat::guarded, and the tool-bar buttons other than "Ajouter" trigger those same actions.
 * The constructor runs before there is an editor, so setWindows must supply one before a show is
 * opened, saved or recovered. Menu commands that replace the show, dropped files and closing all
 * ask about unsaved changes through maySaveChanges.
 */
#include "windows/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSessionManager>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Application.h"
#include "platform/FileDrop.h"
#include "platform/Fonts.h"
#include "platform/FrenchLocale.h"
#include "platform/MenuShortcuts.h"
#include "platform/Modal.h"
#include "platform/RecoveryCopy.h"
#include "platform/Text.h"
#include "platform/TimeSource.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/shell/RecoveryKeeper.h"

namespace {

// A hint has the form short|long. Without a bar both parts are the whole text, so "Nouveau" serves
// twice. "Ouvrir|" has its bar at index 6: the short part is "Ouvrir" and the long part is mid(7),
// which is empty, so the button has a tool tip but puts nothing in the status bar.
QString shortHint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }
QString longHint(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// Dynamic property in which toolButton leaves the long hint and from which eventFilter reads it
// back.
const char* const kHintProperty = "pellicorHint";

// Read once when the menu is built and written by toggleFitPictures; another key would lose the
// choice already stored.
const char* const kFitPicturesKey = "fitPictures";

// A show file dropped anywhere on the window (the editor takes pictures and sounds).
bool isShowFile(const QString& file) { return file.endsWith(QStringLiteral(".shw"), Qt::CaseInsensitive); }

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Pellicor"));
    setWindowIcon(QIcon(QStringLiteral(":/pellicor.svg")));
    setFont(plat::font(QStringLiteral("System"), 16));
    // Must exist before the first call of command(), which adds each item that has a shortcut to
    // it.
    shortcuts_ = new plat::MenuShortcuts(this);

    auto* bar = menuBar();
    bar->setFont(QApplication::font()); // menus keep the desktop's own font
    const auto none = QKeySequence();
    fileMenu = bar->addMenu(QStringLiteral("&Fichier"));
    newAction = command(fileMenu, QStringLiteral("&Nouveau"), QStringLiteral("Nouveau diaporama"),
                        QKeySequence(Qt::CTRL | Qt::Key_N), true, [this] { newShow(); });
    openAction = command(fileMenu, QStringLiteral("&Ouvrir..."), QStringLiteral("Ouvrir un diaporama"),
                         QKeySequence(Qt::CTRL | Qt::Key_O), true, [this] { openShow(); });
    newFromFolderAction = command(fileMenu, QStringLiteral("Nouveau diaporama depuis un dossier..."),
                                  QStringLiteral("Nouveau diaporama avec les images d'un dossier"), none, true,
                                  [this] { newShowFromFolder(); });
    fileMenu->addSeparator();
    saveAction = command(fileMenu, QStringLiteral("&Enregistrer"), QStringLiteral("Enregistrer le fichier en cours"),
                       QKeySequence(Qt::CTRL | Qt::Key_S), true, [this] { saveShow(); });
    saveAsAction = command(fileMenu, QStringLiteral("Enregistrer &sous..."),
                           QStringLiteral("Enregistrer sous un autre nom"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                           true, [this] { saveAs(); });
    fileMenu->addSeparator();
    // close() leads to closeEvent, so this item asks about unsaved changes just as the window's
    // own close button does.
    quitAction = command(fileMenu, QStringLiteral("&Quitter"), QStringLiteral("Quitter l'application"),
                       QKeySequence(Qt::ALT | Qt::Key_X), true, [this] { close(); });

    editMenu = bar->addMenu(QStringLiteral("&Edition"));
    // Items created with false stay grey until enableShowCommands() runs.
    copyScreenAction = command(editMenu, QStringLiteral("&Copier"), QStringLiteral("Copier"), QKeySequence(Qt::CTRL | Qt::Key_C),
                     false, onEditor([this](ScreenEditor& editor) { editor.copyScreen(clipboard_); }));
    pasteScreenAction = command(editMenu, QStringLiteral("C&oller"), QStringLiteral("Coller"), QKeySequence(Qt::CTRL | Qt::Key_V),
                      false, onEditor([this](ScreenEditor& editor) { editor.pasteScreen(clipboard_); }));
    copyPictureAction = command(editMenu, QStringLiteral("Copier &Image"), QStringLiteral("Copier l'image dans le presse-papiers"),
                          none, false, onEditor(&ScreenEditor::copyPicture));
    editMenu->addSeparator();
    // The three search items share search_, so "Continuer" and "Remplacer" work with the same
    // state that "Chercher" was given.
    findAction = command(editMenu, QStringLiteral("C&hercher..."), QStringLiteral("Chercher"), none, false,
                        onEditor([this](ScreenEditor& editor) { editor.find(search_); }));
    findNextAction = command(editMenu, QStringLiteral("Co&ntinuer"), QStringLiteral("Continuer la recherche"),
                         QKeySequence(Qt::Key_F3), false, onEditor([this](ScreenEditor& editor) { editor.findNext(search_); }));
    replaceAction = command(editMenu, QStringLiteral("&Remplacer..."), QStringLiteral("Remplacer"), none, false,
                         onEditor([this](ScreenEditor& editor) { editor.replace(search_); }));

    screenMenu = bar->addMenu(QStringLiteral("&Page"));
    previousScreenAction = command(screenMenu, QStringLiteral("&Précédente           PgUp"), QStringLiteral("Ecran précédent"), none, false,
                       onEditor(&ScreenEditor::showPreviousScreen));
    nextScreenAction = command(screenMenu, QStringLiteral("&Suivante                 PgDn  "), QStringLiteral("Ecran suivant"), none,
                       false, onEditor(&ScreenEditor::showNextScreen));
    firstScreenAction = command(screenMenu, QStringLiteral("P&remière"), QStringLiteral("Premier écran"), none, false,
                       onEditor(&ScreenEditor::showFirstScreen));
    lastScreenAction = command(screenMenu, QStringLiteral("&Dernière"), QStringLiteral("Dernier écran"), none, false,
                       onEditor(&ScreenEditor::showLastScreen));
    screenMenu->addSeparator();
    addScreenAction = command(screenMenu, QStringLiteral("&Ajouter"), QStringLiteral("Ajouter écran"), none, false,
                       onEditor(&ScreenEditor::addScreen));
    deleteScreenAction = command(screenMenu, QStringLiteral("S&upprimer"), QStringLiteral("Supprimer écran"), none, false,
                         onEditor(&ScreenEditor::deleteScreen));
    screenMenu->addSeparator();
    relativePathsAction = command(screenMenu, QStringLiteral("&Chemins relatifs"), QStringLiteral("Convertif en chemins relatifs"),
                               none, false, onEditor(&ScreenEditor::makePathsRelative));
    absolutePathsAction = command(screenMenu, QStringLiteral("Chemins &absolus..."), QStringLiteral("Fixer des chemins absolus"),
                              none, false, onEditor(&ScreenEditor::makePathsAbsolute));
    screenMenu->addSeparator();
    screenListAction = command(screenMenu, QStringLiteral("&Liste des images"), QStringLiteral("Liste des écrans"),
                             QKeySequence(Qt::Key_F2), false, onEditor(&ScreenEditor::showScreenList));

    showMenu = bar->addMenu(QStringLiteral("&Diaporama"));
    playAction = command(showMenu, QStringLiteral("&Exécuter"), QStringLiteral("Exécuter le diaporama"),
                       QKeySequence(Qt::Key_F9), false, onEditor([this](ScreenEditor& editor) { editor.playShow(showButtons_); }));
    showButtonsAction = command(showMenu, QStringLiteral("&Afficher boutons"), QStringLiteral("Afficher les boutons"),
                               none, false, [this] { toggleButtons(); });
    // A checkable action flips its state before it sends triggered, so toggleButtons and
    // toggleFitPictures read the new value from isChecked().
    showButtonsAction->setCheckable(true);
    fitPicturesAction = command(showMenu, QStringLiteral("A&juster les images à l'écran"),
                                QStringLiteral("Ajuster les images à l'écran"), none, true, [this] { toggleFitPictures(); });
    fitPicturesAction->setCheckable(true);
    // setChecked does not send triggered, so restoring the stored choice neither runs
    // toggleFitPictures nor writes the option back. The editor receives the value later, in
    // setWindows.
    fitPicturesAction->setChecked(plat::options().value(kFitPicturesKey, false).toBool());

    // Makes a handler for one member of Windows. It holds a pointer to the member, not the dialog,
    // because windows_ is filled only by setWindows; get() is therefore called at each trigger,
    // and a null result opens nothing.
    auto modal = [this](plat::WindowOnDemand<QDialog> Windows::*window) {
        return [this, window] {
            if (QDialog* dialog = (windows_.*window).get())
                plat::showModal(dialog);
        };
    };
    utilitiesMenu = bar->addMenu(QStringLiteral("&Utilitaires"));
    calendarAction = command(utilitiesMenu, QStringLiteral("&Calendrier"), QStringLiteral("Calendrier"), none, true,
                          modal(&Windows::calendar));
    calculatorAction = command(utilitiesMenu, QStringLiteral("C&alculatrice"), QStringLiteral("Calculatrice"), none, true,
                            modal(&Windows::pocket));
    clockAction = command(utilitiesMenu, QStringLiteral("&Horloge"), QStringLiteral("Horloge"), none, true,
                       modal(&Windows::clock));
    helpMenu = bar->addMenu(QStringLiteral("&Aide"));
    aboutAction = command(helpMenu, QStringLiteral("&A propos..."), QStringLiteral("Informations sur le logiciel"), none, true,
                     modal(&Windows::about));

    // Tool bar: a 30-pixel panel with buttons at fixed places.
    toolBarPanel = new QWidget;
    toolBarPanel->setFixedHeight(30);
    toolBarPanel->setAccessibleName(QStringLiteral("Barre d'outils"));
    newButton = toolButton(QStringLiteral("new"), 9, QStringLiteral("Nouveau"), newAction);
    openButton = toolButton(QStringLiteral("open"), 34, QStringLiteral("Ouvrir|"), openAction);
    saveButton = toolButton(QStringLiteral("save"), 58, QStringLiteral("Enregistrer|"), saveAction);
    copyButton = toolButton(QStringLiteral("copy"), 93, QStringLiteral("Copier"), copyScreenAction);
    pasteButton = toolButton(QStringLiteral("paste"), 117, QStringLiteral("Coller"), pasteScreenAction);
    firstButton = toolButton(QStringLiteral("first"), 173, QStringLiteral("Premier"), firstScreenAction);
    previousButton = toolButton(QStringLiteral("previous"), 197, QStringLiteral("Précédent"), previousScreenAction);
    nextButton = toolButton(QStringLiteral("next"), 221, QStringLiteral("Suivant"), nextScreenAction);
    lastButton = toolButton(QStringLiteral("last"), 245, QStringLiteral("Dernier"), lastScreenAction);
    // "Ajouter" has its own button: usable at start, and it alone also enables the commands.
    addButton = toolButton(QStringLiteral("add"), 277, QStringLiteral("Ajouter"), nullptr);
    // With no action behind it, this button misses the guard that command() puts around handlers
    // and needs its own.
    connect(addButton, &QToolButton::clicked, this, [this] { plat::guarded([this] { addScreenFromToolBar(); }); });
    deleteButton = toolButton(QStringLiteral("delete"), 301, QStringLiteral("Supprimer"), deleteScreenAction);
    playButton = toolButton(QStringLiteral("play"), 348, QStringLiteral("Voir diaporama"), playAction);

    // Status bar: two panels, the clock in the right-most 100 pixels.
    statusBarPanel = new QWidget;
    statusBarPanel->setFixedHeight(25);
    statusBarPanel->setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));
    hintPanel = new QLabel(statusBarPanel);
    clockPanel = new QLabel(statusBarPanel);
    for (auto* p : {hintPanel, clockPanel}) {
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        QPalette pal = p->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        p->setPalette(pal);
    }
    hintPanel->setAccessibleName(QStringLiteral("Aide"));
    clockPanel->setAccessibleName(QStringLiteral("Heure"));
    // Provisional places: resizeEvent leads to layoutStatusPanels, which sets the widths from the
    // window's real size.
    hintPanel->setGeometry(0, 2, 50, 23);
    clockPanel->setGeometry(50, 2, 30, 23);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBarPanel);
    // Holds index 1, between tool bar and status bar, until setWindows puts the editor there.
    // Another item inserted above it would shift the index that setWindows relies on.
    layout->addStretch(1);
    layout->addWidget(statusBarPanel);
    setCentralWidget(central);

    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, [this] { showTime(); });
    clockTimer->start();

    setAcceptDrops(true);
    // The session manager must be asked for interaction before any box is shown, and released
    // afterwards only if it agreed. When it refuses, queryEndSession(false) gives true, so
    // cancel() is reached only after the user was asked and the show has to stay.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        const bool mayAsk = manager.allowsInteraction(); // asks the session manager: once
        const bool canEnd = queryEndSession(mayAsk);
        if (mayAsk)
            manager.release();
        if (!canEnd)
            manager.cancel();
    });

}

// Completes the window once the editor exists. Without an editor only windows_ is replaced: the
// stretch stays in the layout and recovery_ is left as it was.
void MainWindow::setWindows(const Windows& w)
{
    windows_ = w;
    if (w.editor) {
        auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
        // takeAt removes the item from the layout and passes its ownership to the caller, hence
        // the delete.
        delete layout->takeAt(1); // the stretch gives way to the editor
        layout->insertWidget(1, w.editor, 1);
        delete recovery_;
        // The keeper gets a function rather than a copy of the path, so it sees each later change
        // of showPath_. It must exist before any command that calls recovery_->keep().
        recovery_ = new RecoveryKeeper(w.editor, [this] { return showPath_; }, this);
        w.editor->setFitPictures(fitPicturesAction->isChecked());
        connect(w.editor, &ScreenEditor::notice, this, &MainWindow::showHint);
    }
}

// Loads the left copy if the user says yes, and removes it after either answer. With no editor the
// function returns before asking, and the copy stays for another start.
void MainWindow::offerRecovery()
{
    const auto left = plat::newestLeftCopy();
    if (!left || !windows_.editor)
        return;
    const auto answer = plat::messageBox(
        plat::MsgKind::Confirmation,
        QStringLiteral("Un diaporama n'a pas été enregistré lors de la dernière session. Le récupérer ?"),
        {plat::Answer::Yes, plat::Answer::No}, plat::Answer::Yes, plat::Answer::No);
    if (answer == plat::Answer::Yes) {
        windows_.editor->loadRecovered(left->bytes, left->showPath);
        // The recovered show takes back the path it had. An empty path means it was never named:
        // the title stays as it is, and Save will ask for a name.
        showPath_ = left->showPath;
        if (!showPath_.isEmpty())
            setTitleFor(showPath_);
        enableShowCommands();
        recovery_->keep(); // this program's own copy, before the old one goes
    }
    // Comes last on purpose: if loading or keeping throws, this line is not reached and the left
    // copy survives.
    plat::removeLeftCopy(*left);
}

// Wraps an editor operation so that the editor is looked up when the command runs. The constructor
// can thus build the menus before setWindows, and a command triggered without an editor does
// nothing. Member functions such as &ScreenEditor::addScreen fit directly, since the editor is the
// single argument.
std::function<void()> MainWindow::onEditor(std::function<void(ScreenEditor&)> operation)
{
    return [this, operation = std::move(operation)] {
        if (windows_.editor)
            operation(*windows_.editor);
    };
}

// Common path for menu items: the action belongs to the window, its status tip reaches showHint
// through event(), and its handler is moved into the connection. An empty key sequence means no
// shortcut, and such an item is not registered with shortcuts_.
QAction* MainWindow::command(QMenu* menu, const QString& caption, const QString& hint, const QKeySequence& shortcut,
                            bool enabled, std::function<void()> handler)
{
    auto* action = new QAction(caption, this);
    action->setStatusTip(longHint(hint));
    action->setShortcut(shortcut);
    action->setEnabled(enabled);
    menu->addAction(action);
    // An error ends the command here: it must not unwind through Qt's own code.
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { plat::guarded(handler); });
    if (!shortcut.isEmpty())
        shortcuts_->add(action);
    return action;
}

// Places a button on the panel at `left`, 25 pixels square. With a null action the button starts
// enabled and does nothing until the caller connects it.
QToolButton* MainWindow::toolButton(const QString& icon, int left, const QString& hint, QAction* action)
{
    auto* b = new QToolButton(toolBarPanel);
    b->setGeometry(left, 2, 25, 25);
    b->setAutoRaise(true);
    if (action) {
        // The button runs the menu item's action and follows its enabled state.
        b->setEnabled(action->isEnabled());
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
        // The action's changed signal keeps the button in step, so enableShowCommands() has to
        // touch only the actions.
        connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    }
    b->setIcon(QIcon(QStringLiteral(":/toolbar/%1.svg").arg(icon)));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(shortHint(hint));
    // No status tip of its own: the hint shown on hover comes from eventFilter alone.
    b->setStatusTip(QString());
    b->setAccessibleName(shortHint(hint));
    // Stored before the filter is installed, so the first Enter event already finds its text.
    b->setProperty(kHintProperty, longHint(hint));
    b->installEventFilter(this);
    return b;
}

// Only watches: the event is passed on in every case, so the button still gets its own hover and
// click handling.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Resting on a tool-bar button puts the long part of its hint into the status bar.
    if (auto* b = qobject_cast<QToolButton*>(watched)) {
        if (event->type() == QEvent::Enter)
            showHint(b->property(kHintProperty).toString());
        else if (event->type() == QEvent::Leave)
            showHint(QString());
    }
    return QMainWindow::eventFilter(watched, event);
}

// Menu tips arrive as StatusTip events. The status bar here is a plain widget, not a QStatusBar,
// so the text is put into hintPanel and the event ends here. An empty tip clears the panel.
bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::showHint(const QString& hint)
{
    hintPanel->setText(hint);
    hintPanel->setAccessibleDescription(hint); // what a screen reader can read of a label
}

// Runs on each resize and must set the hint width first, because layoutStatusBar starts the clock
// where the hint ends. In a window 800 wide the hint gets 700, then the clock starts at x = 700
// and is 100 wide.
void MainWindow::layoutStatusPanels()
{
    // Panel 0 leaves the clock the right-most 100 pixels.
    hintPanel->resize(width() - 100, hintPanel->height());
    layoutStatusBar();
}

void MainWindow::layoutStatusBar()
{
    // The clock takes whatever is left. The max with 0 keeps its width from going negative if the
    // hint is wider than the window.
    const int x = hintPanel->width();
    // The last panel reaches the right edge; the bar spans the whole window.
    clockPanel->setGeometry(x, 2, std::max(width() - x, 0), 23);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutStatusPanels();
}

void MainWindow::showTime()
{
    // The four leading spaces are a margin inside the panel; the accessible description is trimmed
    // so that a screen reader gets the time alone.
    clockPanel->setText(QStringLiteral("    ") + plat::longTime(plat::now().time()));
    clockPanel->setAccessibleDescription(clockPanel->text().trimmed());
}

// Called whenever a show has been made, loaded or recovered. Nothing in this class switches these
// items off again, so repeated calls change nothing. A new command that needs a show must be
// created disabled and added to this list.
void MainWindow::enableShowCommands()
{
    for (QAction* a : {copyScreenAction, pasteScreenAction, copyPictureAction, relativePathsAction, findAction, findNextAction, replaceAction,
                       absolutePathsAction, previousScreenAction, nextScreenAction, firstScreenAction, lastScreenAction, addScreenAction, deleteScreenAction, screenListAction,
                       playAction, showButtonsAction})
        a->setEnabled(true);
}

void MainWindow::toggleButtons() { showButtons_ = showButtonsAction->isChecked(); }

void MainWindow::toggleFitPictures()
{
    // Stored even while there is no editor; setWindows later passes on the checked state.
    plat::options().setValue(kFitPicturesKey, fitPicturesAction->isChecked());
    if (windows_.editor)
        windows_.editor->setFitPictures(fitPicturesAction->isChecked());
}

// Adds the screen first, so an error leaves the commands as they were. The menu's "Ajouter" is in
// the enabled list too, so it becomes usable once this has run.
void MainWindow::addScreenFromToolBar()
{
    if (windows_.editor)
        windows_.editor->addScreen();
    enableShowCommands();
}

// ---------------------------------------------------------------- file commands

void MainWindow::setTitleFor(const QString& path)
{
    setWindowTitle(QStringLiteral("Pellicor - ") + plat::fileNamePart(path));
}

// An unmodified show, or no editor, lets the command go on without a box. The question only
// changes the wording and the kind of box, not what the answers mean. An error from saving passes
// through to the caller's guard, so the command that asked does not go on to replace the show.
bool MainWindow::maySaveChanges(ChangesQuestion question)
{
    if (!windows_.editor || !windows_.editor->isModified())
        return true;
    const QString name = plat::fileNamePart(showPath_);
    const bool closing = question == ChangesQuestion::BeforeClosing;
    const auto answer = plat::messageBox(
        closing ? plat::MsgKind::Warning : plat::MsgKind::Confirmation,
        closing ? QStringLiteral("Enregistrer changements dans ") + name + QStringLiteral(" ?")
                : QStringLiteral("Enregistrer changements dans '%1'?").arg(name),
        {plat::Answer::Yes, plat::Answer::No, plat::Answer::Cancel}, plat::Answer::Yes, plat::Answer::Cancel);
    switch (answer) {
    case plat::Answer::No: return true;
    // A save dialog cancelled, or a replacement declined, keeps the show:
    // the user who answered "Oui" wanted it kept. A failed save throws.
    case plat::Answer::Yes: return saveShow();
    default: return false;
    }
}

// The path is cleared before keep(), which leaves the keeper reading an empty name for the new
// show.
void MainWindow::newShow()
{
    if (!maySaveChanges(ChangesQuestion::BeforeReplacing))
        return;
    showPath_.clear();
    windows_.editor->newShow();
    enableShowCommands();
    recovery_->keep();
}

void MainWindow::openShow()
{
    // Opening another show must not lose the unsaved changes of this one.
    if (!maySaveChanges(ChangesQuestion::BeforeReplacing))
        return;
    // Reached only when the current show may go; a cancelled file dialog then leaves it loaded.
    plat::FileRequest request;
    request.filter = QStringLiteral("Tous les fichiers (*.*)|*.*");
    request.fileName = QStringLiteral("*.shw");
    if (const auto chosen = plat::fileDialog(this, request))
        openShowFile(*chosen);
}

// Replaces the show without a question, so callers with changes at risk must call maySaveChanges
// first, as openShow and dropEvent do. keep() comes last because it needs the new show in the
// editor and its path in showPath_.
void MainWindow::openShowFile(const QString& path)
{
    showPath_ = plat::forceShowExtension(path);
    windows_.editor->load(showPath_);
    setTitleFor(showPath_);
    enableShowCommands();
    recovery_->keep();
}

void MainWindow::newShowFromFolder()
{
    plat::FileRequest request;
    request.mode = plat::FileRequest::Folder;
    request.caption = QStringLiteral("Dossier des images");
    const auto folder = plat::fileDialog(this, request);
    // Unlike in openShow, the folder is chosen first and the question is handed to the editor as a
    // function. A cancelled dialog stops at !folder, so the editor is not called; a false result
    // leaves path and title untouched.
    if (!folder || !windows_.editor->newShowFromFolder(*folder, [this] { return maySaveChanges(ChangesQuestion::BeforeReplacing); }))
        return;
    startUnnamedShow();
}

void MainWindow::newShowFromPictures(const std::vector<show::PictureFile>& pictures)
{
    // No question about unsaved changes is asked on this path; that is left to the caller.
    windows_.editor->newShowFromPictures(pictures);
    startUnnamedShow();
}

// Shared end of the folder and picture commands, run once the editor holds the new show. Clearing
// showPath_ is what later sends saveShow to saveAs.
void MainWindow::startUnnamedShow()
{
    showPath_.clear();
    setWindowTitle(QStringLiteral("Pellicor"));
    enableShowCommands();
    recovery_->keep();
}

// Enter, move and drop use the same test, so the drag shows acceptance for exactly the files the
// drop takes: "A.SHW" passes, "a.shw.bak" does not.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) { plat::takeDraggedFile(event, isShowFile); }
void MainWindow::dragMoveEvent(QDragMoveEvent* event) { plat::takeDraggedFile(event, isShowFile); }

void MainWindow::dropEvent(QDropEvent* event)
{
    plat::useDroppedFile(event, this, isShowFile, [this](const QString& path) {
        // The question comes only once a show file has really been dropped, not during the drag;
        // answering "Annuler" ignores the file.
        if (maySaveChanges(ChangesQuestion::BeforeReplacing))
            openShowFile(path);
    });
}

// Saves under the known name, or asks for one through saveAs. The result matters to
// maySaveChanges: true lets the waiting command replace the show, false stops it.
bool MainWindow::saveShow()
{
    if (showPath_.isEmpty())
        saveAs();
    // A path still empty here means the dialog was cancelled or the replacement declined, since
    // saveAs sets showPath_ only after both are settled.
    if (showPath_.isEmpty())
        return false;
    showPath_ = plat::forceShowExtension(showPath_);
    windows_.editor->save(showPath_);
    recovery_->keep();
    return true;
}

void MainWindow::saveAs()
{
    showPath_.clear();
    plat::FileRequest request;
    request.mode = plat::FileRequest::Save;
    request.filter = QStringLiteral("Tous les fichiers (*.*)|*.*");
    request.fileName = QStringLiteral("*.shw");
    const auto chosen = plat::fileDialog(this, request);
    if (!chosen)
        return;
    const QString name = *chosen;
    // The check is made on the name with its extension: typing "vacances" asks about an existing
    // "vacances.shw" rather than about a file without extension.
    if (QFileInfo::exists(plat::forceShowExtension(name))) {
        const auto answer = plat::messageBox(plat::MsgKind::Warning, QStringLiteral("Ce fichier existe déjà"),
                                             {plat::Answer::Ok, plat::Answer::Cancel}, plat::Answer::Ok,
                                             plat::Answer::Cancel);
        if (answer != plat::Answer::Ok)
            return;
    }
    // A user who chose "Enregistrer sous" expects a file, whether or not one
    // of that name existed.
    showPath_ = name;
    windows_.editor->save(name);
    setTitleFor(name);
    recovery_->keep();
}

bool MainWindow::mayClose()
{
    // No error may unwind through Qt: a failed save is shown here, and the
    // window stays open.
    bool canClose = false;
    plat::guarded([&] { canClose = maySaveChanges(ChangesQuestion::BeforeClosing); });
    return canClose;
}

bool MainWindow::queryEndSession(bool mayAsk)
{
    // The desktop session is ending: the same question as on closing, asked
    // only when the session manager lets the program ask.
    return !mayAsk || mayClose();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event is what keeps the window open; an accepted one lets Qt close it.
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

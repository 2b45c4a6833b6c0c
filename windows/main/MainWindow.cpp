/*
 * Builds the main window from one table of menus and connects its commands to the editor. The
 * constructor turns commandTable() into actions and tool buttons before any editor exists;
 * setWindows() then puts the editor in and creates files_ and showCommands_. Until then the
 * handlers that need those two find them null and do nothing. Commands that need a show start
 * disabled and are enabled by enableShowCommands(), after which undo and redo follow the history.
 * Handlers run inside plat::guarded(), so that errors stop before Qt's code. Closing and the end
 * of the session both go through FileCommands::mayClose().
 */
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QSessionManager>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "core/cli/ProgramName.h"
#include "platform/app/Application.h"
#include "platform/app/Fonts.h"
#include "platform/app/MenuShortcuts.h"
#include "platform/app/Modal.h"
#include "platform/app/Text.h"
#include "platform/files/FileDrop.h"
#include "platform/widgets/DrawingIcons.h"
#include "platform/widgets/NumberField.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/editor/ShowCommands.h"
#include "windows/main/FileCommands.h"
#include "windows/main/ProjectionMenus.h"
#include "windows/main/StatusBar.h"
#include "windows/player/SlideShowPlayer.h"

// A button of the tool bar: it runs its menu command and follows its enabled
// state, unless it has a handler of its own (then it is always enabled).
struct MainWindow::ToolButton {
    // Names both the drawing and the widget: "save" gives ":/toolbar/save.svg" and the object name
    // "saveButton".
    QString icon;
    int left = 0;
    QString hint; // "tooltip|status-bar text"; without "|" both are the same
    std::function<void()> ownHandler;
};

// One row of commandTable(), filled by position: a new field belongs at the end, or the rows that
// reach past it shift. Fields a row leaves out keep their defaults.
struct MainWindow::Command {
    QString name; // the action's object name; empty: a separator
    QString caption;
    QString hint;
    QKeySequence shortcut;
    bool enabledAtStart = false; // the others need a show to work on
    // May be empty: an option such as "crossfadeAction" does nothing when clicked but change its
    // check, which projectionOptions() reads later.
    std::function<void()> handler;
    std::optional<ToolButton> toolButton;
    bool checkable = false;
    // An option remembered from one run to the next under this key of the
    // program's settings: its check is read at start and kept when changed.
    QString remembered;
    // A command that opens a submenu, which this fills.
    std::function<void(QMenu*)> submenu;
};

struct MainWindow::Menu {
    QString name;
    QString caption;
    std::vector<Command> commands;
};

namespace {

QString shortHint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }
// Without "|" the whole hint serves, so "Nouveau" is both tooltip and status text. With "Ouvrir|"
// the bar is at 6 and mid(7) is empty: the tooltip is "Ouvrir" and the status bar stays blank.
QString longHint(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// Carries a button's long hint from addToolButton() to eventFilter().
const char* const kHintProperty = "pellicorHint";

} // namespace

// Built while files_ and showCommands_ are still null. The handlers therefore capture the window
// and look at those members when they run, instead of capturing the objects themselves. The action
// names are also keys: isChecked() and command() find actions by them, so a name changed here must
// be changed there too.
std::vector<MainWindow::Menu> MainWindow::commandTable()
{
    using Show = ShowCommands;
    const QKeySequence none;
    // Its empty name is what makeMenusAndToolBar() takes for a separator.
    const Command separator;
    // Turns a ShowCommands method into a handler: show(&Show::undo) calls undo() on the commands
    // that exist at the time of the click.
    auto show = [this](void (Show::*command)()) { return onShow([command](Show& s) { (s.*command)(); }); };
    // The menus as they read, one command a line or two: kept as laid out.
    // clang-format off
    return {
        {"fileMenu", "&Fichier", {
            {"newAction", "&Nouveau", "Nouveau diaporama", QKeySequence(Qt::CTRL | Qt::Key_N), true,
             onFiles(&FileCommands::newShow), ToolButton{"new", 9, "Nouveau", {}}},
            {"openAction", "&Ouvrir...", "Ouvrir un diaporama", QKeySequence(Qt::CTRL | Qt::Key_O), true,
             onFiles(&FileCommands::openShow), ToolButton{"open", 34, "Ouvrir|", {}}},
            {"newFromFolderAction", "Nouveau diaporama depuis un dossier...",
             "Nouveau diaporama avec les images d'un dossier", none, true, onFiles(&FileCommands::newShowFromFolder)},
            separator,
            {"saveAction", "&Enregistrer", "Enregistrer le fichier en cours", QKeySequence(Qt::CTRL | Qt::Key_S), true,
             [this] { if (files_) files_->save(); }, ToolButton{"save", 58, "Enregistrer|", {}}},
            {"saveAsAction", "Enregistrer &sous...", "Enregistrer sous un autre nom",
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), true, onFiles(&FileCommands::saveAs)},
            {"exportAction", "Exporter dans un dossier...",
             "Copier le diaporama avec ses images et ses sons dans un dossier", none, false,
             onFiles(&FileCommands::exportToFolder)},
            {"exportWebAction", "Exporter en page &web...",
             "Copier le diaporama dans un dossier avec une page qui le projette dans un navigateur", none, false,
             [this] { if (files_) files_->exportWebPage(isChecked("showButtonsAction")); }},
            separator,
            {"quitAction", "&Quitter", "Quitter l'application", QKeySequence(Qt::ALT | Qt::Key_X), true,
             [this] { close(); }},
        }},
        {"editMenu", "&Edition", {
            {"undoAction", "&Annuler", "Annuler la dernière modification", QKeySequence(Qt::CTRL | Qt::Key_Z), false,
             show(&Show::undo)},
            {"redoAction", "Ré&tablir", "Rétablir ce qui a été annulé", QKeySequence(Qt::CTRL | Qt::Key_Y), false,
             show(&Show::redo)},
            separator,
            {"copyScreenAction", "&Copier", "Copier", QKeySequence(Qt::CTRL | Qt::Key_C), false,
             show(&Show::copyScreen), ToolButton{"copy", 93, "Copier", {}}},
            {"pasteScreenAction", "C&oller", "Coller", QKeySequence(Qt::CTRL | Qt::Key_V), false,
             show(&Show::pasteScreen), ToolButton{"paste", 117, "Coller", {}}},
            {"copyPictureAction", "Copier &Image", "Copier l'image dans le presse-papiers", none, false,
             show(&Show::copyPicture)},
            separator,
            {"findAction", "C&hercher...", "Chercher", none, false, show(&Show::find)},
            {"findNextAction", "Co&ntinuer", "Continuer la recherche", QKeySequence(Qt::Key_F3), false,
             show(&Show::findNext)},
            {"replaceAction", "&Remplacer...", "Remplacer", none, false,
             show(&Show::replace)},
        }},
        {"screenMenu", "&Page", {
            // "PgUp" and "PgDn" are only words here: the editor passes those keys on (ShowCommands).
            {"previousScreenAction", "&Précédente           PgUp", "Ecran précédent", none, false,
             show(&Show::showPreviousScreen), ToolButton{"previous", 197, "Précédent", {}}},
            {"nextScreenAction", "&Suivante                 PgDn  ", "Ecran suivant", none, false,
             show(&Show::showNextScreen), ToolButton{"next", 221, "Suivant", {}}},
            {"firstScreenAction", "P&remière", "Premier écran", none, false, show(&Show::showFirstScreen),
             ToolButton{"first", 173, "Premier", {}}},
            {"lastScreenAction", "&Dernière", "Dernier écran", none, false, show(&Show::showLastScreen),
             ToolButton{"last", 245, "Dernier", {}}},
            separator,
            // The tool bar's "Ajouter" is usable at start, and it alone also enables the commands.
            {"addScreenAction", "&Ajouter", "Ajouter écran", none, false, show(&Show::addScreen),
             ToolButton{"add", 277, "Ajouter", [this] { addScreenFromToolBar(); }}},
            {"deleteScreenAction", "S&upprimer", "Supprimer écran", none, false, show(&Show::deleteScreen),
             ToolButton{"delete", 301, "Supprimer", {}}},
            separator,
            {"relativePathsAction", "&Chemins relatifs", "Convertif en chemins relatifs", none, false,
             show(&Show::makePathsRelative)},
            {"absolutePathsAction", "Chemins a&bsolus...", "Fixer des chemins absolus", none, false,
             show(&Show::makePathsAbsolute)},
            {"findMissingFilesAction", "Rec&hercher les fichiers manquants...",
             "Retrouver dans un dossier les images et les sons déplacés", none, false,
             show(&Show::findMissingFiles)},
            separator,
            {"screenListAction", "&Liste des images", "Liste des écrans", QKeySequence(Qt::Key_F2), false,
             show(&Show::showScreenList)},
            {"overviewAction", "&Vue d'ensemble", "Tous les écrans en vignettes", QKeySequence(Qt::Key_F4), false,
             show(&Show::showOverview)},
        }},
        {"showMenu", "&Diaporama", {
            {"playAction", "&Exécuter", "Exécuter le diaporama", QKeySequence(Qt::Key_F9), false,
             onShow([this](Show& s) { s.playShow(projectionOptions()); }), ToolButton{"play", 348, "Voir diaporama", {}}},
            {"showButtonsAction", "&Afficher boutons", "Afficher les boutons", none, false, {}, std::nullopt, true},
            {"fitPicturesAction", "A&juster les images à l'écran", "Ajuster les images à l'écran", none, true,
             [this] { fitPicturesChanged(); }, std::nullopt, true, "fitPictures"},
            separator,
            {"projectionScreenAction", "É&cran de projection", "Écran où projeter le diaporama", none, true, {},
             std::nullopt, false, {}, fillProjectionScreenMenu},
            {"crossfadeAction", "&Fondu enchaîné", "Chaque écran se fond dans le suivant", none, true, {}, std::nullopt,
             true, "crossfade"},
            {"fadeLengthAction", "D&urée du fondu", "Durée du fondu enchaîné", none, true, {}, std::nullopt, false, {},
             fillFadeLengthMenu},
            {"largeTitlesAction", "&Grands titres", "Titres agrandis à la mesure de l'écran", none, true, {},
             std::nullopt, true, "largeTitles"},
            {"remoteKeysAction", "&Touches de télécommande",
             "Les touches b, point, p et Retour arrière des télécommandes agissent aussi", none, true, {}, std::nullopt,
             true, "remoteCharacters"},
        }},
        {"utilitiesMenu", "&Utilitaires", {
            {"calendarAction", "&Calendrier", "Calendrier", none, true, openModal(&Windows::calendar)},
            {"calculatorAction", "C&alculatrice", "Calculatrice", none, true, openModal(&Windows::calculator)},
            {"clockAction", "&Horloge", "Horloge", none, true, openModal(&Windows::clock)},
        }},
        {"helpMenu", "&Aide", {
            {"aboutAction", "&A propos...", "Informations sur le logiciel", none, true, openModal(&Windows::about)},
        }},
    };
    // clang-format on
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QLatin1String(program::kName));
    setWindowIcon(plat::drawingIcon(QStringLiteral(":/pellicor.svg")));
    setFont(plat::font(QStringLiteral("System"), 16));
    shortcuts_ = new plat::MenuShortcuts(this);

    // Tool bar: a 30-pixel panel with buttons at fixed places.
    toolBar_ = new QWidget;
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setFixedHeight(30);
    toolBar_->setAccessibleName(QStringLiteral("Barre d'outils"));
    statusBar_ = new StatusBar;
    // Needs shortcuts_ and toolBar_ to exist: addCommand() registers with the first, and
    // addToolButton() puts its buttons on the second.
    makeMenusAndToolBar();

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    // Holds position 1, between the tool bar and the status bar, until setWindows() puts the
    // editor there.
    layout->addStretch(1);
    layout->addWidget(statusBar_);
    setCentralWidget(central);

    setAcceptDrops(true);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        const bool mayAsk = manager.allowsInteraction(); // asks the session manager: once
        // When the program may ask, this can show a message box, so the interaction is released
        // after it and not before.
        const bool canEnd = queryEndSession(mayAsk);
        if (mayAsk)
            manager.release();
        if (!canEnd)
            manager.cancel();
    });
}

MainWindow::~MainWindow()
{
    // The editor's fields are destroyed with the window's children, after the
    // commands and, it may be, the actions: the focus leaving a field then
    // must not update a command of a window half taken apart.
    disconnect(qApp, nullptr, this, nullptr);
    // This callback is a plain function, not a Qt connection, so the disconnect above does not
    // remove it. The editor, a child of the window, still exists at this point.
    if (windows_.editor)
        windows_.editor->document().history().setOnChange({});
}

void MainWindow::makeMenusAndToolBar()
{
    auto* bar = menuBar();
    bar->setFont(QApplication::font()); // menus keep the desktop's own font
    // The table lives only as long as this loop, so whatever a connection needs later has to be
    // copied out of it, as addCommand() and addToolButton() do with handlers and keys.
    for (const Menu& m : commandTable()) {
        QMenu* menu = bar->addMenu(m.caption);
        menu->setObjectName(m.name);
        for (const Command& c : m.commands) {
            if (c.name.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = addCommand(menu, c);
            // A button with its own handler gets no action, and so does not follow the menu
            // command's enabled state.
            if (c.toolButton)
                addToolButton(*c.toolButton, c.toolButton->ownHandler ? nullptr : action);
        }
    }
}

QAction* MainWindow::addCommand(QMenu* menu, const Command& c)
{
    // The window is the parent, not the menu: command() and enableShowCommands() search the
    // window's direct children.
    auto* action = new QAction(c.caption, this);
    action->setObjectName(c.name);
    action->setStatusTip(longHint(c.hint));
    action->setShortcut(c.shortcut);
    action->setEnabled(c.enabledAtStart);
    action->setCheckable(c.checkable);
    if (!c.remembered.isEmpty()) {
        // Restored before the connection is made, so reading the setting at start does not write
        // it back.
        action->setChecked(plat::options().value(c.remembered, false).toBool());
        connect(action, &QAction::toggled, this, [key = c.remembered](bool on) { plat::options().setValue(key, on); });
    }
    if (c.submenu) {
        auto* submenu = new QMenu(c.caption, menu);
        // Replaces the ending: sizeof counts the closing zero, so 7 - 1 = 6 letters go and
        // "fadeLengthAction" becomes "fadeLengthMenu".
        submenu->setObjectName(c.name.chopped(int(sizeof("Action")) - 1) + QStringLiteral("Menu"));
        c.submenu(submenu);
        action->setMenu(submenu);
    }
    menu->addAction(action);
    // An error ends the command here: it must not unwind through Qt's own code.
    if (c.handler)
        connect(action, &QAction::triggered, this, [handler = c.handler] { plat::guarded(handler); });
    if (!c.shortcut.isEmpty())
        shortcuts_->add(action);
    return action;
}

QToolButton* MainWindow::addToolButton(const ToolButton& button, QAction* action)
{
    auto* b = new QToolButton(toolBar_);
    b->setObjectName(button.icon + QStringLiteral("Button"));
    // The buttons are 25 pixels high from 2, which leaves 3 below them in the 30-pixel bar.
    b->setGeometry(button.left, 2, 25, 25);
    b->setAutoRaise(true);
    if (action) {
        // Copied once here, because changed() tells of later changes and not of the state the
        // action already has.
        b->setEnabled(action->isEnabled());
        // Goes through the action, so button and menu run the same guarded handler.
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    } else {
        connect(b, &QToolButton::clicked, this, [handler = button.ownHandler] { plat::guarded(handler); });
    }
    b->setIcon(plat::drawingIcon(QStringLiteral(":/toolbar/%1.svg").arg(button.icon)));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(shortHint(button.hint));
    // Kept empty because the long hint goes through eventFilter(); a status tip set here would
    // make Qt send one as well.
    b->setStatusTip(QString());
    b->setAccessibleName(shortHint(button.hint));
    b->setProperty(kHintProperty, longHint(button.hint));
    b->installEventFilter(this);
    return b;
}

// Gives null for an unknown name. The callers in this class use the result unchecked, so the names
// they pass must be in commandTable().
QAction* MainWindow::command(const QString& name) const
{
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// Meant to run once with an editor: the layout change counts on the stretch at position 1, and a
// second run would make the connections again. Without an editor it stores the windows and leaves
// the rest as it was.
void MainWindow::setWindows(const Windows& w)
{
    windows_ = w;
    if (!w.editor)
        return;
    auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
    delete layout->takeAt(1); // the stretch gives way to the editor
    layout->insertWidget(1, w.editor, 1);
    // Passed as a function so that FileCommands can enable the menus once a show is there, without
    // knowing this class.
    files_ = std::make_unique<FileCommands>(this, w.editor, [this] { enableShowCommands(); });
    showCommands_ = std::make_unique<ShowCommands>(*w.editor);
    // "Annuler" and "Rétablir" follow the show's history and the typing in
    // the field that has the focus.
    w.editor->document().history().setOnChange([this] { showHistoryCommands(); });
    connect(w.editor, &ScreenEditor::fieldTextChanged, this, &MainWindow::showHistoryCommands);
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::showHistoryCommands);
    // setShortcuts() replaces the list, so Ctrl+Y is given again beside Ctrl+Shift+Z.
    command(QStringLiteral("redoAction"))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The remembered check was read when the action was made, before there was an editor to tell;
    // this hands it over.
    w.editor->setFitPictures(command(QStringLiteral("fitPicturesAction"))->isChecked());
    connect(w.editor, &ScreenEditor::notice, statusBar_, &StatusBar::showHint);
}

QString MainWindow::showPath() const { return files_ ? files_->showPath() : QString(); }
void MainWindow::setShowPath(const QString& path)
{
    if (files_)
        files_->setShowPath(path);
}

// Wraps a command so that it tests showCommands_ at each run: before setWindows() has made them,
// the handler does nothing.
std::function<void()> MainWindow::onShow(std::function<void(ShowCommands&)> command)
{
    return [this, command = std::move(command)] {
        if (showCommands_)
            command(*showCommands_);
    };
}

// Takes methods without argument or result. save() returns a bool and exportWebPage() needs an
// option, so the table calls those two from lambdas of its own.
std::function<void()> MainWindow::onFiles(void (FileCommands::*fileCommand)())
{
    return [this, fileCommand] {
        if (files_)
            (files_.get()->*fileCommand)();
    };
}

// Takes a pointer to a member of Windows, since windows_ is still unfilled when the table is
// built. The dialog is fetched at each click, and a null one opens nothing.
std::function<void()> MainWindow::openModal(plat::WindowOnDemand<QDialog> Windows::*window)
{
    return [this, window] {
        if (QDialog* dialog = (windows_.*window).get())
            plat::showModal(dialog);
    };
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Resting on a tool-bar button puts the long part of its hint into the status bar.
    if (auto* b = qobject_cast<QToolButton*>(watched)) {
        if (event->type() == QEvent::Enter)
            statusBar_->showHint(b->property(kHintProperty).toString());
        else if (event->type() == QEvent::Leave)
            statusBar_->showHint(QString());
    }
    // The event goes on in any case, so the button still gets its raised look and its tooltip.
    return QMainWindow::eventFilter(watched, event);
}

// Menu hints arrive as StatusTip events. They end here because the status bar is an ordinary
// widget in the central layout, which QMainWindow does not know as its own.
bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        statusBar_->showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::enableShowCommands()
{
    // The empty name matches every direct child action, undo and redo included. That is why
    // showHistoryCommands() has to run after the loop: it disables those two again when there is
    // nothing to take back.
    for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        a->setEnabled(true);
    // Set before showHistoryCommands(), which keeps undo and redo disabled while this is false.
    showCommandsEnabled_ = true;
    showHistoryCommands();
}

// Runs on each change of the history, of a field's text or of the focus. The focus can move before
// a show is there, hence the test of showCommandsEnabled_ beside canUndo() and canRedo().
void MainWindow::showHistoryCommands()
{
    if (!showCommands_)
        return;
    QAction* undo = command(QStringLiteral("undoAction"));
    QAction* redo = command(QStringLiteral("redoAction"));
    undo->setEnabled(showCommandsEnabled_ && showCommands_->canUndo());
    redo->setEnabled(showCommandsEnabled_ && showCommands_->canRedo());
    undo->setStatusTip(showCommands_->undoHint());
    redo->setStatusTip(showCommands_->redoHint());
}

void MainWindow::fitPicturesChanged()
{
    // Without an editor the check is still remembered, and setWindows() passes it on later.
    if (windows_.editor)
        windows_.editor->setFitPictures(isChecked("fitPicturesAction"));
}

bool MainWindow::isChecked(const char* option) const { return command(QString::fromLatin1(option))->isChecked(); }

ProjectionOptions MainWindow::projectionOptions() const
{
    using namespace std::chrono_literals;
    // Read from the menu at each start of the show, so a changed option counts from the next one.
    // An unchecked crossfade is passed as 0 ms, whatever length is chosen in its menu. The named
    // fields must keep the order in which ProjectionOptions declares them.
    return {.showButtons = isChecked("showButtonsAction"),
            .fitToScreen = isChecked("fitPicturesAction"),
            .remoteCharacters = isChecked("remoteKeysAction"),
            .largeTitles = isChecked("largeTitlesAction"),
            .crossfade = isChecked("crossfadeAction") ? chosenFadeLength() : 0ms,
            .screen = chosenProjectionScreen()};
}

// Lets a show begin from the tool bar while the menu's own "Ajouter" is still disabled. If
// addScreen() throws, the guard around the handler ends the command and the menus stay as they
// were.
void MainWindow::addScreenFromToolBar()
{
    if (showCommands_)
        showCommands_->addScreen();
    enableShowCommands();
}

// Enter and move use the same test as the drop, so the cursor does not promise a drop that is then
// refused.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) { plat::takeDraggedFile(event, plat::isShowFileName); }
void MainWindow::dragMoveEvent(QDragMoveEvent* event) { plat::takeDraggedFile(event, plat::isShowFileName); }

void MainWindow::dropEvent(QDropEvent* event)
{
    // The path goes through openDroppedShow() and not openShowFile(), so a drop asks about unsaved
    // changes first.
    plat::useDroppedFile(event, this, plat::isShowFileName, [this](const QString& path) {
        if (files_)
            files_->openDroppedShow(path);
    });
}

bool MainWindow::queryEndSession(bool mayAsk)
{
    // The desktop session is ending: the same question as on closing, asked
    // only when the session manager lets the program ask.
    return !mayAsk || !files_ || files_->mayClose();
}

// "Quitter" calls close() and so arrives here too, with the same question. mayClose() shows its
// own errors, so a failed save leaves the window open and no exception reaches Qt.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!files_ || files_->mayClose())
        event->accept();
    else
        event->ignore();
}

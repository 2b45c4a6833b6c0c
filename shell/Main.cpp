/*
 * Builds the main window and sends its commands to the editor, the dialogs and the file methods.
 * The constructor makes the menu actions with command() and the tool buttons with toolButton();
 * apart from the add button, a tool button only triggers its action and copies its enabled state.
 * The editing commands start disabled until Valide() switches them on. setWindows() supplies the
 * editor and dialogs afterwards, so handlers look them up in windows_ when they run. The file
 * commands share showPath_, where an empty path makes saving ask for a name, and closing asks its
 * question through FormCloseQuery().
 */
#include "shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSessionManager>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Application.h"
#include "platform/FrenchLocale.h"
#include "platform/Fonts.h"
#include "platform/MenuShortcuts.h"
#include "platform/Modal.h"
#include "platform/TimeSource.h"
#include "show/Unit1.h"

namespace {

// A hint may hold a short and a long part around a bar: "Ouvrir|" gives "Ouvrir" here and an empty
// text from longHint(). Without a bar both give the whole hint.
QString shortHint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }
QString longHint(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// The dynamic property in which toolButton() keeps the long hint until eventFilter() reads it.
const char* const kHintProperty = "pellicorHint";

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Pellicor"));
    setWindowIcon(QIcon(QStringLiteral(":/pellicor.svg")));
    setFont(plat::font(QStringLiteral("System"), 16));
    // Made before the menus, because command() adds the actions that have a shortcut to it.
    shortcuts_ = new plat::MenuShortcuts(this);

    auto* bar = menuBar();
    bar->setFont(QApplication::font()); // menus keep the desktop's own font
    const auto none = QKeySequence();
    FileMenu = bar->addMenu(QStringLiteral("&Fichier"));
    Nouveau1 = command(FileMenu, QStringLiteral("&Nouveau"), QStringLiteral("Nouveau diaporama"), none, true,
                       [this] { Nouveau1Click(); });
    OpenItem = command(FileMenu, QStringLiteral("&Ouvrir..."), QStringLiteral("Ouvrir un diaporama"), none, true,
                       [this] { OpenItemClick(); });
    FileMenu->addSeparator();
    SaveItem = command(FileMenu, QStringLiteral("&Enregistrer"), QStringLiteral("Enregistrer le fichier en cours"),
                       QKeySequence(Qt::CTRL | Qt::Key_S), true, [this] { SaveItemClick(); });
    Enregistrersous1 = command(FileMenu, QStringLiteral("Enregistrer &sous..."),
                               QStringLiteral("Enregistrer sous un autre nom"), none, true,
                               [this] { Enregistrersous1Click(); });
    FileMenu->addSeparator();
    ExitItem = command(FileMenu, QStringLiteral("&Quitter"), QStringLiteral("Quitter l'application"),
                       QKeySequence(Qt::ALT | Qt::Key_X), true, [this] { close(); });

    // Turns a TPlanche method into a menu handler. The editor is looked up when the command runs,
    // as windows_ is filled by setWindows() only after this constructor; without an editor the
    // command does nothing.
    auto planche = [this](void (TPlanche::*op)()) {
        return [this, op] {
            if (windows_.planche)
                (windows_.planche->*op)();
        };
    };
    Edition1 = bar->addMenu(QStringLiteral("&Edition"));
    // Copy and paste are both given the window's own clipboard_, so Coller() works on the object
    // that Copier() was handed.
    Copie1 = command(Edition1, QStringLiteral("&Copier"), QStringLiteral("Copier"), QKeySequence(Qt::CTRL | Qt::Key_C),
                     false, [this] {
                         if (windows_.planche)
                             windows_.planche->Copier(clipboard_);
                     });
    Coller1 = command(Edition1, QStringLiteral("C&oller"), QStringLiteral("Coller"), QKeySequence(Qt::CTRL | Qt::Key_V),
                      false, [this] {
                          if (windows_.planche)
                              windows_.planche->Coller(clipboard_);
                      });
    CopirImage1 = command(Edition1, QStringLiteral("Copier &Image"), QStringLiteral("Copier l'image dans le presse-papiers"),
                          none, false, planche(&TPlanche::CopierImg));
    Edition1->addSeparator();
    // Like `planche`, for methods that take a search state. The three search commands get the same
    // search_, so what one leaves there is still present for the next.
    auto searching = [this](void (TPlanche::*op)(show::SearchState&)) {
        return [this, op] {
            if (windows_.planche)
                (windows_.planche->*op)(search_);
        };
    };
    Chercher1 = command(Edition1, QStringLiteral("C&hercher..."), QStringLiteral("Chercher"), none, false,
                        searching(&TPlanche::Chercher));
    Continuer1 = command(Edition1, QStringLiteral("Co&ntinuer"), QStringLiteral("Continuer la recherche"),
                         QKeySequence(Qt::Key_F3), false, searching(&TPlanche::Continuer));
    Remplacer1 = command(Edition1, QStringLiteral("&Remplacer..."), QStringLiteral("Remplacer"), none, false,
                         searching(&TPlanche::Remplacer));

    Pages1 = bar->addMenu(QStringLiteral("&Page"));
    // The key named in the caption is plain text: `none` is passed as the shortcut, so this action
    // claims no key itself.
    Prcdent1 = command(Pages1, QStringLiteral("&Précédente           PgUp"), QStringLiteral("Ecran précédent"), none, false,
                       planche(&TPlanche::Precedent));
    Suivant1 = command(Pages1, QStringLiteral("&Suivante                 PgDn  "), QStringLiteral("Ecran suivant"), none,
                       false, planche(&TPlanche::Suivant));
    Premier1 = command(Pages1, QStringLiteral("P&remière"), QStringLiteral("Premier écran"), none, false,
                       planche(&TPlanche::Premier));
    Dernier1 = command(Pages1, QStringLiteral("&Dernière"), QStringLiteral("Dernier écran"), none, false,
                       planche(&TPlanche::Dernier));
    Pages1->addSeparator();
    Ajouter1 = command(Pages1, QStringLiteral("&Ajouter"), QStringLiteral("Ajouter écran"), none, false,
                       planche(&TPlanche::Ajout));
    Supprimer1 = command(Pages1, QStringLiteral("S&upprimer"), QStringLiteral("Supprimer écran"), none, false,
                         planche(&TPlanche::Supprime));
    Pages1->addSeparator();
    Cheminsrelatifs1 = command(Pages1, QStringLiteral("&Chemins relatifs"), QStringLiteral("Convertif en chemins relatifs"),
                               none, false, planche(&TPlanche::ChRelatifs));
    Cheminsabsolus1 = command(Pages1, QStringLiteral("Chemins &absolus..."), QStringLiteral("Fixer des chemins absolus"),
                              none, false, planche(&TPlanche::Chemins));
    Pages1->addSeparator();
    Listedescrans1 = command(Pages1, QStringLiteral("&Liste des images"), QStringLiteral("Liste des écrans"),
                             QKeySequence(Qt::Key_F2), false, planche(&TPlanche::Index));

    Diaporama1 = bar->addMenu(QStringLiteral("&Diaporama"));
    Excuter1 = command(Diaporama1, QStringLiteral("&Exécuter"), QStringLiteral("Exécuter le diaporama"),
                       QKeySequence(Qt::Key_F9), false, [this] {
                           if (windows_.planche)
                               windows_.planche->Diapo(showButtons_);
                       });
    Afficherboutons1 = command(Diaporama1, QStringLiteral("&Afficher boutons"), QStringLiteral("Afficher les boutons"),
                               none, false, [this] { Afficherboutons1Click(); });
    // Qt flips the check mark before it emits triggered, so Afficherboutons1Click() already reads
    // the new state.
    Afficherboutons1->setCheckable(true);

    // Takes a pointer to a member of Windows, not the dialog itself, so the dialog is read at the
    // click: modal(&Windows::clock) opens whatever windows_.clock holds then, and nothing if it is
    // null.
    auto modal = [this](QDialog* Windows::*window) {
        return [this, window] {
            if (windows_.*window)
                plat::showModal(windows_.*window);
        };
    };
    Utilitaires1 = bar->addMenu(QStringLiteral("&Utilitaires"));
    Calendrier1 = command(Utilitaires1, QStringLiteral("&Calendrier"), QStringLiteral("Calendrier"), none, true,
                          modal(&Windows::calendar));
    Calculatrice1 = command(Utilitaires1, QStringLiteral("C&alculatrice"), QStringLiteral("Calculatrice"), none, true,
                            modal(&Windows::pocket));
    horloge1 = command(Utilitaires1, QStringLiteral("&Horloge"), QStringLiteral("Horloge"), none, true,
                       modal(&Windows::clock));
    Help1 = bar->addMenu(QStringLiteral("&Aide"));
    About1 = command(Help1, QStringLiteral("&A propos..."), QStringLiteral("Informations sur le logiciel"), none, true,
                     modal(&Windows::about));

    // Tool bar: a 30-pixel panel with buttons at fixed places.
    ToolBar = new QWidget;
    ToolBar->setFixedHeight(30);
    ToolBar->setAccessibleName(QStringLiteral("Barre d'outils"));
    // The numbers are left edges of buttons 25 pixels wide: 9 and 34 touch, while 58 and 93 leave
    // 10 pixels between two groups.
    SpeedButton1 = toolButton(QStringLiteral("new"), 9, QStringLiteral("Nouveau"), Nouveau1);
    OpenBtn = toolButton(QStringLiteral("open"), 34, QStringLiteral("Ouvrir|"), OpenItem);
    SaveBtn = toolButton(QStringLiteral("save"), 58, QStringLiteral("Enregistrer|"), SaveItem);
    SpeedButton9 = toolButton(QStringLiteral("copy"), 93, QStringLiteral("Copier"), Copie1);
    SpeedButton10 = toolButton(QStringLiteral("paste"), 117, QStringLiteral("Coller"), Coller1);
    SpeedButton3 = toolButton(QStringLiteral("first"), 173, QStringLiteral("Premier"), Premier1);
    SpeedButton4 = toolButton(QStringLiteral("previous"), 197, QStringLiteral("Précédent"), Prcdent1);
    SpeedButton5 = toolButton(QStringLiteral("next"), 221, QStringLiteral("Suivant"), Suivant1);
    SpeedButton6 = toolButton(QStringLiteral("last"), 245, QStringLiteral("Dernier"), Dernier1);
    // "Ajouter" has its own button: usable at start, and it alone also enables the commands.
    SpeedButton7 = toolButton(QStringLiteral("add"), 277, QStringLiteral("Ajouter"), nullptr);
    // Without an action toolButton() connects nothing, so the click is connected here, with the
    // same guarded() that command() puts around menu handlers.
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { plat::guarded([this] { SpeedButton7Click(); }); });
    SpeedButton8 = toolButton(QStringLiteral("delete"), 301, QStringLiteral("Supprimer"), Supprimer1);
    SpeedButton2 = toolButton(QStringLiteral("play"), 348, QStringLiteral("Voir diaporama"), Excuter1);

    // Status bar: two panels, the clock in the right-most 100 pixels.
    StatusBar1 = new QWidget;
    StatusBar1->setFixedHeight(25);
    StatusBar1->setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel1 = new QLabel(StatusBar1);
    for (auto* p : {StatusPanel0, StatusPanel1}) {
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        QPalette pal = p->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        p->setPalette(pal);
    }
    StatusPanel0->setAccessibleName(QStringLiteral("Aide"));
    StatusPanel1->setAccessibleName(QStringLiteral("Heure"));
    // Starting sizes only: FormResize() sets the widths at each resize, while the top of 2 and the
    // height of 23 stay.
    StatusPanel0->setGeometry(0, 2, 50, 23);
    StatusPanel1->setGeometry(50, 2, 30, 23);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    // This stretch has index 1, the place that setWindows() later gives to the editor. An item
    // added above it would shift that index.
    layout->addStretch(1);
    layout->addWidget(StatusBar1);
    setCentralWidget(central);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        const bool mayAsk = manager.allowsInteraction(); // asks the session manager: once
        const bool canEnd = QueryEndSession(mayAsk);
        // A permission to interact has to be given back once the questions are over; only then is
        // the end of the session refused, if it must be.
        if (mayAsk)
            manager.release();
        if (!canEnd)
            manager.cancel();
    });

}

void TMainForm::setWindows(const Windows& w)
{
    // Handlers read this copy on each run, so it also takes effect for menus built long before.
    windows_ = w;
    if (w.planche) {
        auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
        // takeAt() hands the layout item to the caller, who must delete it. Index 1 lies between
        // ToolBar at 0 and StatusBar1 at 2.
        delete layout->takeAt(1); // the stretch gives way to the editor
        // The factor 1 gives the editor all the height that the two fixed bars leave. Inserting it
        // also makes it a child of the central widget, which deletes it in the end.
        layout->insertWidget(1, w.planche, 1);
    }
}

// Makes a menu action owned by this window. The handler moves into the connection and runs in the
// same way whether a menu, a key or a tool button triggers the action.
QAction* TMainForm::command(QMenu* menu, const QString& caption, const QString& hint, const QKeySequence& shortcut,
                            bool enabled, std::function<void()> handler)
{
    auto* action = new QAction(caption, this);
    // Only the long part is wanted here: Qt sends it as a status tip when the item is pointed at,
    // and event() shows it.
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

// Places a button at `left` on the tool bar. `action` may be null; the button is then always
// enabled and the caller connects its click.
QToolButton* TMainForm::toolButton(const QString& icon, int left, const QString& hint, QAction* action)
{
    auto* b = new QToolButton(ToolBar);
    b->setGeometry(left, 2, 25, 25);
    b->setAutoRaise(true);
    if (action) {
        // The button runs the menu item's action and follows its enabled state.
        b->setEnabled(action->isEnabled());
        // Going through trigger() keeps the checks in one place: a disabled action ignores it, and
        // the handler runs inside the guard set by command().
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
        // Valide() touches actions only; this connection is how the buttons become usable with
        // them.
        connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    }
    b->setIcon(QIcon(QStringLiteral(":/toolbar/%1.svg").arg(icon)));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(shortHint(hint));
    // With an empty tip Qt sends no status tip event for the button, so eventFilter() alone
    // decides what the status bar says about it.
    b->setStatusTip(QString());
    b->setAccessibleName(shortHint(hint));
    b->setProperty(kHintProperty, longHint(hint));
    b->installEventFilter(this);
    return b;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Resting on a tool-bar button puts the long part of its hint into the status bar.
    if (auto* b = qobject_cast<QToolButton*>(watched)) {
        if (event->type() == QEvent::Enter)
            ShowHint(b->property(kHintProperty).toString());
        else if (event->type() == QEvent::Leave)
            ShowHint(QString());
    }
    // The event is passed on, not swallowed, because the button needs Enter and Leave itself to
    // raise and lower its border.
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::event(QEvent* event)
{
    // The status bar here is a plain widget and not a QStatusBar, so QMainWindow could not show
    // the tip. It goes to the first panel instead, and an empty tip clears that panel.
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::ShowHint(const QString& hint)
{
    StatusPanel0->setText(hint);
    StatusPanel0->setAccessibleDescription(hint); // what a screen reader can read of a label
}

void TMainForm::FormResize()
{
    // Panel 0 leaves the clock the right-most 100 pixels.
    StatusPanel0->resize(width() - 100, StatusPanel0->height());
    // Comes after the resize above, since the clock's place is worked out from the new width of
    // panel 0. In a window 640 wide, panel 0 gets 540 and the clock runs from 540 to 640.
    layoutStatusBar();
}

void TMainForm::layoutStatusBar()
{
    const int x = StatusPanel0->width();
    // The last panel reaches the right edge; the bar spans the whole window.
    StatusPanel1->setGeometry(x, 2, std::max(width() - x, 0), 23);
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The panels lie in no layout, so nothing else would move them when the window changes size.
    FormResize();
}

void TMainForm::Timer1Timer()
{
    // The time is read afresh at each tick and not counted up, so a late or lost tick leaves no
    // lasting error. The spaces only indent the text and are trimmed for screen readers below.
    StatusPanel1->setText(QStringLiteral("    ") + plat::longTime(plat::now().time()));
    StatusPanel1->setAccessibleDescription(StatusPanel1->text().trimmed());
}

// Switches on the commands that the constructor left disabled, and their tool buttons with them.
// It never switches any off, so calling it again changes nothing.
void TMainForm::Valide()
{
    for (QAction* a : {Copie1, Coller1, CopirImage1, Cheminsrelatifs1, Chercher1, Continuer1, Remplacer1,
                       Cheminsabsolus1, Prcdent1, Suivant1, Premier1, Dernier1, Ajouter1, Supprimer1, Listedescrans1,
                       Excuter1, Afficherboutons1})
        a->setEnabled(true);
}

void TMainForm::Afficherboutons1Click() { showButtons_ = Afficherboutons1->isChecked(); }

void TMainForm::SpeedButton7Click()
{
    if (windows_.planche)
        windows_.planche->Ajout();
    // Follows the adding on purpose: an error thrown by Ajout() ends the command first, and the
    // menus stay as they were.
    Valide();
}

// ---------------------------------------------------------------- file commands

void TMainForm::setTitleFor(const QString& path)
{
    setWindowTitle(QStringLiteral("Pellicor - ") + unit1::FileNamePart(path));
}

// Asks about unsaved changes before another show takes the place of this one; true means go on.
// With "No" nothing is written. An error thrown while saving leaves this method before it can
// return true, so the caller never gets to replace the show.
bool TMainForm::mayReplaceShow()
{
    if (!windows_.planche->TestModif())
        return true;
    const auto answer = plat::messageBox(
        plat::MsgKind::Confirmation,
        QStringLiteral("Enregistrer changements dans '%1'?").arg(unit1::FileNamePart(showPath_)),
        {plat::Answer::Yes, plat::Answer::No, plat::Answer::Cancel}, plat::Answer::Yes, plat::Answer::Cancel);
    // Closing the box without an answer counts as Cancel, so unsaved work is not dropped by
    // accident.
    if (answer == plat::Answer::Cancel || answer == plat::Answer::Closed)
        return false;
    if (answer == plat::Answer::Yes)
        SaveItemClick();
    return true;
}

void TMainForm::Nouveau1Click()
{
    if (!mayReplaceShow())
        return;
    // With the path empty, the next save of the new show asks for a name and cannot write over the
    // file that was open before.
    showPath_.clear();
    windows_.planche->Nouveau();
    Valide();
}

void TMainForm::OpenItemClick()
{
    // Opening another show must not lose the unsaved changes of this one.
    if (!mayReplaceShow())
        return;
    plat::FileRequest request;
    request.filter = QStringLiteral("Tous les fichiers (*.*)|*.*");
    request.fileName = QStringLiteral("*.shw");
    const auto chosen = plat::fileDialog(this, request);
    if (!chosen)
        return;
    // The forced extension is stored in showPath_, so loading, the title and later saves all use
    // the same name.
    showPath_ = unit1::ForceShowExtension(*chosen);
    windows_.planche->Charge(showPath_);
    setTitleFor(showPath_);
    Valide();
}

void TMainForm::SaveItemClick()
{
    if (showPath_.isEmpty())
        SaveAs();
    // SaveAs() empties the path on entry and fills it only once a name is accepted. Still empty
    // here means the dialog was left or overwriting was refused, so there is nowhere to write.
    if (showPath_.isEmpty())
        return;
    showPath_ = unit1::ForceShowExtension(showPath_);
    windows_.planche->Sauve(showPath_);
}

void TMainForm::SaveAs()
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
    if (QFileInfo::exists(unit1::ForceShowExtension(name))) {
        const auto answer = plat::messageBox(plat::MsgKind::Warning, QStringLiteral("Ce fichier existe déjà"),
                                             {plat::Answer::Ok, plat::Answer::Cancel}, plat::Answer::Ok,
                                             plat::Answer::Cancel);
        // Only a clear OK lets an existing file be replaced; Cancel and a closed box both stop
        // before anything is written.
        if (answer != plat::Answer::Ok)
            return;
    }
    // A user who chose "Enregistrer sous" expects a file, whether or not one
    // of that name existed.
    showPath_ = name;
    windows_.planche->Sauve(name);
    setTitleFor(name);
}

void TMainForm::Enregistrersous1Click() { SaveAs(); }

// Decides whether the window may close and gives the answer through `canClose`, not as a return
// value, so that the answer survives an error thrown on the way. closeEvent() and
// QueryEndSession() both depend on this.
void TMainForm::FormCloseQuery(bool& canClose)
{
    canClose = true;
    // With no editor, or no changes in it, the window closes without a question.
    if (!windows_.planche || !windows_.planche->TestModif())
        return;
    const auto answer = plat::messageBox(
        plat::MsgKind::Warning, QStringLiteral("Enregistrer changements dans ") + unit1::FileNamePart(showPath_) + QStringLiteral(" ?"),
        {plat::Answer::Yes, plat::Answer::No, plat::Answer::Cancel}, plat::Answer::Yes, plat::Answer::Cancel);
    if (answer == plat::Answer::Yes) {
        // A failed write ends here with the error shown, and the window stays.
        canClose = false;
        SaveItemClick();
        canClose = true;
    } else if (answer != plat::Answer::No) {
        // Reached for Cancel and for a box closed without an answer; "No" keeps the true set at
        // the top, so the window closes unsaved.
        canClose = false;
    }
}

bool TMainForm::QueryEndSession(bool mayAsk)
{
    // The desktop session is ending: the same question as on closing. This
    // runs inside the session manager's callback, which no error may leave:
    // a failed save is shown here and keeps the session from ending.
    bool canClose = true;
    // When the session manager allows no questions, this is skipped and the method returns true,
    // so the end of the session is not held up.
    if (mayAsk)
        plat::guarded([&] { FormCloseQuery(canClose); });
    return canClose;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A failed save is shown here and keeps the window (FormCloseQuery has
    // refused the close before saving): no error may unwind through Qt.
    bool canClose = true;
    // `canClose` lives outside the lambda and is captured by reference: when guarded() ends a
    // failed save, the false set just before saving is still there for the test below.
    plat::guarded([&] { FormCloseQuery(canClose); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

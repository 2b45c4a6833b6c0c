/*
 * Carries out the user's commands on the show, from undo and moves between screens to path
 * changes, search, replacement and playing. Most changes go through the editor's changeShow, which
 * stores the fields, runs a function on the document, then shows the current screen; the function
 * only alters the show or picks a screen. Dialogs are run modally and then asked for their result,
 * where an empty one ends the command. Find and replace share one search state, so finding the
 * next match goes on from the last search.
 */
#include "windows/editor/ShowCommands.h"

#include <QLineEdit>

#include "core/show/MovedFiles.h"
#include "core/show/PathRewriting.h"
#include "core/show/Search.h"
#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"
#include "platform/app/Application.h"
#include "platform/app/Modal.h"
#include "platform/app/Text.h"
#include "platform/files/MissingFilesCount.h"
#include "platform/files/ShowFile.h"
#include "platform/widgets/PictureBox.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/overview/OverviewDialog.h"
#include "windows/player/SlideShowPlayer.h"
#include "windows/screenlist/ScreenListDialog.h"

// The editor is kept by reference and must outlive this object. Giving `this` as the connection's
// context makes Qt drop the connection when the commands are destroyed.
ShowCommands::ShowCommands(ScreenEditor& editor) : editor_(editor)
{
    connect(&editor, &ScreenEditor::pageKeyPressed, this, [this](int key) {
        // An error ends the key here: it must not unwind through Qt's own code.
        plat::guarded([&] { pageKey(key); });
    });
}

ShowCommands::~ShowCommands() = default;

void ShowCommands::pageKey(int key)
{
    switch (key) {
    case Qt::Key_PageDown: showNextScreen(); break;
    case Qt::Key_PageUp: showPreviousScreen(); break;
    case Qt::Key_F2: showScreenList(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- undo and redo

namespace {

// What a step did, as the hints of "Annuler" and "Rétablir" name it.
QString changeName(const show::Step& step)
{
    // Steps count screens from 0, so a step on screen 4 is named "écran 5". The number is widened
    // before one is added.
    const long long screen = static_cast<long long>(step.screen) + 1; // numbered as the editor's panel
    switch (step.change) {
    case show::Change::StoreScreen: return QStringLiteral("la modification de l'écran %1").arg(screen);
    case show::Change::PasteScreen: return QStringLiteral("le collage sur l'écran %1").arg(screen);
    case show::Change::AddScreen: return QStringLiteral("l'ajout de l'écran %1").arg(screen);
    case show::Change::DeleteScreen: return QStringLiteral("la suppression de l'écran %1").arg(screen);
    case show::Change::DeleteScreens: return QStringLiteral("la suppression de %1 écrans").arg(step.screens);
    case show::Change::Replace: return QStringLiteral("le remplacement");
    case show::Change::RelativePaths: return QStringLiteral("les chemins relatifs");
    case show::Change::AbsolutePaths: return QStringLiteral("les chemins absolus");
    case show::Change::ScreenOrder: return QStringLiteral("le nouvel ordre des écrans");
    case show::Change::ShowFromPictures: return QStringLiteral("le nouveau diaporama fait d'images");
    case show::Change::FoundFiles: return QStringLiteral("les fichiers retrouvés");
    case show::Change::Delays:
        // A delay step names its screen when it touched just one; with step.screens at 3 it reads
        // "l'attente de 3 écrans".
        return step.screens == 1 ? QStringLiteral("l'attente de l'écran %1").arg(screen)
                                 : QStringLiteral("l'attente de %1 écrans").arg(step.screens);
    }
    return {};
}

// Typing is named ahead of a recorded step, in the order undo and redo take them. With neither,
// the bare verb is left; `step` may be null.
QString hint(const QString& verb, bool typing, const show::Step* step)
{
    if (typing)
        return verb + QStringLiteral(" la saisie");
    if (step)
        return verb + QLatin1Char(' ') + changeName(*step);
    return verb;
}

} // namespace

// Typing in the focused field is taken back first, and the show is touched only when there is
// none. changeShow stores the fields before the step is undone, so edits not yet stored are in the
// document by then.
void ShowCommands::undo()
{
    if (editor_.undoTyping())
        return;
    editor_.changeShow([](show::ShowDocument& show) { show.undo(); });
}

void ShowCommands::redo()
{
    if (editor_.redoTyping())
        return;
    editor_.changeShow([](show::ShowDocument& show) { show.redo(); });
}

// Both tests look at the same two sources as undo and redo: the focused field's typing, then the
// show's history. Keep them in step, or a command would be offered that does nothing.
bool ShowCommands::canUndo() const { return editor_.hasTypingToUndo() || editor_.document().history().canUndo(); }
bool ShowCommands::canRedo() const { return editor_.hasTypingToRedo() || editor_.document().history().canRedo(); }

QString ShowCommands::undoHint() const
{
    return hint(QStringLiteral("Annuler"), editor_.hasTypingToUndo(), editor_.document().history().nextUndo());
}

QString ShowCommands::redoHint() const
{
    return hint(QStringLiteral("Rétablir"), editor_.hasTypingToRedo(), editor_.document().history().nextRedo());
}

// ---------------------------------------------------------------- moves and structure

void ShowCommands::showPreviousScreen() { editor_.goToScreen(editor_.document().previousScreen()); }

void ShowCommands::showNextScreen()
{
    // With a single screen there is nowhere to go, so this returns before goToScreen would store
    // the fields.
    if (editor_.document().screenCount() < 2)
        return;
    editor_.goToScreen(editor_.document().nextScreen());
}

void ShowCommands::showFirstScreen() { editor_.goToScreen(0); }

void ShowCommands::showLastScreen()
{
    if (editor_.document().screenCount() < 2)
        return;
    editor_.goToScreen(editor_.document().lastScreen());
}

void ShowCommands::addScreen()
{
    // Tested before changeShow, so a refused addition neither stores the fields nor redraws the
    // screen.
    if (editor_.document().isFull()) {
        plat::messageBox(plat::MsgKind::Warning,
                         QStringLiteral("Un diaporama ne peut pas avoir plus de %1 écrans.").arg(show::kMaxScreens),
                         {plat::Answer::Ok}, plat::Answer::Ok, plat::Answer::Ok);
        return;
    }
    editor_.changeShow([](show::ShowDocument& show) { show.addScreen(); });
    // Sent once changeShow has returned, so whoever listens finds the screen already shown in the
    // editor.
    emit editor_.movedBetweenScreens();
}

void ShowCommands::deleteScreen()
{
    // Does not go through changeShow: the fields belong to the screen being removed, so they are
    // not stored first. The fields are then filled from whichever screen the document has made
    // current.
    editor_.document().deleteCurrentScreen();
    editor_.showCurrentScreen();
}

// ---------------------------------------------------------------- clipboard

void ShowCommands::copyScreen()
{
    // Read from the fields rather than the document, so text not yet stored is copied too and
    // copying changes nothing in the show. The delay is not taken.
    const show::ScreenFields fields = editor_.fields();
    clipboard_ = {fields.title, fields.picture, fields.sound};
}

void ShowCommands::pasteScreen()
{
    // The screen as the user left it, typing included, is a step of its own
    // first: undoing the paste gives it back whole.
    editor_.storeCurrentScreen();
    show::ShowHistory& history = editor_.document().history();
    // Counted after the store above and before the paste, so that a difference later can come only
    // from the paste.
    const size_t steps = history.recordedCount();
    editor_.fillTextFields(clipboard_);
    // The empty change is there for what surrounds it: the pasted fields are stored and the screen
    // is shown again with its new picture and sound.
    editor_.changeShow([](show::ShowDocument&) {});
    editor_.document().setModified(true);
    // Pasting what the screen already holds may record no step, and the last step is then someone
    // else's and must keep its name. With 5 steps before and 6 after, the sixth is renamed; with 5
    // and 5, nothing is.
    if (history.recordedCount() != steps)
        history.renameLast(show::Change::PasteScreen);
}

void ShowCommands::copyPicture() { plat::copyPictureToClipboard(editor_.picture()); }

// ---------------------------------------------------------------- paths

namespace {

// What "Chemins relatifs" is about to break: the question says how many
// pictures and sounds would no longer be found beside the show, and how to
// get the paths back.
QString relativePathsQuestion(const show::Lines& lines, bool besideAShow,
                              const std::function<QString(const std::string&)>& resolve)
{
    // The rewrite is tried on a copy, so the missing files can be counted before the user has
    // agreed to anything.
    show::Lines relative = lines;
    show::makeRelative(relative);
    // A show never saved has no folder to look beside: none of them is found.
    const plat::MissingFiles missing = plat::missingFiles(
        relative, besideAShow ? resolve : [](const std::string&) { return QString(); });
    QString text = QStringLiteral("Chaque chemin sera réduit au nom du fichier, cherché à côté du diaporama");
    if (!besideAShow)
        text += QStringLiteral(", qui n'est pas encore enregistré");
    // The sentence ends in one of two ways: all files will be found, or the list of those that
    // will not.
    text += missing.empty() ? QStringLiteral(" : tous seront trouvés.")
                            : QStringLiteral(" : ") + plat::missingFilesText(missing) + QLatin1Char('.');
    return text + QStringLiteral("\nEdition › Annuler rétablit les chemins. Continuer ?");
}

} // namespace

void ShowCommands::makePathsRelative()
{
    // The fields as they would be stored count too; "Non" leaves everything as it was.
    const QString question =
        relativePathsQuestion(editor_.document().linesWith(editor_.fields()), editor_.showHasFile(),
                              [this](const std::string& path) { return editor_.resolvePath(path); });
    const auto answer = plat::messageBox(plat::MsgKind::Warning, question, {plat::Answer::Yes, plat::Answer::No},
                                         plat::Answer::Yes, plat::Answer::No);
    if (answer == plat::Answer::No)
        return;
    // The fields are stored as part of this change, so a path still being typed is reduced along
    // with the others, as the question counted it.
    editor_.changeShow([](show::ShowDocument& show) { show.makePathsRelative(); });
    // Counted again because the reduced names are now looked for beside the show, where some may
    // not be.
    editor_.tellMissingFiles();
}

void ShowCommands::makePathsAbsolute()
{
    // findMissingFiles uses the same dialog with other captions, so each command sets its own
    // before showing it.
    dialogs_.directory->setPurpose(QStringLiteral("Fixer le chemin"), QStringLiteral("Chemin absolu"));
    plat::showModal(dialogs_.directory.get());
    const std::string chosen = plat::folderPathForShow(dialogs_.directory->chosenDirectory());
    // No folder or a blank one ends the command before changeShow, leaving the show and its fields
    // untouched.
    if (show::trimBlanks(chosen).empty())
        return;
    const std::string dir = show::directoryWithSeparator(chosen);
    editor_.changeShow([&](show::ShowDocument& show) { show.makePathsAbsolute(dir); });
    editor_.tellMissingFiles();
}

void ShowCommands::findMissingFiles()
{
    const auto resolve = [this](const std::string& path) { return editor_.resolvePath(path); };
    // The fields as they would be stored count too.
    editor_.changeShow([](show::ShowDocument&) {});
    // Taken after the empty change above, so paths in the fields are in the lines examined. The
    // list is kept for the whole command: it gives the names to look for and the total in the
    // final message.
    const std::vector<std::string> missing = plat::missingFiles(editor_.document().lines(), resolve).all();
    const auto tell = [](const QString& text) {
        plat::messageBox(plat::MsgKind::Plain, text, {plat::Answer::Ok}, plat::Answer::Ok, plat::Answer::Ok);
    };
    if (missing.empty()) {
        tell(QStringLiteral("Aucune image ni aucun son ne manque."));
        return;
    }
    dialogs_.directory->setPurpose(QStringLiteral("Rechercher les fichiers manquants"),
                                   QStringLiteral("Chercher dans le dossier"));
    plat::showModal(dialogs_.directory.get());
    const QString folder = dialogs_.directory->chosenDirectory();
    if (folder.trimmed().isEmpty())
        return;
    // The folder is searched for the names of the missing files, and the hits are matched to the
    // missing paths. A name found more than once goes into `foundTwice` and is only reported.
    const show::FoundFiles found = show::matchFound(missing, plat::filesNamed(folder, show::soughtNames(missing)));
    // Runs even when nothing was found; the message below then still tells the user so.
    editor_.changeShow([&](show::ShowDocument& show) { show.repointFiles(found.moved); });

    QStringList lines;
    // Singular for exactly one file, plural otherwise: 1 of 3 gives "1 fichier retrouvé sur 3.",
    // none of 3 gives "0 fichiers retrouvés sur 3."
    lines << (found.moved.size() == 1
                  ? QStringLiteral("1 fichier retrouvé sur %1.").arg(missing.size())
                  : QStringLiteral("%1 fichiers retrouvés sur %2.").arg(found.moved.size()).arg(missing.size()));
    if (!found.foundTwice.empty()) {
        QStringList names;
        for (const auto& name : found.foundTwice)
            names << plat::toQ(name);
        lines << QStringLiteral("Trouvés plusieurs fois, laissés tels quels : ") + names.join(QStringLiteral(", "));
    }
    tell(lines.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------- find and replace

void ShowCommands::find()
{
    plat::showModal(dialogs_.find.get());
    search_.soughtUpper = dialogs_.find->chosenText();
    if (search_.soughtUpper.empty())
        return;
    // A new search starts from the first screen. Finding the next match skips this reset, which is
    // what lets it move on through the show.
    search_.nextScreen = 0;
    search_.soughtUpper = cp1252::upperAscii(search_.soughtUpper);
    runSearch();
}

void ShowCommands::findNext() { runSearch(); }

void ShowCommands::runSearch()
{
    // Making the found screen current is enough, since changeShow shows the current screen when
    // the function returns. When nothing matches, the message appears and the same screen is shown
    // again.
    editor_.changeShow([this](show::ShowDocument& show) {
        if (const auto found = show.findNext(search_))
            show.setCurrentScreen(*found);
        else
            plat::showMessage(QStringLiteral("Chaîne non trouvée"));
    });
}

void ShowCommands::replace()
{
    plat::showModal(dialogs_.replace.get());
    // The replacement is kept as typed, while the sought text is put in capitals further down for
    // the comparison.
    dialogs_.replace->chosenTexts(search_.soughtUpper, search_.replacementTyped);
    if (search_.soughtUpper.empty())
        return;
    search_.nextScreen = 0;
    search_.soughtUpper = cp1252::upperAscii(search_.soughtUpper);
    runReplace();
}

void ShowCommands::runReplace()
{
    // Remembered because each question makes another screen current; the user is brought back here
    // at the end.
    const int shown = editor_.document().currentScreen();
    int replaced = 0;
    editor_.changeShow([&](show::ShowDocument& show) {
        // Each question names the screen and both paths, with that screen shown.
        auto ask = [&](int screen) {
            show.setCurrentScreen(screen);
            // Refilling the fields loses no typing, because changeShow stored them before this
            // function began.
            editor_.showCurrentScreen();
            // The read can fail; the question then shows an empty path instead of stopping the
            // replacement.
            const auto read = show.readCurrentScreen();
            const std::string before = read ? read->values.picture : std::string();
            // Worked out only for the question and the count. The show itself is changed by
            // replaceAll, according to the answer returned.
            const std::string after = show::pathReplaced(before, search_.soughtUpper, search_.replacementTyped);
            const auto answer = plat::messageBox(plat::MsgKind::Warning,
                                                 QStringLiteral("Ecran %1 : remplacer\n%2\npar\n%3 ?")
                                                     .arg(static_cast<long long>(screen) + 1)
                                                     .arg(plat::toQ(before), plat::toQ(after)),
                                                 {plat::Answer::Yes, plat::Answer::No, plat::Answer::Cancel},
                                                 plat::Answer::Yes, plat::Answer::Cancel);
            switch (answer) {
            // The comparison adds 1 or 0, so a "Oui" that leaves the path as it was is not counted
            // as a replacement.
            case plat::Answer::Yes: replaced += after != before; return show::ReplaceAnswer::Yes;
            case plat::Answer::No: return show::ReplaceAnswer::No;
            default: return show::ReplaceAnswer::Cancel;
            }
        };
        const bool matched = show.replaceAll(search_, ask);
        // Set back before either message and also after "Annuler", so changeShow ends by showing
        // the screen the user started from.
        show.setCurrentScreen(shown);
        if (!matched) {
            plat::showMessage(QStringLiteral("Chaîne non trouvée"));
            return;
        }
        // Reports the paths changed, not the matches: if the user answers "Non" to all of them, it
        // says "Aucun chemin remplacé".
        emit editor_.notice(replaced == 0   ? QStringLiteral("Aucun chemin remplacé")
                            : replaced == 1 ? QStringLiteral("1 chemin remplacé")
                                            : QStringLiteral("%1 chemins remplacés").arg(replaced));
    });
}

// ---------------------------------------------------------------- the player and the screen list

void ShowCommands::playShow(const ProjectionOptions& options)
{
    if (editor_.document().screenCount() < 2) {
        emit editor_.notice(QStringLiteral("Il faut au moins deux écrans pour projeter le diaporama"));
        return;
    }
    // Options and show are both handed over before the modal call, which returns only once the
    // player is closed; the steps after it are therefore the return to the editor.
    dialogs_.player->setOptions(options);
    dialogs_.player->load(editor_.document());
    // One sound at a time: the screen's sound stops for the show.
    editor_.closeSound();
    plat::showModal(dialogs_.player.get());
    // Typing right after the show goes to the screen's title again.
    editor_.window()->activateWindow();
    editor_.focusTitle();
    // Black screens just seen may be files that moved since the show was opened.
    editor_.tellMissingFiles();
}

void ShowCommands::showScreenList()
{
    // The dialog runs inside the change, so the list is filled after the fields are stored, and
    // the screen chosen is shown as soon as the function ends.
    editor_.changeShow([this](show::ShowDocument& show) {
        dialogs_.list->fill(show);
        plat::showModal(dialogs_.list.get());
        // Must come before the lookup below: the selected item is found by its picture in the new
        // order, and a position taken earlier could point to another screen.
        dialogs_.list->applyOrder(show);
        // Else the number may now belong to another screen: the one that holds it is shown.
        if (const auto item = dialogs_.list->selectedItem())
            if (const auto screen = show.screenOfPicture(*item))
                show.setCurrentScreen(*screen);
    });
}

void ShowCommands::showOverview()
{
    // As with the screen list, the overview is given the show with the fields already stored.
    editor_.changeShow([this](show::ShowDocument& show) {
        dialogs_.overview->setShow(show);
        plat::showModal(dialogs_.overview.get());
        // With no screen chosen the current one stays, and is simply shown again.
        if (const auto screen = dialogs_.overview->chosenScreen())
            show.setCurrentScreen(*screen);
    });
}

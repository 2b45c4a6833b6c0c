// The editor's tools: path rewriting, find and replace, the slide show and
// the screen list. Each stores the screen first and shows it again after.
#include "core/show/PathRewriting.h"
#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"
#include "platform/Modal.h"
#include "platform/PictureBox.h"
#include "platform/ShowFile.h"
#include "platform/Text.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/player/SlideShowPlayer.h"
#include "windows/screenlist/ScreenListDialog.h"

// The question comes before anything is stored, so "Non" leaves both the document and the typed
// fields as they were.
void ScreenEditor::makePathsRelative()
{
    const auto answer = plat::messageBox(plat::MsgKind::Warning,
                                         QStringLiteral("Attention, modification irréversible. Continuer ?"),
                                         {plat::Answer::Yes, plat::Answer::No}, plat::Answer::Yes, plat::Answer::No);
    if (answer == plat::Answer::No)
        return;
    // The rewrite works on the document alone. Without this store, a path just typed would miss
    // the rewrite, then be lost when the fields are filled again from the document.
    storeCurrentScreen();
    document_.makePathsRelative();
    showCurrentScreen();
}

void ScreenEditor::makePathsAbsolute()
{
    plat::showModal(dialogs_.directory.get());
    const std::string chosen = plat::folderPathForShow(dialogs_.directory->chosenDirectory());
    // Blanks alone count as no choice. The trimmed text serves only for this test: the folder goes
    // on as it was chosen.
    if (show::trimBlanks(chosen).empty())
        return;
    const std::string dir = show::directoryWithSeparator(chosen);
    storeCurrentScreen();
    document_.makePathsAbsolute(dir);
    showCurrentScreen();
}

void ScreenEditor::find(show::SearchState& search)
{
    plat::showModal(dialogs_.find.get());
    search.soughtUpper = dialogs_.find->chosenText();
    if (search.soughtUpper.empty())
        return;
    // A new text is sought from screen 0. findNext leaves this position alone, so it carries on
    // from where the search state stands.
    search.nextScreen = 0;
    search.soughtUpper = cp1252::upperAscii(search.soughtUpper);
    runSearch(search);
}

void ScreenEditor::findNext(show::SearchState& search) { runSearch(search); }

// A match becomes the current screen before the fields are filled again. With no match the current
// screen stays and is shown anew after the message.
void ScreenEditor::runSearch(show::SearchState& search)
{
    storeCurrentScreen();
    if (const auto found = document_.findNext(search))
        document_.setCurrentScreen(*found);
    else
        plat::showMessage(QStringLiteral("Chaîne non trouvée"));
    showCurrentScreen();
}

void ScreenEditor::replace(show::SearchState& search)
{
    plat::showModal(dialogs_.replace.get());
    dialogs_.replace->chosenTexts(search.soughtUpper, search.replacementTyped);
    if (search.soughtUpper.empty())
        return;
    search.nextScreen = 0;
    // Only the sought text is put in capitals; the replacement stays as typed, since it is written
    // into the show.
    search.soughtUpper = cp1252::upperAscii(search.soughtUpper);
    runReplace(search);
}

void ScreenEditor::runReplace(show::SearchState& search)
{
    storeCurrentScreen();
    // The screen's number is not used in the question. An answer that is neither Yes nor No counts
    // as Cancel.
    auto ask = [](int) {
        switch (plat::messageBox(plat::MsgKind::Warning, QStringLiteral("Remplacer ?"),
                                 {plat::Answer::Yes, plat::Answer::No, plat::Answer::Cancel}, plat::Answer::Yes,
                                 plat::Answer::Cancel)) {
        case plat::Answer::Yes: return show::ReplaceAnswer::Yes;
        case plat::Answer::No: return show::ReplaceAnswer::No;
        default: return show::ReplaceAnswer::Cancel;
        }
    };
    if (!document_.replaceAll(search, ask))
        plat::showMessage(QStringLiteral("Chaîne non trouvée"));
    showCurrentScreen();
}

void ScreenEditor::setDialogs(const Dialogs& d)
{
    dialogs_ = d;
}

void ScreenEditor::setFitPictures(bool on)
{
    // Kept here as well as given to the picture box, because playShow hands the same choice to the
    // player.
    fitPictures_ = on;
    pictureBox->setFit(on ? plat::PictureFit::ShrinkToBox : plat::PictureFit::OwnSize);
}

void ScreenEditor::playShow(bool showButtons)
{
    if (document_.screenCount() < 2) {
        emit notice(QStringLiteral("Il faut au moins deux écrans pour projeter le diaporama"));
        return;
    }
    // The player is made on first use: it takes the option when a show starts.
    dialogs_.player->setFitToScreen(fitPictures_);
    // The fit option is set before the show is loaded, and both before the modal call, which
    // returns when the player closes.
    dialogs_.player->load(document_, showButtons);
    plat::showModal(dialogs_.player.get());
}

void ScreenEditor::showScreenList()
{
    storeCurrentScreen();
    dialogs_.list->fill(document_);
    plat::showModal(dialogs_.list.get());
    // The new order goes into the document before the selected item is looked up, so the screen
    // found is its place in that order.
    dialogs_.list->applyOrder(document_);
    if (const auto item = dialogs_.list->selectedItem())
        if (const auto screen = document_.screenOfPicture(*item)) {
            document_.setCurrentScreen(*screen);
            showCurrentScreen();
            return;
        }
    // The number may now belong to another screen: show the one that holds it.
    showCurrentScreen();
}

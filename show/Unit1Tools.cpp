// The editor's tools: path rewriting, find and replace, the slide show and
// the screen list. Each stores the screen first and shows it again after.
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "player/Unit2.h"
#include "screenlist/Unit4.h"
#include "show/PathTools.h"
#include "show/ShowOps.h"
#include "show/Unit1.h"
#include "show/Unit5.h"
#include "show/Unit6.h"
#include "show/Unit7.h"

// The question comes before EcritFiche, so answering No leaves both the document and the fields on
// display untouched.
void TPlanche::ChRelatifs()
{
    const auto answer = plat::messageBox(plat::MsgKind::Warning,
                                         QStringLiteral("Attention, modification irréversible. Continuer ?"),
                                         {plat::Answer::Yes, plat::Answer::No}, plat::Answer::Yes, plat::Answer::No);
    if (answer == plat::Answer::No)
        return;
    EcritFiche();
    document_.makePathsRelative();
    LitFiche();
}

void TPlanche::Chemins()
{
    plat::showModal(dialogs_.directory);
    const QString chosen = dialogs_.directory->Result();
    const auto bytes = plat::fromQ(chosen);
    // Relies on plat::fail not returning: bytes holds no value here, and it is dereferenced just
    // below.
    if (!bytes)
        plat::fail(QStringLiteral("Le nom du dossier « %1 » contient des caractères qu'un diaporama ne peut pas enregistrer")
                       .arg(chosen));
    // Result is empty unless the dialog was accepted, so cancelling ends here, as does a name made
    // only of blanks, before anything is stored.
    if (show::trimBlanks(*bytes).empty())
        return;
    const std::string dir = show::directoryWithSeparator(*bytes);
    EcritFiche();
    document_.makePathsAbsolute(dir);
    LitFiche();
}

void TPlanche::Chercher(show::SearchState& search)
{
    plat::showModal(dialogs_.find);
    search.soughtUpper = dialogs_.find->Result();
    if (search.soughtUpper.empty())
        return;
    // A new search starts from screen 0. Continuer leaves nextScreen alone, and so goes on from
    // the state the last search left.
    search.nextScreen = 0;
    search.soughtUpper = cp1252::upperAscii(search.soughtUpper);
    Search(search);
}

void TPlanche::Continuer(show::SearchState& search) { Search(search); }

// Shared by Chercher and Continuer. The current screen changes only when something is found, so
// after a failure LitFiche brings back the screen the user was on.
void TPlanche::Search(show::SearchState& search)
{
    EcritFiche();
    if (const auto found = document_.findNext(search))
        document_.setCurrentScreen(*found);
    else
        plat::showMessage(QStringLiteral("Chaîne non trouvée"));
    LitFiche();
}

void TPlanche::Remplacer(show::SearchState& search)
{
    plat::showModal(dialogs_.replace);
    dialogs_.replace->Result(search.soughtUpper, search.replacementTyped);
    // Only the sought text is tested: an empty replacement is let through to replaceAll.
    if (search.soughtUpper.empty())
        return;
    search.nextScreen = 0;
    search.soughtUpper = cp1252::upperAscii(search.soughtUpper);
    // The capitals go into a second field, so that replaceAll receives the replacement both as
    // typed and in upper case.
    search.replacementUpper = cp1252::upperAscii(search.replacementTyped);
    Replace(search);
}

void TPlanche::Replace(show::SearchState& search)
{
    EcritFiche();
    // Handed to replaceAll as its way of asking the user. The number it receives is not used, and
    // any answer other than Yes or No counts as Cancel.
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
    LitFiche();
}

void TPlanche::Diapo(bool showButtons)
{
    // With 0 or 1 screen nothing opens and no message appears; playFromCommandLine applies the
    // same limit but reports it.
    if (document_.screenCount() < 2)
        return;
    dialogs_.player->Init(document_, showButtons);
    plat::showModal(dialogs_.player);
}

void TPlanche::Index()
{
    EcritFiche();
    dialogs_.list->Init(document_);
    plat::showModal(dialogs_.list);
    // Must come before the lookup below, which has to search the document as the list dialog
    // leaves it.
    dialogs_.list->Result(document_);
    // Either step can come up empty: no row selected, or no screen for that picture. Both cases
    // fall through to the last LitFiche, without a change of current screen here.
    if (const auto item = dialogs_.list->selectedItem())
        if (const auto screen = document_.screenOfPicture(*item)) {
            document_.setCurrentScreen(*screen);
            LitFiche();
            return;
        }
    // The number may now belong to another screen: show the one that holds it.
    LitFiche();
}

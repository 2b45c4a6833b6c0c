// The editor's tools: path rewriting, find and replace, the slide show and
// the screen list. Each stores the screen first and shows it again after.
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "player/Unit2.h"
#include "screenlist/ScreenOrder.h"
#include "screenlist/Unit4.h"
#include "show/PathTools.h"
#include "show/SearchOps.h"
#include "show/ShowOps.h"
#include "show/Unit1.h"
#include "show/Unit5.h"
#include "show/Unit6.h"
#include "show/Unit7.h"

using namespace unit1;

void TPlanche::ChRelatifs()
{
    const auto answer = plat::messageBox(plat::MsgKind::Warning,
                                         QStringLiteral("Attention, modification irréversible. Continuer ?"),
                                         {plat::Answer::Yes, plat::Answer::No}, plat::Answer::Yes, plat::Answer::No);
    if (answer == plat::Answer::No)
        return;
    EcritFiche();
    show::makeRelative(ShowScript);
    LitFiche();
    Modified = true;
}

void TPlanche::Chemins()
{
    plat::showModal(dialogs_.directory);
    QString chosen;
    dialogs_.directory->Result(chosen);
    const auto bytes = plat::fromQ(chosen);
    if (!bytes)
        plat::fail(QStringLiteral("Le nom du dossier « %1 » contient des caractères qu'un diaporama ne peut pas enregistrer")
                       .arg(chosen));
    if (show::trimBlanks(*bytes).empty())
        return;
    const std::string dir = show::directoryWithSeparator(*bytes);
    EcritFiche();
    show::makeAbsolute(ShowScript, dir);
    LitFiche();
    Modified = true;
}

void TPlanche::Chercher()
{
    plat::showModal(dialogs_.find);
    dialogs_.find->Result(SearchText);
    if (SearchText.empty())
        return;
    SearchScreen = 0;
    SearchText = cp1252::upperAscii(SearchText);
    Search();
}

void TPlanche::Continuer() { Search(); }

void TPlanche::Search()
{
    EcritFiche();
    if (const auto found = show::findWalk(ShowScript, SearchText, SearchScreen, ScreenCount))
        CurrentScreen = *found;
    else
        plat::showMessage(QStringLiteral("Chaîne non trouvée"));
    LitFiche();
}

void TPlanche::Remplacer()
{
    plat::showModal(dialogs_.replace);
    dialogs_.replace->Result(SearchText, ReplaceTyped);
    if (SearchText.empty())
        return;
    SearchScreen = 0;
    SearchText = cp1252::upperAscii(SearchText);
    ReplaceText = cp1252::upperAscii(ReplaceTyped);
    Replace();
}

void TPlanche::Replace()
{
    EcritFiche();
    auto ask = [](int) {
        switch (plat::messageBox(plat::MsgKind::Warning, QStringLiteral("Remplacer ?"),
                                 {plat::Answer::Yes, plat::Answer::No, plat::Answer::Cancel}, plat::Answer::Yes,
                                 plat::Answer::Cancel)) {
        case plat::Answer::Yes: return show::ReplaceAnswer::Yes;
        case plat::Answer::No: return show::ReplaceAnswer::No;
        default: return show::ReplaceAnswer::Cancel;
        }
    };
    // The replacement goes in as the user typed it: file names here are case-sensitive.
    if (!show::replaceWalk(ShowScript, SearchText, ReplaceTyped, SearchScreen, ScreenCount, ask, Modified))
        plat::showMessage(QStringLiteral("Chaîne non trouvée"));
    LitFiche();
}

void TPlanche::Diapo(bool showButtons)
{
    if (ScreenCount < 2)
        return;
    dialogs_.player->Init(ShowScript, showButtons);
    plat::showModal(dialogs_.player);
}

void TPlanche::Index()
{
    EcritFiche();
    dialogs_.list->Init(ShowScript);
    plat::showModal(dialogs_.list);
    dialogs_.list->Result(ShowScript, Modified);
    if (const auto item = dialogs_.list->selectedItem())
        if (const auto screen = screenlist::screenOfItem(ShowScript, *item)) {
            CurrentScreen = *screen;
            LitFiche();
            return;
        }
    // The number may now belong to another screen: show the one that holds it.
    LitFiche();
}

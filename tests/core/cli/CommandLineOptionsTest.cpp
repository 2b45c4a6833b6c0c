/*
 * Holds the command line's help and error texts to their exact wording, and checks which field
 * each option sets. The help is compared as one string; the errors go through cli::parse, which
 * returns a CommandLine whose action is UsageError and whose error is the French reason. The last
 * test reads accepted command lines and looks at the resulting fields. Changing an option's
 * wording therefore means changing the expected text here too.
 */
#include <gtest/gtest.h>

#include "core/cli/CommandLine.h"

using cli::CommandLine;

// The help is made from the table of options: word for word what users and
// scripts have read until now.
TEST(CommandLineOptions, WordForWord)
{
    // The adjacent literals join into a single string, so each line needs its own \n, and the
    // leading blanks that align the columns are part of what is compared.
    const std::string expected =
        "Utilisation : pellicor [FICHIER | IMAGE...]\n"
        "       pellicor --diaporama [--boutons] [--ajuster] [--fondu] [--grands-titres]\n"
        "                            [--ecran N] FICHIER\n"
        "       pellicor --exporter DOSSIER FICHIER\n"
        "       pellicor --exporter-web DOSSIER FICHIER [--boutons] [--ajuster]\n"
        "\n"
        "Compose des diaporamas (fichiers .shw) et les projette en plein écran.\n"
        "\n"
        "  FICHIER              ouvre ce diaporama au démarrage\n"
        "  IMAGE...             commence un nouveau diaporama, un écran par image,\n"
        "                       dans l'ordre donné\n"
        "  --diaporama FICHIER  projette ce diaporama en plein écran, sans l'éditeur ;\n"
        "                       le programme se termine quand on quitte la projection\n"
        "  --boutons            avec --diaporama : montre les boutons « Suivant » et « Quitter »\n"
        "  --ajuster            avec --diaporama : ajuste les images à l'écran\n"
        "  --fondu              avec --diaporama : chaque écran se fond dans le suivant\n"
        "  --grands-titres      avec --diaporama : titres agrandis à la mesure de l'écran\n"
        "  --ecran N            avec --diaporama : projette sur l'écran N (1, 2...)\n"
        "  --exporter DOSSIER FICHIER\n"
        "                       copie ce diaporama dans DOSSIER avec ses images (images/)\n"
        "                       et ses sons (sons/), sans fenêtre ; les fichiers introuvables\n"
        "                       sont cités sur la sortie d'erreur\n"
        "  --exporter-web DOSSIER FICHIER\n"
        "                       de même, avec une page (index.html) qui projette le diaporama\n"
        "                       dans un navigateur ; les images que les navigateurs ne montrent\n"
        "                       pas sont converties en PNG ; --boutons et --ajuster y vont aussi\n"
        "  -h, --help           affiche cette aide et se termine\n"
        "  --version            affiche la version et se termine\n"
        "\n"
        "Code de sortie : 0 si tout va bien, 1 si le diaporama ne peut pas être projeté\n"
        "ou si l'exportation n'est pas complète, 2 si la ligne de commande est fausse.\n";
    EXPECT_EQ(cli::helpText(), expected);
}

// The messages the table makes for the spellings and orders the other tests
// leave out: an export with a web page is named "--exporter" once its folder
// is given, and the first fault found is the one said.
TEST(CommandLineOptions, UsageErrorsOfEveryOption)
{
    // Several rows hold two faults and fix which one wins, which is not simply the leftmost. With
    // "--ecran x --inconnue" the unknown option is reported, though the bad screen number stands
    // before it; with "--ecran x --exporter" the screen number wins over the missing folder. The
    // clash of --exporter with --diaporama outranks an empty folder name, an empty folder outranks
    // an empty file, and both an empty file name and a surplus file outrank a misplaced --fondu.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--exporter-web", "cle"}, "--exporter demande un dossier et le fichier du diaporama"},
        {{"--exporter-web", "cle", "--diaporama", "a.shw"}, "--exporter ne va pas avec --diaporama"},
        {{"--exporter-web", "cle", "a.shw", "--exporter", "d"}, "--exporter ne se donne qu'une fois"},
        {{"--exporter", "cle", "a.shw", "--exporter-web"}, "--exporter ne se donne qu'une fois"},
        {{"--diaporama", "a.shw", "--exporter"}, "--exporter demande un dossier et le fichier du diaporama"},
        {{"--exporter", "cle", "--boutons", "a.shw"}, "--boutons ne va qu'avec --diaporama"},
        {{"--exporter", "cle", "--ajuster", "a.shw"}, "--ajuster ne va qu'avec --diaporama"},
        {{"--exporter", "cle", "--grands-titres", "a.shw"}, "--grands-titres ne va qu'avec --diaporama"},
        {{"--ecran", "x", "--inconnue", "a.shw"}, "option inconnue « --inconnue »"},
        {{"--ecran", "x", "--exporter"}, "--ecran demande le numéro d'un écran (1, 2...)"},
        {{"--ecran", "2", "--grands-titres", "a.shw"}, "--grands-titres ne va qu'avec --diaporama"},
        {{"--exporter", "", "--diaporama", "a.shw"}, "--exporter ne va pas avec --diaporama"},
        {{"--exporter", "", ""}, "le nom du dossier est vide"},
        {{"--exporter", "cle", "", "--fondu"}, "le nom du fichier est vide"},
        {{"--exporter", "cle", "a", "b", "--fondu"}, "un seul fichier à la fois (« b » est de trop)"},
        {{"--diaporama", "--fondu"}, "--diaporama demande le fichier du diaporama"},
        {{"--exporter", "cle", "--boutons"}, "--boutons ne va qu'avec --diaporama"},
    };
    for (const auto& [arguments, reason] : cases) {
        const CommandLine line = cli::parse(arguments);
        // The reason is added to the message to tell which row failed, as the loop goes on after a
        // mismatch.
        EXPECT_EQ(line.action, CommandLine::Action::UsageError) << reason;
        EXPECT_EQ(line.error, reason);
    }
}

// What each option sets, read through the table.
TEST(CommandLineOptions, EveryOptionSetsItsOwnField)
{
    // The options stand on both sides of --diaporama and its file on purpose: their order must not
    // matter. Only --ecran takes the argument after it, here "3", so "s" is left as the file.
    const CommandLine play =
        cli::parse({"--ecran", "3", "--ajuster", "--fondu", "--diaporama", "s", "--boutons", "--grands-titres"});
    EXPECT_EQ(play.action, CommandLine::Action::Play);
    EXPECT_TRUE(play.showButtons && play.fitToScreen && play.crossfade && play.largeTitles);
    EXPECT_EQ(play.screenNumber, 3);
    EXPECT_EQ(cli::parse({"--diaporama", "s", "--ecran", "1", "--ecran", "4"}).screenNumber, 4); // the last one given
    // --exporter-web takes the next argument as its folder without looking at it. So "--boutons"
    // is used up as the folder name, "s" becomes the file, and --ajuster still counts although it
    // comes before the export option.
    const CommandLine exported = cli::parse({"--ajuster", "--exporter-web", "--boutons", "s"});
    EXPECT_EQ(exported.action, CommandLine::Action::Export);
    EXPECT_EQ(exported.exportFolder, "--boutons"); // the folder, whatever it looks like
    // showButtons must stay false: the word "--boutons" was read as the folder and may not act as
    // an option as well.
    EXPECT_TRUE(exported.webPage && exported.fitToScreen && !exported.showButtons);
}

/*
 * Turns the program's arguments into one CommandLine and builds the texts for help, version and
 * usage errors. parse works in two stages: a loop sorts the arguments into flags, files and the
 * first problem of each kind, then a series of checks judges them together, since options may come
 * in any order. Help and version leave before those checks. When several errors apply, the order
 * of the checks decides which one is reported. The files and the final action are stored only once
 * all checks have passed.
 */
#include "core/shell/CommandLine.h"

#include <algorithm>

#include "core/shell/ProgramName.h"
#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"

namespace cli {

namespace {

// Starts from a fresh CommandLine, so no option or file already read travels with the error.
CommandLine usageError(std::string reason)
{
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.error = std::move(reason);
    return line;
}

} // namespace

CommandLine parse(const std::vector<std::string>& arguments, const ToolkitOptions& toolkit,
                  const std::vector<std::string>& pictureExtensions)
{
    const auto among = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    CommandLine line;
    // Kept apart from line.action until the end: after the loop, an action other than Edit can
    // then only mean help or version.
    bool play = false;
    bool exporting = false;
    bool optionsEnded = false;
    std::vector<std::string> files;
    // The first unknown option and the first bad value are remembered rather than returned at
    // once, so that a later --help still wins.
    std::string unknown;
    std::string badValue;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && among(toolkit.withValue, argument)) {
            // Skips the option's value, which would otherwise be taken for a file. If the value is
            // missing, the index runs past the end and the loop stops.
            ++i;
            continue;
        }
        if (!optionsEnded && among(toolkit.alone, argument))
            continue;
        // A lone "-" counts as a file, and so does an empty argument, which is refused further
        // down. After "--" everything is a file, even a second "--".
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            files.push_back(argument);
            continue;
        }
        if (argument == "--")
            optionsEnded = true;
        else if (argument == "--help" || argument == "-h")
            line.action = CommandLine::Action::Help;
        else if (argument == "--version")
            line.action = line.action == CommandLine::Action::Help ? line.action : CommandLine::Action::Version;
        else if (argument == "--diaporama")
            play = true;
        else if (argument == "--exporter" || argument == "--exporter-web") {
            // The folder comes first, whatever it looks like: it may begin with "-".
            if (!exporting && i + 1 < arguments.size()) {
                // Advancing the index keeps the folder from being read again: `--exporter --help
                // a.shw` exports into a folder named "--help".
                line.exportFolder = arguments[++i];
                line.webPage = argument == "--exporter-web";
                exporting = true;
            } else if (badValue.empty()) {
                badValue = exporting ? "--exporter ne se donne qu'une fois"
                                     : argument + " demande un dossier et le fichier du diaporama";
            }
        }
        else if (argument == "--boutons")
            line.showButtons = true;
        else if (argument == "--ajuster")
            line.fitToScreen = true;
        else if (argument == "--fondu")
            line.crossfade = true;
        else if (argument == "--grands-titres")
            line.largeTitles = true;
        else if (argument == "--ecran") {
            // Digits only, so "-1" and "+2" are refused. The test for an empty value is separate
            // because find_first_not_of finds nothing wrong in an empty string.
            const bool digits = i + 1 < arguments.size() && !arguments[i + 1].empty()
                                && arguments[i + 1].find_first_not_of("0123456789") == std::string::npos;
            const auto number = digits ? text::tryStrToInt(arguments[i + 1]) : std::nullopt;
            // The value is skipped only when it is valid: in `--ecran abc`, "abc" goes on to the
            // files, but the error stored here is reported before the files are looked at.
            if (number && *number >= 1) {
                line.screenNumber = *number;
                ++i;
            } else if (badValue.empty()) {
                badValue = "--ecran demande le numéro d'un écran (1, 2...)";
            }
        }
        else if (unknown.empty())
            unknown = argument;
    }
    // Help and version answer whatever else was asked, as they do everywhere.
    if (line.action != CommandLine::Action::Edit)
        return line;
    if (!unknown.empty())
        return usageError("option inconnue « " + unknown + " »");
    if (!badValue.empty())
        return usageError(badValue);
    if (exporting && play)
        return usageError("--exporter ne va pas avec --diaporama");
    if (exporting && line.exportFolder.empty())
        return usageError("le nom du dossier est vide");
    if (std::any_of(files.begin(), files.end(), [](const std::string& f) { return f.empty(); }))
        return usageError("le nom du fichier est vide");
    // With no picture extensions given, nothing is a picture and every file is taken for a show.
    const auto isPicture = [&](const std::string& file) {
        const std::string extension = show::extensionOf(file);
        return std::any_of(pictureExtensions.begin(), pictureExtensions.end(),
                           [&](const std::string& e) { return cp1252::equalsIgnoreCase(e, extension); });
    };
    // Pictures, one or several, make a new show; a show file comes alone.
    const bool pictures = !play && !exporting && !files.empty() && std::all_of(files.begin(), files.end(), isPicture);
    // With "png" among the extensions, `a.png b.shw` is a mix, not a set of pictures, and fails
    // here naming b.shw. Past this check, several files can only be pictures.
    if (files.size() > 1 && !pictures)
        return usageError("un seul fichier à la fois (« " + files[1] + " » est de trop)");
    if (!play) {
        // The web page shows buttons and fits pictures as the player would.
        const bool webPage = exporting && line.webPage;
        // The first given option in this order is the one named. --ecran counts as given when its
        // number is not 0, which works because the loop refuses 0.
        const std::pair<bool, const char*> projectionOnly[] = {{line.showButtons && !webPage, "--boutons"},
                                                               {line.fitToScreen && !webPage, "--ajuster"},
                                                               {line.crossfade, "--fondu"},
                                                               {line.largeTitles, "--grands-titres"},
                                                               {line.screenNumber != 0, "--ecran"}};
        for (const auto& [given, option] : projectionOnly)
            if (given)
                return usageError(std::string(option) + " ne va qu'avec --diaporama");
    }
    if (play && files.empty())
        return usageError("--diaporama demande le fichier du diaporama");
    if (exporting && files.empty())
        return usageError("--exporter demande un dossier et le fichier du diaporama");
    // `pictures` is false when playing or exporting, so a picture named there goes into line.file
    // like a show.
    if (pictures)
        line.pictures = std::move(files);
    else if (!files.empty())
        line.file = files.front();
    // Playing and exporting together were refused above, so at most one of these applies; with
    // neither, the action stays Edit, with or without files.
    if (play)
        line.action = CommandLine::Action::Play;
    if (exporting)
        line.action = CommandLine::Action::Export;
    return line;
}

std::string helpText()
{
    // A std::string, so that the + chain joins texts; its length also sets the indent of the
    // continued --diaporama line.
    const std::string command = program::kCommand;
    return "Utilisation : " + command + " [FICHIER | IMAGE...]\n"
           "       " + command + " --diaporama [--boutons] [--ajuster] [--fondu] [--grands-titres]\n"
           "       " + std::string(command.size(), ' ') + "             [--ecran N] FICHIER\n"
           "       " + command + " --exporter DOSSIER FICHIER\n"
           "       " + command + " --exporter-web DOSSIER FICHIER [--boutons] [--ajuster]\n"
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
}

// The parentheses make a std::string first: kName + " " would add two character arrays, which does
// not compile.
std::string versionText(const std::string& version) { return program::kName + (" " + version) + "\n"; }

std::string usageErrorText(const std::string& reason)
{
    return program::kErrorPrefix + reason + "\nEssayez « " + program::kCommand + " --help ».\n";
}

} // namespace cli

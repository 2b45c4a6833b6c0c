#include "core/cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/cli/ProgramName.h"
#include "core/show/FileNames.h"
#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"

namespace cli {

namespace {

// What reading an option does.
enum class Effect {
    Operand,       // not an option: what a file named alone is taken for (in the help only)
    Help,          // the usage text
    Version,       // the program's version
    Play,          // the show is projected
    Export,        // the show is copied into the folder that follows the option
    ExportWebPage, // the same, with a web page
    Flag,          // sets its `flag`
    ScreenNumber,  // the screen number that follows the option
};

// Where the bracketed options that go with an option stand in its usage
// line: before or after what it names.
enum class Usage { None, OptionsFirst, OptionsLast };

struct Option {
    std::string_view name;
    std::string_view alias = {};    // another spelling ("-h"), or none
    std::string_view operands = {}; // what the help shows after its name
    Effect effect = Effect::Flag;
    bool CommandLine::*flag = nullptr; // for Effect::Flag
    // The options it goes only with, one of them at least; the first is the
    // one the help and the message name.
    std::array<std::string_view, 2> onlyWith = {};
    std::string_view refusedWith = {}; // an option it cannot be given with
    // The name messages give it, when not its own: it is a way of giving
    // another option.
    std::string_view namedAs = {};
    // What it asks for, said when that is missing: "--ecran demande ...".
    std::string_view demands = {};
    Usage usage = Usage::None;
    // What it does, line by line; the help begins it with "avec " and the
    // first option it goes only with.
    std::string_view help = {};
};

// What the command line takes, from which it is read, checked and explained:
// in the order the help lists it, which is also the order in which options
// given without what they go with are named.
constexpr Option kOptions[] = {
    {.name = "FICHIER", .effect = Effect::Operand, .help = "ouvre ce diaporama au démarrage"},
    {.name = "IMAGE...",
     .effect = Effect::Operand,
     .help = "commence un nouveau diaporama, un écran par image,\ndans l'ordre donné"},
    {.name = "--diaporama",
     .operands = "FICHIER",
     .effect = Effect::Play,
     .demands = "le fichier du diaporama",
     .usage = Usage::OptionsFirst,
     .help = "projette ce diaporama en plein écran, sans l'éditeur ;\n"
             "le programme se termine quand on quitte la projection"},
    {.name = "--boutons",
     .flag = &CommandLine::showButtons,
     .onlyWith = {"--diaporama", "--exporter-web"},
     .help = "montre les boutons « Suivant » et « Quitter »"},
    {.name = "--ajuster",
     .flag = &CommandLine::fitToScreen,
     .onlyWith = {"--diaporama", "--exporter-web"},
     .help = "ajuste les images à l'écran"},
    {.name = "--fondu",
     .flag = &CommandLine::crossfade,
     .onlyWith = {"--diaporama"},
     .help = "chaque écran se fond dans le suivant"},
    {.name = "--grands-titres",
     .flag = &CommandLine::largeTitles,
     .onlyWith = {"--diaporama"},
     .help = "titres agrandis à la mesure de l'écran"},
    {.name = "--ecran",
     .operands = "N",
     .effect = Effect::ScreenNumber,
     .onlyWith = {"--diaporama"},
     .demands = "le numéro d'un écran (1, 2...)",
     .help = "projette sur l'écran N (1, 2...)"},
    {.name = "--exporter",
     .operands = "DOSSIER FICHIER",
     .effect = Effect::Export,
     .refusedWith = "--diaporama",
     .demands = "un dossier et le fichier du diaporama",
     .usage = Usage::OptionsLast,
     .help = "copie ce diaporama dans DOSSIER avec ses images (images/)\n"
             "et ses sons (sons/), sans fenêtre ; les fichiers introuvables\n"
             "sont cités sur la sortie d'erreur"},
    {.name = "--exporter-web",
     .operands = "DOSSIER FICHIER",
     .effect = Effect::ExportWebPage,
     .refusedWith = "--diaporama",
     .namedAs = "--exporter",
     .demands = "un dossier et le fichier du diaporama",
     .usage = Usage::OptionsLast,
     .help = "de même, avec une page (index.html) qui projette le diaporama\n"
             "dans un navigateur ; les images que les navigateurs ne montrent\n"
             "pas sont converties en PNG ; --boutons et --ajuster y vont aussi"},
    {.name = "--help", .alias = "-h", .effect = Effect::Help, .help = "affiche cette aide et se termine"},
    {.name = "--version", .effect = Effect::Version, .help = "affiche la version et se termine"},
};

constexpr size_t kOptionCount = std::size(kOptions);

bool isExport(const Option& option)
{
    return option.effect == Effect::Export || option.effect == Effect::ExportWebPage;
}

std::string namedAs(const Option& option) { return std::string(option.namedAs.empty() ? option.name : option.namedAs); }

// The option an argument spells; nullptr for none.
const Option* optionNamed(std::string_view argument)
{
    for (const Option& option : kOptions)
        if (option.effect != Effect::Operand && (argument == option.name || argument == option.alias))
            return &option;
    return nullptr;
}

size_t indexOf(std::string_view name)
{
    for (size_t i = 0; i < kOptionCount; ++i)
        if (kOptions[i].name == name)
            return i;
    return kOptionCount;
}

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
    // Which options were given, with what they take after them.
    std::array<bool, kOptionCount> given{};
    const auto isGiven = [&given](std::string_view name) {
        const size_t i = indexOf(name);
        return i < kOptionCount && given[i];
    };
    const auto exporting = [&given] {
        for (size_t o = 0; o < kOptionCount; ++o)
            if (given[o] && isExport(kOptions[o]))
                return true;
        return false;
    };
    bool optionsEnded = false;
    std::vector<std::string> files;
    std::string unknown;
    std::string badValue; // the first option whose value is wrong or missing
    const auto refuse = [&badValue](std::string reason) {
        if (badValue.empty())
            badValue = std::move(reason);
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && among(toolkit.withValue, argument)) {
            ++i;
            continue;
        }
        if (!optionsEnded && among(toolkit.alone, argument))
            continue;
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const Option* option = optionNamed(argument);
        if (!option) {
            if (unknown.empty())
                unknown = argument;
            continue;
        }
        bool taken = true;
        switch (option->effect) {
        case Effect::Operand: break;
        case Effect::Help: line.action = CommandLine::Action::Help; break;
        case Effect::Version:
            // Help answers first, whichever comes first.
            if (line.action != CommandLine::Action::Help)
                line.action = CommandLine::Action::Version;
            break;
        case Effect::Play: break;
        case Effect::Flag: line.*(option->flag) = true; break;
        case Effect::Export:
        case Effect::ExportWebPage:
            // The folder comes first, whatever it looks like: it may begin with "-".
            taken = !exporting() && i + 1 < arguments.size();
            if (taken) {
                line.exportFolder = arguments[++i];
                line.webPage = option->effect == Effect::ExportWebPage;
            } else {
                refuse(exporting() ? namedAs(*option) + " ne se donne qu'une fois"
                                   : argument + " demande " + std::string(option->demands));
            }
            break;
        case Effect::ScreenNumber: {
            const bool digits = i + 1 < arguments.size() && !arguments[i + 1].empty()
                                && arguments[i + 1].find_first_not_of("0123456789") == std::string::npos;
            const auto number = digits ? text::tryStrToInt(arguments[i + 1]) : std::nullopt;
            taken = number && *number >= 1;
            if (taken) {
                line.screenNumber = *number;
                ++i;
            } else {
                refuse(argument + " demande " + std::string(option->demands));
            }
            break;
        }
        }
        given[static_cast<size_t>(option - kOptions)] |= taken;
    }
    // Help and version answer whatever else was asked, as they do everywhere.
    if (line.action != CommandLine::Action::Edit)
        return line;
    if (!unknown.empty())
        return usageError("option inconnue « " + unknown + " »");
    if (!badValue.empty())
        return usageError(badValue);
    for (size_t o = 0; o < kOptionCount; ++o)
        if (given[o] && !kOptions[o].refusedWith.empty() && isGiven(kOptions[o].refusedWith))
            return usageError(namedAs(kOptions[o]) + " ne va pas avec " + std::string(kOptions[o].refusedWith));
    if (exporting() && line.exportFolder.empty())
        return usageError("le nom du dossier est vide");
    if (std::any_of(files.begin(), files.end(), [](const std::string& f) { return f.empty(); }))
        return usageError("le nom du fichier est vide");
    const bool play = isGiven("--diaporama");
    const auto isPicture = [&](const std::string& file) {
        const std::string extension = show::extensionOf(file);
        return std::any_of(pictureExtensions.begin(), pictureExtensions.end(),
                           [&](const std::string& e) { return cp1252::equalsIgnoreCase(e, extension); });
    };
    // Pictures, one or several, make a new show; a show file comes alone.
    const bool pictures = !play && !exporting() && !files.empty() && std::all_of(files.begin(), files.end(), isPicture);
    if (files.size() > 1 && !pictures)
        return usageError("un seul fichier à la fois (« " + files[1] + " » est de trop)");
    for (size_t o = 0; o < kOptionCount; ++o) {
        const Option& option = kOptions[o];
        if (given[o] && !option.onlyWith[0].empty()
            && std::none_of(option.onlyWith.begin(), option.onlyWith.end(), isGiven))
            return usageError(std::string(option.name) + " ne va qu'avec " + std::string(option.onlyWith[0]));
    }
    // What projects or copies a show needs its file.
    for (size_t o = 0; o < kOptionCount; ++o)
        if (given[o] && (kOptions[o].effect == Effect::Play || isExport(kOptions[o])) && files.empty())
            return usageError(namedAs(kOptions[o]) + " demande " + std::string(kOptions[o].demands));
    if (pictures)
        line.pictures = std::move(files);
    else if (!files.empty())
        line.file = files.front();
    if (play)
        line.action = CommandLine::Action::Play;
    if (exporting())
        line.action = CommandLine::Action::Export;
    return line;
}

namespace {

// The help's columns: what is given, then from here what it does.
constexpr size_t kHelpColumn = 23;
// The usage lines are broken before this width.
constexpr size_t kUsageWidth = 80;

// How the help names an option: its spellings, and what follows it.
std::string shownName(const Option& option)
{
    std::string shown = option.alias.empty() ? std::string() : std::string(option.alias) + ", ";
    shown += option.name;
    if (!option.operands.empty())
        shown += " " + std::string(option.operands);
    return shown;
}

// "pellicor --diaporama [--boutons] ... FICHIER", broken into lines that
// fit, the later ones lined up after the option's name.
std::string usageLines(const Option& mode)
{
    std::vector<std::string> words;
    for (const Option& option : kOptions)
        if (std::find(option.onlyWith.begin(), option.onlyWith.end(), mode.name) != option.onlyWith.end())
            words.push_back("[" + shownName(option) + "]");
    words.insert(mode.usage == Usage::OptionsFirst ? words.end() : words.begin(), std::string(mode.operands));
    const std::string start = "       " + std::string(program::kCommand) + " " + std::string(mode.name);
    const std::string indent(start.size() + 1, ' ');
    std::string text = start;
    size_t width = start.size();
    for (const std::string& word : words) {
        const bool fits = width + 1 + word.size() <= kUsageWidth;
        text += fits ? " " : "\n" + indent;
        width = (fits ? width + 1 : indent.size()) + word.size();
        text += word;
    }
    return text + "\n";
}

} // namespace

std::string helpText()
{
    std::string text = "Utilisation : " + std::string(program::kCommand) + " [";
    std::string_view separator;
    for (const Option& option : kOptions)
        if (option.effect == Effect::Operand) {
            text += std::string(separator) + std::string(option.name);
            separator = " | ";
        }
    text += "]\n";
    for (const Option& option : kOptions)
        if (option.usage != Usage::None)
            text += usageLines(option);
    text += "\n"
            "Compose des diaporamas (fichiers .shw) et les projette en plein écran.\n"
            "\n";
    for (const Option& option : kOptions) {
        const std::string shown = "  " + shownName(option);
        text += shown.size() + 2 <= kHelpColumn ? shown + std::string(kHelpColumn - shown.size(), ' ')
                                                : shown + "\n" + std::string(kHelpColumn, ' ');
        if (!option.onlyWith[0].empty())
            text += "avec " + std::string(option.onlyWith[0]) + " : ";
        for (const char c : option.help)
            text += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
        text += "\n";
    }
    return text
           + "\n"
             "Code de sortie : 0 si tout va bien, 1 si le diaporama ne peut pas être projeté\n"
             "ou si l'exportation n'est pas complète, 2 si la ligne de commande est fausse.\n";
}

std::string versionText(const std::string& version) { return program::kName + (" " + version) + "\n"; }

std::string usageErrorText(const std::string& reason)
{
    return program::kErrorPrefix + reason + "\nEssayez « " + program::kCommand + " --help ».\n";
}

} // namespace cli

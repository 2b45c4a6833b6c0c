#pragma once
// What the program is asked to do by its command line:
//   pellicor [FICHIER | IMAGE...]
//   pellicor --diaporama [--boutons] [--ajuster] [--fondu] [--grands-titres] [--ecran N] FICHIER
//   pellicor --exporter DOSSIER FICHIER
//   pellicor --exporter-web DOSSIER FICHIER [--boutons] [--ajuster]
//   pellicor --help | --version
// Standard library only: the arguments are read before any window exists, so
// that help and usage errors need no display. Texts are UTF-8, for the terminal.
#include <string>
#include <vector>

namespace cli {

struct CommandLine {
    enum class Action {
        Edit,       // the editor: empty, with the show named by `file`, or a new show of `pictures`
        Play,       // the show named by `file`, full-screen, then the program ends
        Export,     // the show named by `file` copied with its files into `exportFolder`, no window
        Help,       // the usage text on standard output
        Version,    // the program's name and version on standard output
        UsageError, // `error` on standard error, status 2, no window
    };
    Action action = Action::Edit;
    std::string file;                  // as given; empty: none
    std::string exportFolder;          // as given, for Export
    bool webPage = false;              // Export: also a web page that plays the show
    std::vector<std::string> pictures; // as given, in their order: one screen each
    bool showButtons = false;
    bool fitToScreen = false;
    bool crossfade = false;
    bool largeTitles = false;
    int screenNumber = 0; // as the user counts screens, from 1; 0: the main window's
    std::string error;
};

// Options that the windowing toolkit reads from the command line itself (a
// session manager restarts a program with "-session ID"): passed over here,
// with the value that follows those that take one.
struct ToolkitOptions {
    std::vector<std::string> withValue, alone;
};

// The arguments after the program's name. "--" ends the options, so that a
// file whose name begins with "-" can be named. A file whose extension is
// one of `pictureExtensions` (without the dot, letter case ignored) is a
// picture; any other file is a show.
CommandLine parse(const std::vector<std::string>& arguments, const ToolkitOptions& toolkit = {},
                  const std::vector<std::string>& pictureExtensions = {});

std::string helpText();
std::string versionText(const std::string& version);
// What a usage error prints: the reason and where to find help.
std::string usageErrorText(const std::string& reason);

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // a show that cannot be played, an export not complete
inline constexpr int kExitUsage = 2;

} // namespace cli

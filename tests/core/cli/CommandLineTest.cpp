/*
 * Runs argument lists through cli::parse and checks the action chosen, the file, folder or
 * pictures found and the flags set. Tables cover the ordinary readings, the usage errors and the
 * pictures that start a new show; single tests cover export, projection and the options left to
 * the toolkit. Besides the arguments, parse can be given the toolkit's options and a list of
 * picture extensions, and the same argument can be read differently depending on them.
 */
#include "core/cli/CommandLine.h"

#include <gtest/gtest.h>

using cli::CommandLine;
using Action = CommandLine::Action;

namespace {

struct Case {
    std::vector<std::string> arguments;
    Action action;
    // Empty when no file is expected, as for help and version, where any names given are dropped.
    std::string file;
    bool buttons, fit;
};

} // namespace

// Help and version win over everything else: "-h --nimporte" is no unknown option, and "a b
// --version" is no surplus file. Help also beats version when it comes second. After "--", an
// argument is a file even if it is spelled like an option.
TEST(CommandLine, ReadsWhatIsAsked)
{
    // clang-format off
    const Case cases[] = {
        {{}, Action::Edit, "", false, false},
        {{"voyage.shw"}, Action::Edit, "voyage.shw", false, false},
        {{"--diaporama", "voyage.shw"}, Action::Play, "voyage.shw", false, false},
        {{"--ajuster", "voyage", "--boutons", "--diaporama"}, Action::Play, "voyage", true, true},
        {{"--", "--diaporama"}, Action::Edit, "--diaporama", false, false}, // a file of that name
        {{"-"}, Action::Edit, "-", false, false},
        {{"--help"}, Action::Help, "", false, false},
        {{"-h", "--nimporte"}, Action::Help, "", false, false},
        {{"a", "b", "--version"}, Action::Version, "", false, false},
        {{"--version", "--help"}, Action::Help, "", false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const CommandLine line = cli::parse(c.arguments);
        // front() on an empty vector is undefined, and the first row has no arguments, so it gets
        // a label of its own.
        const std::string shown = c.arguments.empty() ? "(rien)" : c.arguments.front();
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.file, c.file) << shown;
        EXPECT_EQ(line.showButtons, c.buttons) << shown;
        EXPECT_EQ(line.fitToScreen, c.fit) << shown;
    }
}

TEST(CommandLine, UsageErrorsSayWhatIsWrong)
{
    // --ecran takes whatever follows it: in "--diaporama --ecran a.shw" the file name is read as
    // the screen number, so the message is about the number and not about a missing file. "0" and
    // "+2" are refused as well; the number has to start at 1 and carry no sign.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--plein-ecran", "a.shw"}, "option inconnue « --plein-ecran »"},
        {{"-x"}, "option inconnue « -x »"},
        {{"a.shw", "b.shw"}, "un seul fichier à la fois (« b.shw » est de trop)"},
        {{"--diaporama"}, "--diaporama demande le fichier du diaporama"},
        {{"--boutons", "a.shw"}, "--boutons ne va qu'avec --diaporama"},
        {{"--ajuster", "a.shw"}, "--ajuster ne va qu'avec --diaporama"},
        {{"--fondu", "a.shw"}, "--fondu ne va qu'avec --diaporama"},
        {{"--grands-titres", "a.shw"}, "--grands-titres ne va qu'avec --diaporama"},
        {{"--ecran", "2", "a.shw"}, "--ecran ne va qu'avec --diaporama"},
        {{"--diaporama", "--ecran", "0", "a.shw"}, "--ecran demande le numéro d'un écran (1, 2...)"},
        {{"--diaporama", "--ecran", "a.shw"}, "--ecran demande le numéro d'un écran (1, 2...)"},
        {{"--diaporama", "a.shw", "--ecran", "+2"}, "--ecran demande le numéro d'un écran (1, 2...)"},
        {{"--diaporama", "a.shw", "--ecran"}, "--ecran demande le numéro d'un écran (1, 2...)"},
        {{""}, "le nom du fichier est vide"},
        {{"--exporter"}, "--exporter demande un dossier et le fichier du diaporama"},
        {{"--exporter", "cle"}, "--exporter demande un dossier et le fichier du diaporama"},
        {{"--exporter", "cle", "a.shw", "b.shw"}, "un seul fichier à la fois (« b.shw » est de trop)"},
        {{"--exporter", "cle", "--exporter", "d", "a.shw"}, "--exporter ne se donne qu'une fois"},
        {{"--exporter", "", "a.shw"}, "le nom du dossier est vide"},
        {{"--exporter", "cle", "--fondu", "a.shw"}, "--fondu ne va qu'avec --diaporama"},
        {{"--exporter", "cle", "--diaporama", "a.shw"}, "--exporter ne va pas avec --diaporama"},
        {{"--exporter-web"}, "--exporter-web demande un dossier et le fichier du diaporama"},
        {{"--exporter-web", "cle", "--ecran", "2", "a.shw"}, "--ecran ne va qu'avec --diaporama"},
    };
    for (const auto& [arguments, reason] : cases) {
        const CommandLine line = cli::parse(arguments);
        EXPECT_EQ(line.action, Action::UsageError) << reason;
        EXPECT_EQ(line.error, reason);
    }
    // The reason alone is kept in CommandLine::error; this call adds the program name before it
    // and the hint about --help on a second line.
    EXPECT_EQ(cli::usageErrorText("option inconnue « -x »"),
              "pellicor : option inconnue « -x »\nEssayez « pellicor --help ».\n");
}

// The folder follows the option, whatever it looks like; a picture is named as the show would be.
TEST(CommandLine, ExportTakesAFolderThenTheShow)
{
    // The file may come before the option or after its folder; both orders must give the same
    // result, even with a folder that starts with a dash.
    for (const auto& arguments : {std::vector<std::string>{"--exporter", "-cle", "voyage.jpg"},
                                  std::vector<std::string>{"voyage.jpg", "--exporter", "-cle"}}) {
        // "jpg" is passed as a picture extension, so voyage.jpg on its own would start a new show.
        // With --exporter it must land in file and leave pictures empty.
        const CommandLine line = cli::parse(arguments, {}, {"jpg"});
        EXPECT_EQ(line.action, Action::Export);
        EXPECT_EQ(line.exportFolder, "-cle");
        EXPECT_EQ(line.file, "voyage.jpg");
        EXPECT_TRUE(line.pictures.empty());
    }
}

TEST(CommandLine, WebExportTakesTheButtonsAndFitOptions)
{
    const CommandLine line = cli::parse({"--exporter-web", "page", "voyage.shw", "--boutons", "--ajuster"});
    EXPECT_EQ(line.action, Action::Export);
    EXPECT_TRUE(line.webPage);
    EXPECT_EQ(line.exportFolder, "page");
    EXPECT_TRUE(line.showButtons && line.fitToScreen);
    // The same export without the page must leave the flag off, since both options give the action
    // Export.
    EXPECT_FALSE(cli::parse({"--exporter", "cle", "voyage.shw"}).webPage);
}

TEST(CommandLine, ProjectionOptions)
{
    const CommandLine line = cli::parse({"--diaporama", "--fondu", "--ecran", "2", "--grands-titres", "voyage.shw"});
    EXPECT_EQ(line.action, Action::Play);
    EXPECT_EQ(line.file, "voyage.shw");
    EXPECT_TRUE(line.crossfade);
    EXPECT_TRUE(line.largeTitles);
    EXPECT_EQ(line.screenNumber, 2);
    const CommandLine plain = cli::parse({"--diaporama", "voyage.shw"});
    EXPECT_FALSE(plain.crossfade || plain.largeTitles);
    // 0 stands for no screen asked for. It cannot be confused with a choice, because "--ecran 0"
    // is a usage error.
    EXPECT_EQ(plain.screenNumber, 0);
}

TEST(CommandLine, LeavesTheToolkitItsOwnOptions)
{
    // The first list names options followed by a value, the second those that stand alone. Thus
    // "-session" and "-style" each hide the next argument from the parser, while "-reverse" hides
    // only itself and leaves voyage.shw as the file.
    const cli::ToolkitOptions toolkit{{"-session", "-style"}, {"-reverse"}};
    const CommandLine restored =
        cli::parse({"-session", "1234abc", "-reverse", "voyage.shw", "-style", "fusion"}, toolkit);
    EXPECT_EQ(restored.action, Action::Edit);
    EXPECT_EQ(restored.file, "voyage.shw");
    EXPECT_EQ(cli::parse({"--", "-session"}, toolkit).file, "-session"); // a file of that name
    // Without the toolkit's lists the same word is just an unknown option.
    EXPECT_EQ(cli::parse({"-session"}, {}).action, Action::UsageError);
}

// Pictures, one or several, start a new show in the order given; a show
// file still comes alone, and --diaporama plays a show only.
TEST(CommandLine, PicturesMakeANewShow)
{
    // Extensions are given in lower case without a dot, yet "b.JPG" must match: letter case is
    // ignored.
    const std::vector<std::string> pictures{"bmp", "jpg", "png"};
    const struct {
        std::vector<std::string> arguments;
        Action action;
        std::string file;
        std::vector<std::string> pictures;
    } cases[] = {
        {{"photo.jpg"}, Action::Edit, "", {"photo.jpg"}},
        {{"b.JPG", "a.png", "c.bmp"}, Action::Edit, "", {"b.JPG", "a.png", "c.bmp"}},
        {{"voyage.shw"}, Action::Edit, "voyage.shw", {}},
        {{"photos.d/notes"}, Action::Edit, "photos.d/notes", {}}, // the dot of a folder is no extension
        {{"--diaporama", "photo.jpg"}, Action::Play, "photo.jpg", {}},
        {{"photo.jpg", "voyage.shw"}, Action::UsageError, "", {}},
        {{"photo.jpg", ""}, Action::UsageError, "", {}},
    };
    for (const auto& c : cases) {
        // The empty second argument means no toolkit options. In the two error rows file and
        // pictures are expected empty, so a refused command line carries nothing over from the
        // arguments already read.
        const CommandLine line = cli::parse(c.arguments, {}, pictures);
        EXPECT_EQ(line.action, c.action) << c.arguments.front();
        EXPECT_EQ(line.file, c.file) << c.arguments.front();
        EXPECT_EQ(line.pictures, c.pictures) << c.arguments.front();
    }
}

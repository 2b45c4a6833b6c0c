// Start-up: the command line read first (help, usage errors and an export
// need no display), then either the show played alone, or the program's
// windows and the event loop until the main window closes.
#include <iostream>

#include "core/cli/CommandLine.h"
#include "platform/app/Application.h"
#include "startup/CommandLineExport.h"
#include "startup/CommandLineShow.h"
#include "startup/CommandLineStart.h"
#include "startup/ProgramWindows.h"

int main(int argc, char** argv)
{
    const cli::CommandLine line = readCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
    switch (line.action) {
    case cli::CommandLine::Action::Help: std::cout << cli::helpText(); return cli::kExitOk;
    case cli::CommandLine::Action::Version: std::cout << cli::versionText(PELLICOR_VERSION); return cli::kExitOk;
    case cli::CommandLine::Action::UsageError: std::cerr << cli::usageErrorText(line.error); return cli::kExitUsage;
    // Files only: no application object, so that no display is needed.
    case cli::CommandLine::Action::Export: return exportFromCommandLine(line, std::cerr);
    case cli::CommandLine::Action::Edit:
    case cli::CommandLine::Action::Play: break;
    }

    plat::Application app(argc, argv);
    if (line.action == cli::CommandLine::Action::Play) {
        nameProgram();
        return playFromCommandLine(line, std::cerr);
    }
    const auto windows = startProgram([&line](MainWindow& window) { openFromCommandLine(window, line, std::cerr); });
    return app.exec();
}

#pragma once
// What the command line asks of the editor, done once the main window is up:
// pellicor FICHIER, or pellicor IMAGE...
#include <ostream>
#include <string>
#include <vector>

#include "core/cli/CommandLine.h"

class MainWindow;

// The command line read with the options the toolkit takes for itself and
// the picture kinds the program reads.
cli::CommandLine readCommandLine(const std::vector<std::string>& arguments);

// Opens the named show as "Ouvrir..." does; a name with no file behind it
// keeps the empty show under that name, and `errors` says so. An error in
// reading is shown in the error box, as with "Ouvrir...". Pictures start a
// new, unsaved show of one screen each; a picture that is not there, or
// whose path a show cannot hold, is left out and `errors` says so.
void openFromCommandLine(MainWindow& window, const cli::CommandLine& line, std::ostream& errors);

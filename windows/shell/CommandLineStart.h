#pragma once
// The show named on the command line, opened once the main window is up:
// pellicor FICHIER.
#include <ostream>

#include "core/shell/CommandLine.h"

class MainWindow;

// Opens the named show as "Ouvrir..." does; a name with no file behind it
// keeps the empty show under that name, and `errors` says so. An error in
// reading is shown in the error box, as with "Ouvrir...".
void openFromCommandLine(MainWindow& window, const cli::CommandLine& line, std::ostream& errors);

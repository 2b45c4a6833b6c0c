#pragma once
// The show copied into a folder with its pictures and sounds, straight from
// the command line and without a window: pellicor --exporter DOSSIER FICHIER.
#include <ostream>

#include "core/cli/CommandLine.h"

// Exports the show named on the command line as "Exporter dans un dossier..."
// does, and gives the program's exit status: 0 when the copy is complete, 1
// when the show cannot be read or some of its files were not copied, each
// said on `errors`, one a line. Needs no application object.
int exportFromCommandLine(const cli::CommandLine& line, std::ostream& errors);

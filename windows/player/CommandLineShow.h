#pragma once
// The show played straight from its file, without the editor:
// pellicor --diaporama [--boutons] [--ajuster] FICHIER.
#include <ostream>

#include "core/shell/CommandLine.h"

// Plays the show named on the command line full-screen until the user leaves
// it, and gives the program's exit status: 0 then, 1 when the show cannot be
// played (no such file, a file that cannot be read, fewer than two screens),
// said on `errors`. The file is only read.
int playFromCommandLine(const cli::CommandLine& line, std::ostream& errors);

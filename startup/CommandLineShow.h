#pragma once
// The show played straight from its file, without the editor:
// pellicor --diaporama [--boutons] [--ajuster] FICHIER.
#include <ostream>

#include "core/cli/CommandLine.h"

// Plays the show named on the command line full-screen until the user leaves
// it, and gives the program's exit status: 0 then, 1 when the show cannot be
// played (no such file, a file that cannot be read, a file that is no show at
// all, fewer than two screens), said on `errors`. A show whose tags do not
// balance is repaired first, without a question, as the editor repairs it;
// it plays the screens the repair keeps. The file is only read.
int playFromCommandLine(const cli::CommandLine& line, std::ostream& errors);

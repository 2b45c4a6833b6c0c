#pragma once
// The program's name, written once: the windows' titles, the settings and
// the folders named for it, its version, and the command that starts it,
// whose name begins each line it writes to the error output.
#include <string_view>

namespace program {

// The name the program shows: "Pellicor".
inline constexpr char kName[] = "Pellicor";
// The command that starts it, as its help names it.
inline constexpr char kCommand[] = "pellicor";
// What begins each line the command writes to the error output.
inline constexpr char kErrorPrefix[] = "pellicor : ";
static_assert(std::string_view(kErrorPrefix).starts_with(kCommand));

} // namespace program

#pragma once
// Rewrites every picture and sound path of a show at once: down to the bare
// file name, or into one chosen directory. Standard library only.
#include <string>
#include <string_view>

#include "core/show/ShowFormat.h"

namespace show {

// Every line that begins exactly with "PICTURE" becomes "PICTURE " + the file
// name of its value, every other line that begins exactly with "SOUND" becomes
// "SOUND " + the file name of its value. The value starts after the key's
// following character, whatever it is, and is cut to 255 characters; its file
// name is the text after its last "\", "/" or ":".
void makeRelative(Lines& lines);
// As makeRelative, with `dir` (already ending with its separator) put before
// every file name; a sound line whose file name is empty becomes "SOUND " alone,
// a picture line always gets the directory.
void makeAbsolute(Lines& lines, std::string_view dir);
// A folder's path with "/" appended unless it already ends with one, so that
// a file name can follow; empty stays empty.
std::string withSeparator(std::string_view folder);
// The directory chosen in the dialog as the path tool uses it: blanks trimmed,
// then "/" appended unless it already ends with one. Empty stays empty, which
// is how a cancelled dialog is told.
std::string directoryWithSeparator(std::string_view dirFromDialog);

} // namespace show

#pragma once
// The parts of a file's path as a show names it: its file name and its
// extension, in Windows's way ("\\", "/" and ":" all end a folder), and the
// show file's own extension. Standard library only; nothing is looked up on
// a disk.
#include <cstddef>
#include <string>
#include <string_view>

namespace show {

// Where the file-name part of a path begins: after its last "\", "/" or ":",
// or at 0 when it has none.
size_t fileNameStart(std::string_view path);
// The text after the last "\", "/" or ":" of a path; the whole path without them.
std::string fileNamePart(std::string_view path);
// The extension as written, without its dot: the text after the last dot of
// the file-name part; empty when that part has no dot.
std::string extensionOf(std::string_view path);
// The path with its extension (if any, in the file-name part) replaced by ".shw".
std::string forceShowExtension(std::string_view path);
// Whether the path names a show file: its extension is ".shw", letter case ignored.
bool isShowFileName(std::string_view path);

} // namespace show

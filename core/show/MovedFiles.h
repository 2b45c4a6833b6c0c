#pragma once
// Pictures and sounds that moved: the paths a show names, and where the
// missing ones went, found by their file name in a folder the user points
// to. Standard library only; the files themselves are looked at by the
// platform layer.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/show/ShowFormat.h"

namespace show {

// A path a show names: the value of a line that begins exactly with
// "PICTURE" or "SOUND" (as the path tools read them).
struct NamedFile {
    std::string path;
    bool picture = true; // else a sound
};
// Every non-blank path the show names, once each, in the order met.
std::vector<NamedFile> namedFiles(const Lines& lines);
// The lines that name a file, as namedFiles reads them: a copy of those
// alone, to read them elsewhere, is a fraction of the show.
Lines fileLines(const Lines& lines);

// The file names to look for: the file-name part of each path, once each.
std::vector<std::string> soughtNames(const std::vector<std::string>& missingPaths);

struct FoundFiles {
    std::vector<std::pair<std::string, std::string>> moved; // stored path, path where it was found
    std::vector<std::string> foundTwice;                    // names found more than once: left alone
    std::vector<std::string> notFound;                      // stored paths
};
// Where each missing path goes, given every place where each sought name was
// found (`places[name]`); a name found in more than one place is left alone.
FoundFiles matchFound(const std::vector<std::string>& missingPaths,
                      const std::map<std::string, std::vector<std::string>>& places);

// The lines with every picture or sound path that `moved` names replaced by
// its new one.
void repointPaths(Lines& lines, const std::vector<std::pair<std::string, std::string>>& moved);

} // namespace show

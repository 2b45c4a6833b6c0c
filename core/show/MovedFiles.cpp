/*
 * Follows a show's picture and sound paths from its lines to their new places. The paths are
 * collected from the lines, the missing ones are reduced to file names to search for, and the
 * places found are matched back to the full stored paths, whose values are then replaced in the
 * lines. Stored paths link these steps, so they must pass through unchanged.
 */
#include "core/show/MovedFiles.h"

#include <optional>
#include <set>
#include <unordered_map>

#include "core/show/FileNames.h"
#include "core/show/ShowLines.h"

namespace show {

std::vector<NamedFile> namedFiles(const Lines& lines)
{
    std::vector<NamedFile> files;
    std::set<std::pair<std::string, bool>> seen;
    for (const auto& line : lines) {
        const auto field = pathFieldOf(line);
        if (!field)
            continue;
        std::string path = lineValue(line, *field);
        const bool picture = field == Field::Picture;
        // Trimming only tests for blankness: the path is kept with its blanks. The same path as
        // picture and as sound gives two entries.
        if (trimBlanks(path).empty() || !seen.emplace(path, picture).second)
            continue;
        files.push_back({std::move(path), picture});
    }
    return files;
}

Lines fileLines(const Lines& lines)
{
    Lines named;
    for (const auto& line : lines)
        if (pathFieldOf(line))
            named.push_back(line);
    return named;
}

std::vector<std::string> soughtNames(const std::vector<std::string>& missingPaths)
{
    std::set<std::string> names;
    for (const auto& path : missingPaths)
        if (std::string name = fileNamePart(path); !name.empty())
            names.insert(std::move(name));
    return {names.begin(), names.end()};
}

FoundFiles matchFound(const std::vector<std::string>& missingPaths,
                      const std::map<std::string, std::vector<std::string>>& places)
{
    FoundFiles found;
    std::set<std::string> twice;
    for (const auto& path : missingPaths) {
        const std::string name = fileNamePart(path);
        const auto at = places.find(name);
        if (at == places.end() || at->second.empty()) {
            found.notFound.push_back(path);
        } else if (at->second.size() > 1) {
            // Two missing paths that end in the same name report it once.
            if (twice.insert(name).second)
                found.foundTwice.push_back(name);
        } else {
            found.moved.emplace_back(path, at->second.front());
        }
    }
    return found;
}

void repointPaths(Lines& lines, const std::vector<std::pair<std::string, std::string>>& moved)
{
    const std::unordered_map<std::string, std::string> to(moved.begin(), moved.end());
    for (auto& line : lines) {
        const auto field = pathFieldOf(line);
        if (!field)
            continue;
        // The whole value must match, letter case included; a path altered on the way leaves its
        // line as it was.
        const auto it = to.find(lineValue(line, *field));
        if (it != to.end())
            line = line.substr(0, valueOffset(*field)) + it->second;
    }
}

} // namespace show

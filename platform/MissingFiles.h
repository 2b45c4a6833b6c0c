#pragma once
// The pictures and sounds of a show that are not where it says, and the
// files of a folder (and its sub-folders) that carry their names.
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/show/ShowFormat.h"

namespace plat {

struct MissingFiles {
    std::vector<std::string> pictures, sounds; // the paths as the show stores them
    bool empty() const { return pictures.empty() && sounds.empty(); }
    std::vector<std::string> all() const;
};
// The paths the show names whose file does not exist, each looked up as
// `resolve` says (relative paths beside the show's file).
MissingFiles missingFiles(const show::Lines& lines, const std::function<QString(const std::string&)>& resolve);
// "12 images introuvables", "1 son introuvable", "2 images et 1 son
// introuvables"; empty when nothing is missing.
QString missingFilesText(const MissingFiles& missing);

// Every file below `folder` (sub-folders included, links to folders not
// followed) whose name is one of `names` (Windows-1252, as the show writes
// them), by name: their paths as a show writes them. A path a show cannot
// hold (characters beyond Windows-1252, more than 255 characters) is left out.
std::map<std::string, std::vector<std::string>> filesNamed(const QString& folder, const std::vector<std::string>& names);

} // namespace plat

/*
 * Finds which files named by a show are absent, words the count in French, and searches a folder
 * tree for files bearing given names. Paths stay in the show's own encoding in the results and are
 * converted only to question the file system.
 */
#include "platform/MissingFiles.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <unordered_map>

#include "core/show/MissingFiles.h"
#include "platform/Text.h"

namespace plat {

std::vector<std::string> MissingFiles::all() const
{
    std::vector<std::string> paths = pictures;
    paths.insert(paths.end(), sounds.begin(), sounds.end());
    return paths;
}

MissingFiles missingFiles(const show::Lines& lines, const std::function<QString(const std::string&)>& resolve)
{
    MissingFiles missing;
    // The resolved path serves only for the lookup; the list keeps the path as stored.
    for (const auto& file : show::namedFiles(lines))
        if (!QFileInfo(resolve(file.path)).isFile())
            (file.picture ? missing.pictures : missing.sounds).push_back(file.path);
    return missing;
}

QString missingFilesText(const MissingFiles& missing)
{
    // With both kinds missing the adjective stays plural: 1 and 1 give "1 image et 1 son
    // introuvables".
    const auto count = [](size_t n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
    };
    const size_t pictures = missing.pictures.size(), sounds = missing.sounds.size();
    if (pictures && sounds)
        return count(pictures, "image", "images") + QStringLiteral(" et ") + count(sounds, "son", "sons")
               + QStringLiteral(" introuvables");
    if (pictures)
        return count(pictures, "image introuvable", "images introuvables");
    if (sounds)
        return count(sounds, "son introuvable", "sons introuvables");
    return {};
}

std::map<std::string, std::vector<std::string>> filesNamed(const QString& folder, const std::vector<std::string>& names)
{
    // Names compared as the file system writes them, so that the walk only
    // reads each entry's name and converts nothing but what it finds.
    std::unordered_map<std::string, const std::string*> sought;
    // The pointers refer into `names`, which outlives the map. A repeated name keeps its first
    // entry.
    for (const auto& name : names)
        sought.emplace(QFile::encodeName(toQ(name)).toStdString(), &name);
    std::map<std::string, std::vector<std::string>> places;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator walk(QFile::encodeName(folder).toStdString(),
                                          fs::directory_options::skip_permission_denied, error);
    // A folder that cannot be opened gives an empty result; an error further on ends the walk but
    // keeps the places already found.
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        const auto it = sought.find(walk->path().filename().native());
        std::error_code unreadable; // one entry that cannot be looked at does not end the walk
        // The name is tested first, so only matching entries have their type looked up.
        if (it == sought.end() || !walk->is_regular_file(unreadable))
            continue;
        const auto path = fromQ(QFile::decodeName(QByteArray::fromStdString(walk->path().native())));
        // Filed under the name as the caller gave it; a name found nowhere gets no key.
        if (path && path->size() <= show::kMaxValue)
            places[*it->second].push_back(*path);
    }
    return places;
}

} // namespace plat

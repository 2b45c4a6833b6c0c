/*
 * Plans the export of a show: which files to copy, under which relative paths, and which lines of
 * the show must then name those paths. planExport walks the screens in number order, resolves each
 * stored picture and sound path, and gives each source file a name within its folder. It changes
 * no line itself: the plan keeps the lines together with a list of rewrites, each pointing to a
 * line and to an entry of the files. copiedShow applies those rewrites afterwards, for the files
 * the caller says were copied.
 */
#include "core/show/ShowExport.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"

namespace show {

namespace {

std::string upperName(std::string_view name)
{
    std::string upper(name);
    for (char& c : upper)
        c = static_cast<char>(cp1252::upper(static_cast<unsigned char>(c)));
    return upper;
}

// The file names one export folder has given out, letter case ignored.
class FolderNames {
public:
    // One object serves one folder for the whole plan, since a name is only known to be taken by
    // the object that gave it.
    explicit FolderNames(std::string folder) : folder_(std::move(folder)) {}

    // The relative path the file takes: its own name, or the first of
    // "name-2.ext", "name-3.ext"... not yet given; nothing when that path
    // would be longer than a show holds, or the stored path names no file.
    std::optional<std::string> give(const std::string& name)
    {
        if (name.empty())
            return std::nullopt;
        const size_t dot = name.rfind('.');
        // A dot in first place starts no extension: ".jpg" is all stem, and its second form is
        // ".jpg-2".
        const bool hasExtension = dot != std::string::npos && dot > 0;
        const std::string stem = hasExtension ? name.substr(0, dot) : name;
        const std::string extension = hasExtension ? name.substr(dot) : std::string();
        // With "a.jpg" given, "A.JPG" fails at n = 1 and becomes "A-2.JPG". The length is tested
        // before the name is entered, so a refused name stays free.
        for (int n = 1;; ++n) {
            const std::string candidate = n == 1 ? name : stem + "-" + std::to_string(n) + extension;
            const std::string path = folder_ + "/" + candidate;
            if (path.size() > kMaxValue)
                return std::nullopt;
            if (given_.insert(upperName(candidate)).second)
                return path;
        }
    }

private:
    std::string folder_;
    std::unordered_set<std::string> given_;
};

std::string withExtension(const std::string& name, const std::string& extension)
{
    const size_t dot = name.rfind('.');
    const std::string stem = dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
    return extension.empty() ? stem : stem + "." + extension;
}

} // namespace

ExportPlan planExport(Lines lines, const FileResolver& resolve, const PictureExtension& pictureExtension)
{
    ExportPlan plan;
    // A show names the same file on many screens: each stored path is
    // resolved once, and each file gets one entry.
    std::unordered_map<std::string, std::string> resolved;
    // The values are indexes, which stay good while the list of files grows. A source used both as
    // picture and as sound gets an entry in each folder.
    std::unordered_map<std::string, size_t> fileOf[2]; // source -> files[], per kind
    std::unordered_set<std::string> missing, unfit;
    FolderNames folders[2] = {FolderNames(kExportPictures), FolderNames(kExportSounds)};
    std::vector<char> claimed(lines.size(), 0);

    const TagIndex tags(lines);
    const int screens = countOpenTags(lines);
    for (int n = 0; n < screens; ++n) {
        const auto tag = tags.find(n);
        if (!tag)
            continue;
        for (const Field field : {Field::Picture, Field::Sound}) {
            const size_t at = *tag + static_cast<size_t>(field);
            // Blocks of a damaged show may overlap: a line is rewritten once.
            if (at >= lines.size() || claimed[at])
                continue;
            const std::string stored = lineValue(lines[at], field);
            if (stored.empty())
                continue;
            auto found = resolved.find(stored);
            if (found == resolved.end())
                found = resolved.emplace(stored, resolve(stored)).first;
            const std::string& source = found->second;
            if (source.empty()) {
                if (missing.insert(stored).second)
                    plan.missing.push_back(stored);
                continue;
            }
            const bool picture = field == Field::Picture;
            auto& files = fileOf[picture ? 0 : 1];
            auto file = files.find(source);
            if (file == files.end()) {
                std::string name = fileNamePart(stored);
                if (picture && pictureExtension) {
                    const std::string extension = extensionOf(name);
                    const std::string wanted = pictureExtension(source, extension);
                    // An empty wanted extension removes the one the name has.
                    if (wanted != extension)
                        name = withExtension(name, wanted);
                }
                const auto target = folders[picture ? 0 : 1].give(name);
                if (!target) {
                    if (unfit.insert(stored).second)
                        plan.unfit.push_back(stored);
                    // Nothing is entered for the source, so another stored path leading to it is
                    // tried again under its own name.
                    continue;
                }
                const auto kind = picture ? ExportedFile::Kind::Picture : ExportedFile::Kind::Sound;
                plan.files.push_back({kind, source, *target, stored});
                file = files.emplace(source, plan.files.size() - 1).first;
            }
            claimed[at] = 1;
            // What is kept is the part of the line before the value.
            plan.rewrites_.push_back({at, file->second, static_cast<size_t>(valueStart(field) - 1)});
        }
    }
    plan.lines_ = std::move(lines);
    return plan;
}

// The plan's own lines stay unchanged. `copied` is asked once per rewrite, so several times for a
// file that many screens share, and a refused line keeps its stored path.
Lines ExportPlan::copiedShow(const std::function<bool(size_t file)>& copied) const
{
    Lines lines = lines_;
    for (const Rewrite& r : rewrites_)
        if (copied(r.file))
            lines[r.line] = lines[r.line].substr(0, r.keep) + files[r.file].target;
    return lines;
}

} // namespace show

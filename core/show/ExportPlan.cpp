#include "core/show/ExportPlan.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/show/FileNames.h"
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
    explicit FolderNames(std::string folder) : folder_(std::move(folder)) {}

    // The relative path the file takes: its own name, or the first of
    // "name-2.ext", "name-3.ext"... not yet given, its stem shortened where
    // the path would be longer than a show holds or the name longer than a
    // file system takes; nothing when even the extension does not fit.
    std::optional<std::string> give(const std::string& name)
    {
        if (name.empty())
            return std::nullopt;
        const size_t dot = name.rfind('.');
        const bool hasExtension = dot != std::string::npos && dot > 0;
        const std::string stem = hasExtension ? name.substr(0, dot) : name;
        const std::string extension = hasExtension ? name.substr(dot) : std::string();
        for (int n = 1;; ++n) {
            const std::string tail = (n == 1 ? std::string() : "-" + std::to_string(n)) + extension;
            std::string kept = stem;
            while (!kept.empty() && !fits(kept + tail))
                kept.pop_back();
            if (kept.empty())
                return std::nullopt;
            const std::string candidate = kept + tail;
            if (given_.insert(upperName(candidate)).second)
                return folder_ + "/" + candidate;
        }
    }

private:
    // Whether a name fits both the show's line and the file system's limit
    // on a name (255 bytes, as UTF-8 on the disk).
    bool fits(const std::string& candidate) const
    {
        if (folder_.size() + 1 + candidate.size() > kMaxValue)
            return false;
        size_t bytes = 0;
        for (const char c : candidate) {
            const char32_t cp = cp1252::toUnicode(static_cast<unsigned char>(c));
            bytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
        }
        return bytes <= kMaxFileNameBytes;
    }

    static constexpr size_t kMaxFileNameBytes = 255;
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

ExportPlan planExport(const Lines& lines, const FileResolver& resolve, const PictureExtension& pictureExtension)
{
    ExportPlan plan;
    // A show names the same file on many screens, and a show of thousands
    // is planned in one look: each stored path is resolved once, and after
    // its first screen a path costs one lookup of what it became.
    constexpr size_t kLeftInPlace = ExportPlan::kNotCopied;       // missing, or too long a path
    std::unordered_map<std::string_view, size_t> fileOfStored[2]; // per kind
    std::unordered_map<std::string_view, std::string> resolved;
    std::unordered_map<std::string, size_t> fileOfSource[2];
    std::unordered_set<std::string_view> missing, unfit;
    FolderNames folders[2] = {FolderNames(kExportPictures), FolderNames(kExportSounds)};
    std::vector<char> claimed(lines.size(), 0);

    // The file a stored path first seen as this kind becomes, or kLeftInPlace.
    const auto fileFor = [&](std::string_view stored, bool picture) {
        auto found = resolved.find(stored);
        if (found == resolved.end())
            found = resolved.emplace(stored, resolve(std::string(stored))).first;
        const std::string& source = found->second;
        if (source.empty()) {
            if (missing.insert(stored).second)
                plan.missing.emplace_back(stored);
            return kLeftInPlace;
        }
        auto& files = fileOfSource[picture ? 0 : 1];
        if (const auto file = files.find(source); file != files.end())
            return file->second;
        // The file's own name on the disk: only "/" parts folders there.
        const size_t slash = stored.rfind('/');
        std::string name(slash == std::string_view::npos ? stored : stored.substr(slash + 1));
        if (picture && pictureExtension) {
            const std::string extension = extensionOf(name);
            const std::string wanted = pictureExtension(source, extension);
            if (wanted != extension)
                name = withExtension(name, wanted);
        }
        const auto target = folders[picture ? 0 : 1].give(name);
        if (!target) {
            if (unfit.insert(stored).second)
                plan.unfit.emplace_back(stored);
            return kLeftInPlace;
        }
        const auto kind = picture ? ExportedFile::Kind::Picture : ExportedFile::Kind::Sound;
        plan.files.push_back({kind, source, *target, std::string(stored)});
        files.emplace(source, plan.files.size() - 1);
        return plan.files.size() - 1;
    };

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
            const std::string_view stored = lineValueView(lines[at], field);
            if (stored.empty())
                continue;
            const bool picture = field == Field::Picture;
            auto known = fileOfStored[picture ? 0 : 1].find(stored);
            if (known == fileOfStored[picture ? 0 : 1].end())
                known = fileOfStored[picture ? 0 : 1].emplace(stored, fileFor(stored, picture)).first;
            claimed[at] = 1;
            plan.fileLines_.push_back({at, known->second, valueOffset(field), field});
        }
    }
    // Screens may stand out of order in a damaged show; the copy is written
    // line after line.
    std::sort(plan.fileLines_.begin(), plan.fileLines_.end(),
              [](const auto& a, const auto& b) { return a.line < b.line; });
    return plan;
}

std::string ExportPlan::copiedShowFile(const Lines& lines, const std::function<bool(size_t file)>& copied,
                                       const KeptPath& kept) const
{
    std::string out;
    out.reserve(lines.size() * 40);
    auto fileLine = fileLines_.begin();
    for (size_t at = 0; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (fileLine != fileLines_.end() && fileLine->line == at) {
            if (fileLine->file != kNotCopied && copied(fileLine->file)) {
                out.append(line, 0, fileLine->keep);
                out += files[fileLine->file].target;
            } else if (kept) {
                out.append(line, 0, fileLine->keep);
                out += kept(std::string(lineValueView(line, fileLine->field)));
            } else {
                out += line;
            }
            ++fileLine;
        } else {
            out += line;
        }
        out += "\r\n";
    }
    return out;
}

} // namespace show

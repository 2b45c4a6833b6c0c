#include "platform/files/MissingFilesCount.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "core/show/MovedFiles.h"
#include "platform/app/Text.h"
#include "platform/files/ShowFile.h"

namespace plat {

std::vector<std::string> MissingFiles::all() const
{
    std::vector<std::string> paths = pictures;
    paths.insert(paths.end(), sounds.begin(), sounds.end());
    return paths;
}

bool isExistingFile(const QString& path) { return QFileInfo(path).isFile(); }

namespace {

// The count, given up (nothing) as soon as `overtaken` says so.
std::optional<MissingFiles> countMissing(const show::Lines& lines, const PathResolver& resolve,
                                         const FileLookUp& lookUp, const std::function<bool()>& overtaken)
{
    MissingFiles missing;
    QHash<QString, bool> there; // by file: a picture named twice, or as a sound too, is looked up once
    for (const auto& file : show::namedFiles(lines)) {
        if (overtaken && overtaken())
            return std::nullopt;
        const QString path = resolve(file.path);
        auto known = there.constFind(path);
        if (known == there.cend())
            known = there.insert(path, lookUp(path));
        if (!*known)
            (file.picture ? missing.pictures : missing.sounds).push_back(file.path);
    }
    return missing;
}

} // namespace

MissingFiles missingFiles(const show::Lines& lines, const PathResolver& resolve, const FileLookUp& lookUp)
{
    return *countMissing(lines, resolve, lookUp, {});
}

struct MissingFilesCount::Shared {
    std::atomic<quint64> wanted{0}; // the count whose result is awaited
    std::atomic<int> running{0};
    std::mutex lock;                    // guards `owner`
    MissingFilesCount* owner = nullptr; // null once it is gone
};

MissingFilesCount::MissingFilesCount(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>())
{
    shared_->owner = this;
}

MissingFilesCount::~MissingFilesCount()
{
    const std::lock_guard<std::mutex> locked(shared_->lock);
    shared_->owner = nullptr;
    ++shared_->wanted;
}

void MissingFilesCount::drop() { ++shared_->wanted; }

void MissingFilesCount::startSoon(const show::Lines& lines, const QString& showFolder)
{
    drop();
    if (startPosted_)
        return;
    startPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, &lines, &showFolder] {
            startPosted_ = false;
            start(lines, showFolder);
        },
        Qt::QueuedConnection);
}

int MissingFilesCount::workersRunning() const { return shared_->running; }

void MissingFilesCount::start(const show::Lines& lines, const QString& showFolder)
{
    const quint64 count = ++shared_->wanted;
    // The worker reads a copy of the lines that name files, which the show
    // may change meanwhile.
    auto work = [shared = shared_, count, named = show::fileLines(lines), showFolder, lookUp = lookUp_] {
        const auto overtaken = [&] { return shared->wanted != count; };
        auto missing = countMissing(
            named, [&](const std::string& path) { return resolveBeside(showFolder, path); }, lookUp, overtaken);
        {
            const std::lock_guard<std::mutex> locked(shared->lock);
            if (missing && shared->owner && !overtaken())
                QMetaObject::invokeMethod(
                    shared->owner,
                    [owner = shared->owner, count, missing = std::move(*missing)] {
                        // A count started since this one was posted has the last word.
                        if (owner->shared_->wanted == count)
                            emit owner->counted(missing);
                    },
                    Qt::QueuedConnection);
        }
        --shared->running;
    };
    ++shared_->running;
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error&) {
        --shared_->running; // no thread to be had: the count is not told
    }
}

QString missingFilesText(const MissingFiles& missing)
{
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
    for (const auto& name : names)
        sought.emplace(QFile::encodeName(toQ(name)).toStdString(), &name);
    std::map<std::string, std::vector<std::string>> places;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator walk(QFile::encodeName(folder).toStdString(),
                                          fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        const auto it = sought.find(walk->path().filename().native());
        std::error_code unreadable; // one entry that cannot be looked at does not end the walk
        if (it == sought.end() || !walk->is_regular_file(unreadable))
            continue;
        const auto path = fromQ(QFile::decodeName(QByteArray::fromStdString(walk->path().native())));
        if (path && path->size() <= show::kMaxValue)
            places[*it->second].push_back(*path);
    }
    return places;
}

} // namespace plat

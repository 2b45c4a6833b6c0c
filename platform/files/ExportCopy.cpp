#include "platform/files/ExportCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/show/WebShow.h"
#include "core/text/Error.h"
#include "platform/app/Text.h"
#include "platform/pictures/Pictures.h"
#include "platform/sound/MediaLibrary.h"

namespace plat {

namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

// Files that can be read, each named by one string however it is reached
// (links, "." and ".." in paths, two stored paths for one file): the path it
// was first reached by, so that a file named twice is copied once. One look
// at each file (its identity and whether it can be read), which matters in
// a show naming thousands.
class ReadableFiles {
public:
    std::string operator()(const QString& path)
    {
        if (path.isEmpty())
            return {};
        const QByteArray native = QFile::encodeName(path);
        struct stat info {};
        if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(native.constData(), R_OK) != 0)
            return {};
        return seen_.try_emplace({info.st_dev, info.st_ino}, native.toStdString()).first->second;
    }

    // The path a file was first reached by; empty for a file not seen.
    std::string pathOf(const FileIdentity& identity) const
    {
        const auto found = seen_.find(identity);
        return found == seen_.end() ? std::string() : found->second;
    }

private:
    std::map<FileIdentity, std::string> seen_;
};

QStringList named(const std::vector<std::string>& storedPaths)
{
    QStringList names;
    for (const auto& path : storedPaths)
        names << toQ(path);
    return names;
}

// A folder of the export made if it is not there, and given its errno when it cannot be.
int makeFolder(const QString& path)
{
    if (QDir().mkpath(path))
        return 0;
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0 ? 0 : errno;
}

// A file name in an export's sub-folder: "images/bateau.jpg" gives "bateau.jpg" as the disk writes it.
QByteArray diskName(const std::string& target)
{
    return QFile::encodeName(toQ(std::string_view(target).substr(target.find('/') + 1)));
}

// Whether the open file holds a picture its extension's reader takes: its
// first bytes looked at, nothing decoded.
bool readsAsPicture(int from, const std::string& source)
{
    QByteArray head(kPictureHeaderBytes, Qt::Uninitialized);
    const ssize_t n = ::pread(from, head.data(), static_cast<size_t>(head.size()), 0);
    head.resize(n > 0 ? n : 0);
    return hasPictureHeader(extensionOf(QFile::decodeName(source.c_str())), head);
}

// The part of a sound file that tells what it is: its headers, read by the
// sound library as a sound is opened to be played, nothing decoded.
constexpr size_t kSoundHeaderBytes = 1 << 20;

// Whether the open file reads as a sound; throws text::Error when the sound
// library cannot be loaded.
bool readsAsSound(int from, off_t size)
{
    QByteArray head(static_cast<qsizetype>(std::min<off_t>(size, kSoundHeaderBytes)), Qt::Uninitialized);
    const ssize_t n = ::pread(from, head.data(), static_cast<size_t>(head.size()), 0);
    if (n <= 0)
        return false;
    head.resize(n);
    DecodedSound unused;
    // No sample wanted: a sound with any is "too long", found without decoding it.
    const auto outcome = mediaLibrary().decodeSound(head, 0, unused);
    return outcome == MediaLibrary::SoundOutcome::Decoded || outcome == MediaLibrary::SoundOutcome::TooLong;
}

// The path a line whose file is not copied keeps in the copy: a relative
// one made absolute, which names no file of the copy (a missing
// "images/a.jpg" would name another copied picture there).
std::string keptPath(const ExportRequest& request, const std::string& stored)
{
    const QString local = localPath(stored);
    if (local.isEmpty() || QFileInfo(local).isAbsolute())
        return stored;
    const auto absolute = fromQ(QDir::cleanPath(QFileInfo(request.locate(stored)).absoluteFilePath()));
    return absolute && absolute->size() <= show::kMaxValue ? *absolute : stored;
}

} // namespace

ExportResult exportShow(const ExportRequest& request, const std::function<bool(size_t done, size_t total)>& goOn)
{
    ExportResult result;
    const QDir folder(request.folder);
    const QString showName =
        request.showName.isEmpty() ? QStringLiteral("diaporama.shw") : forceShowExtension(request.showName);
    result.showFile = folder.filePath(showName);
    const QFileInfo original(request.originalShow);
    if (!request.originalShow.isEmpty() && original.exists()
        && original.canonicalFilePath() == QFileInfo(result.showFile).canonicalFilePath()) {
        result.intoOwnFolder = true;
        return result;
    }
    ReadableFiles readable;
    const show::ExportPlan plan = show::planExport(
        request.lines, [&](const std::string& stored) { return readable(request.locate(stored)); },
        request.pictureExtension);
    result.missing = plan.missing;
    result.unfit = plan.unfit;
    const size_t total = plan.files.size();

    if (const int error = makeFolder(request.folder); error != 0) {
        result.stop = outcomeOfError(error);
        return result;
    }
    FolderWrites top(request.folder);
    bool needed[2] = {false, false}; // pictures, sounds
    for (const auto& file : plan.files)
        needed[file.kind == show::ExportedFile::Kind::Picture ? 0 : 1] = true;
    const char* subNames[2] = {show::kExportPictures, show::kExportSounds};
    std::optional<FolderWrites> subs[2];
    for (int k = 0; k < 2; ++k) {
        const QString sub = folder.filePath(QString::fromLatin1(subNames[k]));
        if (needed[k])
            if (const int error = makeFolder(sub); error != 0) {
                result.stop = outcomeOfError(error);
                return result;
            }
        if (needed[k] || QFileInfo(sub).isDir())
            subs[k].emplace(sub);
    }
    if (!top.isOpen()) {
        result.stop = outcomeOfError(top.openError());
        return result;
    }

    // A file the show names that stands in the export's own folders at the
    // name another file takes would be lost before it is read: refused
    // before anything is written. At its own name it is copied over itself.
    std::map<std::string, size_t> fileOfSource;
    for (size_t i = 0; i < total; ++i)
        fileOfSource.emplace(plan.files[i].source, i);
    for (size_t i = 0; i < total; ++i) {
        const show::ExportedFile& file = plan.files[i];
        const auto& sub = subs[file.kind == show::ExportedFile::Kind::Picture ? 0 : 1];
        struct stat there {};
        if (!sub || !sub->isOpen()
            || ::fstatat(sub->descriptor(), diskName(file.target).constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const auto standing = fileOfSource.find(readable.pathOf({there.st_dev, there.st_ino}));
        if (standing != fileOfSource.end() && standing->second != i) {
            result.inside = plan.files[standing->second].storedPath;
            return result;
        }
    }

    top.removeLeftTemporaries();
    for (const auto& sub : subs)
        if (sub)
            sub->removeLeftTemporaries();

    bool stopped = false;
    const auto stillGoing = [&](size_t done) {
        stopped = stopped || (goOn && !goOn(done, total));
        return !stopped;
    };
    enum State : char { Pending, Copied, Listed };
    std::vector<State> state(total, Pending);
    for (size_t i = 0; i < total && result.stop == WriteOutcome::Done && stillGoing(i); ++i) {
        const show::ExportedFile& file = plan.files[i];
        const bool picture = file.kind == show::ExportedFile::Kind::Picture;
        FolderWrites& into = *subs[picture ? 0 : 1];
        // Not blocking on a file that became a pipe since it was looked at.
        const int from = ::open(file.source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat info {};
        if (from < 0 || ::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
            if (from >= 0)
                ::close(from);
            continue;
        }
        WriteOutcome outcome = WriteOutcome::Failed;
        try {
            if (!(picture ? readsAsPicture(from, file.source) : readsAsSound(from, info.st_size))) {
                (picture ? result.notPictures : result.notSounds).push_back(file.storedPath);
                state[i] = Listed;
                ::close(from);
                continue;
            }
            std::optional<QByteArray> converted;
            if (picture && request.convertPicture)
                converted = request.convertPicture(QFile::decodeName(file.source.c_str()));
            outcome = converted ? into.write(diskName(file.target),
                                             std::string_view(converted->constData(), size_t(converted->size())), false)
                                : into.copy(from, info.st_size, diskName(file.target), [&] { return stillGoing(i); });
        } catch (const text::Error&) {
            // a picture that cannot be converted, no sound library: not completed; the others go on
        }
        ::close(from);
        switch (outcome) {
        case WriteOutcome::Done:
            state[i] = Copied;
            ++(picture ? result.picturesCopied : result.soundsCopied);
            break;
        case WriteOutcome::SourceChanged:
            result.changed.push_back(file.storedPath);
            state[i] = Listed;
            break;
        case WriteOutcome::DiskFull:
        case WriteOutcome::ReadOnly: result.stop = outcome; break;
        case WriteOutcome::SourceUnreadable:
        case WriteOutcome::Stopped:
        case WriteOutcome::Failed: break;
        }
    }
    result.cancelled = stopped;
    if (result.stop != WriteOutcome::Done)
        return result; // told once, not file by file
    for (size_t i = 0; i < total; ++i)
        if (state[i] == Pending)
            result.notCompleted.push_back(plan.files[i].storedPath);
    if (stopped)
        return result;

    std::string bytes = plan.copiedShowFile(
        request.lines, [&](size_t i) { return state[i] == Copied; },
        [&](const std::string& stored) { return keptPath(request, stored); });
    const WriteOutcome written = top.write(QFile::encodeName(showName), bytes, true);
    result.showWritten = written == WriteOutcome::Done;
    if (written == WriteOutcome::DiskFull || written == WriteOutcome::ReadOnly)
        result.stop = written;
    if (result.showWritten)
        result.showBytes = std::move(bytes);
    return result;
}

QString exportReport(const ExportResult& result)
{
    if (result.intoOwnFolder)
        return QStringLiteral("Le dossier choisi contient le diaporama lui-même : choisissez-en un autre.");
    const QString folder = QDir::toNativeSeparators(QFileInfo(result.showFile).absolutePath());
    if (!result.inside.empty())
        return QStringLiteral("Le fichier %1 se trouve dans le dossier %2, où un autre fichier prendrait sa place : "
                              "choisissez un autre dossier.")
            .arg(toQ(result.inside), folder);
    QStringList parts;
    const auto count = [](const std::vector<std::string>& paths, const QString& one, const QString& many) {
        return (paths.size() == 1 ? one : many.arg(paths.size())) + QStringLiteral(" : ")
               + named(paths).join(QStringLiteral(", "));
    };
    if (!result.missing.empty())
        parts << count(result.missing, QStringLiteral("1 fichier introuvable"),
                       QStringLiteral("%1 fichiers introuvables"));
    if (!result.unfit.empty())
        parts << count(result.unfit, QStringLiteral("1 fichier dont le chemin serait trop long, laissé à sa place"),
                       QStringLiteral("%1 fichiers dont le chemin serait trop long, laissés à leur place"));
    if (!result.notPictures.empty())
        parts << count(result.notPictures, QStringLiteral("1 fichier non copié, pas une image"),
                       QStringLiteral("%1 fichiers non copiés, pas une image"));
    if (!result.notSounds.empty())
        parts << count(result.notSounds, QStringLiteral("1 fichier non copié, pas un son"),
                       QStringLiteral("%1 fichiers non copiés, pas un son"));
    if (!result.changed.empty())
        parts << count(result.changed, QStringLiteral("1 fichier modifié pendant sa copie, non copié"),
                       QStringLiteral("%1 fichiers modifiés pendant leur copie, non copiés"));
    if (!result.notCompleted.empty())
        parts << count(result.notCompleted, QStringLiteral("1 fichier non copié"),
                       QStringLiteral("%1 fichiers non copiés"));
    if (result.stop == WriteOutcome::DiskFull)
        parts << QStringLiteral("Exportation arrêtée : disque plein (%1).").arg(folder);
    else if (result.stop == WriteOutcome::ReadOnly)
        parts << QStringLiteral("Exportation impossible : le dossier %1 est en lecture seule.").arg(folder);
    else if (result.stop != WriteOutcome::Done)
        parts << QStringLiteral("Exportation impossible : ne peut écrire dans le dossier %1.").arg(folder);
    else if (result.cancelled)
        parts << QStringLiteral("Exportation interrompue : le diaporama n'a pas été écrit dans le dossier.");
    else if (!result.showWritten)
        parts << QStringLiteral("Ne peut écrire le fichier %1").arg(result.showFile);
    return parts.join(QLatin1Char('\n'));
}

QString exportDone(const ExportResult& result)
{
    const auto many = [](size_t n, const char* one, const char* several) {
        return n == 1 ? QStringLiteral("1 %1").arg(QString::fromUtf8(one))
                      : QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(several));
    };
    return QStringLiteral("Exporté dans %1 : %2 et %3 copiés.")
        .arg(QDir::toNativeSeparators(QFileInfo(result.showFile).absolutePath()),
             many(result.picturesCopied, "image", "images"), many(result.soundsCopied, "son", "sons"));
}

bool holdsOtherThanAnExport(const QString& folder)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (entries.isEmpty())
        return false;
    bool show = false;
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const bool isShow = entry.isFile() && isShowFileName(name);
        show = show || isShow;
        const bool exported =
            isShow || FolderWrites::isTemporaryName(name.toStdString())
            || (entry.isDir()
                && (name == QLatin1String(show::kExportPictures) || name == QLatin1String(show::kExportSounds)))
            || (entry.isFile()
                && (name == QLatin1String(show::kWebPageFile) || name == QLatin1String(show::kWebScriptFile)
                    || name == QLatin1String(show::kWebStyleFile)));
        if (!exported)
            return true;
    }
    return !show;
}

} // namespace plat

/*
 * Copies the files a show names into a chosen folder, then writes a show file beside them. A plan
 * made from the request's lines before anything is written settles each source and target and what
 * is missing or unfit. The copy loop then sets one flag per planned file, and these flags decide
 * both the list of failures and the content of the show file. That file comes last, so a cancelled
 * export may leave copies behind but writes no show file. The report is built from the result
 * alone.
 */
#include "platform/ShowExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text/Error.h"
#include "platform/AtomicWrite.h"
#include "platform/Text.h"

namespace plat {

namespace {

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
        // stat follows links, so a link is judged by its target. Folders, pipes and devices are
        // refused even when access would allow them.
        if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(native.constData(), R_OK) != 0)
            return {};
        // try_emplace keeps an entry already there: if b.bmp is a link to a.bmp and a.bmp came
        // first, asking for b.bmp returns the path of a.bmp.
        return seen_.try_emplace({info.st_dev, info.st_ino}, native.toStdString()).first->second;
    }

private:
    std::map<std::pair<dev_t, ino_t>, std::string> seen_;
};

QStringList named(const std::vector<std::string>& storedPaths)
{
    QStringList names;
    for (const auto& path : storedPaths)
        names << toQ(path);
    return names;
}

} // namespace

ExportResult exportShow(const ExportRequest& request, const std::function<bool(size_t done, size_t total)>& goOn)
{
    ExportResult result;
    const QDir folder(request.folder);
    result.showFile = folder.filePath(request.showName.isEmpty() ? QStringLiteral("diaporama.shw")
                                                                 : forceShowExtension(request.showName));
    const QFileInfo original(request.originalShow);
    // Returning here, before any write, keeps the original show from being overwritten. The
    // exists() test matters because canonicalFilePath is empty for an absent file, so two absent
    // files would compare equal.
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
    bool stopped = false;
    // A refusal sticks: once goOn has returned false it is not asked again. Without goOn nothing
    // stops the export. The count passed is of files already dealt with, so it stays below the
    // total.
    const auto stillGoing = [&](size_t done) {
        stopped = stopped || (goOn && !goOn(done, total));
        return !stopped;
    };

    for (const char* sub : {show::kExportPictures, show::kExportSounds})
        folder.mkpath(QString::fromLatin1(sub)); // a folder not made shows as files not copied

    std::vector<char> copied(total, 0);
    for (size_t i = 0; i < total && stillGoing(i); ++i) {
        const show::ExportedFile& file = plan.files[i];
        const QString source = QFile::decodeName(file.source.c_str());
        const QString target = folder.filePath(toQ(file.target));
        std::optional<QByteArray> converted;
        try {
            if (file.kind == show::ExportedFile::Kind::Picture && request.convertPicture)
                converted = request.convertPicture(source);
        } catch (const text::Error&) {
            continue; // a picture that cannot be converted is not completed; the others go on
        }
        // Without converted bytes the source is copied as it is, and the callback lets a
        // cancellation take effect during that copy.
        copied[i] = converted ? writeFileAtomically(target, std::string_view(converted->constData(),
                                                                             static_cast<size_t>(converted->size())))
                              : copyFileAtomically(source, target, [&] { return stillGoing(i); });
    }
    // Files never reached count too: stopping before index 2 of 5 lists 2, 3 and 4 along with
    // earlier failures.
    for (size_t i = 0; i < total; ++i)
        if (!copied[i])
            result.notCompleted.push_back(plan.files[i].storedPath);
    result.cancelled = stopped;
    if (stopped)
        return result;

    std::string bytes = plan.copiedShowFile(request.lines, [&](size_t i) { return copied[i] != 0; });
    result.showWritten = writeFileAtomically(result.showFile, bytes);
    if (result.showWritten)
        result.showBytes = std::move(bytes);
    return result;
}

QString exportReport(const ExportResult& result)
{
    if (result.intoOwnFolder)
        return QStringLiteral("Le dossier choisi contient le diaporama lui-même : choisissez-en un autre.");
    QStringList parts;
    // Callers pass only non-empty lists. Three paths give "3 fichiers non copiés : a, b, c".
    const auto count = [](const std::vector<std::string>& paths, const QString& one, const QString& many) {
        return (paths.size() == 1 ? one : many.arg(paths.size())) + QStringLiteral(" : ")
               + named(paths).join(QStringLiteral(", "));
    };
    if (!result.missing.empty())
        parts << count(result.missing, QStringLiteral("1 fichier introuvable"), QStringLiteral("%1 fichiers introuvables"));
    if (!result.unfit.empty())
        parts << count(result.unfit, QStringLiteral("1 fichier dont le chemin serait trop long, laissé à sa place"),
                       QStringLiteral("%1 fichiers dont le chemin serait trop long, laissés à leur place"));
    if (!result.notCompleted.empty())
        parts << count(result.notCompleted, QStringLiteral("1 fichier non copié"),
                       QStringLiteral("%1 fichiers non copiés"));
    // Cancellation is tested first because showWritten is false then as well. A complete success
    // adds no part, so the report is empty.
    if (result.cancelled)
        parts << QStringLiteral("Exportation interrompue : le diaporama n'a pas été écrit dans le dossier.");
    else if (!result.showWritten)
        parts << QStringLiteral("Ne peut écrire le fichier %1").arg(result.showFile);
    return parts.join(QLatin1Char('\n'));
}

} // namespace plat

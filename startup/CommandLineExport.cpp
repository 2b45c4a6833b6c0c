#include "startup/CommandLineExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <csignal>
#include <ctime>
#include <optional>

#include "core/cli/ProgramName.h"
#include "platform/app/Text.h"
#include "platform/files/ExportCopy.h"
#include "platform/files/ShowFile.h"
#include "platform/files/WebExport.h"

namespace {

// Ctrl+C and SIGTERM held back while an export runs, and looked at between
// files and before each copy takes its name: the file being written is
// finished or removed, then the program ends with 128 + the signal's number,
// as a program the signal ended would.
class HeldSignals {
public:
    HeldSignals()
    {
        sigemptyset(&held_);
        sigaddset(&held_, SIGINT);
        sigaddset(&held_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &held_, &before_);
    }
    ~HeldSignals()
    {
        // One still pending is taken, not delivered when the mask goes back.
        const timespec now{};
        while (sigtimedwait(&held_, nullptr, &now) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // The signal received so far; 0: none.
    int received()
    {
        sigset_t pending;
        if (received_ == 0 && sigpending(&pending) == 0)
            for (const int signal : {SIGINT, SIGTERM})
                if (sigismember(&pending, signal) == 1 && received_ == 0)
                    received_ = signal;
        return received_;
    }

private:
    sigset_t held_{}, before_{};
    int received_ = 0;
};

} // namespace

int exportFromCommandLine(const cli::CommandLine& line, std::ostream& errors)
{
    // Held before any thread is started, so that every thread holds them too.
    HeldSignals held;
    // Pictures converted for the web page are drawn (metafiles, with their
    // texts' fonts), which needs the toolkit's drawing, though no window is
    // shown: on the display-less platform.
    int argc = 1;
    std::string command = program::kCommand;
    char* argv[] = {command.data(), nullptr};
    std::optional<QGuiApplication> drawing;
    if (line.webPage && !QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        drawing.emplace(argc, argv);
    }

    const QString name = plat::forceShowExtension(QFile::decodeName(line.file.c_str()));
    const auto fail = [&](const QString& reason) {
        errors << program::kErrorPrefix << reason.toStdString() << "\n";
        return cli::kExitFailure;
    };
    const plat::NamedShowFile file = plat::readNamedShowFile(name);
    if (!file.refusal.isEmpty())
        return fail(file.refusal);
    const std::string_view text(file.bytes.constData(), static_cast<size_t>(file.bytes.size()));

    plat::ExportRequest request;
    request.lines = show::splitLines(text);
    const QString showFolder = QFileInfo(name).absolutePath();
    request.locate = [showFolder](const std::string& stored) { return plat::resolveBeside(showFolder, stored); };
    request.folder = QFile::decodeName(line.exportFolder.c_str());
    request.showName = QFileInfo(name).fileName();
    request.originalShow = name;
    // The window asks before exporting into such a folder; here nobody can answer.
    if (QFileInfo(request.folder).isDir() && plat::holdsOtherThanAnExport(request.folder))
        return fail(QStringLiteral("le dossier « %1 » n'est pas vide et ne contient pas d'exportation d'un diaporama : "
                                   "choisissez-en un autre")
                        .arg(QDir::toNativeSeparators(request.folder)));
    if (line.webPage)
        plat::convertPicturesForBrowsers(request);
    const plat::ExportResult result = plat::exportShow(request, [&](size_t, size_t) { return held.received() == 0; });
    const auto interrupted = [&] {
        errors << program::kErrorPrefix << "exportation interrompue\n";
        return 128 + held.received();
    };
    if (held.received() != 0)
        return interrupted();
    if (result.intoOwnFolder || !result.inside.empty())
        return fail(plat::exportReport(result));

    const auto each = [&](const std::vector<std::string>& paths, const char* what) {
        for (const auto& path : paths)
            errors << program::kErrorPrefix << what << " : " << plat::toQ(path).toStdString() << "\n";
    };
    each(result.missing, "fichier introuvable");
    each(result.unfit, "chemin trop long dans la copie, laissé à sa place");
    each(result.notPictures, "pas une image, non copié");
    each(result.notSounds, "pas un son, non copié");
    each(result.changed, "fichier modifié pendant sa copie, non copié");
    each(result.notCompleted, "fichier non copié");
    const QString folder = QDir::toNativeSeparators(QFileInfo(result.showFile).absolutePath());
    if (result.stop == plat::WriteOutcome::DiskFull)
        return fail(QStringLiteral("disque plein : exportation arrêtée (%1)").arg(folder));
    if (result.stop == plat::WriteOutcome::ReadOnly)
        return fail(QStringLiteral("le dossier « %1 » est en lecture seule").arg(folder));
    if (result.stop != plat::WriteOutcome::Done)
        return fail(QStringLiteral("ne peut écrire dans le dossier « %1 »").arg(folder));
    if (!result.showWritten)
        errors << program::kErrorPrefix << "ne peut écrire le fichier « " << result.showFile.toStdString() << " »\n";
    QString pageFailed;
    if (line.webPage && result.showWritten) {
        pageFailed = plat::writeWebPage(result, {line.fitToScreen, line.showButtons, {}});
        if (!pageFailed.isEmpty())
            errors << program::kErrorPrefix << pageFailed.toStdString() << "\n";
    }
    if (held.received() != 0)
        return interrupted();
    return result.complete() && pageFailed.isEmpty() ? cli::kExitOk : cli::kExitFailure;
}

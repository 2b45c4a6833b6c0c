/*
 * Exports a show, and on request a web page of it, without opening a window. The named file is
 * read, split into lines and packed with its folder and target into one request; the result of
 * that export then decides the messages on `errors` and the exit code. A refused file or an
 * intoOwnFolder result ends the run early, while troubles with single files are listed together.
 */
#include "windows/shell/CommandLineExport.h"

#include <QFile>
#include <QGuiApplication>
#include <optional>
#include <QFileInfo>

#include "platform/ShowExport.h"
#include "platform/ShowFile.h"
#include "platform/Text.h"
#include "platform/WebExport.h"

int exportFromCommandLine(const cli::CommandLine& line, std::ostream& errors)
{
    // Pictures converted for the web page are drawn (metafiles, with their
    // texts' fonts), which needs the toolkit's drawing, though no window is
    // shown: on the display-less platform.
    int argc = 1;
    // QGuiApplication keeps references to argc and argv, so both are declared before `drawing` and
    // outlive it.
    char programName[] = "pellicor";
    char* argv[] = {programName, nullptr};
    std::optional<QGuiApplication> drawing;
    if (line.webPage && !QCoreApplication::instance()) {
        // The platform is picked while the application object is built, so the variable has to be
        // set first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        drawing.emplace(argc, argv);
    }

    const QString name = plat::forceShowExtension(QFile::decodeName(line.file.c_str()));
    const auto fail = [&](const QString& reason) {
        errors << "pellicor : " << reason.toStdString() << "\n";
        return cli::kExitFailure;
    };
    const plat::NamedShowFile file = plat::readNamedShowFile(name);
    if (!file.refusal.isEmpty())
        return fail(file.refusal);
    // A view into file.bytes, not a copy: `file` must stay alive and unchanged as long as the text
    // is read.
    const std::string_view text(file.bytes.constData(), static_cast<size_t>(file.bytes.size()));

    plat::ExportRequest request;
    request.lines = show::splitLines(text);
    const QString showFolder = QFileInfo(name).absolutePath();
    request.locate = [showFolder](const std::string& stored) { return plat::resolveBeside(showFolder, stored); };
    request.folder = QFile::decodeName(line.exportFolder.c_str());
    request.showName = QFileInfo(name).fileName();
    request.originalShow = name;
    if (line.webPage)
        plat::convertPicturesForBrowsers(request);
    const plat::ExportResult result = plat::exportShow(request, {});
    if (result.intoOwnFolder)
        return fail(plat::exportReport(result));

    const auto each = [&](const std::vector<std::string>& paths, const char* what) {
        for (const auto& path : paths)
            errors << "pellicor : " << what << " : " << plat::toQ(path).toStdString() << "\n";
    };
    each(result.missing, "fichier introuvable");
    each(result.unfit, "chemin trop long dans la copie, laissé à sa place");
    each(result.notCompleted, "fichier non copié");
    if (!result.showWritten)
        errors << "pellicor : ne peut écrire le fichier « " << result.showFile.toStdString() << " »\n";
    QString pageFailed;
    if (line.webPage && result.showWritten) {
        pageFailed = plat::writeWebPage(result, {line.fitToScreen, line.showButtons});
        if (!pageFailed.isEmpty())
            errors << "pellicor : " << pageFailed.toStdString() << "\n";
    }
    // When a page was asked for but the show was not written, pageFailed stays empty and
    // result.complete() alone decides.
    return result.complete() && pageFailed.isEmpty() ? cli::kExitOk : cli::kExitFailure;
}

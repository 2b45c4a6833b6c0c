#include "windows/shell/CommandLineExport.h"

#include <QFile>
#include <QFileInfo>

#include "core/text/Error.h"
#include "platform/ShowExport.h"
#include "platform/ShowFile.h"
#include "platform/Text.h"

int exportFromCommandLine(const cli::CommandLine& line, std::ostream& errors)
{
    const QString name = plat::forceShowExtension(QFile::decodeName(line.file.c_str()));
    const auto fail = [&](const QString& reason) {
        errors << "pellicor : " << reason.toStdString() << "\n";
        return cli::kExitFailure;
    };
    std::optional<QByteArray> bytes;
    try {
        bytes = plat::readShowBytes(name);
    } catch (const text::Error& e) {
        return fail(plat::toQ(e.what()));
    }
    if (!bytes)
        return fail(QStringLiteral("le fichier « %1 » n'existe pas").arg(name));
    const std::string_view text(bytes->constData(), static_cast<size_t>(bytes->size()));
    if (!show::looksLikeShowFile(text))
        return fail(QStringLiteral("le fichier « %1 » n'est pas un diaporama").arg(name));

    plat::ExportRequest request;
    request.lines = show::splitLines(text);
    const QString showFolder = QFileInfo(name).absolutePath();
    request.locate = [showFolder](const std::string& stored) { return plat::resolveBeside(showFolder, stored); };
    request.folder = QFile::decodeName(line.exportFolder.c_str());
    request.showName = QFileInfo(name).fileName();
    request.originalShow = name;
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
    return result.complete() ? cli::kExitOk : cli::kExitFailure;
}

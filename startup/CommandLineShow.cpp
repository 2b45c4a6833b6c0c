#include "startup/CommandLineShow.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "core/cli/ProgramName.h"
#include "core/show/ShowDocument.h"
#include "platform/app/Modal.h"
#include "platform/app/Text.h"
#include "platform/files/MissingFilesCount.h"
#include "platform/files/ShowFile.h"
#include "windows/main/ProjectionMenus.h"
#include "windows/player/SlideShowPlayer.h"

int playFromCommandLine(const cli::CommandLine& line, std::ostream& errors)
{
    const QString name = plat::forceShowExtension(QFile::decodeName(line.file.c_str()));
    const auto refuse = [&](const QString& reason, int status) {
        errors << program::kErrorPrefix << reason.toStdString() << "\n";
        return status;
    };
    const auto cannotPlay = [&](const QString& reason) { return refuse(reason, cli::kExitFailure); };
    const plat::NamedShowFile file = plat::readNamedShowFile(name);
    if (!file.refusal.isEmpty())
        return cannotPlay(file.refusal);
    const std::string_view text(file.bytes.constData(), static_cast<size_t>(file.bytes.size()));

    // A damaged show is repaired as the editor repairs it when the user says
    // Yes, but without asking: a kiosk has no one to answer. Only the copy in
    // memory is repaired; the file stays as it is.
    show::ShowDocument document;
    document.replaceLines(show::splitLines(text));
    document.countScreensAndRepair([] { return true; });
    if (document.screenCount() < 2)
        return cannotPlay(
            QStringLiteral("le diaporama « %1 » a moins de deux écrans : il ne peut pas être projeté").arg(name));

    ProjectionOptions options;
    options.showButtons = line.showButtons;
    options.fitToScreen = line.fitToScreen;
    options.largeTitles = line.largeTitles;
    if (line.crossfade)
        options.crossfade = chosenFadeLength();
    if (line.screenNumber) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (line.screenNumber > screens.size())
            return refuse(QStringLiteral("il n'y a pas d'écran %1 : %2 écran(s) connecté(s)")
                              .arg(line.screenNumber)
                              .arg(screens.size()),
                          cli::kExitUsage);
        options.screen = screens[line.screenNumber - 1];
    }

    SlideShowPlayer player;
    const QString showFolder = QFileInfo(name).absolutePath();
    const auto resolve = [showFolder](const std::string& path) { return plat::resolveBeside(showFolder, path); };
    // Their screens play black: said on the error output, as an export says
    // it, and the show plays all the same.
    for (const auto& path : plat::missingFiles(document.lines(), resolve).all())
        errors << program::kErrorPrefix << "fichier introuvable : " << plat::toQ(path).toStdString() << "\n";
    player.setResolver(resolve);
    player.setOptions(options);
    player.load(document);
    plat::showModal(&player);
    return cli::kExitOk;
}

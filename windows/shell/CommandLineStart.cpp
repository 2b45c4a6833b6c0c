/*
 * Warns on `errors` when the named show is absent or is a folder, then hands the name to the
 * window either way; without a name it does nothing.
 */
#include "windows/shell/CommandLineStart.h"

#include <QFile>
#include <QFileInfo>

#include "platform/Application.h"
#include "platform/Text.h"
#include "windows/shell/MainWindow.h"

void openFromCommandLine(MainWindow& window, const cli::CommandLine& line, std::ostream& errors)
{
    if (line.file.empty())
        return;
    const QString name = QFile::decodeName(line.file.c_str());
    // The extension is added here for the check only; openShowFile adds it to the raw name itself.
    const QFileInfo file(plat::forceShowExtension(name));
    if (!file.exists() || file.isDir())
        errors << "pellicor : le fichier « " << file.filePath().toStdString()
               << " » n'existe pas : le diaporama est vide, et sera enregistré sous ce nom.\n";
    plat::guarded([&] { window.openShowFile(name); });
}

/*
 * Turns the program's arguments into a parsed command line, then carries out what it asks of the
 * editor. readCommandLine runs before any application object exists; openFromCommandLine runs
 * later, with the main window up. Pictures are filtered by picturesNamed and become a new show,
 * while a file name goes to the window's file commands. Refusals are written to the error stream
 * and do not stop the start.
 */
#include "startup/CommandLineStart.h"

#include <QFile>
#include <QFileInfo>

#include "core/cli/ProgramName.h"
#include "core/show/FolderShow.h"
#include "platform/app/Application.h"
#include "platform/app/Text.h"
#include "platform/pictures/Pictures.h"
#include "windows/main/FileCommands.h"
#include "windows/main/MainWindow.h"

cli::CommandLine readCommandLine(const std::vector<std::string>& arguments)
{
    std::vector<std::string> pictureExtensions;
    for (const QString& extension : plat::pictureExtensions())
        pictureExtensions.push_back(extension.toStdString());
    return cli::parse(arguments, plat::toolkitOptions(), pictureExtensions);
}

namespace {

// The pictures named, as a show stores them; those it cannot take are said on `errors`.
std::vector<show::PictureFile> picturesNamed(const std::vector<std::string>& names, std::ostream& errors)
{
    std::vector<show::PictureFile> pictures;
    for (const std::string& name : names) {
        const QFileInfo file(QFile::decodeName(name.c_str()));
        // A directory fails this test as well as a missing name, and only that name is skipped.
        if (!file.isFile()) {
            errors << program::kErrorPrefix << "l'image « " << name << " » n'existe pas : elle n'est pas prise.\n";
            continue;
        }
        const auto path = plat::fromQ(file.absoluteFilePath());
        const auto fileName = plat::fromQ(file.fileName());
        // The length is that of the converted path, and a path of exactly kMaxValue is still
        // accepted.
        if (!path || !fileName || path->size() > show::kMaxValue) {
            errors << program::kErrorPrefix << "le chemin de l'image « " << name
                   << " » contient des caractères qu'un diaporama ne peut pas enregistrer, ou dépasse "
                   << show::kMaxValue << " caractères : elle n'est pas prise.\n";
            continue;
        }
        // Tested after the other refusals, so the message appears only when a usable picture is
        // really left over. Exactly kMaxScreens pictures give no message, and break makes it
        // appear once.
        if (pictures.size() == static_cast<size_t>(show::kMaxScreens)) {
            errors << program::kErrorPrefix << "un diaporama ne peut pas avoir plus de " << show::kMaxScreens
                   << " écrans : les images suivantes ne sont pas prises.\n";
            break;
        }
        // The second value is where the file name starts: "/a/b.png" has 8 characters and "b.png"
        // 5, which gives 3.
        pictures.push_back({*path, path->size() - fileName->size()});
    }
    return pictures;
}

} // namespace

void openFromCommandLine(MainWindow& window, const cli::CommandLine& line, std::ostream& errors)
{
    if (!line.pictures.empty()) {
        const auto pictures = picturesNamed(line.pictures, errors);
        // If every picture was refused, no new show is made and the window keeps the one it has.
        if (!pictures.empty())
            plat::guarded([&] { window.files()->newShowFromPictures(pictures); });
        return;
    }
    if (line.file.empty())
        return;
    const QString name = QFile::decodeName(line.file.c_str());
    // The extension is forced only for this check and its message; openShowFile gets the name as
    // given. A missing file is reported but still passed on.
    const QFileInfo file(plat::forceShowExtension(name));
    if (!file.exists() || file.isDir())
        errors << program::kErrorPrefix << "le fichier « " << file.filePath().toStdString()
               << " » n'existe pas : le diaporama est vide, et sera enregistré sous ce nom.\n";
    plat::guarded([&] { window.files()->openShowFile(name); });
}

#pragma once
// Show files on disk: reading one whole, and where the relative picture and
// sound paths it names are found.
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

#include "core/show/ShowFormat.h"

namespace plat {

// The bytes of the show file `name`; nothing when no such file exists (a
// folder counts as none). A file that cannot be read throws text::Error
// "Ne peut ouvrir le fichier <name>".
std::optional<QByteArray> readShowBytes(const QString& name);
// A show file named on the command line: its bytes, or, when it cannot be
// used, the reason in French (it does not exist, it cannot be read, it is
// no show).
struct NamedShowFile {
    QByteArray bytes;
    QString refusal; // empty: the bytes are a show
};
NamedShowFile readNamedShowFile(const QString& name);
// The same file's lines (show::splitLines). A file that holds no show
// throws text::Error notAShow(name).
std::optional<show::Lines> readShowFile(const QString& name);
// Why a file is refused as a show: "Le fichier « <name> » n'est pas un diaporama".
QString notAShow(const QString& name);

// A folder's path as a show writes it; one holding characters that a show
// cannot hold throws text::Error, so that nothing is stored altered.
std::string folderPathForShow(const QString& folder);

// The file a stored path names: a relative path is taken from `showFolder`
// (the folder of the show file) when there is one.
QString resolveBeside(const QString& showFolder, const std::string& storedPath);

} // namespace plat

#pragma once
// The recovery copy of a show with unsaved changes, kept in the user's data
// folder (Pellicor/recovery). Each running program keeps its own copy, named
// after its process, so that two programs never remove each other's; beside
// the copy, the name of the show's file. A copy whose program is no longer
// running was left by a crash or a power cut.
#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

namespace plat {

// This program's copy.
class RecoveryCopy {
public:
    // The whole show and the name of its file (empty: none yet), each
    // written all or nothing. False when the folder or a file cannot be written.
    bool write(std::string_view showBytes, const QString& showPath);
    void remove();
};

// A copy left by a program no longer running.
struct LeftCopy {
    QString copyPath;
    QString namePath;
    QString showPath; // empty: the show had no name yet
    QByteArray bytes;
};

// The newest copy left behind, if any.
std::optional<LeftCopy> newestLeftCopy();
void removeLeftCopy(const LeftCopy& copy);

} // namespace plat

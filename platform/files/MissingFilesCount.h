#pragma once
// The pictures and sounds of a show that are not where it says, counted
// there and then or on a worker thread, and the files of a folder (and its
// sub-folders) that carry their names.
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/show/ShowFormat.h"

namespace plat {

struct MissingFiles {
    std::vector<std::string> pictures, sounds; // the paths as the show stores them
    bool empty() const { return pictures.empty() && sounds.empty(); }
    std::vector<std::string> all() const;
};
// The file a stored path names.
using PathResolver = std::function<QString(const std::string&)>;
// Whether there is a file at a path so resolved.
using FileLookUp = std::function<bool(const QString&)>;
bool isExistingFile(const QString& path);

// The paths the show names whose file does not exist, each resolved as
// `resolve` says (relative paths beside the show's file). Each file is
// looked up once, however many paths name it.
MissingFiles missingFiles(const show::Lines& lines, const PathResolver& resolve,
                          const FileLookUp& lookUp = isExistingFile);

// The same count on a worker thread, for a show just opened or played: on a
// USB key or a network share looking up thousands of files takes seconds,
// which must not come before its first screen. The result comes back on the
// thread that made the count; a count started anew drops the one under way,
// whose worker stops at its next file.
class MissingFilesCount : public QObject {
    Q_OBJECT
public:
    explicit MissingFilesCount(QObject* parent = nullptr);
    // Drops the count under way; its worker ends on its own (a file system
    // that does not answer must not hold the program).
    ~MissingFilesCount() override;

    // Counts the missing files of `lines`, relative paths beside `showFolder`.
    void start(const show::Lines& lines, const QString& showFolder);
    // The same at the next turn of the event loop, of the lines and folder
    // as they are then (both must live as long as this object), so that not
    // even the copy of the lines to count comes before the screen is shown.
    // Drops the count under way at once.
    void startSoon(const show::Lines& lines, const QString& showFolder);
    // Nothing more is told of the count under way.
    void drop();

    // For tests: how the counts started afterwards look files up, and how
    // many workers have not ended (dropped ones included).
    void setLookUp(FileLookUp lookUp) { lookUp_ = std::move(lookUp); }
    int workersRunning() const;

signals:
    void counted(const plat::MissingFiles& missing);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_; // with the workers, which may outlive this object
    FileLookUp lookUp_ = isExistingFile;
    bool startPosted_ = false;
};
// "12 images introuvables", "1 son introuvable", "2 images et 1 son
// introuvables"; empty when nothing is missing.
QString missingFilesText(const MissingFiles& missing);

// Every file below `folder` (sub-folders included, links to folders not
// followed) whose name is one of `names` (Windows-1252, as the show writes
// them), by name: their paths as a show writes them. A path a show cannot
// hold (characters beyond Windows-1252, more than 255 characters) is left out.
std::map<std::string, std::vector<std::string>> filesNamed(const QString& folder,
                                                           const std::vector<std::string>& names);

} // namespace plat

#pragma once
// A show copied into a folder with its pictures and sounds (show::planExport):
// the files go to "images/" and "sons/", each written all or nothing, then
// the show, which names them by relative paths.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/show/ExportPlan.h"
#include "platform/files/AtomicWrite.h"

namespace plat {

// A picture converted rather than copied: the bytes to write in its place,
// or nothing to copy it as it is. `source` is the picture's file.
using PictureConversion = std::function<std::optional<QByteArray>(const QString& source)>;

struct ExportRequest {
    show::Lines lines;
    // The file a stored path names (plat::resolveBeside, or the editor's resolvePath).
    std::function<QString(const std::string& storedPath)> locate;
    QString folder;   // where the copy goes; made if it is not there
    QString showName; // the copied show's file name; empty: "diaporama.shw"
    // The show's own file, if it has one: an export that would write over it
    // (into the show's own folder) does nothing.
    QString originalShow;
    // For a picture that takes another kind on the way: its extension in the
    // copy (show::planExport), and the bytes written instead of the file.
    show::PictureExtension pictureExtension;
    PictureConversion convertPicture;
};

struct ExportResult {
    std::vector<std::string> missing;      // stored paths with no file that can be read
    std::vector<std::string> unfit;        // stored paths kept: not even their extension fits a path of 255 characters
    std::vector<std::string> notPictures;  // stored paths of picture files the program does not read as pictures
    std::vector<std::string> notSounds;    // stored paths of sound files that do not read as sounds
    std::vector<std::string> changed;      // stored paths of files that shrank or grew while copied
    std::vector<std::string> notCompleted; // stored paths of the other files not copied (a failure, or "Annuler")
    // A file already in the export's "images" or "sons" that another file
    // would replace (its stored path): nothing was done.
    std::string inside;
    // DiskFull or ReadOnly: the export stopped at the first such failure.
    WriteOutcome stop = WriteOutcome::Done;
    QString showFile;      // the copied show's path
    std::string showBytes; // what it holds, once written
    size_t picturesCopied = 0, soundsCopied = 0;
    bool showWritten = false;
    bool cancelled = false;
    bool intoOwnFolder = false; // nothing done: the copy would have replaced the original
    bool complete() const
    {
        return showWritten && missing.empty() && unfit.empty() && notPictures.empty() && notSounds.empty()
               && changed.empty() && notCompleted.empty();
    }
};

// Carries the export out. `goOn(done, total)` is asked before each file and
// during a long one; false stops the export: the files already copied stay,
// the show is not written. Only pictures the program reads and sounds that
// read as sounds are copied (by their content). A file that fails is left
// out (its screens get the absolute path of the stored one in the copied
// show, which names nothing in the copy) and the others go on; a full disk
// or a folder that cannot be written stops the export. Nothing is written
// through a link, nor over a file the show names; no file is ever left
// half-written: each goes to a temporary name in its folder first, and the
// temporary files a killed export left there are removed.
ExportResult exportShow(const ExportRequest& request, const std::function<bool(size_t done, size_t total)>& goOn);

// What the user is told once the export is over: the files not found, the
// ones whose path is too long, the ones not copied; empty when all went well.
QString exportReport(const ExportResult& result);

// What the status bar says after an export that wrote the show: where, and
// how many pictures and sounds were copied.
QString exportDone(const ExportResult& result);

// Whether a folder holds anything other than an earlier export of a show
// (a show file, its "images" and "sons", its web page): an export into it
// asks first, or is refused from the command line.
bool holdsOtherThanAnExport(const QString& folder);

} // namespace plat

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

#include "core/show/ShowExport.h"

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
    std::vector<std::string> unfit;        // stored paths kept: their copy's path would pass 255 characters
    std::vector<std::string> notCompleted; // stored paths of the files not copied (a failure, or "Annuler")
    QString showFile;                      // the copied show's path
    std::string showBytes;                 // what it holds, once written
    bool showWritten = false;
    bool cancelled = false;
    bool intoOwnFolder = false; // nothing done: the copy would have replaced the original
    bool complete() const { return showWritten && missing.empty() && unfit.empty() && notCompleted.empty(); }
};

// Carries the export out. `goOn(done, total)` is asked before each file and
// during a long one; false stops the export: the files already copied stay,
// the show is not written. A file that fails is left out (its screens keep
// their path in the copied show) and the others go on. No file is ever left
// half-written: each goes to a temporary name in its folder first.
ExportResult exportShow(const ExportRequest& request, const std::function<bool(size_t done, size_t total)>& goOn);

// What the user is told once the export is over: the files not found, the
// ones whose path is too long, the ones not copied; empty when all went well.
QString exportReport(const ExportResult& result);

} // namespace plat

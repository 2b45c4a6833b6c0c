#pragma once
// The picture files of a folder, found by their names alone: no picture is
// opened or read.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct PictureFolderListing {
    std::vector<std::string> names; // Windows-1252 file names, in the folder's own order
    size_t unwritable = 0;          // pictures whose name a show cannot hold
};

// The visible files of `folder` (not its sub-folders) whose extension is one
// the pictures are read by, letter case ignored. `goOn` is asked between
// entries; nothing when it said no.
std::optional<PictureFolderListing> listPictureFiles(const QString& folder, const std::function<bool()>& goOn);

} // namespace plat

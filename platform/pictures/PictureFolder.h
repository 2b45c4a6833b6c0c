#pragma once
// The picture files of a folder: the files whose name says picture and whose
// first bytes say so too. No picture is decoded.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct PictureFolderListing {
    // Windows-1252 paths relative to the folder ("vacances/plage.jpg" in a
    // sub-folder), in the folder's own order.
    std::vector<std::string> names;
    size_t unwritable = 0;  // pictures whose name a show cannot hold
    size_t notPictures = 0; // other visible files: another type, or not the picture their name says
};

// The visible files of `folder`, and of its visible sub-folders when asked
// (links to folders are not followed), whose extension is one the pictures
// are read by, letter case ignored, and whose content begins as that type's
// does. `goOn` is asked between entries; nothing when it said no.
std::optional<PictureFolderListing> listPictureFiles(const QString& folder, bool subfolders,
                                                     const std::function<bool()>& goOn);

// Whether the file's first bytes are those of the picture type its extension names.
bool beginsAsPicture(const QString& path);

} // namespace plat

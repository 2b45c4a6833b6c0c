#include "platform/pictures/PictureFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/app/Text.h"
#include "platform/pictures/PictureTypes.h"

namespace plat {

bool beginsAsPicture(const QString& path)
{
    const PictureType* type = pictureTypeOf(QFileInfo(path).suffix());
    QFile file(path);
    // A pipe or a device is no picture, and reading it could block.
    if (!type || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.isSequential())
        return false;
    return type->beginsAs(file.read(kPictureHeaderBytes));
}

std::optional<PictureFolderListing> listPictureFiles(const QString& folder, bool subfolders,
                                                     const std::function<bool()>& goOn)
{
    PictureFolderListing listing;
    // Files only (links to files too), as the file manager shows them: no
    // hidden ones, and no hidden folder looked into.
    const QDir top(folder);
    QDirIterator entries(folder, QDir::Files,
                         subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (entries.hasNext()) {
        if (!goOn())
            return std::nullopt;
        const QFileInfo file = entries.nextFileInfo();
        const QString name = top.relativeFilePath(file.filePath());
        if (!beginsAsPicture(file.filePath())) { // another type, or not the picture its name says
            ++listing.notPictures;
            continue;
        }
        if (auto bytes = fromQ(name))
            listing.names.push_back(std::move(*bytes));
        else
            ++listing.unwritable;
    }
    return listing;
}

} // namespace plat

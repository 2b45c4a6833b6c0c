#include "platform/PictureFolder.h"

#include <QDirIterator>
#include <algorithm>

#include "platform/Pictures.h"
#include "platform/Text.h"

namespace plat {

std::optional<PictureFolderListing> listPictureFiles(const QString& folder, const std::function<bool()>& goOn)
{
    const QStringList extensions = pictureExtensions();
    const auto isPicture = [&](QStringView name) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return dot >= 0 && std::any_of(extensions.begin(), extensions.end(), [&](const QString& extension) {
                   return name.sliced(dot + 1).compare(extension, Qt::CaseInsensitive) == 0;
               });
    };
    PictureFolderListing listing;
    // Files only (links to files too), as the file manager shows them: no
    // hidden ones. The directory entry tells the kind, so nothing is opened.
    QDirIterator entries(folder, QDir::Files);
    while (entries.hasNext()) {
        if (!goOn())
            return std::nullopt;
        const QString name = entries.nextFileInfo().fileName();
        if (!isPicture(name))
            continue;
        if (auto bytes = fromQ(name))
            listing.names.push_back(std::move(*bytes));
        else
            ++listing.unwritable;
    }
    return listing;
}

} // namespace plat

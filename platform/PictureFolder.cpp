#include "platform/PictureFolder.h"

#include <QDirIterator>
#include <QSet>

#include "platform/Pictures.h"
#include "platform/Text.h"

namespace plat {

std::optional<PictureFolderListing> listPictureFiles(const QString& folder, const std::function<bool()>& goOn)
{
    const QStringList extensions = pictureExtensions();
    const QSet<QString> known(extensions.begin(), extensions.end());
    PictureFolderListing listing;
    // Files only (links to files too), as the file manager shows them: no
    // hidden ones. The directory entry tells the kind, so nothing is opened.
    QDirIterator entries(folder, QDir::Files);
    while (entries.hasNext()) {
        if (!goOn())
            return std::nullopt;
        const QString name = entries.nextFileInfo().fileName();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot < 0 || !known.contains(name.mid(dot + 1).toLower()))
            continue;
        if (auto bytes = fromQ(name))
            listing.names.push_back(std::move(*bytes));
        else
            ++listing.unwritable;
    }
    return listing;
}

} // namespace plat

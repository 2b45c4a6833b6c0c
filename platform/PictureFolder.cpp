#include "platform/PictureFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>

#include "platform/Pictures.h"
#include "platform/Text.h"

namespace plat {

namespace {

// The head of a file in the formats the program reads itself.
bool headOf(const QByteArray& head, const QString& extension)
{
    const auto* p = reinterpret_cast<const uchar*>(head.constData());
    const auto word = [&](int at) { return head.size() >= at + 2 ? qFromLittleEndian<quint16>(p + at) : -1; };
    const auto dword = [&](int at) { return head.size() >= at + 4 ? qFromLittleEndian<quint32>(p + at) : 0u; };
    if (extension == QLatin1String("bmp"))
        return head.startsWith("BM");
    if (extension == QLatin1String("ico"))
        return word(0) == 0 && word(2) == 1 && word(4) > 0;
    if (extension == QLatin1String("wmf")) // placeable, or a plain header (in memory or on disk, 9 words)
        return dword(0) == 0x9AC6CDD7u || ((word(0) == 1 || word(0) == 2) && word(2) == 9);
    if (extension == QLatin1String("emf")) // the header record, signature " EMF"
        return dword(0) == 1 && dword(40) == 0x464D4520u;
    return false;
}

} // namespace

bool beginsAsPicture(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    QFile file(path);
    // A pipe or a device is no picture, and reading it could block.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.isSequential())
        return false;
    if (extension == QLatin1String("bmp") || extension == QLatin1String("ico") || extension == QLatin1String("wmf")
        || extension == QLatin1String("emf"))
        return headOf(file.read(64), extension);
    // Qt's reader of the type the name says looks at the head alone.
    QImageReader reader(&file, extension.toLatin1());
    reader.setDecideFormatFromContent(false);
    return reader.canRead();
}

std::optional<PictureFolderListing> listPictureFiles(const QString& folder, bool subfolders,
                                                     const std::function<bool()>& goOn)
{
    const QStringList extensions = pictureExtensions();
    const auto hasPictureName = [&](QStringView name) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return dot >= 0 && std::any_of(extensions.begin(), extensions.end(), [&](const QString& extension) {
                   return name.sliced(dot + 1).compare(extension, Qt::CaseInsensitive) == 0;
               });
    };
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
        if (!hasPictureName(file.fileName()) || !beginsAsPicture(file.filePath())) {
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

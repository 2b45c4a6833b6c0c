/*
 * Reads a show file whole and checks that its bytes look like a show before they are split into
 * lines or handed on. Both show readers go through readShowBytes and differ in how they report
 * trouble: one throws, the other puts the reason in its result. The path functions turn folder and
 * picture names into the form a show stores and back.
 */
#include "platform/files/ShowFile.h"

#include <QFile>
#include <QFileInfo>

#include "core/text/Error.h"
#include "platform/app/Text.h"

namespace plat {

std::optional<QByteArray> readShowBytes(const QString& name)
{
    const QFileInfo info(name);
    if (!info.exists() || info.isDir())
        return std::nullopt;
    QFile file(name);
    // Only a regular file: a pipe or a device would block or never end.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Ne peut ouvrir le fichier %1").arg(name));
    const QByteArray bytes = file.readAll();
    // readAll returns no error of its own: a read that breaks off gives short or empty bytes, so
    // only this state tells it from an empty file.
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Ne peut ouvrir le fichier %1").arg(name));
    return bytes;
}

namespace {
std::string_view textOf(const QByteArray& bytes) { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }
} // namespace

QString notAShow(const QString& name) { return QStringLiteral("Le fichier « %1 » n'est pas un diaporama").arg(name); }

std::optional<show::Lines> readShowFile(const QString& name)
{
    const auto bytes = readShowBytes(name);
    if (!bytes)
        return std::nullopt;
    if (!show::looksLikeShowFile(textOf(*bytes)))
        fail(notAShow(name));
    return show::splitLines(textOf(*bytes));
}

std::string folderPathForShow(const QString& folder)
{
    auto bytes = fromQ(folder);
    if (!bytes)
        fail(QStringLiteral("Le nom du dossier « %1 » contient des caractères qu'un diaporama ne peut pas enregistrer")
                 .arg(folder));
    return std::move(*bytes);
}

NamedShowFile readNamedShowFile(const QString& name)
{
    NamedShowFile file;
    std::optional<QByteArray> bytes;
    // Only text::Error becomes a refusal; another exception still reaches the caller.
    try {
        bytes = readShowBytes(name);
    } catch (const text::Error& e) {
        file.refusal = toQ(e.what());
        return file;
    }
    if (!bytes)
        file.refusal = QStringLiteral("le fichier « %1 » n'existe pas").arg(name);
    else if (!show::looksLikeShowFile(textOf(*bytes)))
        file.refusal = notAShow(name).replace(0, 1, QLatin1Char('l')); // after the error prefix
    else
        file.bytes = std::move(*bytes);
    return file;
}

QString resolveBeside(const QString& showFolder, const std::string& storedPath)
{
    const QString path = localPath(storedPath);
    // An empty path stays empty, since joining it would name the folder itself. With folder
    // "/a/b", "c.jpg" gives "/a/b/c.jpg", while "/d/c.jpg" is kept.
    if (path.isEmpty() || QFileInfo(path).isAbsolute() || showFolder.isEmpty())
        return path;
    return showFolder + QLatin1Char('/') + path;
}

} // namespace plat

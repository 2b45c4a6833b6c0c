/*
 * Sets up a folder export so that its pictures suit browsers, then builds the page, script and
 * style from the exported show's bytes and writes them in that show's folder. The request must be
 * converted before the export runs, and the page written from its result.
 */
#include "platform/files/WebExport.h"

#include <QDir>
#include <QFileInfo>

#include "core/text/Error.h"
#include "platform/app/Text.h"
#include "platform/files/AtomicWrite.h"
#include "platform/pictures/WebPictures.h"

namespace plat {

void convertPicturesForBrowsers(ExportRequest& request)
{
    // Both callbacks rest on the same browserShowsPicture test, so that a picture converted to PNG
    // is also the one named "png".
    request.pictureExtension = [](const std::string& source, const std::string& extension) {
        return browserShowsPicture(QFile::decodeName(source.c_str())) ? extension : std::string("png");
    };
    request.convertPicture = [](const QString& source) -> std::optional<QByteArray> {
        if (browserShowsPicture(source))
            return std::nullopt;
        return pictureAsPng(source);
    };
}

QString writeWebPage(const ExportResult& exported, const show::WebShowOptions& options)
{
    // The copied show as the export wrote it, not read back from the disk.
    show::WebShowOptions named = options;
    // Drops only the last extension: "a.b.c" gives "a.b".
    named.name = QFileInfo(exported.showFile).completeBaseName().toStdString();
    const show::WebPage page = show::webShowPage(show::webScreensOf(show::splitLines(exported.showBytes)), named);
    FolderWrites folder(QFileInfo(exported.showFile).absolutePath());
    const std::pair<const char*, const std::string*> files[] = {
        {show::kWebPageFile, &page.html}, {show::kWebScriptFile, &page.script}, {show::kWebStyleFile, &page.style}};
    QStringList failed;
    // Goes on after a failure, so that the message names each file that failed.
    for (const auto& [name, text] : files)
        if (folder.write(QByteArray(name), *text, true) != WriteOutcome::Done)
            failed << QString::fromLatin1(name);
    if (failed.isEmpty())
        return {};
    return QStringLiteral("Ne peut créer la page web (%1)").arg(failed.join(QStringLiteral(", ")));
}

} // namespace plat

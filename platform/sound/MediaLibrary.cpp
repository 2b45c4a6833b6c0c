#include "platform/sound/MediaLibrary.h"

#include <QFileInfo>
#include <QLibrary>
#include <QString>

#include "platform/app/Text.h"

namespace plat {

namespace {

constexpr char kLibraryFile[] = "libpellicor_media.so";

struct Loaded {
    const MediaLibrary* library = nullptr;
    QString problem;
};

// Installed, the library is in <prefix>/lib/pellicor beside <prefix>/bin;
// in the build folder, in lib/pellicor of the folder that holds the program
// or of its parent (tests and benchmarks sit one folder down). Only these
// places are tried: never the library search path, nor the working folder.
Loaded load()
{
    // The link the system keeps to the running program, which Qt reads too:
    // QCoreApplication::applicationDirPath() fills a cache of its own on its
    // first call, unguarded, and this may run first on a worker thread (a
    // picture read ahead, a thumbnail).
    const QString programDir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    const QString libraryDir = QLatin1String(PELLICOR_LIBRARY_DIR);
    QString problem;
    for (const QString& dir :
         {programDir + QStringLiteral("/../") + libraryDir, programDir + QLatin1Char('/') + libraryDir}) {
        const QFileInfo file(dir + QLatin1Char('/') + QLatin1String(kLibraryFile));
        if (!file.isFile())
            continue;
        QLibrary library(file.canonicalFilePath());
        // Kept loaded to the end: sounds may play while the program ends.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            problem = library.errorString();
            continue;
        }
        const auto entry = reinterpret_cast<MediaLibraryEntry>(library.resolve(kMediaLibraryEntry));
        if (const MediaLibrary* media = entry ? entry(kMediaLibraryVersion) : nullptr)
            return {media, {}};
        problem = QStringLiteral("%1 n'est pas de cette version du programme").arg(file.filePath());
    }
    if (problem.isEmpty())
        problem = QStringLiteral("%1 est introuvable").arg(QLatin1String(kLibraryFile));
    return {nullptr, problem};
}

} // namespace

const MediaLibrary& mediaLibrary()
{
    static const Loaded loaded = load();
    if (!loaded.library)
        fail(QStringLiteral("Ne peut charger la bibliothèque des sons et des métafichiers : %1").arg(loaded.problem));
    return *loaded.library;
}

} // namespace plat

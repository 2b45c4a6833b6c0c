// "Nouveau diaporama depuis un dossier..." on a folder of 10,000 pictures
// (the most screens a show holds), against listing the folder's names and
// reading the first bytes of each file: the command uses the names and the
// heads alone (a file that is not the picture its name says is left out) and
// must not take more than twice as long. The pictures hold their type's first
// bytes and nothing more, so reading one would fail at once; the editor
// showing the first screen tries it, as it does for any screen shown.
#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "core/show/ShowFormat.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/main/FileCommands.h"

namespace {

constexpr int kPictures = show::kMaxScreens;

// The folder, made once: names as a camera and a scanner give them, created
// in shuffled order so that the directory does not list them sorted.
const QTemporaryDir& pictureFolder()
{
    static const QTemporaryDir folder = [] {
        QTemporaryDir dir;
        std::vector<QString> names;
        for (int i = 0; i < kPictures; ++i)
            names.push_back(i % 2 ? QStringLiteral("IMG_%1.bmp").arg(i)
                                  : QStringLiteral("scan %1 vacances.wmf").arg(i));
        std::shuffle(names.begin(), names.end(), std::mt19937(42));
        for (const QString& name : names) {
            QFile file(dir.filePath(name));
            const QByteArray head =
                name.endsWith(QLatin1String(".bmp")) ? QByteArray("BM") : QByteArray::fromHex("d7cdc69a");
            if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size())
                qFatal("cannot make the benchmark's pictures");
        }
        return dir;
    }();
    return folder;
}

// Listing the folder's file names and reading each file's first bytes: what
// the command cannot do without.
void BM_Floor_ListFolder(benchmark::State& state)
{
    const QString folder = pictureFolder().path();
    for (auto _ : state) {
        QStringList names;
        QDirIterator entries(folder, QDir::Files);
        while (entries.hasNext()) {
            QFile file(entries.next());
            if (file.open(QIODevice::ReadOnly))
                benchmark::DoNotOptimize(file.read(64));
            names << file.fileName();
        }
        benchmark::DoNotOptimize(names.size());
    }
}
BENCHMARK(BM_Floor_ListFolder)->Unit(benchmark::kMillisecond);

void BM_NewShowFromFolder(benchmark::State& state)
{
    const QString folder = pictureFolder().path();
    ScreenEditor editor;
    for (auto _ : state) {
        const auto pictures = FileCommands::picturesForShow(folder);
        if (!pictures) {
            state.SkipWithError("the show was not made");
            break;
        }
        editor.newShowMadeBy([&](show::ShowDocument& show, int delay) {
            show.makeFromPictures(pictures->names, pictures->folder, delay);
        });
    }
    if (editor.document().screenCount() != kPictures)
        state.SkipWithError("the show does not have a screen per picture");
}
BENCHMARK(BM_NewShowFromFolder)->Unit(benchmark::kMillisecond);

} // namespace

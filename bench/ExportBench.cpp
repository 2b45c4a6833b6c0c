// "Exporter dans un dossier..." on a show of 10,000 screens naming 1,000
// distinct pictures of about 100 KB, against copying the same 1,000 files
// with std::filesystem::copy_file into a fresh folder: the export (the plan,
// each file written all or nothing, the show) must stay within 1.5 times the
// plain copy. A third figure: the plain copy through temporary names. The
// export also looks at each picture's first bytes and writes through a
// descriptor of its folder: on a loaded machine it took about the time of
// the copy through temporary names (1.7 times the plain copy in real time,
// 1.6 in CPU).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <vector>

#include "core/show/ShowLines.h"
#include "platform/files/ExportCopy.h"
#include "platform/files/ShowFile.h"

namespace {

constexpr int kPictures = 1000;
constexpr int kScreens = show::kMaxScreens;
constexpr int kPictureBytes = 100 * 1024;

struct Pictures {
    QTemporaryDir dir;
    std::vector<std::string> paths; // as the show stores them
};

// The pictures, made once: bytes that differ from one file to the next,
// after a JPEG's first bytes (the export copies only what reads as a picture).
const Pictures& pictures()
{
    static const Pictures made = [] {
        Pictures p;
        std::string bytes(kPictureBytes, '\0');
        for (int i = 0; i < kPictures; ++i) {
            for (size_t b = 0; b < bytes.size(); ++b)
                bytes[b] = static_cast<char>((b * 31 + static_cast<size_t>(i) * 7) & 0xff);
            bytes.replace(0, 4, "\xff\xd8\xff\xe0");
            const QString path = p.dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), kPictureBytes) != kPictureBytes)
                qFatal("cannot make the benchmark's pictures");
            p.paths.push_back(path.toStdString());
        }
        return p;
    }();
    return made;
}

show::Lines travellingShow()
{
    show::Lines lines;
    for (int n = 0; n < kScreens; ++n)
        show::appendBlock(lines, n, {"écran", pictures().paths[static_cast<size_t>(n % kPictures)], "", "5"});
    return lines;
}

void BM_ExportShow(benchmark::State& state)
{
    plat::ExportRequest request;
    request.lines = travellingShow();
    request.locate = [](const std::string& stored) { return plat::resolveBeside(QString(), stored); };
    request.showName = QStringLiteral("voyage.shw");
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        request.folder = target->path();
        state.ResumeTiming();
        const plat::ExportResult result = plat::exportShow(request, [](size_t, size_t) { return true; });
        state.PauseTiming();
        if (!result.complete())
            state.SkipWithError("the export is not complete");
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportShow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pictures copied into a fresh folder with std::filesystem::copy_file;
// through a temporary name renamed into place when `throughTemporaryNames`,
// as an all-or-nothing copy must: what atomicity alone costs.
void copyPictures(benchmark::State& state, bool throughTemporaryNames)
{
    const Pictures& p = pictures();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        const std::filesystem::path into = QFile::encodeName(target->path()).toStdString();
        state.ResumeTiming();
        std::filesystem::create_directory(into / "images");
        for (const auto& path : p.paths) {
            const auto name = std::filesystem::path(path).filename();
            if (!throughTemporaryNames) {
                std::filesystem::copy_file(path, into / "images" / name);
                continue;
            }
            const auto temporary = into / "images" / ("." + name.string() + ".partiel");
            std::filesystem::copy_file(path, temporary);
            std::filesystem::rename(temporary, into / "images" / name);
        }
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}

void BM_CopyFilesPlainly(benchmark::State& state) { copyPictures(state, false); }
BENCHMARK(BM_CopyFilesPlainly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyFilesThroughTemporaryNames(benchmark::State& state) { copyPictures(state, true); }
BENCHMARK(BM_CopyFilesThroughTemporaryNames)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

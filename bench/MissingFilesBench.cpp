// Looking for moved files by name in a folder of 100,000 files (100
// sub-folders of 1,000), against listing that folder with the standard
// library: the search must cost at most twice the listing. A thousand names
// are sought, a tenth of them found twice.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/MissingFilesCount.h"

namespace {

struct HundredThousandFiles {
    QTemporaryDir dir;
    std::vector<std::string> sought;

    HundredThousandFiles()
    {
        for (int d = 0; d < 100; ++d) {
            const QString sub = dir.filePath(QStringLiteral("dossier%1").arg(d));
            QDir().mkpath(sub);
            for (int f = 0; f < 1000; ++f) {
                QFile file(sub + QStringLiteral("/photo%1.jpg").arg(d * 1000 + f));
                if (!file.open(QIODevice::WriteOnly))
                    qFatal("cannot write the benchmark files");
            }
            // A few names found twice.
            QFile twice(sub + QStringLiteral("/photo%1.jpg").arg((d + 1) % 100 * 1000));
            if (!twice.open(QIODevice::WriteOnly))
                qFatal("cannot write the benchmark files");
        }
        for (int n = 0; n < 1000; ++n)
            sought.push_back("photo" + std::to_string(n * 97) + ".jpg");
    }
};

const HundredThousandFiles& files()
{
    static const HundredThousandFiles f;
    return f;
}

void BM_ListFolderOfAHundredThousandFiles(benchmark::State& state)
{
    const std::string root = QFile::encodeName(files().dir.path()).toStdString();
    for (auto _ : state) {
        size_t count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            count += entry.path().filename().native().size() > 0;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ListFolderOfAHundredThousandFiles)->Unit(benchmark::kMillisecond);

void BM_FindMissingFilesInAHundredThousand(benchmark::State& state)
{
    const QString root = files().dir.path();
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::filesNamed(root, files().sought));
}
BENCHMARK(BM_FindMissingFilesInAHundredThousand)->Unit(benchmark::kMillisecond);

} // namespace

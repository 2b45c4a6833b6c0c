// The benchmarks run windows, so they need the application object, on the
// offscreen platform so that no display is needed. Every message box is
// answered at once, as Esc would answer it: nothing waits for a user.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "platform/app/Application.h"
#include "platform/app/Modal.h"

namespace {

struct EscapeEverything : plat::Answerer {
    plat::Answer onMessage(const plat::MessageRequest& request) override { return request.escapeButton; }
    std::optional<QString> onFile(const plat::FileRequest&) override { return std::nullopt; }
    void onModal(QDialog*) override {} // closed at once, as with its close box
};

} // namespace

int main(int argc, char** argv)
{
    // The program's data (recovery copies) goes to a folder of its own, never
    // to the user's.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    // A display of 1920 x 1080, which the player covers.
    QFile screens(dataHome.filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly)
        || screens.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080}]})") < 0)
        qFatal("cannot describe the benchmark display");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    plat::Application app(argc, argv);
    EscapeEverything answerer;
    plat::setAnswerer(&answerer);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    plat::setAnswerer(nullptr);
    return 0;
}

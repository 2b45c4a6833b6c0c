// The benchmarks run windows, so they need the application object, on the
// offscreen platform so that no display is needed. Every message box is
// answered at once, as Esc would answer it: nothing waits for a user.
#include <benchmark/benchmark.h>

#include <optional>

#include <QFile>
#include <QTemporaryDir>

#include "platform/Application.h"
#include "platform/Modal.h"

namespace {

struct EscapeEverything : plat::Answerer {
    plat::Answer onMessage(const plat::MessageRequest& request) override { return request.escapeButton; }
    std::optional<QString> onFile(const plat::FileRequest&) override { return std::nullopt; }
    void onModal(QDialog*) override {} // closed at once, as with its close box
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's data (recovery copies) goes to a folder of its own, never
    // to the user's.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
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

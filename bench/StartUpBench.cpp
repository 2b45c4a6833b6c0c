// Start-up to the main window shown, as a user starts the program: a new
// process each time, against the same for a bare Qt main window. Both run on
// the offscreen platform and end once their window is shown. Each is started
// once before it is timed, so that neither pays for reading its libraries from
// the disk, and then a fixed number of times: one start takes tens of
// milliseconds, and the two or three starts of a short run would make the
// ratio of the two a matter of chance.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

void startUntilShown(benchmark::State& state, const QString& program)
{
    QTemporaryDir dataHome; // no recovery copy of the user's is offered
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    const auto start = [&] {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, {});
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    };
    if (!start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state)
        if (!start())
            state.SkipWithError("the program did not start");
}

constexpr int kStarts = 30;

void BM_Floor_BareMainWindowStartUp(benchmark::State& state)
{
    startUntilShown(state, QStringLiteral(PELLICOR_BARE_STARTUP));
}
BENCHMARK(BM_Floor_BareMainWindowStartUp)->Iterations(kStarts)->Unit(benchmark::kMillisecond);

void BM_StartUpToMainWindowShown(benchmark::State& state)
{
    startUntilShown(state, QStringLiteral(PELLICOR_PROGRAM_STARTUP));
}
BENCHMARK(BM_StartUpToMainWindowShown)->Iterations(kStarts)->Unit(benchmark::kMillisecond);

} // namespace

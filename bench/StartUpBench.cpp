// Start-up to the main window shown, as a user starts the program: a new
// process each time, against the same for a bare Qt main window. Both run on
// the offscreen platform and end once their window is shown.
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
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, {});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            state.SkipWithError("the program did not start");
    }
}

void BM_Floor_BareMainWindowStartUp(benchmark::State& state)
{
    startUntilShown(state, QStringLiteral(PELLICOR_BARE_STARTUP));
}
BENCHMARK(BM_Floor_BareMainWindowStartUp)->Unit(benchmark::kMillisecond);

void BM_StartUpToMainWindowShown(benchmark::State& state)
{
    startUntilShown(state, QStringLiteral(PELLICOR_PROGRAM_STARTUP));
}
BENCHMARK(BM_StartUpToMainWindowShown)->Unit(benchmark::kMillisecond);

} // namespace

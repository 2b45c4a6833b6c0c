#pragma once
// One test of this test program run again in a process of its own: for a
// program that dies (killed at the very moment a test is about, after which
// the parent looks at what it left), or for what must be set before the
// application starts (a scale factor). The child's part is a test named
// DISABLED_..., run only this way, which learns its work from the
// environment given here and skips itself without it. What the child leaves
// in its temporary folder goes with the parent's.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

struct ChildRun {
    qint64 pid = 0;      // the child's process id
    bool ended = false;  // within the time given (else it was killed then)
    bool killed = false; // ended by a signal
    int exitCode = -1;   // when it ended by itself
    std::string output;  // its standard output and error, as they came
};

// Runs `test` ("Suite.Name") of this program in a child process, with
// `environment` added to this process's.
inline ChildRun runTestInChild(const QString& test, const QProcessEnvironment& environment = {},
                               int milliseconds = 120000)
{
    QTemporaryDir temporary;
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    childEnvironment.insert(environment);
    childEnvironment.insert(QStringLiteral("TMPDIR"), temporary.path());
    QProcess child;
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
    ChildRun run;
    if (!child.waitForStarted())
        return run;
    run.pid = child.processId();
    run.ended = child.waitForFinished(milliseconds);
    if (!run.ended) {
        child.kill();
        child.waitForFinished();
    }
    run.killed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = run.killed ? -1 : child.exitCode();
    run.output = child.readAll().toStdString();
    return run;
}

// The child's death: says `moment` on its standard output, for the parent
// to know how far it came, then is killed at once (SIGKILL), nothing of the
// program's own running any more.
[[noreturn]] inline void dieSaying(const char* moment)
{
    std::cout << moment << std::endl;
    ::raise(SIGKILL);
    std::abort();
}

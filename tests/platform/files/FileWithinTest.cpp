// Reading a whole file with a deadline: what blocks is given up, in time.
#include "platform/files/FileWithin.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Outcome = plat::FileBytes::Outcome;
using namespace std::chrono_literals;

TEST(FileWithin, ReadsAWholeFileAndRefusesWhatIsTooLargeOrMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("son.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray bytes(3 * 1024 * 1024 + 7, 'x'); // more than one chunk
    file.write(bytes);
    file.close();

    plat::ReadWorkers workers(4);
    const plat::FileBytes whole = plat::readFileWithin(path, bytes.size(), 2s, workers);
    EXPECT_EQ(whole.outcome, Outcome::Read);
    EXPECT_EQ(whole.bytes, bytes);

    const plat::FileBytes large = plat::readFileWithin(path, bytes.size() - 1, 2s, workers);
    EXPECT_EQ(large.outcome, Outcome::TooLarge);
    EXPECT_TRUE(large.bytes.isEmpty());

    EXPECT_EQ(plat::readFileWithin(dir.filePath(QStringLiteral("absent.wav")), 100, 2s, workers).outcome,
              Outcome::CannotOpen);
}

// A pipe blocks its reader: nobody writing blocks the opening, a writer that
// sends a little and then nothing blocks the reading. Both are given up.
TEST(FileWithin, APipeThatDoesNotAnswerIsGivenUpInTime)
{
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("tube.wav")));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);

    plat::ReadWorkers workers(4);
    for (const bool writerSendsALittle : {false, true}) {
        SCOPED_TRACE(writerSendsALittle);
        // A writer that keeps the pipe open lets the reader's opening through.
        const int writer = writerSendsALittle ? ::open(pipe.constData(), O_RDWR) : -1;
        if (writerSendsALittle)
            ASSERT_EQ(::write(writer, "RIFF", 4), 4);
        QElapsedTimer clock;
        clock.start();
        const plat::FileBytes read = plat::readFileWithin(QFile::decodeName(pipe), 1000, 200ms, workers);
        EXPECT_EQ(read.outcome, Outcome::NoAnswer);
        EXPECT_LT(clock.elapsed(), 2000);

        // Let the worker left behind end: an end of file for it.
        if (writer >= 0) {
            ::close(writer);
        } else {
            const int late = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
            if (late >= 0)
                ::close(late);
        }
    }
}

// The media-player control: open, close and play, on a machine without any
// audio device.
#include "platform/sound/MediaPlayer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text/Error.h"
#include "platform/app/Application.h"
#include "platform/app/Text.h"
#include "platform/files/FileWithin.h"
#include "tests/support/Seam.h"

namespace {

QString fixture(const char* name) { return QStringLiteral(PELLICOR_FIXTURES "/") + QLatin1String(name); }

QToolButton* playButton(plat::MediaPlayer& player)
{
    for (auto* button : player.findChildren<QToolButton*>())
        if (button->accessibleName() == QStringLiteral("Lecture"))
            return button;
    return nullptr;
}

} // namespace

TEST(MediaPlayer, OpenAndCloseAWaveFile)
{
    plat::MediaPlayer player;
    QToolButton* play = playButton(player);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(player.size(), QSize(29, 30));
    EXPECT_FALSE(play->isEnabled());

    player.setFileName(fixture("beep.wav"));
    EXPECT_EQ(player.fileName(), fixture("beep.wav"));
    player.open();
    EXPECT_TRUE(player.isOpen());
    EXPECT_TRUE(play->isEnabled());

    player.close();
    EXPECT_FALSE(player.isOpen());
    EXPECT_FALSE(play->isEnabled());
    player.close(); // nothing open: still no failure
}

TEST(MediaPlayer, WhatIsNoSoundFailsToOpenAndLeavesNothingOpen)
{
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("texte.wav")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Ceci n'est pas un son.\r\n");
    text.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dossier.wav")));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tube.wav"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.wav"))));

    // clang-format off
    const QString paths[] = {
        text.fileName(),
        dir.filePath(QStringLiteral("absent.wav")),
        dir.filePath(QStringLiteral("dossier.wav")),
        dir.filePath(QStringLiteral("tube.wav")),
        dir.filePath(QStringLiteral("zero.wav")),
        fixture("bitmap-40x30.bmp"),
        QString(),
    };
    // clang-format on
    plat::MediaPlayer player;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // A sound open before is closed by the failed open.
        player.setFileName(fixture("beep.wav"));
        player.open();
        player.setFileName(path);
        EXPECT_THROW(player.open(), text::Error);
        EXPECT_FALSE(player.isOpen());
        EXPECT_FALSE(playButton(player)->isEnabled());
    }
}

TEST(MediaPlayer, PlayWithNothingOpenIsTheDeviceError)
{
    plat::MediaPlayer player;
    try {
        player.play();
        ADD_FAILURE() << "played with nothing open";
    } catch (const text::Error& e) {
        EXPECT_EQ(e.text(), "Aucun p\xE9riph\xE9rique MCI ouvert");
    }
    // Also after a close.
    player.setFileName(fixture("beep.wav"));
    player.open();
    player.close();
    EXPECT_THROW(player.play(), text::Error);
}

TEST(MediaPlayer, PlayingWithoutAnAudioDeviceIsSilent)
{
    Seam seam;
    plat::MediaPlayer player;
    player.setFileName(fixture("beep.wav"));
    player.open();
    EXPECT_NO_THROW(player.play());
    EXPECT_NO_THROW(player.play()); // again from the start
    player.show();
    QTest::mouseClick(playButton(player), Qt::LeftButton);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(player.isOpen());
}

// A sound file that stops answering is given up while its worker stays
// blocked until the read returns. Such workers do not pile up: once as many
// run as are allowed, opening a sound says so at once and starts no other.
TEST(MediaPlayer, SoundReadsLeftBlockedAreBounded)
{
    using namespace std::chrono_literals;
    plat::ReadWorkers& reads = plat::Application::current()->soundReads;
    ASSERT_TRUE(reads.waitUntilNoneRuns(10s)); // the reads of the tests before have ended

    // Held open for writing, a pipe lets its readers open it, then gives them nothing.
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("tube.wav")));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    const int writer = ::open(pipe.constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    const qint64 fewBytes = 4;
    for (int i = 0; i < reads.most(); ++i)
        EXPECT_EQ(plat::readFileWithin(QFile::decodeName(pipe), fewBytes, 1ms, reads).outcome,
                  plat::FileBytes::Outcome::NoAnswer);
    EXPECT_EQ(reads.running(), reads.most());

    plat::MediaPlayer player;
    player.setFileName(fixture("beep.wav"));
    try {
        player.open();
        ADD_FAILURE() << "a sound was read with every worker blocked";
    } catch (const text::Error& e) {
        EXPECT_EQ(plat::toQ(e.text()),
                  QStringLiteral("Trop de lectures de sons sont encore en cours : réessayez plus tard"));
    }
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(reads.running(), reads.most());

    // More bytes than each blocked read takes: every one of them ends, the file too large.
    const QByteArray bytes(int(2 * (fewBytes + 1) * reads.most()), 'x');
    ASSERT_EQ(::write(writer, bytes.constData(), size_t(bytes.size())), bytes.size());
    EXPECT_TRUE(reads.waitUntilNoneRuns(10s));
    ::close(writer);
    player.open();
    EXPECT_TRUE(player.isOpen());
}

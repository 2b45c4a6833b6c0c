// A show may name anything as its pictures and sounds: a named pipe, a
// device, a folder, a bitmap whose header claims 60000 x 60000 pixels, an
// empty file. Showing such a screen in the editor or in the player fails
// silently and at once: no error box, no picture, no sound, and no wait.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

#include "platform/sound/MediaPlayer.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/AppFixture.h"
#include "windows/player/SlideShowPlayer.h"

namespace {
const char* const kKinds[] = {"bmp", "ico", "emf", "wmf"};
const char* const kHostile[] = {"pipe", "zero", "folder", "empty"};
} // namespace

struct HostilePaths : AppFixture {
    SlideShowPlayer player{&main};
    std::string show;
    int screens = 0;

    HostilePaths()
    {
        commands().setDialogs({&player, nullptr, nullptr, nullptr, nullptr});
        player.setResolver([this](const std::string& p) { return editor->resolvePath(p); });
        for (const char* ext : {"bmp", "ico", "emf", "wmf", "wav"}) {
            const QString e = QLatin1String(ext);
            EXPECT_EQ(::mkfifo(QFile::encodeName(path("pipe." + e)).constData(), 0600), 0);
            EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero." + e)));
            EXPECT_TRUE(QDir().mkpath(path("folder." + e)));
            write(path("empty." + e), "");
        }
        QFile::copy(QString::fromStdString(fixture("bitmap-huge-header.bmp")), path("huge.bmp"));
        // Each hostile picture with a hostile sound; and a good picture with
        // each hostile sound, since a picture that fails skips the sound.
        for (const char* kind : kKinds)
            for (const char* name : kHostile)
                add(std::string(name) + "." + kind, std::string(name) + ".wav");
        add("huge.bmp", "pipe.wav");
        for (const char* name : kHostile)
            add(fixture("bitmap-40x30.bmp"), std::string(name) + ".wav");
        add("/dev/zero", "/dev/zero");
        write(path("hostile.shw"), show);
    }
    void add(const std::string& picture, const std::string& sound)
    {
        const auto absolute = [this](const std::string& p) {
            return p[0] == '/' ? p : path(QString::fromStdString(p)).toStdString();
        };
        show += block(screens, {"ecran " + std::to_string(screens), absolute(picture), absolute(sound), "1"});
        ++screens;
    }
};

TEST_F(HostilePaths, EditorShowsEveryScreenWithoutPictureOrSound)
{
    editor->load(path("hostile.shw"));
    ASSERT_EQ(doc().screenCount(), screens);
    for (int n = 0; n < screens; ++n) {
        SCOPED_TRACE(n);
        if (n > 0)
            QTest::keyClick(titleEdit(), Qt::Key_PageDown);
        EXPECT_EQ(doc().currentScreen(), n);
        EXPECT_EQ(titleEdit()->text(), QStringLiteral("ecran %1").arg(n));
        const bool goodPicture = picturePathEdit()->text().endsWith(QStringLiteral("bitmap-40x30.bmp"));
        EXPECT_EQ(pictureBox()->picture().isNull(), !goodPicture);
        EXPECT_FALSE(editor->soundPlayer()->isOpen());
    }
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(HostilePaths, PlayerPresentsEveryScreenSilently)
{
    editor->load(path("hostile.shw"));
    main.enableShowCommands();
    std::vector<QString> titles;
    seam.modals.push_back([&](QDialog*) {
        const auto* sound = player.findChild<plat::MediaPlayer*>(QStringLiteral("soundPlayer"));
        for (int n = 0; n < screens; ++n) {
            titles.push_back(control<QLabel>(&player, "titleBand")->text());
            EXPECT_FALSE(sound->isOpen()) << n;
            QTest::keyClick(&player, Qt::Key_Space);
        }
        EXPECT_EQ(player.nextScreen(), 1); // round to the first screen again
        QTest::keyClick(&player, Qt::Key_Escape);
    });
    QTest::keyClick(titleEdit(), Qt::Key_F9);
    ASSERT_EQ(titles.size(), static_cast<size_t>(screens));
    for (int n = 0; n < screens; ++n)
        EXPECT_EQ(titles[n], QStringLiteral("ecran %1").arg(n));
    EXPECT_TRUE(seam.messages.empty());
}

/*
 * Runs shows in the player window and checks which screen is up, how long it stays and what keys
 * and clicks do. A test writes a show file, has planche load it, and queues a callback that acts
 * on the modal player. Tests step the show by calling the timer's slot directly, so they never
 * wait for a delay to pass. The player uses the editor's own MediaPlayer1, which is why some
 * checks look at planche for the sound.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "platform/MediaPlayer.h"
#include "platform/PictureBox.h"
#include "player/Unit2.h"


namespace {
// Both files exist, so a black or silent screen in a test comes from the show's own data and not
// from a bad fixture.
const std::string kPic = std::string(PELLICOR_FIXTURES) + "/bitmap-40x30.bmp";
const std::string kWav = std::string(PELLICOR_FIXTURES) + "/beep.wav";
} // namespace

struct Player : AppFixture {
    // Takes planche's media player at construction, which works because the AppFixture base is
    // complete before this member is built.
    TDiaporama player{planche->MediaPlayer1, &main};
    Player() { planche->setDialogs({&player, nullptr, nullptr, nullptr, nullptr}); }

    void load(const std::string& file)
    {
        write(path("s.shw"), file);
        planche->Charge(path("s.shw"));
    }
    // Plays the show; `user` acts while the player is open.
    void play(const std::function<void(TDiaporama&)>& user, bool buttons = false)
    {
        // Captures `user` by reference, which holds only because the modal runs inside the Diapo
        // call below, before play() returns.
        seam.modals.push_back([&](QDialog* d) {
            user(static_cast<TDiaporama&>(*d));
            // Closes a player the callback left open; one it has already closed gets no second
            // Escape.
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        planche->Diapo(buttons);
    }
    // Tells a hidden title band from one with an empty text. isVisibleTo() asks about the band
    // relative to the player, so the answer does not depend on the player itself being on screen.
    QString title() const { return player.Panel1->isVisibleTo(&player) ? player.Panel1->text() : QStringLiteral("<none>"); }
};

// Calls Diapo directly and not through play(): no window may open, so a queued callback would be
// left over.
TEST_F(Player, OneScreenDoesNothing)
{
    load(block(0, "a", kPic, "", "1"));
    planche->Diapo(false);
    EXPECT_TRUE(seam.modalsShown.empty());
}

// Delays are stored in seconds and timed in milliseconds: "2" gives 2000 and "5" gives 5000, while
// "0" stops the timer until the user moves on. The editor is left on the last screen with an
// unstored title, yet the show starts at "a" and plays "c" as stored.
TEST_F(Player, StartsAtScreenZeroWithTheStoredShow)
{
    load(block(0, "a", kPic, "", "2") + block(1, "b", kPic, "", "0") + block(2, "c", kPic, "", "5"));
    planche->Dernier();
    planche->Edit1->setText(QStringLiteral("not stored"));
    std::vector<QString> titles;
    std::vector<bool> timerOn;
    play([&](TDiaporama& p) {
        titles.push_back(title());
        EXPECT_EQ(p.timerInterval(), 2000u);
        p.Timer1Timer(); // screen 1: waits for the user
        titles.push_back(title());
        EXPECT_EQ(p.timerInterval(), 0u);
        EXPECT_FALSE(p.Timer1->isActive());
        // Space is the user's step forward, and it must also restart the timer for a screen that
        // has a delay.
        QTest::keyClick(&p, Qt::Key_Space);
        titles.push_back(title());
        EXPECT_EQ(p.timerInterval(), 5000u);
        EXPECT_TRUE(p.Timer1->isActive());
        p.Timer1Timer(); // back to the start
        titles.push_back(title());
    });
    EXPECT_EQ(titles, (std::vector<QString>{"a", "b", "c", "a"}));
    EXPECT_EQ(planche->Edit1->text(), QStringLiteral("not stored")); // the editor is left alone
    EXPECT_FALSE(player.hasShowCopy());                              // freed on close
}

TEST_F(Player, GapsAndMissingBlocksShowBlackScreens)
{
    load(block(0, "a", kPic, "", "1") + block(1, "b", kPic, "", "3") + block(3, "d", kPic, "", "1"));
    std::vector<QString> titles;
    play([&](TDiaporama& p) {
        // Counts blocks, not the highest number: blocks 0, 1 and 3 make 3, so the show runs over
        // screens 0 to 2 and meets the hole at 2.
        EXPECT_EQ(p.screenCount(), 3);
        // The title is taken before the step, so four rounds record screens 0, 1, 2 and 0, and the
        // last step leaves the player on screen 1.
        for (int i = 0; i < 4; ++i) {
            titles.push_back(title() + (p.Image1->picture().isNull() ? "/black" : ""));
            p.Timer1Timer();
        }
        EXPECT_EQ(p.timerInterval(), 3000u); // screen 1 again
    });
    // Screen 2 has no block: black, no title, lasting what screen 1 left (3 s); 3 is never shown.
    EXPECT_EQ(titles, (std::vector<QString>{"a", "b", "<none>/black", "a"}));
}

TEST_F(Player, NoBlockAtAll)
{
    planche->Nouveau();
    planche->Ajout();
    // Unlike a one-screen show, this one does open: black, without a title, and with the timer
    // running although no delay was ever stored.
    play([&](TDiaporama& p) {
        EXPECT_TRUE(p.Image1->picture().isNull());
        EXPECT_EQ(title(), QStringLiteral("<none>"));
        EXPECT_TRUE(p.Timer1->isActive());
    });
}

TEST_F(Player, MissingPictureSilencesTheScreen)
{
    load(block(0, "a", "/nonexistent.bmp", kWav, "1") + block(1, "b", kPic, kWav, "x1"));
    play([&](TDiaporama& p) {
        EXPECT_EQ(title(), QStringLiteral("a"));
        // The sound file is good, but a picture that cannot be read keeps it from being opened;
        // the title still appears.
        EXPECT_FALSE(planche->MediaPlayer1->isOpen());
        p.Timer1Timer();
        // A delay that is not a number: shown with picture and sound, waits for the user.
        EXPECT_FALSE(p.Image1->picture().isNull());
        EXPECT_TRUE(planche->MediaPlayer1->isOpen());
        EXPECT_EQ(p.timerInterval(), 0u);
    });
    EXPECT_FALSE(planche->MediaPlayer1->isOpen()); // the editor's sound stays closed
}

// Both delays are 0, so only the user moves the show. Return goes to "b", Space wraps round to
// "a", the letter A changes nothing, and a click on Button2 goes to "b" again. Escape closes the
// player even when a button has the focus.
TEST_F(Player, KeysActWhateverHasTheFocus)
{
    load(block(0, "a", kPic, "", "0") + block(1, "b", kPic, "", "0"));
    std::vector<QString> titles;
    play(
        [&](TDiaporama& p) {
            EXPECT_TRUE(p.Panel2->isVisibleTo(&p));
            p.Button1->setFocus(); // "Quitter" must not press itself
            QTest::keyClick(p.Button1, Qt::Key_Return);
            titles.push_back(title());
            QTest::keyClick(p.Button1, Qt::Key_Space);
            titles.push_back(title());
            QTest::keyClick(p.Button1, Qt::Key_A);
            titles.push_back(title());
            EXPECT_TRUE(p.isVisible());
            QTest::mouseClick(p.Button2, Qt::LeftButton);
            titles.push_back(title());
            QTest::keyClick(p.Button2, Qt::Key_Escape);
            EXPECT_FALSE(p.isVisible());
        },
        true);
    EXPECT_EQ(titles, (std::vector<QString>{"b", "a", "a", "b"}));
}

TEST_F(Player, ButtonsHiddenUnlessAskedFor)
{
    load(block(0, "a", kPic, "", "0") + block(1, "b", kPic, "", "0"));
    play([&](TDiaporama& p) {
        // The band is hidden, but the keys must go on working without it.
        EXPECT_FALSE(p.Panel2->isVisibleTo(&p));
        QTest::keyClick(&p, Qt::Key_Return);
        EXPECT_EQ(title(), QStringLiteral("b"));
    });
}

TEST_F(Player, ButtonsStandFromTheRightEdge)
{
    load(block(0, "a", kPic, "", "0") + block(1, "b", kPic, "", "0"));
    play(
        [&](TDiaporama& p) {
            p.resize(800, 600);
            // Lets pending events run, so the positions are read after the new size has taken
            // effect. They are measured from the band's right side: a band 800 wide would put the
            // buttons at 720 and 650.
            QApplication::processEvents();
            EXPECT_EQ(p.Button1->x(), p.Panel2->width() - 80);
            EXPECT_EQ(p.Button2->x(), p.Panel2->width() - 150);
            EXPECT_EQ(p.Panel2->height(), 31);
        },
        true);
}

// A click on a band belongs to the band: only a double-click on the picture
// (or Esc, "Quitter") ends the show.
TEST_F(Player, ClicksOnTheBandsAndThePictureKeepTheShowOn)
{
    // Zero delays keep the timer from changing anything while a click is tested.
    load(block(0, "a", kPic, "", "0") + block(1, "b", kPic, "", "0"));
    // These lambdas capture nothing, so they convert to the plain function pointer in the table.
    // The explicit return type is needed: without it they would return their own widget types and
    // not convert.
    const auto titleBand = [](TDiaporama& p) -> QWidget* { return p.Panel1; };
    const auto buttonBand = [](TDiaporama& p) -> QWidget* { return p.Panel2; };
    const auto picture = [](TDiaporama& p) -> QWidget* { return p.Image1; };
    const struct {
        const char* where;
        QWidget* (*target)(TDiaporama&);
        bool doubleClick;
        bool showGoesOn;
    } cases[] = {
        {"title band", titleBand, false, true},
        {"button band", buttonBand, false, true},
        {"picture", picture, false, true},
        {"picture, double-click", picture, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Starts false, so a player that never opened fails the cases where the show must go on.
        bool open = false;
        play(
            [&](TDiaporama& p) {
                QWidget* target = c.target(p);
                const QPoint spot(5, 5); // beside "Suivant" on the button band
                if (c.doubleClick)
                    QTest::mouseDClick(target, Qt::LeftButton, {}, spot);
                else
                    QTest::mouseClick(target, Qt::LeftButton, {}, spot);
                // Must be read here: once the callback ends, play() closes the player itself.
                open = p.isVisible();
            },
            true);
        EXPECT_EQ(open, c.showGoesOn);
    }
}

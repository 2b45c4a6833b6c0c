#include "windows/player/SlideShowPlayer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <optional>

#include "platform/projection/Crossfade.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/AppFixture.h"

namespace {
const std::string kPic = std::string(PELLICOR_FIXTURES) + "/bitmap-40x30.bmp";
const std::string kWav = std::string(PELLICOR_FIXTURES) + "/beep.wav";

// The player's parts, by their object names.
QLabel* titleBand(const SlideShowPlayer& p) { return control<QLabel>(&p, "titleBand"); }
QLabel* pauseMark(const SlideShowPlayer& p) { return control<QLabel>(&p, "pauseMark"); }
QWidget* buttonBand(const SlideShowPlayer& p) { return control<QWidget>(&p, "buttonBand"); }
QPushButton* quitButton(const SlideShowPlayer& p) { return control<QPushButton>(&p, "quitButton"); }
QPushButton* nextButton(const SlideShowPlayer& p) { return control<QPushButton>(&p, "nextButton"); }
plat::PictureBox* playerPictureBox(const SlideShowPlayer& p) { return control<plat::PictureBox>(&p, "pictureBox"); }
QWidget* blackOutCover(const SlideShowPlayer& p) { return control<QWidget>(&p, "blackOutCover"); }
plat::FadeCover* fadeCover(const SlideShowPlayer& p) { return control<plat::FadeCover>(&p, "fadeCover"); }
QTimer* screenTimer(const SlideShowPlayer& p) { return control<QTimer>(&p, "screenTimer"); }
QTimer* idleCursorTimer(const SlideShowPlayer& p) { return control<QTimer>(&p, "idleCursorTimer"); }
} // namespace

struct Player : AppFixture {
    SlideShowPlayer player{&main};
    Player() { commands().setDialogs({&player, nullptr, nullptr, nullptr, nullptr}); }

    void load(const std::string& file)
    {
        write(path("s.shw"), file);
        editor->load(path("s.shw"));
    }
    // Plays the show; `user` acts while the player is open.
    void play(const std::function<void(SlideShowPlayer&)>& user, const ProjectionOptions& options = {})
    {
        seam.modals.push_back([&](QDialog* d) {
            user(static_cast<SlideShowPlayer&>(*d));
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        commands().playShow(options);
    }
    QString title() const
    {
        const QLabel* band = titleBand(player);
        return band->isVisibleTo(&player) ? band->text() : QStringLiteral("<none>");
    }
};

TEST_F(Player, OneScreenDoesNothing)
{
    load(block(0, {"a", kPic, "", "1"}));
    commands().playShow({});
    EXPECT_TRUE(seam.modalsShown.empty());
}

TEST_F(Player, StartsAtScreenZeroWithTheStoredShow)
{
    load(block(0, {"a", kPic, "", "2"}) + block(1, {"b", kPic, "", "0"}) + block(2, {"c", kPic, "", "5"}));
    commands().showLastScreen();
    titleEdit()->setText(QStringLiteral("not stored"));
    std::vector<QString> titles;
    std::vector<bool> timerOn;
    play([&](SlideShowPlayer& p) {
        titles.push_back(title());
        EXPECT_EQ(p.timerInterval(), 2000u);
        p.timerTick(); // screen 1: waits for the user
        titles.push_back(title());
        EXPECT_EQ(p.timerInterval(), 0u);
        EXPECT_FALSE(screenTimer(p)->isActive());
        QTest::keyClick(&p, Qt::Key_Space);
        titles.push_back(title());
        EXPECT_EQ(p.timerInterval(), 5000u);
        EXPECT_TRUE(screenTimer(p)->isActive());
        p.timerTick(); // back to the start
        titles.push_back(title());
    });
    EXPECT_EQ(titles, (std::vector<QString>{"a", "b", "c", "a"}));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("not stored")); // the editor is left alone
    EXPECT_FALSE(player.hasShowCopy());                           // freed on close
}

TEST_F(Player, GapsAndMissingBlocksShowBlackScreens)
{
    load(block(0, {"a", kPic, "", "1"}) + block(1, {"b", kPic, "", "3"}) + block(3, {"d", kPic, "", "1"}));
    std::vector<QString> titles;
    play([&](SlideShowPlayer& p) {
        EXPECT_EQ(p.screenCount(), 3);
        for (int i = 0; i < 4; ++i) {
            titles.push_back(title() + (playerPictureBox(p)->picture().isNull() ? "/black" : ""));
            p.timerTick();
        }
        EXPECT_EQ(p.timerInterval(), 3000u); // screen 1 again
    });
    // Screen 2 has no block: black, no title, lasting what screen 1 left (3 s); 3 is never shown.
    EXPECT_EQ(titles, (std::vector<QString>{"a", "b", "<none>/black", "a"}));
}

TEST_F(Player, NoBlockAtAll)
{
    editor->newShow();
    commands().addScreen();
    play([&](SlideShowPlayer& p) {
        EXPECT_TRUE(playerPictureBox(p)->picture().isNull());
        EXPECT_EQ(title(), QStringLiteral("<none>"));
        EXPECT_TRUE(screenTimer(p)->isActive());
    });
}

TEST_F(Player, MissingPictureSilencesTheScreen)
{
    load(block(0, {"a", "/nonexistent.bmp", kWav, "1"}) + block(1, {"b", kPic, kWav, "x1"}));
    const auto* sound = player.findChild<plat::MediaPlayer*>(QStringLiteral("soundPlayer"));
    play([&](SlideShowPlayer& p) {
        EXPECT_EQ(title(), QStringLiteral("a"));
        EXPECT_FALSE(sound->isOpen());
        p.timerTick();
        // A delay that is not a number: shown with picture and sound, waits for the user.
        EXPECT_FALSE(playerPictureBox(p)->picture().isNull());
        EXPECT_TRUE(sound->isOpen());
        EXPECT_EQ(p.timerInterval(), 0u);
    });
    EXPECT_FALSE(sound->isOpen());
    EXPECT_FALSE(editor->soundPlayer()->isOpen()); // the editor's sound stays closed
}

// One sound at a time: the editor's sound stops when the show starts, and
// is opened again only when the editor shows a screen.
TEST_F(Player, TheEditorsSoundStopsForTheShow)
{
    load(block(0, {"a", kPic, kWav, "1"}) + block(1, {"b", kPic, kWav, "1"}));
    ASSERT_TRUE(editor->soundPlayer()->isOpen());
    const auto* sound = player.findChild<plat::MediaPlayer*>(QStringLiteral("soundPlayer"));
    play([&](SlideShowPlayer&) {
        EXPECT_FALSE(editor->soundPlayer()->isOpen());
        EXPECT_TRUE(sound->isOpen());
    });
    EXPECT_FALSE(editor->soundPlayer()->isOpen());
    EXPECT_FALSE(sound->isOpen());
    commands().showNextScreen();
    EXPECT_TRUE(editor->soundPlayer()->isOpen());
}

TEST_F(Player, KeysActWhateverHasTheFocus)
{
    load(block(0, {"a", kPic, "", "0"}) + block(1, {"b", kPic, "", "0"}));
    std::vector<QString> titles;
    play(
        [&](SlideShowPlayer& p) {
            EXPECT_TRUE(buttonBand(p)->isVisibleTo(&p));
            quitButton(p)->setFocus(); // "Quitter" must not press itself
            QTest::keyClick(quitButton(p), Qt::Key_Return);
            titles.push_back(title());
            QTest::keyClick(quitButton(p), Qt::Key_Space);
            titles.push_back(title());
            QTest::keyClick(quitButton(p), Qt::Key_A);
            titles.push_back(title());
            EXPECT_TRUE(p.isVisible());
            QTest::mouseClick(nextButton(p), Qt::LeftButton);
            titles.push_back(title());
            QTest::keyClick(nextButton(p), Qt::Key_Escape);
            EXPECT_FALSE(p.isVisible());
        },
        {true});
    EXPECT_EQ(titles, (std::vector<QString>{"b", "a", "a", "b"}));
}

TEST_F(Player, ButtonsHiddenUnlessAskedFor)
{
    load(block(0, {"a", kPic, "", "0"}) + block(1, {"b", kPic, "", "0"}));
    play([&](SlideShowPlayer& p) {
        EXPECT_FALSE(buttonBand(p)->isVisibleTo(&p));
        QTest::keyClick(&p, Qt::Key_Return);
        EXPECT_EQ(title(), QStringLiteral("b"));
    });
}

// The buttons stand whole in their band along the window's foot, "Suivant"
// then "Quitter" at the right end, apart; whatever the window's width, they
// keep their place from its right edge.
TEST_F(Player, ButtonsStandFromTheRightEdge)
{
    load(block(0, {"a", kPic, "", "0"}) + block(1, {"b", kPic, "", "0"}));
    play(
        [&](SlideShowPlayer& p) {
            std::optional<int> fromTheRight;
            for (const QSize size : {QSize(800, 600), QSize(1280, 720)}) {
                SCOPED_TRACE(size.width());
                p.resize(size);
                QApplication::processEvents();
                const QRect band = buttonBand(p)->geometry();
                EXPECT_EQ(band.width(), p.width());
                EXPECT_EQ(band.bottom(), p.rect().bottom());
                const QRect quit = quitButton(p)->geometry();
                const QRect next = nextButton(p)->geometry();
                EXPECT_TRUE(buttonBand(p)->rect().contains(quit));
                EXPECT_TRUE(buttonBand(p)->rect().contains(next));
                EXPECT_LT(next.right(), quit.left());
                const int gap = band.width() - 1 - quit.right();
                EXPECT_LT(gap, quit.width()); // at the right end
                if (fromTheRight)
                    EXPECT_EQ(gap, *fromTheRight);
                fromTheRight = gap;
            }
        },
        {true});
}

// A click on a band belongs to the band: only a double-click on the picture
// (or Esc, "Quitter") ends the show.
TEST_F(Player, ClicksOnTheBandsAndThePictureKeepTheShowOn)
{
    load(block(0, {"a", kPic, "", "0"}) + block(1, {"b", kPic, "", "0"}));
    const auto onTitleBand = [](SlideShowPlayer& p) -> QWidget* { return titleBand(p); };
    const auto onButtonBand = [](SlideShowPlayer& p) -> QWidget* { return buttonBand(p); };
    const auto onPicture = [](SlideShowPlayer& p) -> QWidget* { return playerPictureBox(p); };
    const struct {
        const char* where;
        QWidget* (*target)(SlideShowPlayer&);
        bool doubleClick;
        bool showGoesOn;
    } cases[] = {
        {"title band", onTitleBand, false, true},
        {"button band", onButtonBand, false, true},
        {"picture", onPicture, false, true},
        {"picture, double-click", onPicture, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        bool open = false;
        play(
            [&](SlideShowPlayer& p) {
                QWidget* target = c.target(p);
                const QPoint spot(5, 5); // beside "Suivant" on the button band
                if (c.doubleClick)
                    QTest::mouseDClick(target, Qt::LeftButton, {}, spot);
                else
                    QTest::mouseClick(target, Qt::LeftButton, {}, spot);
                open = p.isVisible();
            },
            {true});
        EXPECT_EQ(open, c.showGoesOn);
    }
}

TEST_F(Player, FittedPicturesFillTheAreaTheBandsLeave)
{
    const std::string wmf = std::string(PELLICOR_FIXTURES) + "/rectangle.wmf";
    load(block(0, {"", kPic, "", "0"}) + block(1, {"b", wmf, "", "0"}));
    for (const bool fit : {false, true}) {
        SCOPED_TRACE(fit ? "fitted" : "own size");
        std::vector<QSize> shown;
        play(
            [&](SlideShowPlayer& p) {
                p.setWindowState(Qt::WindowNoState); // a display of 800 x 600
                p.resize(800, 600);
                QApplication::processEvents();
                shown.push_back(playerPictureBox(p)->shownImage().size()); // 800 x 569 left by the buttons
                QTest::keyClick(&p, Qt::Key_Space);
                QApplication::processEvents();
                shown.push_back(playerPictureBox(p)->shownImage().size()); // 800 x 529 by the title too
            },
            {.showButtons = true, .fitToScreen = fit});
        const std::vector<QSize> expected =
            fit ? std::vector<QSize>{{759, 569}, {705, 529}} : std::vector<QSize>{{40, 30}, {40, 30}};
        EXPECT_EQ(shown, expected);
    }
}

// The player covers its screen whatever a screen holds: a title wider than
// the screen is cut in its band, and does not spoil the showings after it.
TEST_F(Player, ALongTitleStaysInsideTheFullScreenWindow)
{
    const QString longTitle = QString(170, QLatin1Char('M'));
    // clang-format off
    const std::vector<std::string> shows = {
        block(0, {longTitle.toStdString(), kPic, "", "0"}) + block(1, {"court", kPic, "", "0"}),
        block(0, {"un", kPic, "", "0"}) + block(1, {"deux", kPic, "", "0"}),
    };
    // clang-format on
    for (const std::string& show : shows) {
        load(show);
        play([&](SlideShowPlayer& p) {
            for (int screen = 0; screen < 2; ++screen) {
                QApplication::processEvents();
                EXPECT_EQ(p.geometry(), main.screen()->geometry());
                EXPECT_TRUE(p.windowState() & Qt::WindowFullScreen);
                QTest::keyClick(&p, Qt::Key_Space);
            }
        });
    }
    load(shows.front());
    play([&](SlideShowPlayer& p) {
        QApplication::processEvents();
        const QString shown = titleBand(p)->text();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(longTitle.startsWith(shown.chopped(1)));
        EXPECT_LE(titleBand(p)->fontMetrics().horizontalAdvance(shown), titleBand(p)->width());
        EXPECT_EQ(titleBand(p)->accessibleName(), longTitle); // a screen reader says it whole
    });
}

// ---------------------------------------------------------------- a presenter's show

// A key as the keyboard sends it, media keys included (which QTest cannot type).
void press(QWidget* w, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Every screen waits for the user, so that only the keys move.
std::string fourScreens()
{
    std::string show;
    for (int n = 0; n < 4; ++n)
        show += block(n, {std::string(1, char('a' + n)), kPic, "", "0"});
    return show;
}

// A picture coming back, whether the show alternates two pictures or the
// presenter goes back then forward, is the one read ahead or kept behind:
// the tick never waits to read it again. A file changed meanwhile is read again.
TEST_F(Player, PicturesThatComeBackAreNotReadAgain)
{
    std::vector<std::string> files;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        files.push_back(path(QString::fromLatin1(name)).toStdString());
        ASSERT_TRUE(QFile::copy(QString::fromStdString(kPic), QString::fromStdString(files.back())));
    }
    struct Case {
        const char* name;
        std::vector<int> pictures; // the picture of each screen
        std::vector<Qt::Key> keys;
        int reads;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"alternating", {0, 1, 0, 1, 0, 1}, {Qt::Key_Space, Qt::Key_Space, Qt::Key_Space, Qt::Key_Space}, 2},
        {"forward, back, forward", {0, 1, 2}, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right}, 3},
    };
    // clang-format on
    const ProjectionOptions fitted{.fitToScreen = true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string show;
        for (size_t n = 0; n < c.pictures.size(); ++n)
            show += block(static_cast<int>(n), {"t", files[static_cast<size_t>(c.pictures[n])], "", "0"});
        load(show);
        const int readBefore = player.picturesAhead().reads();
        play(
            [&](SlideShowPlayer& p) {
                for (const Qt::Key key : c.keys) {
                    QTest::keyClick(&p, key);
                    p.repaint();
                    EXPECT_FALSE(playerPictureBox(p)->picture().isNull());
                }
                EXPECT_EQ(p.picturesAhead().reads() - readBefore, c.reads);
            },
            fitted);
    }

    // Alternating still, the picture kept behind changes on the disk: the new one is shown.
    load(block(0, {"t", files[0], "", "0"}) + block(1, {"t", files[1], "", "0"}));
    const int readBefore = player.picturesAhead().reads();
    play(
        [&](SlideShowPlayer& p) {
            QTest::keyClick(&p, Qt::Key_Space); // b, a kept behind
            QImage larger(80, 60, QImage::Format_RGB32);
            larger.fill(Qt::red);
            ASSERT_TRUE(larger.save(QString::fromStdString(files[0]), "BMP"));
            QTest::keyClick(&p, Qt::Key_Space);
            EXPECT_EQ(playerPictureBox(p)->picture().image.size(), QSize(80, 60));
            EXPECT_EQ(p.picturesAhead().reads() - readBefore, 3);
        },
        fitted);
}

TEST_F(Player, PresenterKeysMoveBetweenScreens)
{
    load(fourScreens());
    for (const bool remote : {false, true}) {
        SCOPED_TRACE(remote ? "remote characters" : "keys alone");
        ProjectionOptions options;
        options.remoteCharacters = remote;
        std::vector<QString> titles;
        play(
            [&](SlideShowPlayer& p) {
                for (const Qt::Key key :
                     {Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp,
                      Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_Backspace, Qt::Key_A}) {
                    QTest::keyClick(&p, key);
                    titles.push_back(title());
                }
            },
            options);
        // From the first screen, back is the last; Backspace and other
        // characters do nothing unless the remote's characters are on.
        EXPECT_EQ(titles, (std::vector<QString>{"b", "c", "d", "c", "b", "a", "d", "a", "d", remote ? "c" : "d",
                                                remote ? "c" : "d"}));
    }
}

TEST_F(Player, PauseHoldsTheScreenAndItsTimeLeft)
{
    load(block(0, {"a", kPic, "", "5"}) + block(1, {"b", kPic, "", "5"}) + block(2, {"c", kPic, "", "5"}));
    play(
        [&](SlideShowPlayer& p) {
            QApplication::processEvents();
            EXPECT_TRUE(screenTimer(p)->isActive());
            EXPECT_FALSE(pauseMark(p)->isVisible());
            for (const Qt::Key key : {Qt::Key_Pause, Qt::Key_MediaTogglePlayPause, Qt::Key_MediaPlay}) {
                SCOPED_TRACE(key);
                press(&p, key);
                EXPECT_TRUE(p.paused());
                EXPECT_FALSE(screenTimer(p)->isActive());
                EXPECT_TRUE(pauseMark(p)->isVisible());
                EXPECT_EQ(pauseMark(p)->text(), QStringLiteral("Pause"));
                // In a corner, never over the title, inside the window, above the buttons.
                EXPECT_FALSE(pauseMark(p)->geometry().intersects(titleBand(p)->geometry()));
                EXPECT_FALSE(pauseMark(p)->geometry().intersects(buttonBand(p)->geometry()));
                EXPECT_TRUE(p.rect().contains(pauseMark(p)->geometry()));
                press(&p, key);
                EXPECT_FALSE(p.paused());
                EXPECT_TRUE(screenTimer(p)->isActive());
                EXPECT_LE(screenTimer(p)->remainingTime(), 5000);
                EXPECT_FALSE(pauseMark(p)->isVisible());
            }
            // A move ends the pause; "p" pauses only with the remote's characters.
            QTest::keyClick(&p, Qt::Key_Pause);
            QTest::keyClick(&p, Qt::Key_Space);
            EXPECT_EQ(title(), QStringLiteral("b"));
            EXPECT_FALSE(p.paused());
            EXPECT_FALSE(pauseMark(p)->isVisible());
            QTest::keyClick(&p, Qt::Key_P);
            EXPECT_FALSE(p.paused());
        },
        {true});
}

TEST_F(Player, TheRemotesBlackOutKeys)
{
    load(fourScreens());
    ProjectionOptions options;
    options.remoteCharacters = true;
    play(
        [&](SlideShowPlayer& p) {
            for (const Qt::Key key : {Qt::Key_B, Qt::Key_Period}) {
                QTest::keyClick(&p, key);
                EXPECT_TRUE(blackOutCover(p)->isVisible());
                EXPECT_EQ(blackOutCover(p)->geometry(), p.rect());
                QTest::keyClick(&p, key);
                EXPECT_FALSE(blackOutCover(p)->isVisible());
            }
            QTest::keyClick(&p, Qt::Key_B);
            QTest::keyClick(&p, Qt::Key_PageDown); // a move brings the screen back
            EXPECT_FALSE(blackOutCover(p)->isVisible());
            EXPECT_EQ(title(), QStringLiteral("b"));
        },
        options);
}

TEST_F(Player, TheCursorGoesWhenTheMouseRestsAndNeverOverTheButtons)
{
    load(fourScreens());
    // The pointer's moves as the widgets under it get them, whatever the
    // platform knows of where the pointer was before.
    const auto moveOver = [](QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    };
    play(
        [&](SlideShowPlayer& p) {
            idleCursorTimer(p)->setInterval(1); // as after three seconds
            moveOver(playerPictureBox(p), QPoint(20, 20));
            QTRY_COMPARE(p.cursor().shape(), Qt::BlankCursor);
            // Back to three seconds, so that the cursor is seen before it goes again.
            idleCursorTimer(p)->setInterval(3000);
            moveOver(playerPictureBox(p), QPoint(30, 30));
            EXPECT_EQ(p.cursor().shape(), Qt::ArrowCursor);
            EXPECT_TRUE(idleCursorTimer(p)->isActive());
            moveOver(nextButton(p), QPoint(5, 5));
            EXPECT_FALSE(idleCursorTimer(p)->isActive());
            idleCursorTimer(p)->setInterval(1);
            QTest::qWait(20);
            EXPECT_EQ(p.cursor().shape(), Qt::ArrowCursor);
            idleCursorTimer(p)->setInterval(3000);
        },
        {true});
    EXPECT_EQ(player.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Player, LargeTitlesGrowWithTheScreen)
{
    load(fourScreens());
    for (const bool large : {false, true}) {
        ProjectionOptions options;
        options.largeTitles = large;
        options.screen = QGuiApplication::screens().at(1); // 1080 lines
        play(
            [&](SlideShowPlayer& p) {
                QApplication::processEvents();
                EXPECT_EQ(p.height(), 1080);
                EXPECT_EQ(titleBand(p)->height(), large ? 90 : 40);
                EXPECT_EQ(titleBand(p)->font().pixelSize(), large ? 45 : 20);
            },
            options);
    }
}

TEST_F(Player, ProjectsOnTheScreenChosen)
{
    load(fourScreens());
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    for (QScreen* chosen : {screens[1], static_cast<QScreen*>(nullptr)}) {
        ProjectionOptions options;
        options.screen = chosen;
        play(
            [&](SlideShowPlayer& p) {
                QApplication::processEvents();
                EXPECT_EQ(p.geometry(), (chosen ? chosen : main.screen())->geometry());
                EXPECT_TRUE(p.windowState() & Qt::WindowFullScreen);
            },
            options);
    }
}

TEST_F(Player, TypingAfterTheShowGoesToTheTitle)
{
    load(fourScreens());
    main.activateWindow();
    delaySpin()->setFocus();
    play([&](SlideShowPlayer&) {});
    QApplication::processEvents();
    EXPECT_TRUE(titleEdit()->hasFocus());
}

// Projected on another screen, the show has the keyboard, and the editor has
// it back when the show ends: the window system of a projector driven as a
// screen of its own has no window manager to hand it over, so the player
// takes it itself there.
TEST_F(Player, TheKeyboardGoesToTheShowOnAnotherScreenAndComesBack)
{
    load(fourScreens());
    ProjectionOptions options;
    options.screen = QGuiApplication::screens().at(1);
    main.activateWindow();
    delaySpin()->setFocus();
    play(
        [&](SlideShowPlayer& p) {
            QApplication::processEvents();
            EXPECT_TRUE(p.windowFlags() & Qt::X11BypassWindowManagerHint);
            EXPECT_EQ(QApplication::activeWindow(), &p);
        },
        options);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_TRUE(titleEdit()->hasFocus());
    play([&](SlideShowPlayer& p) { EXPECT_FALSE(p.windowFlags() & Qt::X11BypassWindowManagerHint); });
}

// Between two solid pictures, a pixel mid-fade lies between their colours;
// a key during a fade ends it and acts; without the option, a plain cut.
TEST_F(Player, CrossfadeBlendsTheScreens)
{
    const QColor red(200, 20, 20), blue(20, 20, 200);
    std::string show;
    int n = 0;
    for (const QColor& colour : {red, blue, red}) {
        QImage solid(1920, 1080, QImage::Format_RGB32);
        solid.fill(colour);
        const QString file = path(QStringLiteral("solid%1.bmp").arg(n));
        ASSERT_TRUE(solid.save(file, "BMP"));
        show += block(n++, {"", file.toStdString(), "", "4"});
    }
    load(show);
    for (const bool fade : {true, false}) {
        SCOPED_TRACE(fade ? "fade" : "cut");
        ProjectionOptions options;
        options.fitToScreen = true;
        options.crossfade = std::chrono::milliseconds(fade ? 500 : 0);
        play(
            [&](SlideShowPlayer& p) {
                QApplication::processEvents();
                const QPoint middle(p.width() / 2, p.height() / 2);
                QTest::keyClick(&p, Qt::Key_Space);
                EXPECT_EQ(fadeCover(p)->running(), fade);
                // The delay counts from the fade's start, not from its end.
                EXPECT_TRUE(screenTimer(p)->isActive());
                EXPECT_LE(screenTimer(p)->remainingTime(), 4000);
                if (fade) {
                    fadeCover(p)->showAt(0.5);
                    const QColor mid = p.grab().toImage().pixelColor(middle);
                    EXPECT_GT(mid.red(), blue.red());
                    EXPECT_LT(mid.red(), red.red());
                    EXPECT_GT(mid.blue(), red.blue());
                    EXPECT_LT(mid.blue(), blue.blue());
                    // The screen due during a fade fades in from the look of that moment.
                    p.timerTick();
                    EXPECT_EQ(p.shownScreen(), 2);
                    fadeCover(p)->showAt(0.0);
                    const QColor from = p.grab().toImage().pixelColor(middle);
                    EXPECT_NEAR(from.red(), mid.red(), 2);
                    EXPECT_NEAR(from.blue(), mid.blue(), 2);
                    QTest::keyClick(&p, Qt::Key_Left);
                }
                QTest::keyClick(&p, Qt::Key_Left); // back at once, fading again
                EXPECT_EQ(p.shownScreen(), 0);
                fadeCover(p)->finish();
                EXPECT_EQ(p.grab().toImage().pixelColor(middle), red);
            },
            options);
        EXPECT_FALSE(fadeCover(player)->running());
    }
}

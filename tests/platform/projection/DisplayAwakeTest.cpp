// The display kept awake while a show plays, against a screen saver of the
// test's own on a bus of the test's own: what it is asked, by whom, and that
// every cookie it grants comes back, however the show ends and whenever its
// answer arrives.
#include "platform/projection/DisplayAwake.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "core/show/ShowDocument.h"
#include "platform/sound/MediaPlayer.h"
#include "tests/support/Controls.h"
#include "windows/player/SlideShowPlayer.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const int kPatience = 5000; // ms, only ever reached when a test fails

bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kPatience); }

// A session bus that nothing else uses, with no services to start on demand,
// so that the desktop's own screen saver never answers in the fake's place.
struct PrivateBus {
    QTemporaryDir dir;
    QProcess daemon;
    QString address;

    ~PrivateBus()
    {
        daemon.kill();
        daemon.waitForFinished();
    }
    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")); }
    void start()
    {
        const QString config = dir.filePath(QStringLiteral("session.conf"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<busconfig><type>session</type><listen>unix:dir=" + QFile::encodeName(dir.path())
                   + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/><allow "
                     "receive_sender=\"*\"/>"
                     "<allow own=\"*\"/></policy></busconfig>");
        file.close();
        daemon.start(program(), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address")});
        ASSERT_TRUE(daemon.waitForStarted()) << daemon.errorString().toStdString();
        while (!daemon.canReadLine() && daemon.waitForReadyRead(kPatience)) {
        }
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty()) << daemon.readAllStandardError().toStdString();
    }
};

// The desktop's screen saver as the program meets it. It can be slow (its
// answers held back until answerNow) or refuse.
class FakeScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    struct Inhibition {
        QString application;
        QString reason;
        QString sender;
        uint cookie;
    };
    std::vector<Inhibition> inhibits;
    std::vector<uint> unInhibits;
    bool slow = false;
    bool refusing = false;

    explicit FakeScreenSaver(QDBusConnection bus) : bus_(std::move(bus)) {}

    void answerNow()
    {
        for (const QDBusMessage& answer : heldAnswers_)
            bus_.send(answer);
        heldAnswers_.clear();
    }

public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        const uint cookie = nextCookie_++;
        inhibits.push_back({application, reason, message().service(), cookie});
        if (refusing) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("refusé"));
        } else if (slow) {
            setDelayedReply(true);
            heldAnswers_.push_back(message().createReply(cookie));
        }
        return cookie;
    }
    void UnInhibit(uint cookie) { unInhibits.push_back(cookie); }
    // Not the screen saver's: the test's own way to know that what was sent
    // before has arrived.
    void Flush() {}

private:
    QDBusConnection bus_;
    uint nextCookie_ = 41;
    std::vector<QDBusMessage> heldAnswers_;
};

} // namespace

struct DisplayAwakeTest : ::testing::Test {
    PrivateBus bus;
    std::unique_ptr<FakeScreenSaver> screenSaver;
    std::unique_ptr<plat::DisplayAwake> awake;

    void SetUp() override
    {
        if (PrivateBus::program().isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_NO_FATAL_FAILURE(bus.start());
        ASSERT_TRUE(desktop().isConnected() && program().isConnected());
        screenSaver = std::make_unique<FakeScreenSaver>(desktop());
        awake = std::make_unique<plat::DisplayAwake>(program());
    }
    ~DisplayAwakeTest() override
    {
        awake.reset();
        if (!bus.address.isEmpty()) {
            QDBusConnection::disconnectFromBus(desktopName());
            QDBusConnection::disconnectFromBus(programName());
        }
    }

    // Each side of the bus has a connection of its own, as two programs would.
    QString desktopName() const { return QStringLiteral("desktop ") + bus.address; }
    QString programName() const { return QStringLiteral("program ") + bus.address; }
    QDBusConnection desktop() const { return QDBusConnection::connectToBus(bus.address, desktopName()); }
    QDBusConnection program() const { return QDBusConnection::connectToBus(bus.address, programName()); }

    void startScreenSaver()
    {
        ASSERT_TRUE(desktop().registerObject(kPath, screenSaver.get(), QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(desktop().registerService(kService));
    }

    // Returns once everything the program sent before has reached the screen
    // saver and every answer sent to the program before has been read by it.
    void flush()
    {
        QDBusPendingCallWatcher watcher(
            program().asyncCall(QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Flush"))));
        bool answered = false;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, [&] { answered = true; });
        ASSERT_TRUE(waitFor([&] { return answered; }));
    }
};

TEST_F(DisplayAwakeTest, TheShowIsHeldByTheProgramsOwnConnectionAndLetGoWithItsCookie)
{
    startScreenSaver();
    awake->hold();
    ASSERT_TRUE(waitFor([&] { return awake->holding(); }));
    ASSERT_EQ(screenSaver->inhibits.size(), 1u);
    const FakeScreenSaver::Inhibition& asked = screenSaver->inhibits[0];
    EXPECT_EQ(asked.application, QStringLiteral("Pellicor"));
    EXPECT_EQ(asked.reason, QStringLiteral("Projection d'un diaporama"));
    // The unique name, which the bus takes back when the program dies.
    EXPECT_EQ(asked.sender, program().baseService());

    awake->hold(); // held already: nothing more to ask, no cookie to lose
    awake->release();
    awake->release();
    flush();
    EXPECT_FALSE(awake->holding());
    EXPECT_EQ(screenSaver->inhibits.size(), 1u);
    EXPECT_EQ(screenSaver->unInhibits, std::vector<uint>{asked.cookie});

    // The next show asks afresh.
    awake->hold();
    ASSERT_TRUE(waitFor([&] { return awake->holding(); }));
    EXPECT_EQ(screenSaver->inhibits.size(), 2u);
}

namespace {

struct ShowEnd {
    const char* name;
    bool answerAfterTheEnd; // the screen saver answers only once the show is over
    std::function<void(DisplayAwakeTest&)> end;
};
void PrintTo(const ShowEnd& end, std::ostream* out) { *out << end.name; }

// clang-format off
const ShowEnd kShowEnds[] = {
    {"ReleasedWhenHeld", false, [](DisplayAwakeTest& t) { t.awake->release(); }},
    {"DestroyedWhenHeld", false, [](DisplayAwakeTest& t) { t.awake.reset(); }},
    {"ReleasedBeforeTheAnswer", true, [](DisplayAwakeTest& t) { t.awake->release(); }},
    {"DestroyedBeforeTheAnswer", true, [](DisplayAwakeTest& t) { t.awake.reset(); }},
};
// clang-format on

} // namespace

struct EndOfShow : DisplayAwakeTest, ::testing::WithParamInterface<ShowEnd> {};

TEST_P(EndOfShow, LetsGoOfTheOneCookieGranted)
{
    startScreenSaver();
    screenSaver->slow = GetParam().answerAfterTheEnd;
    awake->hold();
    ASSERT_TRUE(waitFor([&] { return screenSaver->inhibits.size() == 1; }));
    if (!GetParam().answerAfterTheEnd)
        ASSERT_TRUE(waitFor([&] { return awake->holding(); }));

    GetParam().end(*this);
    screenSaver->answerNow();

    ASSERT_TRUE(waitFor([&] { return !screenSaver->unInhibits.empty(); }));
    flush();
    EXPECT_EQ(screenSaver->unInhibits, std::vector<uint>{screenSaver->inhibits[0].cookie});
    EXPECT_EQ(screenSaver->inhibits.size(), 1u);
    if (awake)
        EXPECT_FALSE(awake->holding());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(DisplayAwake, EndOfShow, ::testing::ValuesIn(kShowEnds),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(DisplayAwakeTest, AShowThatStartsAgainBeforeTheAnswerKeepsTheCookie)
{
    startScreenSaver();
    screenSaver->slow = true;
    awake->hold();
    ASSERT_TRUE(waitFor([&] { return screenSaver->inhibits.size() == 1; }));
    awake->release();
    awake->hold();
    screenSaver->answerNow();

    ASSERT_TRUE(waitFor([&] { return awake->holding(); }));
    flush();
    EXPECT_EQ(screenSaver->inhibits.size(), 1u);
    EXPECT_TRUE(screenSaver->unInhibits.empty());

    awake->release();
    ASSERT_TRUE(waitFor([&] { return screenSaver->unInhibits.size() == 1; }));
    EXPECT_EQ(screenSaver->unInhibits[0], screenSaver->inhibits[0].cookie);
}

namespace {

struct Unavailable {
    const char* name;
    bool screenSaverRuns; // and refuses
};
void PrintTo(const Unavailable& unavailable, std::ostream* out) { *out << unavailable.name; }

// clang-format off
const Unavailable kUnavailable[] = {
    {"NoScreenSaverOnTheBus", false},
    {"ScreenSaverRefuses", true},
};
// clang-format on

} // namespace

struct NoScreenSaver : DisplayAwakeTest, ::testing::WithParamInterface<Unavailable> {};

// The show plays unheld; the next show asks again, and is held once the
// desktop's screen saver answers.
TEST_P(NoScreenSaver, TheShowPlaysUnheldAndTheNextShowAsksAgain)
{
    if (GetParam().screenSaverRuns) {
        startScreenSaver();
        screenSaver->refusing = true;
    }
    awake->hold();
    flush();
    EXPECT_FALSE(awake->holding());
    awake->release();
    flush();
    EXPECT_TRUE(screenSaver->unInhibits.empty());

    if (!GetParam().screenSaverRuns)
        startScreenSaver();
    screenSaver->refusing = false;
    awake->hold();
    ASSERT_TRUE(waitFor([&] { return awake->holding(); }));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(DisplayAwake, NoScreenSaver, ::testing::ValuesIn(kUnavailable),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DisplayAwakeWithoutBus, ShowsPlayAndNothingIsHeld)
{
    const QString name = QStringLiteral("no bus");
    plat::DisplayAwake awake(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name));
    awake.hold();
    EXPECT_FALSE(awake.holding());
    awake.release();
    awake.hold(); // and destroyed while asked to hold
    QDBusConnection::disconnectFromBus(name);
}

#include "DisplayAwakeTest.moc"

// The player holds the display from the start of a show to its end, whichever
// way it ends, and again at the next show.
TEST_F(DisplayAwakeTest, ThePlayerHoldsTheDisplayForTheWholeShow)
{
    startScreenSaver();
    SlideShowPlayer player;
    player.keepDisplayAwakeWith(std::make_unique<plat::DisplayAwake>(program()));
    show::ShowDocument twoScreens;
    twoScreens.addScreen();
    size_t shows = 0;
    for (const auto end : {+[](SlideShowPlayer& p) { QTest::keyClick(&p, Qt::Key_Escape); },
                           +[](SlideShowPlayer& p) { control<QPushButton>(&p, "quitButton")->click(); }}) {
        player.setOptions({true});
        player.load(twoScreens);
        player.show();
        ++shows;
        ASSERT_TRUE(waitFor([&] { return screenSaver->inhibits.size() == shows; }));
        flush();
        EXPECT_EQ(screenSaver->unInhibits.size(), shows - 1); // held while the show plays
        end(player);
        EXPECT_FALSE(player.isVisible());
        flush();
        ASSERT_EQ(screenSaver->unInhibits.size(), screenSaver->inhibits.size());
        EXPECT_EQ(screenSaver->unInhibits.back(), screenSaver->inhibits.back().cookie);
    }
    EXPECT_EQ(screenSaver->inhibits.size(), 2u);
}

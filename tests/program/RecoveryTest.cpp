// The recovery copy: kept while the show has unsaved changes, gone once it
// has none, offered at the next start when its program did not end normally
// (a child that dies by SIGKILL here).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <unistd.h>

#include "platform/files/RecoveryCopy.h"
#include "startup/ProgramWindows.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ChildTest.h"
#include "windows/main/RecoveryKeeper.h"

namespace {

// The user's data folder, pointed at a folder of the test's own while it lives.
struct DataHome {
    QTemporaryDir dir;
    QByteArray before = qgetenv("XDG_DATA_HOME");
    DataHome() { qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path())); }
    ~DataHome() { qputenv("XDG_DATA_HOME", before); }
    QString recovery(const QString& name) const { return dir.filePath(QStringLiteral("Pellicor/recovery/") + name); }
    QStringList copies() const
    {
        return QDir(dir.filePath(QStringLiteral("Pellicor/recovery"))).entryList(QDir::Files, QDir::Name);
    }
};

// The process id of a program that has ended.
qint64 endedProcess()
{
    QProcess done;
    done.start(QStringLiteral("true"), {});
    done.waitForStarted();
    const qint64 pid = done.processId();
    done.waitForFinished();
    return pid;
}

const std::string kTwoScreens = block(0, {"t0", "a.bmp", "", "1"}) + block(1, {"t1", "b.bmp", "", "1"});

} // namespace

struct Recovery : AppFixture {
    DataHome home;
    QString ownCopy() const
    {
        return home.recovery(QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".shw"));
    }
    QString ownName() const
    {
        return home.recovery(QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".nom"));
    }

    void openTwoScreens()
    {
        write(path("deux.shw"), kTwoScreens);
        seam.files.push_back(path("deux.shw"));
        action("openAction")->trigger();
    }
};

TEST_F(Recovery, KeptOnEveryMoveAndEveryPeriodWhileModifiedAndGoneOnceSaved)
{
    openTwoScreens();
    EXPECT_TRUE(home.copies().isEmpty()); // nothing unsaved yet

    titleEdit()->setText(QStringLiteral("modifié"));
    action("nextScreenAction")->trigger();
    EXPECT_EQ(read(ownCopy()), editor->showBytes());
    EXPECT_EQ(read(ownName()), path("deux.shw").toStdString());

    // An edit without a move reaches the copy with the next period.
    QTimer* period = main.files()->recovery()->timer;
    EXPECT_EQ(period->interval(), 30 * 1000);
    titleEdit()->setText(QStringLiteral("encore"));
    period->setInterval(1);
    QTRY_COMPARE(read(ownCopy()), editor->showBytes());

    // The copy is what saving writes.
    action("saveAction")->trigger();
    EXPECT_FALSE(editor->isModified());
    EXPECT_TRUE(home.copies().isEmpty());
    EXPECT_NE(read(path("deux.shw")), kTwoScreens);
}

TEST_F(Recovery, GoneWhenTheShowIsReplacedOrTheProgramEndsNormally)
{
    openTwoScreens();
    titleEdit()->setText(QStringLiteral("modifié"));
    action("nextScreenAction")->trigger();
    ASSERT_EQ(home.copies().size(), 2);
    seam.answers.push_back(plat::Answer::No); // the changes are not saved
    openTwoScreens();
    EXPECT_TRUE(home.copies().isEmpty());

    {
        MainWindow other;
        auto* otherEditor = new ScreenEditor;
        other.setWindows({otherEditor});
        otherEditor->load(path("deux.shw"));
        control<QLineEdit>(otherEditor, "titleEdit")->setText(QStringLiteral("modifié"));
        other.showCommands()->showNextScreen();
        EXPECT_EQ(home.copies().size(), 2);
        otherEditor->document().setModified(false);
    }
    EXPECT_TRUE(home.copies().isEmpty());
}

TEST_F(Recovery, OnlyACopyWhoseProgramHasEndedIsOffered)
{
    QDir().mkpath(home.recovery(QString()));
    // A copy of a program still running (this test's parent shell, say) is left alone.
    write(home.recovery(QString::number(getppid()) + QStringLiteral(".shw")), kTwoScreens);
    main.files()->offerRecovery();
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(home.copies().size(), 1);
}

TEST_F(Recovery, TheOfferFollowsTheAnswer)
{
    const QString left = QString::number(endedProcess());
    QDir().mkpath(home.recovery(QString()));
    struct Case {
        plat::Answer answer;
        QString showPath;
    };
    for (const Case& c : {Case{plat::Answer::No, path("deux.shw")}, Case{plat::Answer::Yes, QString()},
                          Case{plat::Answer::Yes, path("deux.shw")}}) {
        SCOPED_TRACE(c.showPath.toStdString());
        write(home.recovery(left + QStringLiteral(".shw")), kTwoScreens);
        write(home.recovery(left + QStringLiteral(".nom")), c.showPath.toStdString());
        seam.messages.clear();
        seam.answers.push_back(c.answer);
        main.setShowPath(QString());
        main.setWindowTitle(QStringLiteral("Pellicor"));
        editor->newShow();
        editor->document().setModified(false);

        main.files()->offerRecovery();
        ASSERT_EQ(seam.messages.size(), 1u);
        const plat::MessageRequest& question = seam.messages.front();
        EXPECT_EQ(question.text,
                  QStringLiteral("Un diaporama n'a pas été enregistré lors de la dernière session. Le récupérer ?"));
        EXPECT_EQ(question.buttons, (std::vector{plat::Answer::Yes, plat::Answer::No}));
        EXPECT_FALSE(QFile::exists(home.recovery(left + QStringLiteral(".shw"))));
        if (c.answer == plat::Answer::No) {
            EXPECT_TRUE(home.copies().isEmpty());
            EXPECT_TRUE(doc().lines().empty());
            continue;
        }
        EXPECT_EQ(doc().fileBytes(), kTwoScreens);
        EXPECT_TRUE(editor->isModified());
        EXPECT_EQ(main.showPath(), c.showPath);
        EXPECT_EQ(main.windowTitle(),
                  c.showPath.isEmpty() ? QStringLiteral("Pellicor") : QStringLiteral("Pellicor - deux.shw"));
        EXPECT_EQ(read(ownCopy()), editor->showBytes()); // this program keeps it now
    }
}

TEST(RecoveryAfterACrash, AKilledProgramLeavesItsCopyAndTheNextStartOffersIt)
{
    DataHome home;
    QTemporaryDir shows;
    const QString showPath = shows.filePath(QStringLiteral("deux.shw"));
    AppFixture::write(showPath, kTwoScreens);

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PELLICOR_EDIT_AND_DIE"), showPath);
    environment.insert(QStringLiteral("PELLICOR_DATA_HOME"), home.dir.path());
    environment.insert(QStringLiteral("HOME"), home.dir.path());
    const ChildRun child = runTestInChild(QStringLiteral("RecoveryAfterACrash.DISABLED_EditAndDie"), environment);
    ASSERT_TRUE(child.killed) << child.output;
    ASSERT_NE(child.output.find("moved to the next screen"), std::string::npos) << child.output;

    const QString pid = QString::number(child.pid);

    // What saving would have written: each screen stored where the user
    // left it, the first with its new title.
    const std::string edited = block(0, {"modifi\xE9", "a.bmp", "", "1"}) + block(1, {"t1", "b.bmp", "", "1"});
    EXPECT_EQ(AppFixture::read(home.recovery(pid + QStringLiteral(".shw"))), edited);
    EXPECT_EQ(AppFixture::read(home.recovery(pid + QStringLiteral(".nom"))), showPath.toStdString());
    const QString leftCopy = home.recovery(pid + QStringLiteral(".shw"));
    const std::string leftBytes = AppFixture::read(leftCopy);
    const std::string leftName = AppFixture::read(home.recovery(pid + QStringLiteral(".nom")));

    for (const plat::Answer answer : {plat::Answer::No, plat::Answer::Yes}) {
        AppFixture::write(leftCopy, leftBytes);
        AppFixture::write(home.recovery(pid + QStringLiteral(".nom")), leftName);
        Seam seam;
        seam.answers.push_back(answer);
        ProgramWindows next;
        next.start();
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_FALSE(QFile::exists(leftCopy));
        if (answer == plat::Answer::Yes) {
            EXPECT_EQ(next.editor->document().fileBytes(), edited);
            EXPECT_TRUE(next.editor->isModified());
            EXPECT_EQ(next.mainWindow.showPath(), showPath);
            EXPECT_EQ(control<QLineEdit>(next.editor, "titleEdit")->text(), QStringLiteral("modifié"));
            next.editor->document().setModified(false); // ending must not ask
        } else {
            EXPECT_TRUE(home.copies().isEmpty());
        }
        next.mainWindow.close();
    }
    EXPECT_TRUE(home.copies().isEmpty()); // the program that ended normally took its own
}

// The child's part of the test above: the program's windows as start-up
// makes them, the show opened through "Ouvrir", the first screen's title
// edited and a move to the next screen; then it dies.
TEST(RecoveryAfterACrash, DISABLED_EditAndDie)
{
    const QString show = qEnvironmentVariable("PELLICOR_EDIT_AND_DIE");
    if (show.isEmpty())
        GTEST_SKIP() << "run by AKilledProgramLeavesItsCopyAndTheNextStartOffersIt";
    qputenv("XDG_DATA_HOME", qgetenv("PELLICOR_DATA_HOME"));
    Seam seam;
    seam.files.push_back(show);
    ProgramWindows windows;
    windows.start();
    windows.mainWindow.command(QStringLiteral("openAction"))->trigger();
    control<QLineEdit>(windows.editor, "titleEdit")->setText(QStringLiteral("modifi\xE9"));
    windows.mainWindow.command(QStringLiteral("nextScreenAction"))->trigger();
    dieSaying("moved to the next screen");
}

// The program started from a command line: the real program as a child
// process where it ends by itself, the same entry functions in this process
// where a user has to leave the show.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "platform/widgets/PictureBox.h"
#include "startup/CommandLineShow.h"
#include "startup/CommandLineStart.h"
#include "tests/support/AppFixture.h"
#include "windows/player/SlideShowPlayer.h"

namespace {

// The shows below lie in temporary folders, so they name this picture by its full fixture path;
// names such as "beside.bmp" are the ones that test the search beside the show.
const std::string kPic = std::string(PELLICOR_FIXTURES) + "/bitmap-40x30.bmp";

// What a finished child leaves behind. A status of -1 stands for a crash or a run that did not
// end; the tests expect 0, 1 or 2, so it can match none of them.
struct ProgramRun {
    int status;
    QString out, err;
};

// Runs the built program; with a display only when `display` is set, so
// that a program trying to open a window without one fails loudly.
ProgramRun runProgram(const QStringList& arguments, bool display)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits the environment of the test run. All three variables have to go, or a
    // developer's own desktop would give a window to a program that should not need one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // The offscreen platform lets Qt open windows without a display server, so these runs behave
    // alike on a desktop and on a build machine.
    if (display)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PELLICOR_PROGRAM), arguments);
    // A child that hangs, for instance because it opened a window and waits for a user, is stopped
    // after 60 seconds. A program that could not be started also ends up here. The second wait
    // collects the killed child before the QProcess is destroyed.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return {-1, {}, QStringLiteral("the program did not end")};
    }
    // The exit code means something only after a normal exit; after a crash it is replaced by -1.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
}

} // namespace

TEST(CommandLineProgram, HelpVersionAndUsageErrorsNeedNoWindow)
{
    // Help and version give 0, a wrong command line gives 2. The "-h" case shows that help wins
    // over other mistakes: "--diaporama" without a file is an error when it stands alone.
    const struct {
        QStringList arguments;
        int status;
        QString out, err;
    } cases[] = {
        {{"--help"}, 0, "Utilisation : pellicor [FICHIER | IMAGE...]\n", ""},
        {{"-h", "--diaporama"}, 0, "Utilisation : pellicor [FICHIER | IMAGE...]\n", ""},
        {{"--version"}, 0, "Pellicor 1.0\n", ""},
        {{"--plein-ecran", "a.shw"},
         2,
         "",
         "pellicor : option inconnue « --plein-ecran »\nEssayez « pellicor --help ».\n"},
        {{"--diaporama"}, 2, "", "pellicor : --diaporama demande le fichier du diaporama\n"},
        {{"--boutons", "a.shw"}, 2, "", "pellicor : --boutons ne va qu'avec --diaporama\n"},
        {{"a.shw", "b.shw"}, 2, "", "pellicor : un seul fichier à la fois (« b.shw » est de trop)\n"},
        {{"--exporter", "dossier"}, 2, "", "pellicor : --exporter demande un dossier et le fichier du diaporama\n"},
        {{"--exporter", "d", "--diaporama", "a.shw"}, 2, "", "pellicor : --exporter ne va pas avec --diaporama\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = runProgram(c.arguments, false);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        // Only the start is compared, as the help text goes on after its first line. An empty
        // expected text is the start of anything, so the isEmpty checks below are what catches
        // output on the wrong stream.
        EXPECT_TRUE(run.out.toStdString().starts_with(c.out.toStdString())) << run.out.toStdString();
        EXPECT_TRUE(run.err.toStdString().starts_with(c.err.toStdString())) << run.err.toStdString();
        EXPECT_EQ(run.out.isEmpty(), c.out.isEmpty());
        EXPECT_EQ(run.err.isEmpty(), c.err.isEmpty());
    }
}

// An export needs no display: the program copies the show and its files and ends.
TEST(CommandLineProgram, AnExportNeedsNoWindow)
{
    QTemporaryDir dir;
    QFile::copy(QStringLiteral(PELLICOR_FIXTURES "/photo-40x30.jpg"), dir.filePath(QStringLiteral("photo.jpg")));
    QFile show(dir.filePath(QStringLiteral("voyage.shw")));
    ASSERT_TRUE(show.open(QIODevice::WriteOnly));
    show.write(
        QByteArray::fromStdString(ShowBuilder({{"a", "photo.jpg", "", "1"}, {"b", "perdue.bmp", "", "1"}}).file()));
    show.close();
    // The target folder does not exist beforehand, so the export has to make it, here under a name
    // with an accent.
    const QString into = dir.filePath(QStringLiteral("clé"));
    const ProgramRun run = runProgram({"--exporter", into, show.fileName()}, false);
    // A missing file does not stop the export: the picture that exists and the show itself are
    // still written, and status 1 together with the message tells that the copy is incomplete.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("pellicor : fichier introuvable : perdue.bmp\n"));
    EXPECT_TRUE(QFileInfo(into + QStringLiteral("/images/photo.jpg")).isFile());
    EXPECT_TRUE(QFileInfo(into + QStringLiteral("/voyage.shw")).isFile());
}

// The platform alone gives one screen.
TEST(CommandLineProgram, AScreenThatIsNotThereIsAUsageError)
{
    QTemporaryDir dir;
    const QString show = dir.filePath(QStringLiteral("deux.shw"));
    // Two screens are enough for a show to be played, so the refusal can come only from the screen
    // number asked for.
    AppFixture::write(show, block(0, {"un", kPic, "", "1"}) + block(1, {"deux", kPic, "", "1"}));
    const ProgramRun run = runProgram({"--diaporama", "--ecran", "2", show}, true);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.endsWith(QStringLiteral("pellicor : il n'y a pas d'écran 2 : 1 écran(s) connecté(s)\n")))
        << run.err.toStdString();
}

// These command lines are well formed, so the status is 1 and not the 2 of a usage error: the
// fault lies in the file. Each run gets a display, so that a missing one cannot be the reason for
// the failure.
TEST(CommandLineProgram, AShowThatCannotBePlayedEndsWithStatusOne)
{
    QTemporaryDir dir;
    const QString single = dir.filePath(QStringLiteral("seul.shw"));
    const std::string oneScreen = block(0, {"seul", kPic, "", "1"});
    AppFixture::write(single, oneScreen);
    const QString lowerTags = dir.filePath(QStringLiteral("minuscules.shw")); // found, but not counted as screens
    const std::string lowerTagged = "<bloc0000>\r\nTITLE \r\nPICTURE a.bmp\r\nSOUND \r\nDELAY 1\r\n</bloc0000>\r\n";
    AppFixture::write(lowerTags, lowerTagged);
    // The head of the show cut off: the tail of block 4, then blocks 5 and 6,
    // the last line without its line end. The repair keeps no screen of it.
    const QString headLost = dir.filePath(QStringLiteral("debut-perdu.shw"));
    std::string tail =
        "DELAY 3\r\n</BLOC0004>\r\n" + block(5, {"cinq", kPic, "", "1"}) + block(6, {"six", kPic, "", "1"});
    // Drops the final "\r\n", so that the data ends right after the closing tag of block 6.
    tail.resize(tail.size() - 2);
    AppFixture::write(headLost, tail);
    // Files that are no show at all, whatever their name.
    const QString photo = dir.filePath(QStringLiteral("photo.shw"));
    AppFixture::write(photo, AppFixture::read(QStringLiteral(PELLICOR_FIXTURES "/photo-40x30.jpg")));
    const QString noise = dir.filePath(QStringLiteral("bruit.shw"));
    // The noise is computed from the index and is therefore the same in each run: byte 0 is 0,
    // byte 1 is 187. A failure can be repeated.
    std::string noiseBytes(4096, '\0');
    for (size_t i = 0; i < noiseBytes.size(); ++i)
        noiseBytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    AppFixture::write(noise, noiseBytes);

    // The messages name the file that was really looked for. A name without extension gets ".shw",
    // another extension is replaced, so "minuscules.txt" leads to "minuscules.shw", and a folder's
    // path gets ".shw" added like any other name.
    const struct {
        QStringList arguments;
        QString err;
    } cases[] = {
        {{"--diaporama", dir.filePath(QStringLiteral("absent"))},
         "pellicor : le fichier « " + dir.filePath(QStringLiteral("absent.shw")) + " » n'existe pas\n"},
        {{"--diaporama", "--boutons", single},
         "pellicor : le diaporama « " + single + " » a moins de deux écrans : il ne peut pas être projeté\n"},
        {{"--ajuster", "--diaporama", dir.filePath(QStringLiteral("minuscules.txt"))},
         "pellicor : le diaporama « " + lowerTags + " » a moins de deux écrans : il ne peut pas être projeté\n"},
        {{"--diaporama", dir.path()}, // a folder: no show file of that name
         "pellicor : le fichier « " + dir.path() + ".shw » n'existe pas\n"},
        {{"--diaporama", headLost},
         "pellicor : le diaporama « " + headLost + " » a moins de deux écrans : il ne peut pas être projeté\n"},
        {{"--diaporama", photo}, "pellicor : le fichier « " + photo + " » n'est pas un diaporama\n"},
        {{"--diaporama", noise}, "pellicor : le fichier « " + noise + " » n'est pas un diaporama\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = runProgram(c.arguments, true);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.endsWith(c.err)) << run.err.toStdString(); // Qt may say things first
    }
    // Refusing a show must not rewrite it, not even with what a repair would keep.
    EXPECT_EQ(AppFixture::read(single), oneScreen);
    EXPECT_EQ(AppFixture::read(lowerTags), lowerTagged);
    EXPECT_EQ(AppFixture::read(headLost), tail);
}

using CommandLineStart = AppFixture;

TEST_F(CommandLineStart, PlaysTheShowAloneAndEndsWithZeroWhenTheUserLeaves)
{
    // Block 1 is written before block 0, yet "un" is expected first: screens play by block number,
    // not by their place in the file.
    const std::string file = block(1, {"deux", "beside.bmp", "", "0"}) + block(0, {"un", kPic, "", "0"});
    write(path("projection.shw"), file);
    write(path("beside.bmp"), read(QString::fromStdString(kPic)));

    for (const bool buttons : {false, true}) {
        const bool fit = buttons; // --boutons and --ajuster together, then neither
        cli::CommandLine line = cli::parse({"--diaporama", path("projection").toStdString()});
        // The two options are set on the parsed line directly, so this test depends on how they
        // are played and not on how they are spelled.
        line.showButtons = buttons;
        line.fitToScreen = fit;
        std::vector<QString> titles;
        // Queued before the call and run while playFromCommandLine shows its window. It holds
        // references to this pass's variables, which is sound because the call returns before they
        // go out of scope.
        seam.modals.push_back([&](QDialog* window) {
            auto& player = static_cast<SlideShowPlayer&>(*window);
            EXPECT_TRUE(player.isVisible());
            EXPECT_TRUE(player.windowState() & Qt::WindowFullScreen);
            const auto* titleBand = control<QLabel>(&player, "titleBand");
            auto* picture = control<plat::PictureBox>(&player, "pictureBox");
            EXPECT_EQ(control<QWidget>(&player, "buttonBand")->isVisible(), buttons);
            titles.push_back(titleBand->text());
            EXPECT_FALSE(picture->picture().isNull());
            EXPECT_EQ(player.fitsToScreen(), fit);
            // The picture gets its final size only once the pending layout events are handled; the
            // width compared next would otherwise be that of an unfinished layout.
            QApplication::processEvents(); // laid out on the screen
            // The fixture is much smaller than the screen, so fitting must enlarge it; without
            // fitting it must not be shown wider than its own pixels.
            EXPECT_EQ(picture->shownImage().width() > picture->picture().image.width(), fit);
            QTest::keyClick(&player, Qt::Key_Space);
            titles.push_back(titleBand->text());
            EXPECT_FALSE(picture->picture().isNull()); // a relative path, found beside the show
            QTest::keyClick(&player, Qt::Key_Escape);
            EXPECT_FALSE(player.isVisible());
        });
        std::ostringstream errors;
        EXPECT_EQ(playFromCommandLine(line, errors), 0);
        EXPECT_EQ(errors.str(), "");
        EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("un"), QStringLiteral("deux")}));
    }
    // One window for each pass of the loop and no other dialog.
    EXPECT_EQ(seam.modalsShown.size(), 2u);
    EXPECT_TRUE(seam.messages.empty()); // no question, not even about the blocks' order
    EXPECT_EQ(read(path("projection.shw")), file);
}

// What is left of block 5 (its open tag and title) counts a third screen,
// which has no block 2 and would play black. The show plays what the repair
// keeps, without asking, and the file is left alone.
TEST_F(CommandLineStart, ADamagedShowPlaysWhatTheRepairKeeps)
{
    const std::string file =
        block(0, {"un", kPic, "", "0"}) + block(1, {"deux", kPic, "", "0"}) + "<BLOC0005>\r\nTITLE cinq\r\n";
    write(path("abime.shw"), file);
    std::vector<QString> titles;
    seam.modals.push_back([&](QDialog* window) {
        auto& player = static_cast<SlideShowPlayer&>(*window);
        EXPECT_EQ(player.screenCount(), 2);
        const auto* titleBand = control<QLabel>(&player, "titleBand");
        // Three titles are read from a show of two screens: the third has to be "un" again. A
        // leftover third screen would give "<noir>" in its place.
        for (int screen = 0; screen < 3; ++screen) {
            // isVisibleTo asks whether the band itself is hidden, whatever the state of the player
            // window, so a black screen is told from a window that is not shown.
            titles.push_back(titleBand->isVisibleTo(&player) ? titleBand->text() : QStringLiteral("<noir>"));
            QTest::keyClick(&player, Qt::Key_Space);
        }
    });
    std::ostringstream errors;
    EXPECT_EQ(playFromCommandLine(cli::parse({"--diaporama", path("abime.shw").toStdString()}), errors), 0);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("un")}));
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(read(path("abime.shw")), file);
}

// Files that cannot be found are listed on the error output; their screens
// play black and the show plays all the same.
TEST_F(CommandLineStart, MissingFilesAreListedAndTheShowPlays)
{
    // Each screen lacks a different kind of file: the first its sound, the second its picture.
    write(path("trous.shw"), block(0, {"un", kPic, "perdu.wav", "0"}) + block(1, {"deux", "perdue.bmp", "", "0"}));
    int screens = 0;
    seam.modals.push_back([&](QDialog* window) {
        screens = static_cast<SlideShowPlayer&>(*window).screenCount();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    std::ostringstream errors;
    EXPECT_EQ(playFromCommandLine(cli::parse({"--diaporama", path("trous.shw").toStdString()}), errors), 0);
    // The lost picture of the second screen comes before the lost sound of the first, so the list
    // does not follow the order of the screens.
    EXPECT_EQ(errors.str(),
              "pellicor : fichier introuvable : perdue.bmp\npellicor : fichier introuvable : perdu.wav\n");
    EXPECT_EQ(screens, 2);
}

TEST_F(CommandLineStart, OpensTheNamedShowAsOpenDoes)
{
    write(path("voyage.shw"), block(0, {"Le port", kPic, "", "5"}));
    std::ostringstream errors;
    // The name is given with ".txt" and the show is found as "voyage.shw", by the same change of
    // extension as when playing.
    openFromCommandLine(main, cli::parse({path("voyage.txt").toStdString()}), errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(main.showPath(), path("voyage.shw"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor - voyage.shw"));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("Le port"));
    EXPECT_TRUE(action("playAction")->isEnabled());
    EXPECT_FALSE(doc().modified());
}

TEST_F(CommandLineStart, ANameWithoutAFileStartsEmptyUnderThatName)
{
    std::ostringstream errors;
    openFromCommandLine(main, cli::parse({path("nouveau").toStdString()}), errors);
    EXPECT_EQ(errors.str(), "pellicor : le fichier « " + path("nouveau.shw").toStdString()
                                + " » n'existe pas : le diaporama est vide, et sera enregistré sous ce nom.\n");
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor - nouveau.shw"));
    // Play is enabled here although the show has no screen yet, unlike the case where only missing
    // pictures were named.
    EXPECT_TRUE(action("playAction")->isEnabled());
    picturePathEdit()->setText(QStringLiteral("/img/a.bmp"));
    // No file name is queued for a dialog: the save must go straight to the name from the command
    // line. The fields left alone are written as an empty title, an empty sound and a delay of 0.
    action("saveAction")->trigger();
    EXPECT_EQ(read(path("nouveau.shw")), block(0, {"", "/img/a.bmp", "", "0"}));

    std::ostringstream none;
    // This runs on the same window after the save, so the title checked below shows that an empty
    // command line does not reset a show that is already open.
    openFromCommandLine(main, cli::parse({}), none); // no name: nothing happens
    EXPECT_EQ(none.str(), "");
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor - nouveau.shw"));
}

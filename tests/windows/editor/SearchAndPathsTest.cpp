/*
 * Runs the editor's find, replace, relative path and absolute path commands from their menu
 * actions, with keys and clicks sent to the dialogs. Each test first queues a closure in
 * seam.modals to fill in and close the dialog, and in seam.answers the replies to questions; only
 * then does it trigger the action, which uses them up before it returns. The messages collected in
 * the seam, the stored picture paths and the panels then show what the command did. Screens count
 * from 0 in the document and from 1 in the texts shown.
 */
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "tests/support/AppFixture.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"

// The dialogs are members of the derived fixture while main belongs to its base, so they are built
// after main and destroyed before it.
struct SearchAndPaths : AppFixture {
    FindDialog find{&main};
    ReplaceDialog replace{&main};
    DirectoryDialog directory{&main};
    // setDialogs takes the dialogs by position. The first two places stay null because no test
    // here opens those dialogs.
    SearchAndPaths()
    {
        commands().setDialogs({nullptr, nullptr, &directory, &find, &replace});
        main.enableShowCommands();
    }
    void load(const std::vector<std::string>& pictures) { loadShow(pictures, "C:\\Wav\\s.wav"); }
    // Key clicks insert at the cursor, so text left from an earlier showing has to be cleared
    // first.
    void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // The closure is stored and run later, when the dialog opens, so it keeps its own copy of the
    // text. Enter in the field accepts the dialog.
    void findText(const QString& text)
    {
        seam.modals.push_back([this, text](QDialog*) {
            type(control<QLineEdit>(&find, "soughtEdit"), text);
            QTest::keyClick(control<QLineEdit>(&find, "soughtEdit"), Qt::Key_Return);
        });
        action("findAction")->trigger();
    }
    // Reads the path stored in the document, not the one in the edit field. The located block is
    // dereferenced unchecked, so n must be the zero-based number of an existing screen.
    std::string pictureOf(int n) const
    {
        return show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), n)).values.picture;
    }
    // Counts over the whole message list, so the number grows through a test unless seam.messages
    // is cleared. Both the text and the plain kind must match.
    int notFound() const
    {
        int count = 0;
        for (const auto& m : seam.messages)
            count += m.text == QStringLiteral("Chaîne non trouvée") && m.kind == plat::MsgKind::Plain;
        return count;
    }
};

TEST_F(SearchAndPaths, FindThenFindNext)
{
    // Only screens 3 and 6 (indexes 2 and 5) contain "beach", once capitalised and once not, so
    // both hits also show that case is ignored.
    load({"C:\\a.bmp", "C:\\b.bmp", "C:\\Images\\Beach.bmp", "C:\\c.bmp", "C:\\d.bmp", "D:\\beach2.bmp"});
    action("findNextAction")->trigger(); // before any find in the run
    EXPECT_EQ(notFound(), 1);

    // The title is only in the field when the search moves to another screen. Returning to the
    // first screen at the end shows that it was stored on the way.
    titleEdit()->setText(QStringLiteral("typed before"));
    findText(QStringLiteral("beach"));
    EXPECT_EQ(doc().currentScreen(), 2);
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 3"));
    QTest::keyClick(titleEdit(), Qt::Key_F3);
    EXPECT_EQ(doc().currentScreen(), 5);
    // No match follows index 5: the search reports it and stays there instead of going round to
    // index 2.
    QTest::keyClick(titleEdit(), Qt::Key_F3);
    EXPECT_EQ(notFound(), 2);
    EXPECT_EQ(doc().currentScreen(), 5);
    commands().showFirstScreen();
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("typed before"));
}

TEST_F(SearchAndPaths, CancelledFindDoesNothing)
{
    load({"C:\\a.bmp", "C:\\b.bmp"});
    seam.modals.push_back([&](QDialog*) {
        // "a" occurs in the first path, so a search that ran by mistake would give no message
        // either. The empty soughtUpper and the unaccepted dialog are what prove the cancel.
        type(control<QLineEdit>(&find, "soughtEdit"), QStringLiteral("a"));
        QTest::keyClick(control<QLineEdit>(&find, "soughtEdit"), Qt::Key_Escape);
    });
    action("findAction")->trigger();
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(commands().search().soughtUpper.empty());
    EXPECT_FALSE(find.accepted());
}

// Each question names the screen and both paths, with that screen shown;
// the status bar then says how many paths changed.
TEST_F(SearchAndPaths, ReplaceAsksAtEachMatch)
{
    load({"C:\\Old\\a.bmp", "C:\\x.bmp", "c:\\OLD\\b.bmp", "C:\\old\\c.bmp"});
    commands().showNextScreen();
    // Notes what the editor shows at the moment of each question, before the answer lets the
    // command go on. Looking after the action would only show the final screen.
    struct Watching : Seam {
        // Must be set before the first message: calling an empty std::function throws.
        std::function<void()> seen;
        plat::Answer onMessage(const plat::MessageRequest& r) override
        {
            seen();
            return Seam::onMessage(r);
        }
    } watching;
    QStringList shown;
    watching.seen = [&] { shown << screenNumberPanel()->text() + QLatin1Char(' ') + picturePathEdit()->text(); };
    // The paths of screens 1, 3 and 4 match, screen 2 does not. The answers fall on them in that
    // order, so only screen 3 changes, which gives "1 chemin remplacé". Screen 1 comes first
    // although screen 2 is shown: the run starts at the top of the show.
    watching.answers = {plat::Answer::No, plat::Answer::Yes, plat::Answer::No};
    watching.modals.push_back([&](QDialog*) {
        type(control<QLineEdit>(&replace, "soughtEdit"), QStringLiteral("old"));
        type(control<QLineEdit>(&replace, "replacementEdit"), QStringLiteral("Nouveau"));
        QTest::mouseClick(control<QPushButton>(&replace, "okButton"), Qt::LeftButton);
    });
    doc().setModified(false);
    action("replaceAction")->trigger();
    // Gives the questions back to the fixture's seam before watching, a local, is destroyed.
    plat::setAnswerer(&seam);

    ASSERT_EQ(watching.messages.size(), 3u);
    EXPECT_EQ(watching.messages[0].text,
              QStringLiteral("Ecran 1 : remplacer\nC:\\Old\\a.bmp\npar\nC:\\Nouveau\\a.bmp ?"));
    // Only the matched letters are replaced, whatever their case: OLD becomes Nouveau as typed,
    // and the lower-case drive letter stays.
    EXPECT_EQ(watching.messages[1].text,
              QStringLiteral("Ecran 3 : remplacer\nc:\\OLD\\b.bmp\npar\nc:\\Nouveau\\b.bmp ?"));
    EXPECT_EQ(watching.messages[2].kind, plat::MsgKind::Warning);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Ecran 1 C:\\Old\\a.bmp"), QStringLiteral("Ecran 3 c:\\OLD\\b.bmp"),
                                  QStringLiteral("Ecran 4 C:\\old\\c.bmp")}));
    EXPECT_EQ(doc().currentScreen(), 1); // back on the screen shown before
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 2"));
    EXPECT_EQ(pictureOf(0), "C:\\Old\\a.bmp");
    EXPECT_EQ(pictureOf(2), "c:\\Nouveau\\b.bmp");
    EXPECT_EQ(pictureOf(3), "C:\\old\\c.bmp");
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(main.statusPanel()->hint(), QStringLiteral("1 chemin remplacé"));
}

TEST_F(SearchAndPaths, ReplaceCancelledAtTheFirstQuestionOrWithoutMatch)
{
    load({"C:\\old\\a.bmp", "C:\\old\\b.bmp"});
    // Both paths match, yet one message is expected: Cancel ends the whole run, where No would go
    // on to the second screen.
    seam.answers = {plat::Answer::Cancel};
    seam.modals.push_back([&](QDialog*) {
        type(control<QLineEdit>(&replace, "soughtEdit"), QStringLiteral("old"));
        QTest::keyClick(control<QLineEdit>(&replace, "replacementEdit"), Qt::Key_Return);
    });
    action("replaceAction")->trigger();
    EXPECT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(commands().search().nextScreen, 0);

    // Drops the question of the first run, so the checks below see the second run alone.
    seam.messages.clear();
    seam.modals.push_back([&](QDialog*) {
        type(control<QLineEdit>(&replace, "soughtEdit"), QStringLiteral("zzz"));
        QTest::keyClick(control<QLineEdit>(&replace, "soughtEdit"), Qt::Key_Return);
    });
    action("replaceAction")->trigger();
    EXPECT_EQ(notFound(), 1);
}

// The question says how many files would no longer be found beside the
// show, and that undo brings the paths back; afterwards the status bar says
// what is missing.
TEST_F(SearchAndPaths, RelativePathsAfterQuestion)
{
    load({"C:\\Images\\Beach.bmp", "C:/img/a.bmp"});
    // An empty file will do, since only its presence beside the show counts. It makes a.bmp the
    // one file that is found.
    write(path("a.bmp"), "");
    doc().setModified(false);
    seam.answers = {plat::Answer::No};
    action("relativePathsAction")->trigger();
    EXPECT_EQ(pictureOf(0), "C:\\Images\\Beach.bmp");
    EXPECT_FALSE(doc().modified());

    // The path is only in the field, not yet stored. The command has to take it in first, or
    // screen 1 would become Beach.bmp instead of chosen.bmp.
    picturePathEdit()->setText(QStringLiteral("/home/u/chosen.bmp")); // chosen just before
    seam.answers = {plat::Answer::Yes};
    action("relativePathsAction")->trigger();
    EXPECT_EQ(
        seam.messages.back().text,
        QStringLiteral("Chaque chemin sera réduit au nom du fichier, cherché à côté du diaporama : 1 image et 1 son "
                       "introuvables.\nEdition › Annuler rétablit les chemins. Continuer ?"));
    EXPECT_EQ(pictureOf(0), "chosen.bmp");
    // Forward slashes separate folders just as backslashes do.
    EXPECT_EQ(pictureOf(1), "a.bmp");
    EXPECT_EQ(soundPathEdit()->text(), QStringLiteral("s.wav"));
    EXPECT_TRUE(doc().modified());
    // The files are counted off the interface thread; the notice comes when they are.
    const QString missing =
        QStringLiteral("1 image et 1 son introuvables : Page › Rechercher les fichiers manquants...");
    // Keeps the event loop running until the hint arrives, or fails after the default timeout of
    // qWaitFor.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.statusPanel()->hint() == missing; }))
        << main.statusPanel()->hint().toStdString();

    action("undoAction")->trigger();
    EXPECT_EQ(pictureOf(1), "C:/img/a.bmp");
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("/home/u/chosen.bmp"));

    // A show never saved has no folder: nothing would be found.
    editor->newShow();
    // The file does exist, at the full path given here, but is still counted as missing because
    // the question is about the bare name beside a show without a folder.
    picturePathEdit()->setText(path("a.bmp"));
    seam.answers = {plat::Answer::No};
    action("relativePathsAction")->trigger();
    EXPECT_EQ(seam.messages.back().text,
              QStringLiteral(
                  "Chaque chemin sera réduit au nom du fichier, cherché à côté du diaporama, qui n'est pas "
                  "encore enregistré : 1 image introuvable.\nEdition › Annuler rétablit les chemins. Continuer ?"));
}

TEST_F(SearchAndPaths, AbsolutePathsFromTheDirectoryDialog)
{
    // One path has a folder to lose and one is already a bare name; both must end up as the chosen
    // folder plus the file name.
    load({"C:\\Images\\Beach.bmp", "a.bmp"});
    QDir().mkpath(path("Show"));
    // Annuler: nothing changes.
    seam.modals.push_back(
        [&](QDialog*) { QTest::mouseClick(control<QPushButton>(&directory, "cancelButton"), Qt::LeftButton); });
    doc().setModified(false);
    action("absolutePathsAction")->trigger();
    EXPECT_EQ(pictureOf(0), "C:\\Images\\Beach.bmp");
    EXPECT_FALSE(doc().modified());

    seam.modals.push_back([&](QDialog*) {
        // The folder has to exist by now, which is why it was created at the start of the test.
        directory.openDirectoryAt(path("Show"));
        QTest::mouseClick(control<QPushButton>(&directory, "okButton"), Qt::LeftButton);
    });
    action("absolutePathsAction")->trigger();
    const std::string dir = path("Show").toStdString() + "/";
    EXPECT_EQ(pictureOf(0), dir + "Beach.bmp");
    EXPECT_EQ(pictureOf(1), dir + "a.bmp");
    EXPECT_EQ(soundPathEdit()->text().toStdString(), dir + "s.wav");
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(directory.openDirectory(), path("Show")); // kept for the next showing
}

TEST_F(SearchAndPaths, DirectoryListFromTheRootDown)
{
    // The list holds the folders from the root down to the open one, then its subfolders. As inner
    // is the only subfolder of Show, it must be the last entry.
    QDir().mkpath(path("Show/inner"));
    directory.openDirectoryAt(path("Show"));
    QStringList names;
    for (int i = 0; i < control<QListWidget>(&directory, "directoryList")->count(); ++i)
        names << control<QListWidget>(&directory, "directoryList")->item(i)->text(); // no blanks before them
    EXPECT_EQ(names.first(), QStringLiteral("/"));
    EXPECT_EQ(names.last(), QStringLiteral("inner"));
    EXPECT_TRUE(names.contains(QStringLiteral("Show")));
    // Enter on an entry opens it.
    QListWidget* folders = control<QListWidget>(&directory, "directoryList");
    folders->setCurrentRow(folders->count() - 1);
    QTest::keyClick(folders, Qt::Key_Return);
    EXPECT_EQ(directory.openDirectory(), path("Show/inner"));
}

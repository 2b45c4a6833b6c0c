/*
 * Triggers the find, replace and path actions, plays the user's part in their dialogs, and checks
 * what became of the stored paths. Dialog callbacks and answers to questions are queued in the
 * seam before an action is triggered, because the dialogs run inside that call. Results are read
 * from the document's blocks as well as from the editor's fields, since an edit still in a field
 * must be stored before a command uses the show. The find and replace state lives in the commands
 * and carries over from one action to the next.
 */
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"


struct SearchAndPaths : AppFixture {
    FindDialog find{&main};
    ReplaceDialog replace{&main};
    DirectoryDialog directory{&main};
    SearchAndPaths()
    {
        // Position decides which dialog is which: directory third, find fourth, replace fifth.
        commands().setDialogs({nullptr, nullptr, &directory, &find, &replace});
        main.enableShowCommands();
    }
    // The shows also get a sound path, so the path tests can check that sounds are converted along
    // with pictures.
    void load(const std::vector<std::string>& pictures) { loadShow(pictures, "C:\\Wav\\s.wav"); }
    // Cleared first, since keyClicks() adds to what is there and a dialog shown twice in a test
    // may still hold its earlier text.
    void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void findText(const QString& text)
    {
        seam.modals.push_back([this, text](QDialog*) {
            type(find.soughtEdit, text);
            QTest::keyClick(find.soughtEdit, Qt::Key_Return);
        });
        action("findAction")->trigger();
    }
    // Reads the stored block and not the editor's field. The located block is dereferenced
    // unchecked, so screen n must have one.
    std::string pictureOf(int n) const
    {
        return show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), n)).values.picture;
    }
    // Counts over all messages since the last clear, so a test that does not clear them expects a
    // running total.
    int notFound() const
    {
        int count = 0;
        for (const auto& m : seam.messages)
            count += m.text == QStringLiteral("Chaîne non trouvée") && m.kind == plat::MsgKind::Plain;
        return count;
    }
};

// "beach" matches whatever the case: first "Beach.bmp" on screen 2, then "beach2.bmp" on screen 5.
// A further F3 reports no match and stays on 5, as the search does not start over from the top.
TEST_F(SearchAndPaths, FindThenFindNext)
{
    load({"C:\\a.bmp", "C:\\b.bmp", "C:\\Images\\Beach.bmp", "C:\\c.bmp", "C:\\d.bmp", "D:\\beach2.bmp"});
    action("findNextAction")->trigger(); // before any find in the run
    EXPECT_EQ(notFound(), 1);

    // Typed on screen 0, which the find then leaves; the last check goes back there to see that
    // the title was stored.
    editor->titleEdit->setText(QStringLiteral("typed before"));
    findText(QStringLiteral("beach"));
    EXPECT_EQ(doc().currentScreen(), 2);
    EXPECT_EQ(editor->screenNumberPanel->text(), QStringLiteral("Ecran 3"));
    QTest::keyClick(editor->titleEdit, Qt::Key_F3);
    EXPECT_EQ(doc().currentScreen(), 5);
    QTest::keyClick(editor->titleEdit, Qt::Key_F3);
    EXPECT_EQ(notFound(), 2);
    EXPECT_EQ(doc().currentScreen(), 5);
    commands().showFirstScreen();
    EXPECT_EQ(editor->titleEdit->text(), QStringLiteral("typed before"));
}

TEST_F(SearchAndPaths, CancelledFindDoesNothing)
{
    load({"C:\\a.bmp", "C:\\b.bmp"});
    seam.modals.push_back([&](QDialog*) {
        // "a" would have matched the first picture, so the empty search state afterwards is due to
        // Escape alone.
        type(find.soughtEdit, QStringLiteral("a"));
        QTest::keyClick(find.soughtEdit, Qt::Key_Escape);
    });
    action("findAction")->trigger();
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(commands().search().soughtUpper.empty());
    EXPECT_FALSE(find.accepted());
}

// Screens 0, 2 and 3 match, so three questions come, and only the one answered Yes changes its
// picture.
TEST_F(SearchAndPaths, ReplaceAsksAtEachMatch)
{
    load({"C:\\Old\\a.bmp", "C:\\x.bmp", "c:\\OLD\\b.bmp", "C:\\old\\c.bmp"});
    // Waits on screen 1, which does not match, so that any move of the current screen would be
    // noticed.
    commands().showNextScreen();
    seam.answers = {plat::Answer::No, plat::Answer::Yes, plat::Answer::No};
    seam.modals.push_back([&](QDialog*) {
        type(replace.soughtEdit, QStringLiteral("old"));
        type(replace.replacementEdit, QStringLiteral("Nouveau"));
        QTest::mouseClick(replace.okButton, Qt::LeftButton);
    });
    doc().setModified(false);
    action("replaceAction")->trigger();
    EXPECT_EQ(seam.messages.size(), 3u);
    // Refused matches still count as found, so no message appears.
    EXPECT_EQ(notFound(), 0);
    EXPECT_EQ(doc().currentScreen(), 1); // the replace walk never moves
    EXPECT_EQ(pictureOf(0), "C:\\Old\\a.bmp");
    // Only the matched text is exchanged: the small "c:" and the rest of the path stay as they
    // were.
    EXPECT_EQ(pictureOf(2), "c:\\Nouveau\\b.bmp");
    EXPECT_EQ(pictureOf(3), "C:\\old\\c.bmp");
    EXPECT_TRUE(doc().modified());
}

TEST_F(SearchAndPaths, ReplaceCancelledAtTheFirstQuestionOrWithoutMatch)
{
    load({"C:\\old\\a.bmp", "C:\\old\\b.bmp"});
    seam.answers = {plat::Answer::Cancel};
    seam.modals.push_back([&](QDialog*) {
        type(replace.soughtEdit, QStringLiteral("old"));
        QTest::keyClick(replace.replacementEdit, Qt::Key_Return);
    });
    action("replaceAction")->trigger();
    // Two pictures match, but Cancel ends the walk at the first, so the second question never
    // comes.
    EXPECT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(commands().search().nextScreen, 0);

    seam.messages.clear();
    seam.modals.push_back([&](QDialog*) {
        type(replace.soughtEdit, QStringLiteral("zzz"));
        QTest::keyClick(replace.soughtEdit, Qt::Key_Return);
    });
    action("replaceAction")->trigger();
    EXPECT_EQ(notFound(), 1);
}

TEST_F(SearchAndPaths, RelativePathsAfterQuestion)
{
    // One path has backslashes and the other forward slashes; both must be cut down to the file
    // name.
    load({"C:\\Images\\Beach.bmp", "C:/img/a.bmp"});
    seam.files.push_back(QString()); // unused
    seam.answers = {plat::Answer::No};
    action("relativePathsAction")->trigger();
    EXPECT_EQ(pictureOf(0), "C:\\Images\\Beach.bmp");

    // Not stored yet when the action runs. The result "chosen.bmp", in place of "Beach.bmp", shows
    // that the field is taken in before the paths are converted.
    editor->picturePathEdit->setText(QStringLiteral("/home/u/chosen.bmp")); // chosen just before
    seam.answers = {plat::Answer::Yes};
    doc().setModified(false);
    action("relativePathsAction")->trigger();
    EXPECT_EQ(seam.messages.back().text, QStringLiteral("Attention, modification irréversible. Continuer ?"));
    EXPECT_EQ(pictureOf(0), "chosen.bmp");
    EXPECT_EQ(pictureOf(1), "a.bmp");
    EXPECT_EQ(editor->soundPathEdit->text(), QStringLiteral("s.wav"));
    EXPECT_TRUE(doc().modified());
}

TEST_F(SearchAndPaths, AbsolutePathsFromTheDirectoryDialog)
{
    load({"C:\\Images\\Beach.bmp", "a.bmp"});
    // The folder must exist before the dialog can be sent to it.
    QDir().mkpath(path("Show"));
    // Annuler: nothing changes.
    seam.modals.push_back([&](QDialog*) { QTest::mouseClick(directory.cancelButton, Qt::LeftButton); });
    doc().setModified(false);
    action("absolutePathsAction")->trigger();
    EXPECT_EQ(pictureOf(0), "C:\\Images\\Beach.bmp");
    EXPECT_FALSE(doc().modified());

    seam.modals.push_back([&](QDialog*) {
        directory.openDirectoryAt(path("Show"));
        QTest::mouseClick(directory.okButton, Qt::LeftButton);
    });
    action("absolutePathsAction")->trigger();
    // The chosen folder replaces any earlier one and does not go in front of it:
    // "C:\Images\Beach.bmp" keeps only "Beach.bmp", just as the bare "a.bmp" does.
    const std::string dir = path("Show").toStdString() + "/";
    EXPECT_EQ(pictureOf(0), dir + "Beach.bmp");
    EXPECT_EQ(pictureOf(1), dir + "a.bmp");
    EXPECT_EQ(editor->soundPathEdit->text().toStdString(), dir + "s.wav");
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(directory.openDirectory(), path("Show")); // kept for the next showing
}

TEST_F(SearchAndPaths, DirectoryListFromTheRootDown)
{
    QDir().mkpath(path("Show/inner"));
    directory.openDirectoryAt(path("Show"));
    // The list runs from the root through the open folder to its subfolders, so "inner" comes
    // last. Names are trimmed so that spaces around an entry do not matter.
    QStringList names;
    for (int i = 0; i < directory.directoryList->count(); ++i)
        names << directory.directoryList->item(i)->text().trimmed();
    EXPECT_EQ(names.first(), QStringLiteral("/"));
    EXPECT_EQ(names.last(), QStringLiteral("inner"));
    EXPECT_TRUE(names.contains(QStringLiteral("Show")));
    // Enter on an entry opens it.
    directory.directoryList->setCurrentRow(directory.directoryList->count() - 1);
    QTest::keyClick(directory.directoryList, Qt::Key_Return);
    EXPECT_EQ(directory.openDirectory(), path("Show/inner"));
}

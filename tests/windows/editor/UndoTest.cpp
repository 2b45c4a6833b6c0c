/*
 * Checks undo and redo in the editor, mostly through the keys a user would press. Changes to the
 * show become steps that the undo and redo actions name in their status tips, while typing not yet
 * stored belongs to its field and is undone there first. The widget that gets the key therefore
 * matters: a button leads straight to the show's steps, a text field first to its own typing.
 * Results are compared with the panels, the stored blocks or the bytes of the whole file.
 */
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "core/show/ShowFormat.h"
#include "platform/widgets/NumberField.h"
#include "tests/support/AppFixture.h"
#include "windows/editor/ReplaceDialog.h"

using Undo = AppFixture;

namespace {
// Gives the full path of any fixture picture, PNG and JPEG files included.
std::string bmp(const char* name) { return std::string(PELLICOR_FIXTURES) + "/" + name; }

void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(target, key, modifiers); }
} // namespace

TEST_F(Undo, EditionMenuBeginsWithUndoAndRedo)
{
    const auto items = main.findChild<QMenu*>(QStringLiteral("editMenu"))->actions();
    // Stops the test here if the menu is too short, since the lines below index its first three
    // entries.
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&Annuler"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Ré&tablir"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The order counts in this comparison: Qt takes the first key sequence as the primary one, the
    // one shown in the menu.
    EXPECT_EQ(items[1]->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
}

TEST_F(Undo, DeletionIsTakenBackAndBroughtAgainByTheKeys)
{
    loadShow({bmp("bitmap-40x30.bmp"), bmp("photo-40x30.png"), bmp("photo-40x30.jpg")});
    main.enableShowCommands();
    // Kept to compare the whole file later, so that an undo which restores the screen but alters
    // something else would fail.
    const std::string loaded = doc().fileBytes();
    QAction* undo = action("undoAction");
    QAction* redo = action("redoAction");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    commands().showNextScreen();
    action("deleteScreenAction")->trigger();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->statusTip(), QStringLiteral("Annuler la suppression de l'écran 2"));
    commands().showLastScreen(); // elsewhere when undoing
    // Cleared so that the check after the undo proves that undoing itself marks the show as
    // modified.
    doc().setModified(false);

    choosePictureButton()->setFocus(); // no field with typing of its own
    press(choosePictureButton(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc().fileBytes(), loaded);
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 2")); // back where it was made
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("t1"));
    EXPECT_TRUE(doc().modified());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->statusTip(), QStringLiteral("Rétablir la suppression de l'écran 2"));

    choosePictureButton()->setFocus();
    press(choosePictureButton(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // The deletion is made again: the third screen moves up into second place, hence the title t2.
    EXPECT_EQ(doc().screenCount(), 2);
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("t2"));
    choosePictureButton()->setFocus();
    // A second round of undo and redo, this time with Ctrl+Y, as both redo shortcuts must work.
    press(choosePictureButton(), Qt::Key_Z, Qt::ControlModifier);
    choosePictureButton()->setFocus();
    press(choosePictureButton(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc().screenCount(), 2);
}

TEST_F(Undo, TypingIsUndoneInItsFieldFirstThenTheShow)
{
    loadShow({bmp("bitmap-40x30.bmp"), bmp("photo-40x30.png")});
    main.enableShowCommands();
    titleEdit()->setFocus();
    QTest::keyClicks(titleEdit(), QStringLiteral("Le port"));
    commands().showNextScreen(); // stores "t0Le port": a step
    EXPECT_EQ(action("undoAction")->statusTip(), QStringLiteral("Annuler la modification de l'écran 1"));

    titleEdit()->setFocus();
    QTest::keyClicks(titleEdit(), QStringLiteral("xy"));
    // With fresh typing in the field the tip names the typing, although the step for screen 1 is
    // still there beneath it.
    EXPECT_EQ(action("undoAction")->statusTip(), QStringLiteral("Annuler la saisie"));
    press(titleEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("t1")); // the typing, not the show
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 2"));
    press(titleEdit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("t1xy"));
    // Takes the typing out again after the redo, so that the field has nothing left to undo when
    // the next key arrives.
    press(titleEdit(), Qt::Key_Z, Qt::ControlModifier);

    // Nothing left to undo in the field: the show's last change goes.
    press(titleEdit(), Qt::Key_Z, Qt::ControlModifier);
    // The step was made on screen 1, so undoing it leaves screen 2 and shows the place of the
    // change.
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 1"));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("t0"));

    // The delay field undoes its own typing too.
    delaySpin()->setFocus();
    // The keys go to the line edit inside the spin box, which holds the typing history. Selecting
    // all first makes the 9 replace the 1 instead of joining it.
    QLineEdit* delayText = delaySpin()->findChild<QLineEdit*>();
    delayText->selectAll();
    QTest::keyClicks(delayText, QStringLiteral("9"));
    EXPECT_EQ(delaySpin()->value(), 9);
    press(delayText, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(delaySpin()->value(), 1);
}

// Coller replaces a screen the user may have been typing in: the screen as
// it stood, typing included, comes back whole with "Annuler".
TEST_F(Undo, UndoingAPasteGivesBackTheScreenAsTyped)
{
    loadShow({bmp("bitmap-40x30.bmp"), bmp("photo-40x30.png")});
    main.enableShowCommands();
    titleEdit()->setFocus();
    // The key copies the whole screen and not text from the field: the paste below brings both
    // title and picture.
    press(titleEdit(), Qt::Key_C, Qt::ControlModifier); // screen 1
    press(titleEdit(), Qt::Key_PageDown, Qt::NoModifier);
    titleEdit()->selectAll();
    // Replaces the selected t1. The new title is not stored yet when the paste arrives.
    QTest::keyClicks(titleEdit(), QStringLiteral("Le port"));
    press(titleEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("t0"));
    EXPECT_EQ(picturePathEdit()->text(), QString::fromStdString(bmp("bitmap-40x30.bmp")));

    press(titleEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 2"));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("Le port"));
    EXPECT_EQ(picturePathEdit()->text(), QString::fromStdString(bmp("photo-40x30.png")));
    // Index 1 is the second screen. Reading the stored block shows that the typed title reached
    // the document too and is not merely back in the field.
    const show::BlockContent stored = show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), 1));
    EXPECT_EQ(stored.values.title, "Le port");
    EXPECT_EQ(stored.values.picture, bmp("photo-40x30.png"));

    // Once more: the screen as it was loaded; then both come back again.
    press(titleEdit(), Qt::Key_Z, Qt::ControlModifier);
    // The typing was stored as a step of its own before the paste. The titles thus run t1, "Le
    // port", t0: two undos lead back to t1, and two redos lead forward to t0.
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("t1"));
    press(titleEdit(), Qt::Key_Y, Qt::ControlModifier);
    press(titleEdit(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("t0"));
}

TEST_F(Undo, PasteAndToolsAreStepsAndANewShowForgetsThem)
{
    loadShow({bmp("bitmap-40x30.bmp"), bmp("photo-40x30.png")});
    main.enableShowCommands();
    const std::string loaded = doc().fileBytes();
    commands().copyScreen();
    commands().showNextScreen();
    commands().pasteScreen();
    EXPECT_EQ(action("undoAction")->statusTip(), QStringLiteral("Annuler le collage sur l'écran 2"));
    // Making the paths relative asks for confirmation, so the answer must be waiting before the
    // call.
    seam.answers.push_back(plat::Answer::Yes);
    commands().makePathsRelative();
    EXPECT_EQ(action("undoAction")->statusTip(), QStringLiteral("Annuler les chemins relatifs"));
    commands().undo();
    commands().undo();
    // Two steps, the paste and the relative paths, need exactly two undos to give back the loaded
    // file byte for byte.
    EXPECT_EQ(doc().fileBytes(), loaded);

    doc().setModified(false); // New asks nothing
    action("newAction")->trigger();
    EXPECT_FALSE(action("undoAction")->isEnabled());
    // After the two undos both steps were waiting to be redone, so this check shows that New
    // clears them.
    EXPECT_FALSE(action("redoAction")->isEnabled());
}

// "Annuler" and "Rétablir" of a "Remplacer" show the screen it changed, not
// the one the editor showed when it was made or shows now.
TEST_F(Undo, UndoingAReplaceShowsTheScreenReplaced)
{
    loadShow({"a.png", "b.png", "c.png", "d.png"});
    main.enableShowCommands();
    ReplaceDialog replace(&main);
    // Only the replace dialog is opened in this test, so the other places stay null. The dialog is
    // new and its fields empty, so the typing below needs no clearing.
    commands().setDialogs({nullptr, nullptr, nullptr, nullptr, &replace});
    commands().showNextScreen(); // made from screen 2
    seam.modals.push_back([&](QDialog*) {
        QTest::keyClicks(control<QLineEdit>(&replace, "soughtEdit"), QStringLiteral("c.png"));
        QTest::keyClicks(control<QLineEdit>(&replace, "replacementEdit"), QStringLiteral("e.png"));
        QTest::keyClick(control<QLineEdit>(&replace, "replacementEdit"), Qt::Key_Return);
    });
    // Only the third path contains "c.png", so a single replacement is made however many answers
    // are waiting.
    seam.answers = {plat::Answer::Yes, plat::Answer::Yes, plat::Answer::Yes};
    action("replaceAction")->trigger();
    ASSERT_EQ(doc().pictureList(), (std::vector<std::string>{"a.png", "b.png", "e.png", "d.png"}));
    commands().showLastScreen(); // elsewhere when undoing

    choosePictureButton()->setFocus();
    press(choosePictureButton(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc().pictureList(), (std::vector<std::string>{"a.png", "b.png", "c.png", "d.png"}));
    // The replacement was started from screen 2 and undone from screen 4, so "Ecran 3" can only
    // come from the changed screen recorded with the step.
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 3"));
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("c.png"));

    // Moves away again, so that the redo too has to find its way to screen 3.
    commands().showFirstScreen();
    choosePictureButton()->setFocus();
    press(choosePictureButton(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 3"));
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("e.png"));
}

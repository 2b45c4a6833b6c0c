/*
 * Tests moving between screens, adding, deleting, copying and pasting them, by calling the
 * editor's commands or triggering their actions. A move first stores the fields into the show's
 * lines and then shows the target screen, so most checks compare those lines with the document's
 * counters and the widgets. A screen without a picture path has no block but still counts as a
 * screen, and several tests turn on that difference.
 */
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "core/show/ShowLines.h"
#include "platform/app/Application.h"
#include "platform/widgets/NumberField.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/AppFixture.h"

namespace {
// A picture that really exists, for the test that needs one loaded; the /img paths used elsewhere
// only have to be non-blank for a block to be kept.
const std::string kPic = std::string(PELLICOR_FIXTURES) + "/bitmap-40x30.bmp";
}

struct Navigation : AppFixture {
    // A show of `count` screens with pictures, titled s0, s1, ... and delays 0, 1, ...
    void makeShow(int count)
    {
        ShowBuilder show;
        for (int n = 0; n < count; ++n)
            show.block(n, {"s" + std::to_string(n), "/img/p" + std::to_string(n) + ".bmp", "", std::to_string(n)});
        write(path("s.shw"), show.file());
        editor->load(path("s.shw"));
    }
    std::string titleOf(int n) const
    {
        const auto tag = show::locateBlock(doc().lines(), n);
        return tag ? show::readBlock(doc().lines(), *tag).values.title : "<none>";
    }
};

TEST_F(Navigation, GuardsOnNewAndOneScreenShows)
{
    // A new show: Suivant and Dernier do nothing, not even store the fields.
    editor->newShow();
    // With a blank picture path nothing would be stored, and the checks below could not tell a
    // store from no store.
    picturePathEdit()->setText(QStringLiteral("/img/a.bmp"));
    commands().showNextScreen();
    commands().showLastScreen();
    EXPECT_TRUE(doc().lines().empty());
    // Precedent and Premier store and show the same screen again.
    commands().showPreviousScreen();
    // One block: opening tag, title, picture, sound, delay and closing tag.
    EXPECT_EQ(doc().lines().size(), 6u);
    EXPECT_EQ(doc().currentScreen(), 0);
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("/img/a.bmp"));
    commands().showFirstScreen();
    EXPECT_EQ(doc().currentScreen(), 0);
}

TEST_F(Navigation, MovesStoreFirstAndStayInRange)
{
    makeShow(3);
    titleEdit()->setText(QStringLiteral("edited"));
    commands().showLastScreen();
    EXPECT_EQ(titleOf(0), "edited");
    EXPECT_EQ(doc().currentScreen(), 2);
    commands().showNextScreen();
    EXPECT_EQ(doc().currentScreen(), 2);
    // Screens count from 0 in the document and from 1 on the panel.
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 3"));
    commands().showPreviousScreen();
    commands().showPreviousScreen();
    // From screen 2 the third step back has nowhere to go and stays on 0.
    commands().showPreviousScreen();
    EXPECT_EQ(doc().currentScreen(), 0);
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("edited"));
}

TEST_F(Navigation, AddingShowsANewEmptyLastScreen)
{
    makeShow(5);
    commands().showNextScreen();
    commands().showNextScreen();
    titleEdit()->setText(QStringLiteral("two"));
    commands().addScreen();
    EXPECT_EQ(titleOf(2), "two");
    EXPECT_EQ(doc().screenCount(), 6);
    EXPECT_EQ(doc().currentScreen(), 5);
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 6"));
    // makeShow gives screen 2 a delay of 2, and adding has just stored that screen.
    EXPECT_EQ(delaySpin()->value(), 2); // the delay last stored
    EXPECT_EQ(doc().lines().back(), " ");

    commands().addScreen(); // twice without a picture: the first new screen has no block
    EXPECT_EQ(doc().screenCount(), 7);
    EXPECT_EQ(doc().currentScreen(), 6);
    EXPECT_FALSE(show::locateBlock(doc().lines(), 5));
}

TEST_F(Navigation, AddingStopsAtTheLastNumberATagCanHold)
{
    editor->newShow();
    // Each bare "<BLOC" line counts as a screen, which reaches the limit without building whole
    // blocks.
    doc().replaceLines(show::Lines(show::kMaxScreens, "<BLOC"));
    doc().countScreens();
    commands().addScreen();
    EXPECT_EQ(doc().screenCount(), show::kMaxScreens);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("Un diaporama ne peut pas avoir plus de 10000 écrans."));
}

TEST_F(Navigation, DeletingCases)
{
    // Deleting the last screen steps back to the one before it. Deleting the only screen removes
    // its block but leaves a count of 1.
    struct Case {
        const char* name;
        int screens;
        int current;
        int countAfter;
        int currentAfter;
        std::vector<std::string> titles; // of screens 0.. after
    };
    // clang-format off
    const Case cases[] = {
        {"middle", 3, 1, 2, 1, {"s0", "s2"}},
        {"last", 3, 2, 2, 1, {"s0", "s1"}},
        {"only", 1, 0, 1, 0, {"<none>"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        makeShow(c.screens);
        for (int i = 0; i < c.current; ++i)
            commands().showNextScreen();
        // Cleared after the moves, so that the flag checked below can only come from the deletion.
        doc().setModified(false);
        commands().deleteScreen();
        EXPECT_EQ(doc().screenCount(), c.countAfter) << c.name;
        EXPECT_EQ(doc().currentScreen(), c.currentAfter) << c.name;
        EXPECT_TRUE(doc().modified()) << c.name;
        for (size_t n = 0; n < c.titles.size(); ++n)
            EXPECT_EQ(titleOf(static_cast<int>(n)), c.titles[n]) << c.name;
    }
}

TEST_F(Navigation, DeletingAScreenWithoutBlockStillRenumbers)
{
    makeShow(2);
    commands().addScreen(); // screen 2, no block
    commands().addScreen(); // screen 3
    picturePathEdit()->setText(QStringLiteral("/img/p3.bmp"));
    titleEdit()->setText(QStringLiteral("s3"));
    commands().showPreviousScreen(); // stores 3, shows 2
    commands().deleteScreen();
    // Four screens less one. Screen 3's block must be renumbered to 2 although there was no block
    // to remove.
    EXPECT_EQ(doc().screenCount(), 3);
    EXPECT_EQ(titleOf(2), "s3");
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("s3"));
}

TEST_F(Navigation, CopyAndPaste)
{
    // Coller before any Copier removes the block.
    makeShow(2);
    // trigger() does nothing on a disabled action, so the show commands are enabled first.
    main.enableShowCommands();
    action("pasteScreenAction")->trigger();
    EXPECT_FALSE(show::locateBlock(doc().lines(), 0));
    EXPECT_EQ(doc().screenCount(), 2);
    EXPECT_TRUE(doc().modified());

    // Copier-Suivant-Coller: screen 1 takes title, picture and sound, keeps its delay.
    makeShow(2);
    titleEdit()->setText(QStringLiteral("unsaved"));
    action("copyScreenAction")->trigger();
    // The title copied is the one just typed, not the one loaded from the file.
    EXPECT_EQ(commands().clipboard().title, "unsaved");
    commands().showNextScreen();
    action("pasteScreenAction")->trigger();
    EXPECT_EQ(titleOf(1), "unsaved");
    EXPECT_EQ(show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), 1)).values.picture, "/img/p0.bmp");
    // Screen 0 has delay 0, so a "1" here proves the delay was not pasted.
    EXPECT_EQ(show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), 1)).values.delay, "1");
    EXPECT_EQ(titleOf(0), "unsaved");

    // The clipboard outlives New.
    editor->newShow();
    EXPECT_EQ(commands().clipboard().picture, "/img/p0.bmp");
}

TEST_F(Navigation, CtrlCInTheTitleFieldCopiesTheScreen)
{
    makeShow(1);
    main.enableShowCommands();
    titleEdit()->setFocus();
    // With text selected, the field's own copy would take only the title; the picture checked
    // below shows that the whole screen was copied.
    titleEdit()->selectAll();
    QTest::keyClick(titleEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(commands().clipboard().title, "s0");
    EXPECT_EQ(commands().clipboard().picture, "/img/p0.bmp");
}

TEST_F(Navigation, PictureToTheClipboard)
{
    write(path("s.shw"), block(0, {"t", kPic, "", "1"}));
    editor->load(path("s.shw"));
    commands().copyPicture();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    editor->newShow(); // no picture: the clipboard is emptied
    commands().copyPicture();
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

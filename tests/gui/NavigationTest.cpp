/*
 * Checks how the editor moves between screens, adds, deletes, copies and pastes them, mostly by
 * calling its methods directly. Edits live in the fields until a move or a command stores them as
 * a block in the document's lines, so the tests compare fields, lines and the current screen
 * number separately. Screen numbers start at 0 while the panel shows them from 1, and a screen may
 * count without having a block.
 */
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include "platform/NumberField.h"
#include <QTest>

#include "AppFixture.h"
#include "platform/Application.h"
#include "platform/PictureBox.h"
#include "show/ShowOps.h"


namespace {
// A real picture, needed only where its pixels reach the clipboard; makeShow uses invented paths.
const std::string kPic = std::string(PELLICOR_FIXTURES) + "/bitmap-40x30.bmp";
}

struct Navigation : AppFixture {
    // A show of `count` screens with pictures, titled s0, s1, ... and delays 0, 1, ...
    void makeShow(int count)
    {
        std::string file;
        for (int n = 0; n < count; ++n)
            file += block(n, "s" + std::to_string(n), "/img/p" + std::to_string(n) + ".bmp", "", std::to_string(n));
        write(path("s.shw"), file);
        planche->Charge(path("s.shw"));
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
    planche->Nouveau();
    planche->Edit2->setText(QStringLiteral("/img/a.bmp"));
    planche->Suivant();
    planche->Dernier();
    EXPECT_TRUE(doc().lines().empty());
    // Precedent and Premier store and show the same screen again.
    planche->Precedent();
    // One whole block: opening tag, title, picture, sound, delay and closing tag.
    EXPECT_EQ(doc().lines().size(), 6u);
    EXPECT_EQ(doc().currentScreen(), 0);
    EXPECT_EQ(planche->Edit2->text(), QStringLiteral("/img/a.bmp"));
    planche->Premier();
    EXPECT_EQ(doc().currentScreen(), 0);
}

TEST_F(Navigation, MovesStoreFirstAndStayInRange)
{
    makeShow(3);
    planche->Edit1->setText(QStringLiteral("edited"));
    planche->Dernier();
    EXPECT_EQ(titleOf(0), "edited");
    EXPECT_EQ(doc().currentScreen(), 2);
    // Already on the last of three screens: Suivant stays on number 2, shown as Ecran 3.
    planche->Suivant();
    EXPECT_EQ(doc().currentScreen(), 2);
    EXPECT_EQ(planche->Panel1->text(), QStringLiteral("Ecran 3"));
    planche->Precedent();
    planche->Precedent();
    // Three steps back from screen 2 give 1, 0 and 0 again.
    planche->Precedent();
    EXPECT_EQ(doc().currentScreen(), 0);
    EXPECT_EQ(planche->Edit1->text(), QStringLiteral("edited"));
}

// Two moves reach screen 2, whose new title Ajout must store before it leaves. The count goes from
// 5 to 6, so the new screen is number 5, and it shows the delay 2 stored with screen 2.
TEST_F(Navigation, AjoutShowsANewEmptyLastScreen)
{
    makeShow(5);
    planche->Suivant();
    planche->Suivant();
    planche->Edit1->setText(QStringLiteral("two"));
    planche->Ajout();
    EXPECT_EQ(titleOf(2), "two");
    EXPECT_EQ(doc().screenCount(), 6);
    EXPECT_EQ(doc().currentScreen(), 5);
    EXPECT_EQ(planche->Panel1->text(), QStringLiteral("Ecran 6"));
    EXPECT_EQ(planche->SpinEdit1->value(), 2); // the delay last stored
    EXPECT_EQ(doc().lines().back(), " ");

    planche->Ajout(); // twice without a picture: the first new screen has no block
    EXPECT_EQ(doc().screenCount(), 7);
    EXPECT_EQ(doc().currentScreen(), 6);
    EXPECT_FALSE(show::locateBlock(doc().lines(), 5));
}

TEST_F(Navigation, AjoutStopsAtTheLastNumberATagCanHold)
{
    planche->Nouveau();
    // Opening tags alone are enough for countScreens to reach the limit, so 10000 full blocks are
    // not needed.
    doc().replaceLines(show::Lines(show::kMaxScreens, "<BLOC"));
    doc().countScreens();
    planche->Ajout();
    EXPECT_EQ(doc().screenCount(), show::kMaxScreens);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("Un diaporama ne peut pas avoir plus de 10000 écrans."));
}

TEST_F(Navigation, SupprimeCases)
{
    struct Case {
        const char* name;
        int screens;
        int current;
        int countAfter;
        int currentAfter;
        std::vector<std::string> titles; // of screens 0.. after
    };
    // After deleting a middle screen the next one takes its number; after the last one the
    // previous is shown. Deleting the only screen leaves a count of 1, but no block.
    const Case cases[] = {
        {"middle", 3, 1, 2, 1, {"s0", "s2"}},
        {"last", 3, 2, 2, 1, {"s0", "s1"}},
        {"only", 1, 0, 1, 0, {"<none>"}},
    };
    for (const auto& c : cases) {
        makeShow(c.screens);
        for (int i = 0; i < c.current; ++i)
            planche->Suivant();
        // The moves above store screens, so the flag is cleared to prove that Supprime itself sets
        // it.
        doc().setModified(false);
        planche->Supprime();
        EXPECT_EQ(doc().screenCount(), c.countAfter) << c.name;
        EXPECT_EQ(doc().currentScreen(), c.currentAfter) << c.name;
        EXPECT_TRUE(doc().modified()) << c.name;
        for (size_t n = 0; n < c.titles.size(); ++n)
            EXPECT_EQ(titleOf(static_cast<int>(n)), c.titles[n]) << c.name;
    }
}

TEST_F(Navigation, SupprimeOfAScreenWithoutBlockStillRenumbers)
{
    makeShow(2);
    planche->Ajout(); // screen 2, no block
    planche->Ajout(); // screen 3
    planche->Edit2->setText(QStringLiteral("/img/p3.bmp"));
    planche->Edit1->setText(QStringLiteral("s3"));
    planche->Precedent(); // stores 3, shows 2
    // Screen 2 has no block to remove, yet the block of screen 3 must become number 2 and the
    // count drop from 4 to 3.
    planche->Supprime();
    EXPECT_EQ(doc().screenCount(), 3);
    EXPECT_EQ(titleOf(2), "s3");
    EXPECT_EQ(planche->Edit1->text(), QStringLiteral("s3"));
}

TEST_F(Navigation, CopyAndPaste)
{
    // Coller before any Copier removes the block.
    makeShow(2);
    main.Valide();
    main.Coller1->trigger();
    EXPECT_FALSE(show::locateBlock(doc().lines(), 0));
    // Only the block goes: the screen itself still counts.
    EXPECT_EQ(doc().screenCount(), 2);
    EXPECT_TRUE(doc().modified());

    // Copier-Suivant-Coller: screen 1 takes title, picture and sound, keeps its delay.
    makeShow(2);
    planche->Edit1->setText(QStringLiteral("unsaved"));
    main.Copie1->trigger();
    EXPECT_EQ(main.clipboard().title, "unsaved");
    planche->Suivant();
    main.Coller1->trigger();
    EXPECT_EQ(titleOf(1), "unsaved");
    EXPECT_EQ(show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), 1)).values.picture, "/img/p0.bmp");
    // makeShow gives screen 0 the delay 0 and screen 1 the delay 1, so a 1 here shows that the
    // delay was not pasted.
    EXPECT_EQ(show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), 1)).values.delay, "1");
    EXPECT_EQ(titleOf(0), "unsaved");

    // The clipboard outlives New.
    planche->Nouveau();
    EXPECT_EQ(main.clipboard().picture, "/img/p0.bmp");
}

TEST_F(Navigation, CtrlCInTheTitleFieldCopiesTheScreen)
{
    makeShow(1);
    main.Valide();
    planche->Edit1->setFocus();
    planche->Edit1->selectAll();
    QTest::keyClick(planche->Edit1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(main.clipboard().title, "s0");
    // The field's own copy would take only the title text; finding the picture as well shows that
    // the whole screen was copied.
    EXPECT_EQ(main.clipboard().picture, "/img/p0.bmp");
}

TEST_F(Navigation, PictureToTheClipboard)
{
    write(path("s.shw"), block(0, "t", kPic, "", "1"));
    planche->Charge(path("s.shw"));
    planche->CopierImg();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    // The picture copied above is still on the system clipboard, so a null image afterwards proves
    // that it was cleared and not merely left alone.
    planche->Nouveau(); // no picture: the clipboard is emptied
    planche->CopierImg();
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

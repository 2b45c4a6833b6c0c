/*
 * Works the screen list dialog from the main window's F2 key and checks three things: the order
 * shown in the list, the tags in the document, and the screen the editor lands on. open() queues
 * the user's part in the seam and then presses F2, so the callback runs while the list is up and
 * the expectations after open() see the document once the list has closed. Closing with the button
 * or with Enter goes to the selected line, while Esc stays on the same screen number; the new
 * order is applied either way.
 */
#include "windows/screenlist/ScreenListDialog.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "tests/support/AppFixture.h"
#include "windows/editor/DirectoryDialog.h"

// The dialog is a member of the derived fixture, so it is destroyed before the main window it was
// given, which belongs to the base.
struct ScreenList : AppFixture {
    ScreenListDialog list{&main};
    ScreenList()
    {
        commands().setDialogs({nullptr, &list, nullptr, nullptr, nullptr});
        // F2 needs this: a window on which it was not called ignores the key, as
        // DisabledF2DoesNothing checks.
        main.enableShowCommands();
    }
    void load(const std::vector<std::string>& pictures) { loadShow(pictures, ""); }
    QListView* pictureList() const { return control<QListView>(&list, "pictureList"); }
    QToolButton* upButton() const { return control<QToolButton>(&list, "upButton"); }
    // Reads the lines back from top to bottom, so one comparison covers both their order and their
    // number.
    std::vector<std::string> items() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i)
            out.push_back(list.itemText(i).toStdString());
        return out;
    }
    // Opens the list with F2; `user` acts while it is open.
    void open(const std::function<void()>& user)
    {
        // Queued before the key press, because the list opens and closes inside keyClick.
        seam.modals.push_back([user](QDialog*) { user(); });
        QTest::keyClick(titleEdit(), Qt::Key_F2);
    }
};

// Two moves take C from row 2 to row 0: A B C, then A C B, then C A B. Closing with the button
// then shows screen 0, the line still selected.
TEST_F(ScreenList, MovingCToTheTopRenumbersAndJumps)
{
    load({"A", "B", "C"});
    commands().showNextScreen();
    editor->storeCurrentScreen(); // as the list will: the stored screen's block goes to the end
    // Copied after the store, so the comparison at the end sees only what the list changed and not
    // the move of the stored block.
    const std::string before = show::joinLines(doc().lines());
    // Cleared so that the flag found after closing can only come from the reordering.
    doc().setModified(false);
    open([&] {
        EXPECT_EQ(items(), (std::vector<std::string>{"A", "B", "C"}));
        list.selectRow(-1);
        QTest::mouseClick(upButton(), Qt::LeftButton); // nothing selected: nothing moves
        EXPECT_EQ(items(), (std::vector<std::string>{"A", "B", "C"}));
        list.selectRow(2);
        QTest::mouseClick(upButton(), Qt::LeftButton);
        QTest::mouseClick(upButton(), Qt::LeftButton);
        QTest::mouseClick(upButton(), Qt::LeftButton); // already first
        EXPECT_EQ(items(), (std::vector<std::string>{"C", "A", "B"}));
        QTest::mouseClick(control<QPushButton>(&list, "closeButton"), Qt::LeftButton);
    });
    EXPECT_EQ(doc().currentScreen(), 0);
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("C"));
    EXPECT_TRUE(doc().modified());
    // Only tag lines changed: every block stands where it stood.
    const show::Lines after = doc().lines();
    const show::Lines old = show::splitLines(before);
    // The loop uses one index for both texts, so it must not start if their lengths differ.
    ASSERT_EQ(after.size(), old.size());
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != old[i])
            EXPECT_TRUE(show::isOpenTagLine(after[i]) || show::isCloseTagLine(after[i])) << after[i];
}

TEST_F(ScreenList, EscAppliesTheOrderWithoutJumping)
{
    load({"A", "B", "C"});
    commands().showNextScreen(); // on screen 1
    open([&] {
        list.selectRow(2);
        QTest::mouseClick(upButton(), Qt::LeftButton);
        QTest::mouseClick(upButton(), Qt::LeftButton);
        QTest::keyClick(pictureList(), Qt::Key_Escape);
    });
    // The number is kept, not the picture: screen 1 was B before the move and is A in the order C
    // A B.
    EXPECT_EQ(doc().currentScreen(), 1);
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("A")); // the screen now numbered 1
}

// One step down and one up give A C B and then A B C again, with B still selected, so Enter goes
// from screen 0 to screen 1.
TEST_F(ScreenList, NothingMovedLeavesTheTagsAndEnterKeepsTheSelection)
{
    load({"A", "B", "C"});
    open([&] {
        list.selectRow(1);
        QTest::mouseClick(control<QToolButton>(&list, "downButton"), Qt::LeftButton);
        QTest::mouseClick(upButton(), Qt::LeftButton);
        QTest::keyClick(control<QPushButton>(&list, "closeButton"), Qt::Key_Return);
    });
    EXPECT_EQ(doc().currentScreen(), 1);
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("B"));
    // The pictures are read from the document's blocks by number, so tags exchanged by mistake
    // would show here: 0 holds A, 1 holds B, 2 holds C.
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), n)).values.picture,
                  std::string(1, 'A' + n));
}

// D and E have pictures but come after the gap, so they are left out too.
TEST_F(ScreenList, ListStopsAtAScreenWithoutPicture)
{
    load({"A", "B", "C", "D", "E"});
    commands().showNextScreen();
    commands().showNextScreen();
    // Blanks alone count as no picture. The text is only typed here, so the list of A and B also
    // shows that the edited screen is taken into account before the list is filled.
    picturePathEdit()->setText(QStringLiteral("   "));
    titleEdit()->setText(QStringLiteral("typed"));
    open([&] {
        EXPECT_EQ(items(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(list.selectedItem(), std::nullopt); // the current screen is not listed
    });
    EXPECT_EQ(doc().currentScreen(), 2);
    EXPECT_EQ(titleEdit()->text(), QString()); // it had no block to keep the title
}

TEST_F(ScreenList, DisabledF2DoesNothing)
{
    MainWindow fresh;
    // The editor is lent to a window whose show commands were not enabled, so the key sent to its
    // title field reaches that window.
    fresh.setWindows({editor, nullptr, nullptr, nullptr, nullptr});
    fresh.show();
    QTest::keyClick(titleEdit(), Qt::Key_F2);
    EXPECT_TRUE(seam.modalsShown.empty());
    fresh.hide();
    // Must come before the test ends: `fresh` is destroyed there, and a window takes what it owns
    // with it.
    main.setWindows({editor, nullptr, nullptr, nullptr, nullptr}); // the fixture's window owns it again
}

// The list opens on the line of the screen being edited, with the focus:
// the keys act on that line at once.
TEST_F(ScreenList, OpensOnTheCurrentScreensLineReadyForTheKeys)
{
    std::vector<std::string> pictures;
    for (int n = 0; n < 200; ++n)
        pictures.push_back("p" + std::to_string(n));
    load(pictures);
    editor->goToScreen(150);
    open([&] {
        EXPECT_EQ(list.selectedItem(), std::optional<std::string>("p150"));
        EXPECT_EQ(pictureList()->currentIndex().row(), 150);
        // The keys below go to whichever widget has the focus, so the test stops here if that is
        // not the list.
        ASSERT_EQ(list.focusWidget(), pictureList());
        const QRect line = pictureList()->visualRect(pictureList()->currentIndex());
        EXPECT_TRUE(pictureList()->viewport()->rect().contains(line)); // scrolled to it
        QTest::keyClick(list.focusWidget(), Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(list.itemText(149), QStringLiteral("p150"));
        QTest::keyClick(list.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(doc().currentScreen(), 149);
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("p150"));
}

// Ctrl+Up and Ctrl+Down move the selected line as the arrows do.
TEST_F(ScreenList, ControlArrowsMoveTheSelectedLine)
{
    load({"A", "B", "C"});
    EXPECT_EQ(upButton()->toolTip(), QStringLiteral("Monter"));
    EXPECT_EQ(control<QToolButton>(&list, "downButton")->toolTip(), QStringLiteral("Descendre"));
    // The steps build on each other: each starts from the order the one before it left. C ends on
    // row 1, so Enter goes to screen 1.
    const struct {
        Qt::Key key;
        std::vector<std::string> after;
    } steps[] = {
        {Qt::Key_Up, {"A", "C", "B"}},
        {Qt::Key_Up, {"C", "A", "B"}},
        {Qt::Key_Up, {"C", "A", "B"}}, // already first
        {Qt::Key_Down, {"A", "C", "B"}},
    };
    open([&] {
        list.selectRow(2);
        for (const auto& step : steps) {
            QTest::keyClick(pictureList(), step.key, Qt::ControlModifier);
            EXPECT_EQ(items(), step.after);
        }
        QTest::keyClick(pictureList(), Qt::Key_Return);
    });
    EXPECT_EQ(doc().currentScreen(), 1);
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("C"));
}

// Lines of 16 pixels, in the screen list and in the directory list.
TEST_F(ScreenList, RowsAreSixteenPixelsHigh)
{
    load({"A", "B"});
    // Never shown; its list must have a first line as soon as the dialog is made, or the height
    // could not be 16.
    DirectoryDialog directory;
    open([&] {
        EXPECT_EQ(pictureList()->visualRect(pictureList()->model()->index(1, 0)).height(), 16);
        const QListWidget* folders = control<QListWidget>(&directory, "directoryList");
        EXPECT_EQ(folders->visualItemRect(folders->item(0)).height(), 16);
    });
}

// Filling the list tells a screen reader of the list once, not of every line.
TEST_F(ScreenList, FillingALongListIsOneChangeForAScreenReader)
{
    std::vector<std::string> pictures;
    for (int n = 0; n < 1000; ++n)
        pictures.push_back("p" + std::to_string(n));
    load(pictures);
    // Static because the handler is a plain function pointer, so its lambda cannot capture a
    // local. It is set to zero separately since a static keeps its count if the test runs again in
    // the same process.
    static int events = 0;
    events = 0;
    QAccessible::installUpdateHandler([](QAccessibleEvent*) { ++events; });
    // Qt passes updates to the handler only while accessibility is active. It is switched off
    // again before the handler is removed, so later tests are not counted.
    QAccessible::setActive(true);
    list.fill(doc());
    QAccessible::setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    EXPECT_EQ(list.count(), 1000);
    // One event for each line would make at least 1000; the limit leaves room for a few about the
    // list as a whole.
    EXPECT_LT(events, 20);
}

/*
 * Drives the overview dialog with key presses, mouse clicks and model calls, then checks the show
 * document and the editor behind it. A test loads a show, queues a callback for the modal dialog
 * and presses F4 in the title field; the callback acts while the dialog is up, and the document is
 * examined once it has closed. The dialog, the editor and the commands all work on the fixture's
 * one show, so a change made in the grid must appear in the other two. Loops reuse the same dialog
 * for several cases, which also tests that it refills itself from a newly loaded show.
 */
#include <QAccessible>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "AppFixture.h"
#include "windows/overview/OverviewDialog.h"
#include "windows/overview/ThumbnailGrid.h"
#include "windows/screenlist/ScreenListDialog.h"

struct Overview : AppFixture {
    // Owned here, while the commands get only the raw pointer. As a member of the derived fixture
    // it is destroyed before the main window it was given.
    std::unique_ptr<OverviewDialog> overview;

    Overview()
    {
        // Thumbnails the maker writes go to the test's folder, not the user's cache.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(path(QStringLiteral("cache"))));
        // Made in the body, not in an initializer list, so that the cache folder is set before the
        // dialog exists. The callback captures the fixture and asks the editor at the time of the
        // call, so a path is resolved against the show then loaded.
        overview = std::make_unique<OverviewDialog>(
            [this](const std::string& stored) { return editor->resolvePath(stored); }, &main);
        // Dialogs are told apart by position alone: the overview must stay sixth. The null ones
        // are not opened by these tests.
        commands().setDialogs({nullptr, nullptr, nullptr, nullptr, nullptr, overview.get()});
        main.enableShowCommands();
    }
    // The variable belongs to the whole process, so without this a later test would inherit this
    // test's folder.
    ~Overview() override { qunsetenv("XDG_CACHE_HOME"); }

    ScreenThumbnails& model() const { return *overview->screens; }
    QModelIndex row(int r) const { return model().index(r); }
    QString text(int r, int role) const { return row(r).data(role).toString(); }
    // Sorted because a selection model promises no order for its indexes, and the tests compare
    // whole vectors.
    std::vector<int> selectedRows() const
    {
        std::vector<int> rows;
        for (const QModelIndex& i : overview->grid->selectionModel()->selectedIndexes())
            rows.push_back(i.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // One range per row, so the rows need not be neighbours. The current index is set afterwards
    // with NoUpdate, which moves it without touching the selection just made. `rows` must not be
    // empty, since front() is read.
    void select(const std::vector<int>& rows)
    {
        QItemSelection s;
        for (int r : rows)
            s.select(row(r), row(r));
        overview->grid->selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
        overview->grid->selectionModel()->setCurrentIndex(row(rows.front()), QItemSelectionModel::NoUpdate);
    }
    // Opens the overview with F4; `user` acts while it is open.
    void open(const std::function<void()>& user)
    {
        // Queued before the key press because the modal dialog opens and closes inside keyClick;
        // queued later, the callback would come too late.
        seam.modals.push_back([user](QDialog*) { user(); });
        QTest::keyClick(editor->titleEdit, Qt::Key_F4);
        // A failed ASSERT leaves only this helper, not the test that called it. The list is
        // cleared below so that the next open() in a loop counts from zero again.
        ASSERT_EQ(seam.modalsShown.size(), 1u) << "F4 did not open the overview";
        seam.modalsShown.clear();
    }
};

TEST_F(Overview, OpensOnTheCurrentScreenNamedForEveryoneAndGoesToTheOneChosen)
{
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "double-click");
        loadShow({"a.png", "b.png", "c.png"});
        // Leaves row 0, so that the selection checked below cannot be a mere default.
        commands().showNextScreen();
        editor->titleEdit->setText(QStringLiteral("Été à Brest")); // not stored yet
        open([&] {
            ASSERT_EQ(model().rowCount(), 3);
            EXPECT_EQ(selectedRows(), std::vector<int>{1});
            EXPECT_EQ(overview->grid->currentIndex().row(), 1);
            EXPECT_EQ(text(0, ScreenThumbnails::NumberRole), QStringLiteral("1"));
            EXPECT_EQ(text(0, ScreenThumbnails::TitleRole), QStringLiteral("t0"));
            // Rows count from 0 and spoken numbers from 1: row 1 is "Écran 2". The title is the
            // one still being typed, so opening the overview must take in the editor's pending
            // text.
            EXPECT_EQ(text(1, Qt::AccessibleTextRole), QStringLiteral("Écran 2 : Été à Brest"));
            if (byEnter) {
                // The grid is read as a list, each thumbnail by its name (the
                // first time: a screen reader is told of each change, this test is not).
                QAccessibleInterface* list = QAccessible::queryAccessibleInterface(overview->grid);
                ASSERT_TRUE(list);
                EXPECT_EQ(list->role(), QAccessible::List);
                ASSERT_EQ(list->childCount(), 3);
                EXPECT_EQ(list->child(2)->text(QAccessible::Name), QStringLiteral("Écran 3 : t2"));
                // Also makes row 2 the current one, which is where Enter acts.
                select({2});
                QTest::keyClick(overview->grid, Qt::Key_Return);
            } else { // as a mouse gives it: a click, then the second press
                // visualRect() is in viewport coordinates, so the mouse events go to the viewport
                // and not to the grid.
                const QPoint third = overview->grid->visualRect(row(2)).center();
                QTest::mouseClick(overview->grid->viewport(), Qt::LeftButton, {}, third);
                QTest::mouseDClick(overview->grid->viewport(), Qt::LeftButton, {}, third);
            }
            EXPECT_FALSE(overview->isVisible());
        });
        EXPECT_EQ(doc().currentScreen(), 2);
        EXPECT_EQ(editor->picturePathEdit->text(), QStringLiteral("c.png"));
        // Going back to screen 1 proves that the typed title was stored and not just displayed.
        commands().showPreviousScreen();
        EXPECT_EQ(editor->titleEdit->text(), QStringLiteral("Été à Brest"));
    }
}

// The screen list's arrows, pressed until its items are in `order`.
void reorderList(ScreenListDialog& list, const std::vector<std::string>& order)
{
    // Places one item per pass. Items before k are already right, so the search starts at k, and
    // the item found climbs at - k steps. From A B C D E to B C A D E: B is found at 1 and climbs
    // once, giving B A C D E; C is found at 2 and climbs once; the rest are in place. Every name
    // in `order` must be in the list, or the search runs past its end.
    for (int k = 0; k < static_cast<int>(order.size()); ++k) {
        int at = k;
        while (list.itemText(at).toStdString() != order[static_cast<size_t>(k)])
            ++at;
        // Selected once per item: the repeated clicks count on the selection following the item
        // up.
        list.selectRow(at);
        for (; at > k; --at)
            QTest::mouseClick(list.upButton, Qt::LeftButton);
    }
}

// The same move is made twice, by a drop on the document and by the list's arrows on a copy, and
// the results must agree.
TEST_F(Overview, DroppedScreensAreReorderedAsTheScreenListWould)
{
    struct Case {
        std::vector<int> dragged;
        // The row dropped in front of, counted before anything moves. Dragging {0, 3} before 4
        // takes out A and D, leaving B C E; they go in ahead of E, giving B C A D E with rows 2
        // and 3 selected. For {2, 5} only C moves, as row 5 has no block.
        int before;
        std::vector<std::string> order; // the screen list's items afterwards
        std::vector<int> selectedAfter;
    };
    // Screen 6 has no block: it cannot be dragged and keeps its number; a
    // drop past it puts the screens after the last one that has a block.
    const std::vector<Case> cases{
        {{0, 3}, 4, {"B", "C", "A", "D", "E"}, {2, 3}},
        {{1}, 6, {"A", "C", "D", "E", "B"}, {4}},
        {{4}, 0, {"E", "A", "B", "C", "D"}, {0}},
        {{2, 5}, 1, {"A", "C", "B", "D", "E"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.front() + c.order.back());
        loadShow({"A", "B", "C", "D", "E"});
        commands().addScreen(); // a sixth screen, never given a picture
        editor->goToScreen(1);  // B is the editor's screen
        // Cleared so that the modified flag checked at the end can only come from what follows.
        doc().setModified(false);
        show::ShowDocument byList;
        open([&] {
            // Copied before the drop, so both ways start from the same lines.
            byList = doc();
            EXPECT_FALSE(model().flags(row(5)) & Qt::ItemIsDragEnabled);
            select(c.dragged);
            // mimeData() hands ownership to the caller, hence the unique_ptr.
            std::unique_ptr<QMimeData> dragged(model().mimeData(overview->grid->selectionModel()->selectedIndexes()));
            ASSERT_TRUE(model().dropMimeData(dragged.get(), Qt::MoveAction, c.before, 0, {}));
            EXPECT_EQ(model().rowCount(), 6);
            EXPECT_EQ(selectedRows(), c.selectedAfter);
        });
        ScreenListDialog list(&main);
        list.fill(byList);
        reorderList(list, c.order);
        list.applyOrder(byList);
        // Compares the full text, so a title or delay parted from its picture would show here even
        // with the pictures in order.
        EXPECT_EQ(doc().lines(), byList.lines());
        EXPECT_EQ(doc().pictureList(), c.order);
        EXPECT_TRUE(doc().modified());
        // The editor still shows B, under its new number.
        EXPECT_EQ(editor->picturePathEdit->text(), QStringLiteral("B"));
    }
}

TEST_F(Overview, ThePointOfADropIsTheGapNearestIt)
{
    std::vector<std::string> pictures;
    for (int n = 0; n < 14; ++n) // more than a line of the grid
        pictures.push_back("p" + std::to_string(n));
    loadShow(pictures);
    open([&] {
        ThumbnailGrid& grid = *overview->grid;
        for (int r = 0; r < 14; ++r) {
            const QRect cell = grid.visualRect(row(r));
            // Ten pixels either side of a cell's centre decide the gap: on row 3, left gives 3
            // (before it) and right gives 4 (after it).
            EXPECT_EQ(grid.insertionRowAt(cell.center() - QPoint(10, 0)), r);
            EXPECT_EQ(grid.insertionRowAt(cell.center() + QPoint(10, 0)), r + 1);
        }
        // Beyond the last cell the answer is the row count, which means an append.
        EXPECT_EQ(grid.insertionRowAt(grid.visualRect(row(13)).bottomRight() + QPoint(40, 0)), 14);
        // The pair is first and last row, both included: {0, 13} means all 14 are in view.
        EXPECT_EQ(grid.rowsInView(), (std::pair<int, int>{0, 13}));
    });
}

TEST_F(Overview, DeleteRemovesTheSelectedScreensOnlyWhenTheAnswerIsYes)
{
    struct Case {
        std::vector<int> selected;
        plat::Answer answer;
        QString question;
        std::vector<std::string> left;
        // The editor ends on the screen that took the first deleted place, or on the last one
        // left. Deleting {1, 2} puts D at row 1; deleting row 3 leaves nothing there, so C is
        // shown. After No it stays on A.
        QString shownAfter;
    };
    const std::vector<Case> cases{
        {{1, 2}, plat::Answer::No, QStringLiteral("Supprimer les 2 écrans sélectionnés ?"), {"A", "B", "C", "D"}, "A"},
        {{1, 2}, plat::Answer::Yes, QStringLiteral("Supprimer les 2 écrans sélectionnés ?"), {"A", "D"}, "D"},
        {{3}, plat::Answer::Yes, QStringLiteral("Supprimer l'écran 4 ?"), {"A", "B", "C"}, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        loadShow({"A", "B", "C", "D"});
        seam.messages.clear();
        seam.answers = {c.answer};
        show::Lines before;
        open([&] {
            before = doc().lines();
            select(c.selected);
            QTest::keyClick(overview->grid, Qt::Key_Delete);
            // Counted while the dialog is still open: the grid must follow the deletion at once.
            EXPECT_EQ(model().rowCount(), static_cast<int>(c.left.size()));
        });
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, c.question);
        EXPECT_EQ(doc().pictureList(), c.left);
        // The lines are unchanged exactly when the answer was No.
        EXPECT_EQ(doc().lines() == before, c.answer == plat::Answer::No);
        EXPECT_EQ(editor->picturePathEdit->text(), c.shownAfter);
    }
}

TEST_F(Overview, AScreenWithoutAPictureOrWithAnUnreadableOneIsMarkedWithTheReason)
{
    const std::string photo = fixture("photo-40x30.png");
    const std::string missing = path(QStringLiteral("absente.png")).toStdString();
    write(path(QStringLiteral("abîmée.png")), "not a picture");
    // The name is stored in single-byte codes, while the file on disk has the Unicode name. The
    // literal is split because the "e" after \xE9 is a hex digit and would be read as part of the
    // escape.
    loadShow({photo, missing, "ab\xEEm\xE9" "e.png"}); // the last one relative to the show's folder
    commands().addScreen();
    open([&] {
        const auto state = [&](int r) { return row(r).data(ScreenThumbnails::StateRole).toInt(); };
        // Thumbnails arrive later than the dialog, so the states are polled for up to ten seconds.
        // Row 3 has no picture to wait for.
        QTRY_VERIFY_WITH_TIMEOUT(state(0) != ScreenThumbnails::Waiting && state(1) != ScreenThumbnails::Waiting
                                     && state(2) != ScreenThumbnails::Waiting,
                                 10000);
        EXPECT_EQ(state(0), ScreenThumbnails::Shown);
        EXPECT_FALSE(row(0).data(Qt::DecorationRole).value<QPixmap>().isNull());
        for (int r : {1, 2}) {
            EXPECT_EQ(state(r), ScreenThumbnails::Unreadable);
            // Two lines: the resolved path, then the reason, whose wording is left open.
            const QStringList tip = text(r, Qt::ToolTipRole).split(QLatin1Char('\n'));
            ASSERT_EQ(tip.size(), 2);
            EXPECT_TRUE(tip[0].endsWith(r == 1 ? QStringLiteral("/absente.png") : QStringLiteral("/abîmée.png")))
                << tip[0].toStdString();
            EXPECT_FALSE(tip[1].isEmpty());
        }
        EXPECT_EQ(state(3), ScreenThumbnails::NoPicture);
        EXPECT_EQ(text(3, Qt::ToolTipRole), QStringLiteral("Écran sans image"));
        overview->grid->grab(); // every kind of cell is drawn
    });
}

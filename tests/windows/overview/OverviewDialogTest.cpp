#include "windows/overview/OverviewDialog.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "platform/app/FileDialog.h"
#include "platform/pictures/Thumbnails.h"
#include "platform/widgets/NumberQuestion.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ChildTest.h"
#include "windows/overview/ThumbnailGrid.h"
#include "windows/screenlist/ScreenListDialog.h"

struct Overview : AppFixture {
    std::unique_ptr<OverviewDialog> overview;

    Overview()
    {
        // Thumbnails the maker writes go to the test's folder, not the user's cache.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(path(QStringLiteral("cache"))));
        overview = std::make_unique<OverviewDialog>(
            [this](const std::string& stored) { return editor->resolvePath(stored); }, &main);
        commands().setDialogs({nullptr, nullptr, nullptr, nullptr, nullptr, overview.get()});
        main.enableShowCommands();
    }
    ~Overview() override { qunsetenv("XDG_CACHE_HOME"); }

    ThumbnailGrid* grid() const { return control<ThumbnailGrid>(overview.get(), "grid"); }
    ScreenThumbnails& model() const { return *control<ScreenThumbnails>(overview.get(), "screens"); }
    QModelIndex row(int r) const { return model().index(r); }
    QString text(int r, int role) const { return row(r).data(role).toString(); }
    std::vector<int> selectedRows() const
    {
        std::vector<int> rows;
        for (const QModelIndex& i : grid()->selectionModel()->selectedIndexes())
            rows.push_back(i.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void select(const std::vector<int>& rows)
    {
        QItemSelection s;
        for (int r : rows)
            s.select(row(r), row(r));
        grid()->selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
        grid()->selectionModel()->setCurrentIndex(row(rows.front()), QItemSelectionModel::NoUpdate);
    }
    // Opens the overview with F4; `user` acts while it is open.
    void open(const std::function<void()>& user)
    {
        seam.modals.push_back([user](QDialog*) { user(); });
        QTest::keyClick(titleEdit(), Qt::Key_F4);
        ASSERT_EQ(seam.modalsShown.size(), 1u) << "F4 did not open the overview";
        seam.modalsShown.clear();
    }
};

TEST_F(Overview, OpensOnTheCurrentScreenNamedForEveryoneAndGoesToTheOneChosen)
{
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "double-click");
        loadShow({"a.png", "b.png", "c.png"});
        commands().showNextScreen();
        titleEdit()->setText(QStringLiteral("Été à Brest")); // not stored yet
        open([&] {
            ASSERT_EQ(model().rowCount(), 3);
            EXPECT_EQ(selectedRows(), std::vector<int>{1});
            EXPECT_EQ(grid()->currentIndex().row(), 1);
            EXPECT_EQ(text(0, ScreenThumbnails::NumberRole), QStringLiteral("1"));
            EXPECT_EQ(text(0, ScreenThumbnails::TitleRole), QStringLiteral("t0"));
            EXPECT_EQ(text(1, Qt::AccessibleTextRole), QStringLiteral("Écran 2 : Été à Brest"));
            if (byEnter) {
                // The grid is read as a list, each thumbnail by its name (the
                // first time: a screen reader is told of each change, this test is not).
                QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid());
                ASSERT_TRUE(list);
                EXPECT_EQ(list->role(), QAccessible::List);
                ASSERT_EQ(list->childCount(), 3);
                EXPECT_EQ(list->child(2)->text(QAccessible::Name), QStringLiteral("Écran 3 : t2"));
                select({2});
                QTest::keyClick(grid(), Qt::Key_Return);
            } else { // as a mouse gives it: a click, then the second press
                const QPoint third = grid()->visualRect(row(2)).center();
                QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, third);
                QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, third);
            }
            EXPECT_FALSE(overview->isVisible());
        });
        EXPECT_EQ(doc().currentScreen(), 2);
        EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("c.png"));
        commands().showPreviousScreen();
        EXPECT_EQ(titleEdit()->text(), QStringLiteral("Été à Brest"));
    }
}

// The screen list's arrows, pressed until its items are in `order`.
void reorderList(ScreenListDialog& list, const std::vector<std::string>& order)
{
    for (int k = 0; k < static_cast<int>(order.size()); ++k) {
        int at = k;
        while (list.itemText(at).toStdString() != order[static_cast<size_t>(k)])
            ++at;
        list.selectRow(at);
        for (; at > k; --at)
            QTest::mouseClick(control<QToolButton>(&list, "upButton"), Qt::LeftButton);
    }
}

TEST_F(Overview, DroppedScreensAreReorderedAsTheScreenListWould)
{
    struct Case {
        std::vector<int> dragged;
        int before;
        std::vector<std::string> order; // the screen list's items afterwards
        std::vector<int> selectedAfter;
    };
    // Screen 6 has no block: it cannot be dragged and keeps its number; a
    // drop past it puts the screens after the last one that has a block.
    // clang-format off
    const std::vector<Case> cases{
        {{0, 3}, 4, {"B", "C", "A", "D", "E"}, {2, 3}},
        {{1}, 6, {"A", "C", "D", "E", "B"}, {4}},
        {{4}, 0, {"E", "A", "B", "C", "D"}, {0}},
        {{2, 5}, 1, {"A", "C", "B", "D", "E"}, {1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.front() + c.order.back());
        loadShow({"A", "B", "C", "D", "E"});
        commands().addScreen(); // a sixth screen, never given a picture
        editor->goToScreen(1);  // B is the editor's screen
        doc().setModified(false);
        show::ShowDocument byList;
        open([&] {
            byList = doc();
            EXPECT_FALSE(model().flags(row(5)) & Qt::ItemIsDragEnabled);
            select(c.dragged);
            std::unique_ptr<QMimeData> dragged(model().mimeData(grid()->selectionModel()->selectedIndexes()));
            ASSERT_TRUE(model().dropMimeData(dragged.get(), Qt::MoveAction, c.before, 0, {}));
            EXPECT_EQ(model().rowCount(), 6);
            EXPECT_EQ(selectedRows(), c.selectedAfter);
        });
        ScreenListDialog list(&main);
        list.fill(byList);
        reorderList(list, c.order);
        list.applyOrder(byList);
        EXPECT_EQ(doc().lines(), byList.lines());
        EXPECT_EQ(doc().pictureList(), c.order);
        EXPECT_TRUE(doc().modified());
        // The editor still shows B, under its new number.
        EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("B"));
    }
}

TEST_F(Overview, ThePointOfADropIsTheGapNearestIt)
{
    std::vector<std::string> pictures;
    for (int n = 0; n < 14; ++n) // more than a line of the grid
        pictures.push_back("p" + std::to_string(n));
    loadShow(pictures);
    open([&] {
        overview->resize(940, 640); // every thumbnail in view
        ThumbnailGrid& grid = *this->grid();
        grid.doItemsLayout();
        for (int r = 0; r < 14; ++r) {
            const QRect cell = grid.visualRect(row(r));
            EXPECT_EQ(grid.insertionRowAt(cell.center() - QPoint(10, 0)), r);
            EXPECT_EQ(grid.insertionRowAt(cell.center() + QPoint(10, 0)), r + 1);
        }
        EXPECT_EQ(grid.insertionRowAt(grid.visualRect(row(13)).bottomRight() + QPoint(40, 0)), 14);
        EXPECT_EQ(grid.rowsInView(), (std::pair<int, int>{0, 13}));
    });
}

// Deleting leaves the editor on the screen it showed, or on the one that
// followed it when it went (the last when none did); undoing brings the
// screens back and shows the first of them.
TEST_F(Overview, DeleteRemovesTheSelectedScreensOnlyWhenTheAnswerIsYes)
{
    struct Case {
        int current;
        std::vector<int> selected;
        plat::Answer answer;
        QString question;
        std::vector<std::string> left;
        QString shownAfter, numberAfter, shownByUndo;
    };
    // clang-format off
    const std::vector<Case> cases{
        {0, {1, 2}, plat::Answer::No, QStringLiteral("Supprimer les 2 écrans sélectionnés ?"), {"A", "B", "C", "D"},
         "A", "Ecran 1", ""},
        {0, {1, 2}, plat::Answer::Yes, QStringLiteral("Supprimer les 2 écrans sélectionnés ?"), {"A", "D"}, "A",
         "Ecran 1", "B"},
        {3, {1, 2}, plat::Answer::Yes, QStringLiteral("Supprimer les 2 écrans sélectionnés ?"), {"A", "D"}, "D",
         "Ecran 2", "B"},
        {0, {3}, plat::Answer::Yes, QStringLiteral("Supprimer l'écran 4 ?"), {"A", "B", "C"}, "A", "Ecran 1", "D"},
        {1, {0, 1}, plat::Answer::Yes, QStringLiteral("Supprimer les 2 écrans sélectionnés ?"), {"C", "D"}, "C",
         "Ecran 1", "B"},
        {3, {2, 3}, plat::Answer::Yes, QStringLiteral("Supprimer les 2 écrans sélectionnés ?"), {"A", "B"}, "B",
         "Ecran 2", "D"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString() + " from " + std::to_string(c.current));
        loadShow({"A", "B", "C", "D"});
        editor->goToScreen(c.current);
        seam.messages.clear();
        seam.answers = {c.answer};
        show::Lines before;
        open([&] {
            before = doc().lines();
            select(c.selected);
            QTest::keyClick(grid(), Qt::Key_Delete);
            EXPECT_EQ(model().rowCount(), static_cast<int>(c.left.size()));
        });
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, c.question);
        EXPECT_EQ(doc().pictureList(), c.left);
        EXPECT_EQ(doc().lines() == before, c.answer == plat::Answer::No);
        EXPECT_EQ(picturePathEdit()->text(), c.shownAfter);
        EXPECT_EQ(screenNumberPanel()->text(), c.numberAfter);
        if (c.answer == plat::Answer::Yes) {
            action("undoAction")->trigger();
            EXPECT_EQ(doc().pictureList(), (std::vector<std::string>{"A", "B", "C", "D"}));
            EXPECT_EQ(picturePathEdit()->text(), c.shownByUndo);
        }
    }
}

// "Attente..." gives every selected screen the delay typed, in one step that
// "Annuler" takes back whole; what is not a whole number of seconds is refused.
TEST_F(Overview, CtrlTGivesTheSelectedScreensOneDelayInOneStep)
{
    loadShow({"A", "B", "C", "D", "E"});
    const auto delays = [this] {
        std::vector<std::string> out;
        for (int n = 0; n < doc().screenCount(); ++n)
            out.push_back(show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), n)).values.delay);
        return out;
    };
    plat::NumberQuestionDialog* asked = nullptr;
    seam.modals.push_back([&](QDialog*) {
        EXPECT_EQ(grid()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList menu;
        for (QAction* a : grid()->actions())
            menu << a->text() + QLatin1Char(' ') + a->shortcut().toString();
        EXPECT_EQ(menu, (QStringList{"Attente... Ctrl+T", "Monter Ctrl+Up", "Descendre Ctrl+Down", "Supprimer Del"}));
        select({3, 1, 4}); // the selection on screen 4
        QTest::keyClick(grid(), Qt::Key_T, Qt::ControlModifier);
        ASSERT_TRUE(asked) << "Ctrl+T asked nothing";
        // The context menu's item asks the same; "Annuler" leaves the show alone.
        const show::Lines before = doc().lines();
        control<QAction>(overview.get(), "delayAction")->trigger();
        EXPECT_EQ(doc().lines(), before);
    });
    seam.modals.push_back([&](QDialog* window) {
        asked = qobject_cast<plat::NumberQuestionDialog*>(window);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->windowTitle(), QStringLiteral("Attente"));
        EXPECT_EQ(asked->field->accessibleName(), QStringLiteral("Attente des 3 écrans sélectionnés, en secondes :"));
        EXPECT_EQ(asked->field->text(), QStringLiteral("1")); // screen 4's delay
        for (const QString& refused : {QStringLiteral("2,5"), QStringLiteral("2.5"), QStringLiteral("-3"),
                                       QStringLiteral("1e3"), QStringLiteral("99999999999")}) {
            asked->field->selectAll();
            QTest::keyClicks(asked->field, refused);
            EXPECT_EQ(asked->field->text(), refused);
            EXPECT_FALSE(asked->okButton->isEnabled()) << refused.toStdString();
            EXPECT_FALSE(asked->refusal->isHidden());
            QTest::keyClick(asked->field, Qt::Key_Return); // refused: the window stays
            EXPECT_TRUE(asked->isVisible());
        }
        asked->field->selectAll();
        QTest::keyClicks(asked->field, QStringLiteral("12"));
        EXPECT_TRUE(asked->refusal->isHidden());
        QTest::keyClick(asked->field, Qt::Key_Return);
        EXPECT_FALSE(asked->isVisible());
    });
    seam.modals.push_back([](QDialog* window) { QTest::keyClick(window, Qt::Key_Escape); });
    QTest::keyClick(titleEdit(), Qt::Key_F4);
    EXPECT_TRUE(seam.modals.empty());

    EXPECT_EQ(delays(), (std::vector<std::string>{"1", "12", "1", "12", "12"}));
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 1")); // the editor stays where it was
    EXPECT_EQ(action("undoAction")->statusTip(), QStringLiteral("Annuler l'attente de 3 écrans"));
    action("undoAction")->trigger();
    EXPECT_EQ(delays(), (std::vector<std::string>{"1", "1", "1", "1", "1"}));
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 2")); // the first screen changed
    EXPECT_EQ(action("redoAction")->statusTip(), QStringLiteral("Rétablir l'attente de 3 écrans"));
    action("redoAction")->trigger();
    EXPECT_EQ(delaySpin()->value(), 12);
}

// Ctrl+Up and Ctrl+Down move the selected screens one place, as the screen
// list's arrows move its line; the editor keeps its screen.
TEST_F(Overview, ControlArrowsMoveTheSelectedScreensOnePlace)
{
    loadShow({"A", "B", "C", "D", "E"});
    commands().addScreen(); // a sixth screen without a picture never moves
    editor->goToScreen(1);
    const struct {
        Qt::Key key;
        std::vector<std::string> order;
        std::vector<int> selected;
    } steps[] = {
        {Qt::Key_Up, {"A", "C", "D", "B", "E"}, {1, 2}},
        {Qt::Key_Up, {"C", "D", "A", "B", "E"}, {0, 1}},
        {Qt::Key_Up, {"C", "D", "A", "B", "E"}, {0, 1}}, // already first
        {Qt::Key_Down, {"A", "C", "D", "B", "E"}, {1, 2}},
    };
    open([&] {
        select({2, 3});
        for (const auto& step : steps) {
            QTest::keyClick(grid(), step.key, Qt::ControlModifier);
            EXPECT_EQ(doc().pictureList(), step.order);
            EXPECT_EQ(selectedRows(), step.selected);
        }
        select({4, 5});
        control<QAction>(overview.get(), "moveDownAction")->trigger(); // E is last already, and the sixth cannot move
        EXPECT_EQ(doc().pictureList(), steps[3].order);
    });
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("B"));
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 4"));
}

// On a screen of 800 × 600 the overview and the picture chooser open whole,
// frame included (where they go on it is the window manager's choice).
TEST_F(Overview, TheOverviewAndThePictureChooserFitASmallScreen)
{
    QScreen* small = QGuiApplication::screens().at(0);
    ASSERT_EQ(small->size(), QSize(800, 600));
    ASSERT_EQ(main.screen(), small);
    const QSize room = small->availableGeometry().size();
    const auto fits = [&](const QWidget& window) {
        const QSize size = window.frameGeometry().size();
        return size.width() <= room.width() && size.height() <= room.height();
    };
    loadShow({"A"});
    open([&] {
        EXPECT_TRUE(fits(*overview)) << overview->frameGeometry().width() << " x "
                                     << overview->frameGeometry().height();
    });
    QTest::mouseClick(choosePictureButton(), Qt::LeftButton);
    ASSERT_EQ(seam.fileRequests.size(), 1u);
    ASSERT_TRUE(seam.fileRequests[0].preview);
    plat::FileDialog chooser(&main, seam.fileRequests[0]);
    chooser.show();
    EXPECT_TRUE(fits(chooser)) << chooser.frameGeometry().width() << " x " << chooser.frameGeometry().height();
    EXPECT_TRUE(chooser.findChild<QWidget*>(QStringLiteral("picturePreview"))->isVisible());
    chooser.hide();
}

// Where a screen has two device pixels per point, the thumbnails are the
// cache's large ones, drawn one pixel for one: thin stripes stay sharp.
TEST_F(Overview, AtTwiceTheScaleTheThumbnailsAreLargeAndSharp)
{
    if (qGuiApp->devicePixelRatio() < 2) {
        ASSERT_TRUE(qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) << "the scale asked for was not taken";
        // The scale is set before the application starts: in a process of its own.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        const ChildRun child =
            runTestInChild(QStringLiteral("Overview.AtTwiceTheScaleTheThumbnailsAreLargeAndSharp"), environment);
        ASSERT_TRUE(child.ended) << child.output;
        EXPECT_EQ(child.exitCode, 0) << child.output;
        EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
        return;
    }
    // Stripes two pixels wide: a quarter of their size they are grey, half of it black and white.
    QImage stripes(512, 512, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, (x / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QString picture = path(QStringLiteral("rayures.png"));
    ASSERT_TRUE(stripes.save(picture));
    loadShow({picture.toStdString()});
    open([&] {
        QTRY_VERIFY_WITH_TIMEOUT(row(0).data(ScreenThumbnails::StateRole).toInt() == ScreenThumbnails::Shown, 10000);
        EXPECT_EQ(row(0).data(Qt::DecorationRole).value<QPixmap>().width(), 256);
        EXPECT_TRUE(QFile::exists(plat::thumbnailPath(picture, plat::ThumbnailSize::Large)));
        const QImage drawn = grid()->viewport()->grab().toImage();
        ASSERT_EQ(drawn.devicePixelRatio(), 2.0);
        const QRect cell = grid()->visualRect(row(0));
        const int y = 2 * (cell.top() + 4 + ThumbnailGrid::kBox / 2);
        const int x0 = 2 * (cell.center().x() - ThumbnailGrid::kBox / 3);
        const int x1 = 2 * (cell.center().x() + ThumbnailGrid::kBox / 3);
        int grey = 0;
        for (int x = x0; x < x1; ++x)
            if (const int v = qGray(drawn.pixel(x, y)); v > 60 && v < 195)
                ++grey;
        EXPECT_LT(grey, (x1 - x0) / 10) << grey << " grey pixels of " << x1 - x0;
    });
}

TEST_F(Overview, AScreenWithoutAPictureOrWithAnUnreadableOneIsMarkedWithTheReason)
{
    const std::string photo = fixture("photo-40x30.png");
    const std::string missing = path(QStringLiteral("absente.png")).toStdString();
    write(path(QStringLiteral("abîmée.png")), "not a picture");
    loadShow({photo, missing,
              "ab\xEEm\xE9"
              "e.png"}); // the last one relative to the show's folder
    commands().addScreen();
    open([&] {
        const auto state = [&](int r) { return row(r).data(ScreenThumbnails::StateRole).toInt(); };
        QTRY_VERIFY_WITH_TIMEOUT(state(0) != ScreenThumbnails::Waiting && state(1) != ScreenThumbnails::Waiting
                                     && state(2) != ScreenThumbnails::Waiting,
                                 10000);
        EXPECT_EQ(state(0), ScreenThumbnails::Shown);
        EXPECT_FALSE(row(0).data(Qt::DecorationRole).value<QPixmap>().isNull());
        for (int r : {1, 2}) {
            EXPECT_EQ(state(r), ScreenThumbnails::Unreadable);
            const QStringList tip = text(r, Qt::ToolTipRole).split(QLatin1Char('\n'));
            ASSERT_EQ(tip.size(), 2);
            EXPECT_TRUE(tip[0].endsWith(r == 1 ? QStringLiteral("/absente.png") : QStringLiteral("/abîmée.png")))
                << tip[0].toStdString();
            EXPECT_FALSE(tip[1].isEmpty());
        }
        EXPECT_EQ(state(3), ScreenThumbnails::NoPicture);
        EXPECT_EQ(text(3, Qt::ToolTipRole), QStringLiteral("Écran sans image"));
        grid()->grab(); // every kind of cell is drawn
    });
}

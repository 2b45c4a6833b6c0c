#include <QAbstractProxyModel>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <optional>

#include "platform/app/Application.h"
#include "platform/app/FileDialog.h"
#include "platform/app/TimeSource.h"
#include "platform/pictures/Pictures.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/AppFixture.h"
#include "windows/player/SlideShowPlayer.h"

using MainWindowUse = AppFixture;

TEST_F(MainWindowUse, CommandsAtStartThenEnabled)
{
    EXPECT_TRUE(action("newAction")->isEnabled());
    EXPECT_TRUE(action("saveAction")->isEnabled());
    EXPECT_TRUE(action("calendarAction")->isEnabled());
    EXPECT_FALSE(action("addScreenAction")->isEnabled());
    EXPECT_TRUE(button("addButton")->isEnabled()); // the tool-bar "Ajouter" alone
    EXPECT_FALSE(button("nextButton")->isEnabled());
    EXPECT_FALSE(action("playAction")->isEnabled());

    QTest::mouseClick(button("addButton"), Qt::LeftButton);
    EXPECT_EQ(doc().screenCount(), 2);
    for (QAction* a : {action("copyScreenAction"), action("pasteScreenAction"), action("addScreenAction"),
                       action("screenListAction"), action("overviewAction"), action("playAction"),
                       action("showButtonsAction"), action("findNextAction")})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    for (QToolButton* b : {button("playButton"), button("firstButton"), button("previousButton"), button("nextButton"),
                           button("lastButton"), button("deleteButton"), button("copyButton"), button("pasteButton")})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(MainWindowUse, MenuItemAddDoesNotEnableTheCommands)
{
    action("addScreenAction")->setEnabled(true);
    action("addScreenAction")->trigger();
    EXPECT_EQ(doc().screenCount(), 2);
    EXPECT_FALSE(action("playAction")->isEnabled());
}

// The menus as a user reads them, in order, separators included; the blanks
// of "Précédente" and "Suivante" keep "PgUp" and "PgDn" in a column.
TEST_F(MainWindowUse, MenusReadInOrder)
{
    // clang-format off
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"&Fichier", {"&Nouveau", "&Ouvrir...", "Nouveau diaporama depuis un dossier...", "-", "&Enregistrer",
                      "Enregistrer &sous...", "Exporter dans un dossier...", "Exporter en page &web...", "-", "&Quitter"}},
        {"&Edition", {"&Annuler", "Ré&tablir", "-", "&Copier", "C&oller", "Copier &Image", "-", "C&hercher...", "Co&ntinuer", "&Remplacer..."}},
        {"&Page", {"&Précédente           PgUp", "&Suivante                 PgDn  ", "P&remière", "&Dernière", "-",
                   "&Ajouter", "S&upprimer", "-", "&Chemins relatifs", "Chemins a&bsolus...", "Rec&hercher les fichiers manquants...", "-",
                   "&Liste des images", "&Vue d'ensemble"}},
        {"&Diaporama", {"&Exécuter", "&Afficher boutons", "A&juster les images à l'écran", "-",
                        "É&cran de projection", "&Fondu enchaîné", "D&urée du fondu", "&Grands titres",
                        "&Touches de télécommande"}},
        {"&Utilitaires", {"&Calendrier", "C&alculatrice", "&Horloge"}},
        {"&Aide", {"&A propos..."}},
    };
    // clang-format on
    std::vector<std::pair<QString, QStringList>> shown;
    for (QAction* menu : main.menuBar()->actions()) {
        QStringList items;
        for (QAction* item : menu->menu()->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        shown.emplace_back(menu->text(), items);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor"));
}

// Alt and a letter opens one item of a menu, never the first of two: every
// menu of the window (the menu bar and the submenus too) gives each letter once.
TEST_F(MainWindowUse, NoTwoItemsOfAMenuShareTheirLetter)
{
    const auto letterOf = [](const QString& caption) -> std::optional<QChar> {
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] != QLatin1Char('&'))
                continue;
            if (caption[i + 1] != QLatin1Char('&'))
                return caption[i + 1].toLower();
            ++i; // "&&" is an ampersand shown
        }
        return std::nullopt;
    };
    std::vector<std::pair<QString, QList<QAction*>>> menus = {
        {QStringLiteral("barre des menus"), main.menuBar()->actions()}};
    size_t lettersSeen = 0;
    for (size_t m = 0; m < menus.size(); ++m) {
        std::map<QChar, QString> taken;
        const auto [menuName, items] = menus[m];
        for (QAction* item : items) {
            if (item->menu())
                menus.emplace_back(item->text(), item->menu()->actions());
            const auto letter = letterOf(item->text());
            if (!letter)
                continue;
            ++lettersSeen;
            const auto [first, isNew] = taken.emplace(*letter, item->text());
            EXPECT_TRUE(isNew) << menuName.toStdString() << " : « " << first->second.toStdString() << " » et « "
                               << item->text().toStdString() << " »";
        }
    }
    EXPECT_GE(menus.size(), 9u); // the bar, its six menus, the projection screen and fade length
    EXPECT_GT(lettersSeen, 40u);
}

TEST_F(MainWindowUse, ShortcutOfADisabledItemNeverReachesTheTitleField)
{
    titleEdit()->setFocus();
    titleEdit()->setText(QStringLiteral("abc"));
    titleEdit()->selectAll();
    doc().setModified(false);

    // Ctrl+V and F2 while their items are disabled: nothing at all happens.
    QTest::keyClick(titleEdit(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(titleEdit(), Qt::Key_F2);
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("abc"));
    EXPECT_FALSE(doc().modified());
    EXPECT_TRUE(seam.modalsShown.empty());

    // Enabled, Ctrl+C copies the screen, not the selected text.
    main.enableShowCommands();
    QTest::keyClick(titleEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(commands().clipboard().title, "abc");
}

TEST_F(MainWindowUse, HintsGoToPanelZero)
{
    QStatusTipEvent menuHint(action("newAction")->statusTip());
    QApplication::sendEvent(&main, &menuHint);
    EXPECT_EQ(main.statusPanel()->hint(), QStringLiteral("Nouveau diaporama"));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button("openButton"), &enter);
    EXPECT_EQ(main.statusPanel()->hint(), QString()); // "Ouvrir|" has an empty long part
    EXPECT_EQ(button("openButton")->toolTip(), QStringLiteral("Ouvrir"));

    QApplication::sendEvent(button("newButton"), &enter);
    EXPECT_EQ(main.statusPanel()->hint(), QStringLiteral("Nouveau"));
    EXPECT_EQ(button("newButton")->toolTip(), QStringLiteral("Nouveau"));
}

// The status bar spans the window's foot whatever its width: the hint panel
// takes what the clock leaves, the clock keeps its width at the right end,
// and the time it shows fits in it.
TEST_F(MainWindowUse, StatusBarFollowsTheWidthAndShowsTheTime)
{
    auto* hint = main.findChild<QLabel*>(QStringLiteral("hintPanel"));
    auto* clock = main.findChild<QLabel*>(QStringLiteral("clockPanel"));
    // (Whether the panel is empty before the first tick depends on how fast
    // the window came up: a slow run, under the sanitizers, sees a tick.)
    plat::setTimeSource([] { return QDateTime(QDate(2026, 12, 15), QTime(14, 5, 9)); });
    main.statusPanel()->showTime();
    plat::setTimeSource(nullptr);
    EXPECT_EQ(clock->text().trimmed(), QStringLiteral("14:05:09"));

    std::optional<int> clockWidth;
    for (const int width : {1024, 640}) {
        SCOPED_TRACE(width);
        main.resize(width, 700);
        QApplication::processEvents();
        const QRect window = main.rect();
        const QRect left(hint->mapTo(&main, QPoint(0, 0)), hint->size());
        const QRect right(clock->mapTo(&main, QPoint(0, 0)), clock->size());
        EXPECT_EQ(left.left(), window.left());
        EXPECT_EQ(left.right() + 1, right.left());
        EXPECT_EQ(right.right(), window.right());
        EXPECT_GT(left.width(), right.width());
        EXPECT_LE(window.bottom() - right.bottom(), 2); // at the foot
        EXPECT_LE(clock->fontMetrics().horizontalAdvance(clock->text()), clock->contentsRect().width());
        if (clockWidth)
            EXPECT_EQ(right.width(), *clockWidth);
        clockWidth = right.width();
    }
}

TEST_F(MainWindowUse, ShowButtonsTwiceLeavesItOff)
{
    main.enableShowCommands();
    action("showButtonsAction")->trigger();
    EXPECT_TRUE(main.projectionOptions().showButtons);
    action("showButtonsAction")->trigger();
    EXPECT_FALSE(main.projectionOptions().showButtons);
    EXPECT_FALSE(action("showButtonsAction")->isChecked());
}

// The tool bar, read from left to right, as it was drawn: each button whole
// inside the bar, and none over another (neighbours share their edge line).
TEST_F(MainWindowUse, ToolButtonsReadInOrderWithoutOverlapping)
{
    QWidget* toolBar = main.findChild<QWidget*>(QStringLiteral("toolBar"));
    QList<QToolButton*> buttons = toolBar->findChildren<QToolButton*>();
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList tips;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        tips << buttons[i]->toolTip();
        EXPECT_TRUE(toolBar->rect().contains(buttons[i]->geometry())) << tips.back().toStdString();
        if (i > 0)
            EXPECT_GE(buttons[i]->x(), buttons[i - 1]->geometry().right()) << tips.back().toStdString();
    }
    EXPECT_EQ(tips, (QStringList{"Nouveau", "Ouvrir", "Enregistrer", "Copier", "Coller", "Premier", "Précédent",
                                 "Suivant", "Dernier", "Ajouter", "Supprimer", "Voir diaporama"}));
}

// The file dialogs as the program sets them up: entries as written, the
// name-box pattern filtering the list, no existence check on opening a show.
TEST(FileDialog, EntriesPatternsAndNamesWithoutAFile)
{
    QTemporaryDir folder;
    const struct {
        const char* what;
        plat::FileRequest request;
        QStringList entries;
        QStringList listedFirst; // the patterns the list starts with
        QStringList listedByEntry0;
        QFileDialog::FileMode mode;
    } cases[] = {
        {"show",
         {plat::FileRequest::Open, "Tous les fichiers (*.*)|*.*", "*.shw", false, false},
         {"Tous les fichiers (*.*)"},
         {"*.shw"},
         {"*"},
         QFileDialog::AnyFile},
        {"sound",
         {plat::FileRequest::Open, "Fichiers son (*.wav)|*.wav|Tous les fichiers (*.*)|*.*", "*.wav", false, true},
         {"Fichiers son (*.wav)", "Tous les fichiers (*.*)"},
         {"*.wav"},
         {"*.wav"},
         QFileDialog::ExistingFile},
        {"picture",
         {plat::FileRequest::Open, "Tout (*.bmp;*.ico)|*.bmp;*.ico|Bitmaps (*.bmp)|*.bmp", "", false, true},
         {"Tout (*.bmp;*.ico)", "Bitmaps (*.bmp)"},
         {"*.bmp", "*.ico"},
         {"*.bmp", "*.ico"},
         QFileDialog::ExistingFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::FileDialog dialog(nullptr, c.request);
        dialog.setDirectory(folder.path());
        EXPECT_EQ(dialog.nameFilters(), c.entries);
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), c.request.fileName);
        EXPECT_EQ(dialog.listedPatterns(), c.listedFirst);
        EXPECT_EQ(dialog.fileMode(), c.mode);
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        types->activated(0);
        EXPECT_EQ(dialog.listedPatterns(), c.listedByEntry0);
    }

    // A pattern confirmed in the name box filters; a name with no file is taken.
    plat::FileDialog dialog(nullptr, cases[0].request);
    dialog.setDirectory(folder.path());
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(QStringLiteral("*.txt"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.listedPatterns(), QStringList{QStringLiteral("*.txt")});
    name->setText(QStringLiteral("demo.txt"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QDir(folder.path()).filePath(QStringLiteral("demo.txt"))});

    // A folder's type reads in French, as its size and date do.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("photos")));
    auto* files = dialog.findChild<QFileSystemModel*>();
    const QModelIndex photos = files->index(QDir(folder.path()).filePath(QStringLiteral("photos")), 2);
    EXPECT_EQ(dialog.proxyModel()->mapFromSource(photos).data().toString(), QStringLiteral("Dossier"));
}

// Qt's own texts (dialogs, the fields' context menus) are French.
TEST(QtTexts, AreFrench)
{
    plat::FileDialog dialog(nullptr, {});
    EXPECT_EQ(dialog.labelText(QFileDialog::LookIn), QStringLiteral("Voir dans :"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("Annuler"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("Cop&ier"));
}

namespace {
// Options set by a test are forgotten after it, whatever it found.
struct ForgetOptions {
    ~ForgetOptions() { plat::options().clear(); }
};
} // namespace

TEST_F(MainWindowUse, FitPicturesIsAnOptionRememberedBetweenRuns)
{
    ForgetOptions forget;
    const QList<QAction*> items = main.findChild<QMenu*>(QStringLiteral("showMenu"))->actions();
    EXPECT_EQ(items.indexOf(action("fitPicturesAction")), items.indexOf(action("showButtonsAction")) + 1);
    EXPECT_EQ(action("fitPicturesAction")->text(), QStringLiteral("A&juster les images à l'écran"));
    EXPECT_TRUE(action("fitPicturesAction")->isEnabled());  // before there is any show
    EXPECT_FALSE(action("fitPicturesAction")->isChecked()); // off at first start
    EXPECT_EQ(pictureBox()->fit(), plat::PictureFit::OwnSize);

    action("fitPicturesAction")->trigger();
    EXPECT_EQ(pictureBox()->fit(), plat::PictureFit::ShrinkToBox);
    {
        MainWindow nextRun;
        EXPECT_TRUE(nextRun.command(QStringLiteral("fitPicturesAction"))->isChecked());
        nextRun.command(QStringLiteral("fitPicturesAction"))->trigger();
    }
    MainWindow runAfter;
    EXPECT_FALSE(runAfter.command(QStringLiteral("fitPicturesAction"))->isChecked());
}

TEST_F(MainWindowUse, FittedEditorBoxShrinksLargePicturesOnly)
{
    ForgetOptions forget;
    loadShow({fixture("wmf-30000x20000.wmf"), fixture("bitmap-40x30.bmp")});
    EXPECT_EQ(pictureBox()->shownImage().size(), QSize(4096, 4096)); // its middle, at its own size

    action("fitPicturesAction")->trigger();
    EXPECT_EQ(pictureBox()->shownImage().size(), QSize(280, 187)); // the whole picture in the box
    commands().showNextScreen();
    EXPECT_EQ(pictureBox()->shownImage().size(), QSize(40, 30)); // never enlarged
}

TEST_F(MainWindowUse, StandardFileShortcutsAreShownAndWork)
{
    EXPECT_EQ(action("newAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(action("openAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(action("saveAsAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    titleEdit()->setFocus();
    QTest::keyClick(titleEdit(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(action("playAction")->isEnabled()); // New ran
    EXPECT_EQ(titleEdit()->text(), QString());
    seam.answers.push_back(plat::Answer::No); // the new show need not be saved
    QTest::keyClick(titleEdit(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(seam.fileRequests.size(), 1u);
    EXPECT_EQ(seam.fileRequests[0].fileName, QStringLiteral("*.shw"));
    QTest::keyClick(titleEdit(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(seam.fileRequests.size(), 2u);
    EXPECT_EQ(seam.fileRequests[1].mode, plat::FileRequest::Save);
}

TEST_F(MainWindowUse, PlayingAShowOfOneScreenSaysWhyNothingHappens)
{
    loadShow({fixture("bitmap-40x30.bmp")});
    main.enableShowCommands();
    QTest::keyClick(titleEdit(), Qt::Key_F9);
    EXPECT_TRUE(seam.modalsShown.empty());
    EXPECT_EQ(main.statusPanel()->hint(), QStringLiteral("Il faut au moins deux écrans pour projeter le diaporama"));
}

// The picture dialog opens on the type of picture chosen last, also in a later run.
TEST_F(MainWindowUse, PictureDialogReopensOnTheTypeChosenLast)
{
    ForgetOptions forget;
    const QString photos = QStringLiteral("Autres images (*.png;*.jpg;*.jpeg;*.gif;*.svg;*.webp;*.tif;*.tiff)");
    seam.files.push_back(QString::fromStdString(fixture("bitmap-40x30.bmp")));
    choosePictureButton()->click();
    EXPECT_EQ(seam.fileRequests.back().entry, QString()); // the first entry at first start
    // "Tout" lists every type the program reads.
    EXPECT_EQ(seam.fileRequests.back().filter,
              QStringLiteral("Tout (*.bmp;*.ico;*.emf;*.wmf;*.png;*.jpg;*.jpeg;*.gif;*.svg;*.webp;*.tif;*.tiff)|"
                             "*.bmp;*.ico;*.emf;*.wmf;*.png;*.jpg;*.jpeg;*.gif;*.svg;*.webp;*.tif;*.tiff|"
                             "Bitmaps (*.bmp)|*.bmp|"
                             "Icônes (*.ico)|*.ico|MétaFichiers améliorés (*.emf)|*.emf|MetaFichiers (*.wmf)|*.wmf|"
                             "Autres images (*.png;*.jpg;*.jpeg;*.gif;*.svg;*.webp;*.tif;*.tiff)|"
                             "*.png;*.jpg;*.jpeg;*.gif;*.svg;*.webp;*.tif;*.tiff"));
    plat::FileDialog first(nullptr, seam.fileRequests.back());
    for (const QString& extension : plat::pictureExtensions())
        EXPECT_TRUE(first.listedPatterns().contains(QStringLiteral("*.") + extension)) << extension.toStdString();

    seam.files.push_back(QString::fromStdString(fixture("bitmap-40x30.bmp")));
    seam.fileEntries.push_back(photos);
    choosePictureButton()->click();
    choosePictureButton()->click(); // cancelled: the type stays
    EXPECT_EQ(seam.fileRequests.back().entry, photos);
    ScreenEditor nextRun;
    control<QPushButton>(&nextRun, "choosePictureButton")->click();
    EXPECT_EQ(seam.fileRequests.back().entry, photos);

    // The dialog itself opens on that entry and lists its files.
    plat::FileDialog dialog(nullptr, seam.fileRequests.back());
    EXPECT_EQ(dialog.selectedNameFilter(), photos);
    EXPECT_TRUE(dialog.listedPatterns().contains(QStringLiteral("*.jpg")));
    EXPECT_FALSE(dialog.listedPatterns().contains(QStringLiteral("*.bmp")));
}

// One entry per connected screen after the main window's, which is the
// default; the choice is what "Exécuter" projects on.
TEST_F(MainWindowUse, TheProjectorsScreenIsChosenInItsMenu)
{
    auto* menu = main.findChild<QMenu*>(QStringLiteral("projectionScreenMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* entry : menu->actions())
        entries << entry->text() + (entry->isChecked() ? QStringLiteral(" *") : QString());
    EXPECT_EQ(entries, (QStringList{"Celui de la fenêtre principale *", "1 — 800 × 600 (PORTABLE)",
                                    "2 — 1920 × 1080 (PROJECTEUR)"}));
    EXPECT_EQ(main.projectionOptions().screen, nullptr);
    menu->actions().at(2)->trigger();
    EXPECT_EQ(main.projectionOptions().screen, QGuiApplication::screens().at(1));
    // Remembered for the next run, whose menu shows it checked.
    MainWindow next;
    auto* nextMenu = next.findChild<QMenu*>(QStringLiteral("projectionScreenMenu"));
    EXPECT_TRUE(nextMenu->actions().at(2)->isChecked());
    menu->actions().at(0)->trigger();
    EXPECT_EQ(main.projectionOptions().screen, nullptr);
}

TEST_F(MainWindowUse, ProjectionOptionsAreRemembered)
{
    using namespace std::chrono_literals;
    EXPECT_EQ(main.projectionOptions().crossfade, 0ms);
    action("crossfadeAction")->trigger();
    action("largeTitlesAction")->trigger();
    action("remoteKeysAction")->trigger();
    auto* lengths = main.findChild<QMenu*>(QStringLiteral("fadeLengthMenu"));
    ASSERT_NE(lengths, nullptr);
    QStringList captions;
    for (QAction* entry : lengths->actions())
        captions << entry->text() + (entry->isChecked() ? QStringLiteral(" *") : QString());
    EXPECT_EQ(captions, (QStringList{"0,25 s", "0,5 s *", "1 s", "1,5 s", "2 s", "3 s"}));
    lengths->actions().at(4)->trigger();
    {
        MainWindow next;
        const ProjectionOptions options = next.projectionOptions();
        EXPECT_EQ(options.crossfade, 2000ms);
        EXPECT_TRUE(options.largeTitles);
        EXPECT_TRUE(options.remoteCharacters);
    }
    for (const char* option : {"crossfadeAction", "largeTitlesAction", "remoteKeysAction"})
        action(option)->trigger();
    lengths->actions().at(1)->trigger();
    EXPECT_EQ(main.projectionOptions().crossfade, 0ms);
    EXPECT_FALSE(main.projectionOptions().largeTitles);
}

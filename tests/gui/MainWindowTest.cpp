/*
 * Drives the main window through its actions, buttons and events, and reads the outcome from the
 * widgets, the document and the seam that records messages and modal windows. Commands such as
 * Excuter1 start disabled and are enabled by main.Valide() or by a click on the tool-bar button
 * SpeedButton7, so a test that needs them does one of these first. The last two tests need no
 * window: they build file dialogs directly to check their filters, names and French texts.
 */
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include "AppFixture.h"
#include "platform/FileDialog.h"
#include "platform/TimeSource.h"

using MainWindow = AppFixture;

// One click on SpeedButton7 does two things: it adds a screen, taking the count from 1 to 2, and
// it enables the commands listed below it.
TEST_F(MainWindow, CommandsAtStartThenValide)
{
    EXPECT_TRUE(main.Nouveau1->isEnabled());
    EXPECT_TRUE(main.SaveItem->isEnabled());
    EXPECT_TRUE(main.Calendrier1->isEnabled());
    EXPECT_FALSE(main.Ajouter1->isEnabled());
    EXPECT_TRUE(main.SpeedButton7->isEnabled()); // the tool-bar "Ajouter" alone
    EXPECT_FALSE(main.SpeedButton5->isEnabled());
    EXPECT_FALSE(main.Excuter1->isEnabled());

    QTest::mouseClick(main.SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(doc().screenCount(), 2);
    for (QAction* a : {main.Copie1, main.Coller1, main.Ajouter1, main.Listedescrans1, main.Excuter1,
                       main.Afficherboutons1, main.Continuer1})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    for (QToolButton* b : {main.SpeedButton2, main.SpeedButton3, main.SpeedButton4, main.SpeedButton5,
                           main.SpeedButton6, main.SpeedButton8, main.SpeedButton9, main.SpeedButton10})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(MainWindow, MenuItemAjouterDoesNotEnableTheCommands)
{
    // trigger() does nothing on a disabled action, and this one is disabled at the start, so it is
    // enabled by hand. It then adds a screen but leaves the other commands alone, unlike the
    // tool-bar button.
    main.Ajouter1->setEnabled(true);
    main.Ajouter1->trigger();
    EXPECT_EQ(doc().screenCount(), 2);
    EXPECT_FALSE(main.Excuter1->isEnabled());
}

// The runs of blanks, including the two at the end of the second caption, are part of the text and
// must survive any tidying.
TEST_F(MainWindow, CaptionsKeepTheirBlanks)
{
    EXPECT_EQ(main.Prcdent1->text(), QStringLiteral("&Précédente           PgUp"));
    EXPECT_EQ(main.Suivant1->text(), QStringLiteral("&Suivante                 PgDn  "));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor"));
}

TEST_F(MainWindow, ShortcutOfADisabledItemNeverReachesTheTitleField)
{
    planche->Edit1->setFocus();
    planche->Edit1->setText(QStringLiteral("abc"));
    // With all the text selected, a Ctrl+V that reached the field would replace abc, so the
    // unchanged text is real evidence.
    planche->Edit1->selectAll();
    // Filling the field may already count as a change; clearing the flag here means a later true
    // could only come from the keys.
    doc().setModified(false);

    // Ctrl+V and F2 while their items are disabled: nothing at all happens.
    QTest::keyClick(planche->Edit1, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(planche->Edit1, Qt::Key_F2);
    EXPECT_EQ(planche->Edit1->text(), QStringLiteral("abc"));
    EXPECT_FALSE(doc().modified());
    EXPECT_TRUE(seam.modalsShown.empty());

    // Enabled, Ctrl+C copies the screen, not the selected text.
    main.Valide();
    QTest::keyClick(planche->Edit1, Qt::Key_C, Qt::ControlModifier);
    // This is the window's own clipboard, which the field's built-in copy would not fill.
    EXPECT_EQ(main.clipboard().title, "abc");
}

TEST_F(MainWindow, HintsGoToPanelZero)
{
    // The event is sent directly, so the test needs no open menu and no mouse movement.
    QStatusTipEvent menuHint(main.Nouveau1->statusTip());
    QApplication::sendEvent(&main, &menuHint);
    EXPECT_EQ(main.StatusPanel0->text(), QStringLiteral("Nouveau diaporama"));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(main.OpenBtn, &enter);
    // A hint is split at the bar: the part before it becomes the tool tip, the part after it goes
    // to the panel. An empty second part therefore clears the text left by the menu hint.
    EXPECT_EQ(main.StatusPanel0->text(), QString()); // "Ouvrir|" has an empty long part
    EXPECT_EQ(main.OpenBtn->toolTip(), QStringLiteral("Ouvrir"));

    QApplication::sendEvent(main.SpeedButton1, &enter);
    EXPECT_EQ(main.StatusPanel0->text(), QStringLiteral("Nouveau"));
    EXPECT_EQ(main.SpeedButton1->toolTip(), QStringLiteral("Nouveau"));
}

// Panel 1 takes 100 pixels and panel 0 the rest of the window: 1024 - 100 = 924.
TEST_F(MainWindow, StatusBarFollowsTheWidthAndShowsTheTime)
{
    main.resize(1024, 700);
    // Lets pending resize and layout events run before the widths are read.
    QApplication::processEvents();
    EXPECT_EQ(main.StatusPanel0->width(), 924);
    EXPECT_EQ(main.StatusPanel1->width(), 100);

    EXPECT_EQ(main.StatusPanel1->text(), QString()); // before the first tick
    plat::setTimeSource([] { return QDateTime(QDate(2026, 12, 15), QTime(14, 5, 9)); });
    // The tick is called by hand, so the test does not wait for the timer. The fixed time shows
    // that hours, minutes and seconds have two digits each, after four blanks.
    main.Timer1Timer();
    // The time source is shared by the whole program, so the fixed one must not outlast this test.
    plat::setTimeSource(nullptr);
    EXPECT_EQ(main.StatusPanel1->text(), QStringLiteral("    14:05:09"));
}

TEST_F(MainWindow, AfficherBoutonsTwiceLeavesItOff)
{
    // The commands are enabled first, because a disabled action would ignore both triggers.
    main.Valide();
    main.Afficherboutons1->trigger();
    EXPECT_TRUE(main.showButtons());
    main.Afficherboutons1->trigger();
    EXPECT_FALSE(main.showButtons());
    EXPECT_FALSE(main.Afficherboutons1->isChecked());
}

// The positions are exact, not evenly spaced. Buttons 24 apart share one pixel column: OpenBtn
// covers 34 to 58 and SaveBtn starts at 58. Wider gaps separate the groups.
TEST_F(MainWindow, ToolButtonsStandWhereDrawn)
{
    const std::pair<QToolButton*, int> places[] = {
        {main.SpeedButton1, 9},   {main.OpenBtn, 34},       {main.SaveBtn, 58},       {main.SpeedButton9, 93},
        {main.SpeedButton10, 117}, {main.SpeedButton3, 173}, {main.SpeedButton4, 197}, {main.SpeedButton5, 221},
        {main.SpeedButton6, 245}, {main.SpeedButton7, 277}, {main.SpeedButton8, 301}, {main.SpeedButton2, 348}};
    for (auto [b, left] : places)
        EXPECT_EQ(b->geometry(), QRect(left, 2, 25, 25)) << b->toolTip().toStdString();
}

// The file dialogs as the program sets them up: entries as written, the
// name-box pattern filtering the list, no existence check on opening a show.
TEST(FileDialog, EntriesPatternsAndNamesWithoutAFile)
{
    QTemporaryDir folder;
    // A filter string alternates captions and patterns, separated by bars. A pattern given as the
    // file name takes precedence at first, so the show list starts with *.shw although its only
    // entry is *.*. With no name, entry 0 applies, split at the semicolon. The last flag decides
    // whether the file must exist, and thereby the file mode.
    const struct {
        const char* what;
        plat::FileRequest request;
        QStringList entries;
        QStringList listedFirst; // the patterns the list starts with
        QStringList listedByEntry0;
        QFileDialog::FileMode mode;
    } cases[] = {
        {"show", {plat::FileRequest::Open, "Tous les fichiers (*.*)|*.*", "*.shw", false, false},
         {"Tous les fichiers (*.*)"}, {"*.shw"}, {"*"}, QFileDialog::AnyFile},
        {"sound", {plat::FileRequest::Open, "Fichiers son (*.wav)|*.wav|Tous les fichiers (*.*)|*.*", "*.wav", false, true},
         {"Fichiers son (*.wav)", "Tous les fichiers (*.*)"}, {"*.wav"}, {"*.wav"}, QFileDialog::ExistingFile},
        {"picture", {plat::FileRequest::Open, "Tout (*.bmp;*.ico)|*.bmp;*.ico|Bitmaps (*.bmp)|*.bmp", "", false, true},
         {"Tout (*.bmp;*.ico)", "Bitmaps (*.bmp)"}, {"*.bmp", "*.ico"}, {"*.bmp", "*.ico"}, QFileDialog::ExistingFile},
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
        // Emits the signal itself, because setting the index from code does not emit activated.
        // Entry 0 then replaces the name-box pattern, and *.* is listed as *, which also matches
        // names without a dot.
        types->activated(0);
        EXPECT_EQ(dialog.listedPatterns(), c.listedByEntry0);
    }

    // A pattern confirmed in the name box filters; a name with no file is taken.
    plat::FileDialog dialog(nullptr, cases[0].request);
    dialog.setDirectory(folder.path());
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(QStringLiteral("*.txt"));
    dialog.accept();
    // Confirming a pattern must not close the dialog, so the result keeps its initial value,
    // Rejected.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.listedPatterns(), QStringList{QStringLiteral("*.txt")});
    name->setText(QStringLiteral("demo.txt"));
    dialog.accept();
    // No demo.txt exists in the folder; it is accepted because this first request does not ask for
    // an existing file.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QDir(folder.path()).filePath(QStringLiteral("demo.txt"))});
}

// Qt's own texts (dialogs, the fields' context menus) are French.
TEST(QtTexts, AreFrench)
{
    plat::FileDialog dialog(nullptr, {});
    EXPECT_EQ(dialog.labelText(QFileDialog::LookIn), QStringLiteral("Voir dans :"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("Annuler"));
    // The context-menu text is looked up through the translator, so no menu has to be opened.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("Cop&ier"));
}

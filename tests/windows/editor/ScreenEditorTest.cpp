#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "platform/app/Application.h"
#include "platform/app/FileDialog.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/widgets/NumberField.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/AppFixture.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"

using Editor = AppFixture;

namespace {
std::string bmp() { return std::string(PELLICOR_FIXTURES) + "/bitmap-40x30.bmp"; }
std::string wav() { return std::string(PELLICOR_FIXTURES) + "/beep.wav"; }
} // namespace

TEST_F(Editor, LoadThenSaveRewritesOnlyLineEnds)
{
    // Line ends of every kind, a NUL ending the text, a last line without end.
    const std::pair<std::string, std::string> cases[] = {
        {"a\rb\rc", "a\r\nb\r\nc\r\n"},   {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb\r\n"},         {std::string("a\r\nb\0junk\r\n", 11), "a\r\nb\r\n"},
        {"x\r\n\r\ny", "x\r\n\r\ny\r\n"},
    };
    const std::string tag = show::openTag(9) + "\r\n"; // a show's line: the rest is kept as it is
    for (const auto& [in, out] : cases) {
        write(path("s.shw"), tag + in);
        editor->load(path("s.shw"));
        editor->save(path("t.shw"));
        EXPECT_EQ(read(path("t.shw")), tag + out);
    }
}

TEST_F(Editor, EveryByteSurvivesEditingAnotherScreen)
{
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high.push_back(static_cast<char>(b));
    const std::string file = block(0, {high, bmp(), "", "1"}) + block(1, {"b", bmp(), "", "2"});
    write(path("s.shw"), file);
    editor->load(path("s.shw"));
    ASSERT_EQ(titleEdit()->text().size(), 128);
    commands().showNextScreen(); // stores screen 0 from the fields
    titleEdit()->setText(QStringLiteral("changé"));
    editor->save(path("s.shw"));
    EXPECT_EQ(read(path("s.shw")), block(0, {high, bmp(), "", "1"}) + block(1, {"chang\xE9", bmp(), "", "2"}));
}

TEST_F(Editor, ShowingAScreenWithoutBlockShowsTheLastDelay)
{
    storeDelay(7);
    editor->newShow();
    EXPECT_EQ(titleEdit()->text(), QString());
    EXPECT_EQ(delaySpin()->value(), 7);
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 1"));
    EXPECT_TRUE(doc().modified());
}

TEST_F(Editor, ShowingReadsValuesAndGuardsTheLoads)
{
    const std::string file = block(0, {" Le port", bmp(), wav(), "5"}) +        // everything loads
                             block(1, {"t", bmp(), wav(), "5s"}) +              // delay not an integer
                             block(2, {"t", "/nonexistent/x.bmp", wav(), "3"}); // picture moved away
    write(path("s.shw"), file);
    storeDelay(9);
    editor->load(path("s.shw"));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral(" Le port"));
    EXPECT_EQ(delaySpin()->value(), 5);
    EXPECT_FALSE(pictureBox()->picture().isNull());
    EXPECT_TRUE(editor->soundPlayer()->isOpen());
    EXPECT_FALSE(doc().modified());

    commands().showNextScreen();
    EXPECT_EQ(delaySpin()->value(), 5); // doc().lastDelay(), stored by the move
    EXPECT_TRUE(pictureBox()->picture().isNull());
    EXPECT_FALSE(editor->soundPlayer()->isOpen());

    commands().showNextScreen();
    EXPECT_EQ(delaySpin()->value(), 3);
    EXPECT_TRUE(pictureBox()->picture().isNull());
    EXPECT_TRUE(editor->soundPlayer()->isOpen());
    EXPECT_TRUE(seam.errors().empty());
}

TEST_F(Editor, BlockAmongTheLastLinesReportsTheMissingLine)
{
    write(path("s.shw"), "<BLOC0000>\r\nTITLE abc\r\nPICTURE x.bmp\r\n");
    plat::guarded([&] { editor->load(path("s.shw")); });
    ASSERT_EQ(seam.errors().size(), 1u);
    EXPECT_EQ(seam.errors()[0], QStringLiteral("Index de liste hors limites (3)"));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("abc"));
    EXPECT_EQ(picturePathEdit()->text(), QStringLiteral("x.bmp"));
}

TEST_F(Editor, StoringWritesTheFieldsAsABlockAtTheEnd)
{
    editor->newShow();
    titleEdit()->setText(QStringLiteral(" Le port"));
    picturePathEdit()->setText(QStringLiteral("  /img/port.bmp "));
    delaySpin()->clear(); // an empty delay counts as 0
    editor->storeCurrentScreen();
    EXPECT_EQ(show::joinLines(doc().lines()), block(0, {" Le port", "/img/port.bmp", "", "0"}));
    EXPECT_EQ(doc().lastDelay(), 0);

    picturePathEdit()->setText(QStringLiteral("   "));
    editor->storeCurrentScreen(); // a blank picture path removes the block
    EXPECT_TRUE(doc().lines().empty());
}

TEST_F(Editor, StoringAHandEditedBlockKeepsTheBlocksAfterIt)
{
    write(path("s.shw"),
          "<bloc0000>\r\nTITLE a\r\nPICTURE p\r\nSOUND \r\nDELAY 1\r\n</bloc0000>\r\n" + block(1, {"b", "q", "", "2"}));
    editor->load(path("s.shw"));
    editor->storeCurrentScreen();
    EXPECT_EQ(show::joinLines(doc().lines()), block(1, {"b", "q", "", "2"}) + block(0, {"a", "p", "", "1"}));
}

TEST_F(Editor, RepairQuestionAnsweredBothWays)
{
    const std::string file =
        block(0, {"a", "p", "", "1"}) + "<BLOC0001>\r\nTITLE b\r\nPICTURE q\r\nSOUND \r\nDELAY 2\r\nend\r\n";
    for (auto answer : {plat::Answer::No, plat::Answer::Yes}) {
        write(path("s.shw"), "junk\r\n" + file);
        seam.answers.push_back(answer);
        editor->load(path("s.shw"));
        ASSERT_EQ(seam.messages.back().text, QStringLiteral("Le fichier a été altéré. Restaurer ?"));
        EXPECT_EQ(doc().screenCount(), 2);
        EXPECT_EQ(show::joinLines(doc().lines()), answer == plat::Answer::No ? "junk\r\n" + file : file);
    }
}

TEST_F(Editor, ModifiedFollowsTheFields)
{
    editor->newShow();
    doc().setModified(false);
    QTest::keyClick(titleEdit(), Qt::Key_A);
    EXPECT_TRUE(doc().modified());
    doc().setModified(false);
    delaySpin()->setValue(4);
    EXPECT_TRUE(doc().modified());
    doc().setModified(false);
    picturePathEdit()->setText(QStringLiteral("chosen.bmp")); // choosing a picture is no change of the show
    EXPECT_FALSE(doc().modified());
    QTest::mouseClick(removeSoundButton(), Qt::LeftButton);
    EXPECT_TRUE(doc().modified());
}

TEST_F(Editor, PageKeysMoveWhateverHasTheFocus)
{
    editor->newShow();
    picturePathEdit()->setText(QString::fromStdString(bmp()));
    commands().addScreen();
    picturePathEdit()->setText(QString::fromStdString(bmp()));
    delaySpin()->setValue(3);
    delaySpin()->setFocus();
    QTest::keyClick(delaySpin(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(doc().currentScreen(), 0);
    // Screen 1 was stored with the delay as typed: the key did not step the field.
    EXPECT_EQ(show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), 1)).values.delay, "3");
    QTest::keyClick(titleEdit(), Qt::Key_PageDown);
    EXPECT_EQ(doc().currentScreen(), 1);
}

// Choosing a picture or a sound is a change of the show: quitting asks about it.
TEST_F(Editor, ChoosingPicturesAndSounds)
{
    editor->newShow();
    doc().setModified(false);
    QTest::mouseClick(choosePictureButton(), Qt::LeftButton); // dialog cancelled
    EXPECT_FALSE(doc().modified());
    seam.files.push_back(QString::fromStdString(bmp()));
    QTest::mouseClick(choosePictureButton(), Qt::LeftButton);
    EXPECT_EQ(picturePathEdit()->text(), QString::fromStdString(bmp()));
    EXPECT_FALSE(pictureBox()->picture().isNull());
    EXPECT_TRUE(doc().modified());
    EXPECT_TRUE(seam.fileRequests.back().preview);
    doc().setModified(false);

    seam.files.push_back(path("notes.txt"));
    QTest::mouseClick(choosePictureButton(), Qt::LeftButton);
    ASSERT_EQ(seam.errors().size(), 1u);
    EXPECT_EQ(seam.errors()[0], QStringLiteral("Extension de fichier graphique inconnue (.txt)"));
    EXPECT_EQ(picturePathEdit()->text(), path("notes.txt"));
    EXPECT_TRUE(pictureBox()->picture().isNull());

    seam.files.push_back(QString::fromStdString(wav()));
    QTest::mouseClick(chooseSoundButton(), Qt::LeftButton);
    EXPECT_EQ(seam.fileRequests.back().fileName, QStringLiteral("*.wav"));
    EXPECT_EQ(soundPathEdit()->text(), QString::fromStdString(wav()));
    EXPECT_TRUE(doc().modified());
}

// A sound is opened as soon as it is chosen, so Play plays it at once; a file
// that is no sound is refused then, as a picture is, and the screen keeps the
// sound it had.
TEST_F(Editor, AChosenSoundIsOpenedAtOnceOrRefused)
{
    QToolButton* play = nullptr;
    for (auto* button : editor->soundPlayer()->findChildren<QToolButton*>())
        if (button->accessibleName() == QStringLiteral("Lecture"))
            play = button;
    ASSERT_NE(play, nullptr);
    loadShow({bmp()}, wav());
    ASSERT_TRUE(play->isEnabled());
    write(path("texte.wav"), "Ceci n'est pas un son.\r\n");
    write(path("vide.wav"), "");
    doc().setModified(false);
    for (const QString& file : {path("texte.wav"), path("vide.wav"), QString::fromStdString(bmp())}) {
        SCOPED_TRACE(file.toStdString());
        seam.messages.clear();
        seam.files.push_back(file);
        QTest::mouseClick(chooseSoundButton(), Qt::LeftButton);
        EXPECT_EQ(seam.errors(),
                  std::vector<QString>{QStringLiteral("Le fichier %1 n'est pas un son valide").arg(file)});
        EXPECT_EQ(soundPathEdit()->text(), QString::fromStdString(wav()));
        EXPECT_EQ(editor->soundPlayer()->fileName(), QString::fromStdString(wav()));
        EXPECT_TRUE(play->isEnabled());
        EXPECT_FALSE(doc().modified());
    }

    QTest::mouseClick(removeSoundButton(), Qt::LeftButton);
    ASSERT_FALSE(play->isEnabled());
    write(path("cloche.wav"), read(QString::fromStdString(wav())));
    seam.files.push_back(path("cloche.wav"));
    QTest::mouseClick(chooseSoundButton(), Qt::LeftButton);
    EXPECT_EQ(soundPathEdit()->text(), path("cloche.wav"));
    EXPECT_EQ(editor->soundPlayer()->fileName(), path("cloche.wav"));
    EXPECT_TRUE(play->isEnabled());
    EXPECT_TRUE(doc().modified());
}

// The choosers open in the folder of the screen's picture (or sound), else in
// the show's.
TEST_F(Editor, ChoosersOpenWhereTheScreensFilesAre)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("photos")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sons")));
    write(path("photos/a.bmp"), read(QString::fromStdString(bmp())));
    write(path("sons/b.wav"), read(QString::fromStdString(wav())));
    write(path("s.shw"),
          block(0, {"a", "photos/a.bmp", "sons/b.wav", "1"}) + block(1, {"b", "/dossier/disparu/c.bmp", "", "1"}));
    editor->load(path("s.shw"));
    const auto folderOf = [&](QPushButton* chooser) {
        QTest::mouseClick(chooser, Qt::LeftButton); // cancelled
        return seam.fileRequests.back().directory;
    };
    EXPECT_EQ(folderOf(choosePictureButton()), path("photos"));
    EXPECT_EQ(folderOf(chooseSoundButton()), path("sons"));
    commands().showNextScreen();
    EXPECT_EQ(folderOf(choosePictureButton()), dir.path());
    EXPECT_EQ(folderOf(chooseSoundButton()), dir.path());

    // The dialog itself lists that folder.
    plat::FileRequest request = seam.fileRequests.front();
    plat::FileDialog dialog(nullptr, request);
    EXPECT_EQ(dialog.directory().absolutePath(), path("photos"));
}

TEST_F(Editor, RelativePathsAreFoundBesideTheShow)
{
    QFile::copy(QString::fromStdString(bmp()), path("local.bmp"));
    write(path("s.shw"), block(0, {"t", "local.bmp", "", "1"}));
    editor->load(path("s.shw"));
    EXPECT_FALSE(pictureBox()->picture().isNull());
}

// What the user leaves in the delay field stays there, and counts as 0 when
// it is no number: leaving the field must not bring back the old delay.
TEST_F(Editor, ClearedDelayFieldStaysAsTyped)
{
    const struct {
        const char* typed;
        const char* shownAfterTab;
    } cases[] = {{"", ""}, {"12", "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        write(path("s.shw"), block(0, {"a", "p.bmp", "", "5"}));
        editor->load(path("s.shw"));
        ASSERT_EQ(delaySpin()->text(), QStringLiteral("5"));
        delaySpin()->setFocus();
        delaySpin()->selectAll();
        QTest::keyClick(delaySpin(), Qt::Key_Delete);
        QTest::keyClicks(delaySpin(), QString::fromLatin1(c.typed));
        QTest::keyClick(delaySpin(), Qt::Key_Tab);
        EXPECT_EQ(delaySpin()->text(), QString::fromLatin1(c.shownAfterTab));
        EXPECT_TRUE(doc().modified());
        editor->save(path("s.shw"));
        const std::string delay = *c.typed ? c.typed : "0";
        EXPECT_EQ(read(path("s.shw")), block(0, {"a", "p.bmp", "", delay}));
        EXPECT_EQ(doc().lastDelay(), std::stoi(delay));
    }
    // The arrows count from what is shown.
    delaySpin()->setValue(4);
    QTest::keyClick(delaySpin(), Qt::Key_Up);
    EXPECT_EQ(delaySpin()->value(), 5);
}

// A delay is a whole number of seconds, 0 or more: a key or a paste that
// would make it anything else is refused, and the status bar says why, as
// for the title. The arrows stop at 0. A negative delay read from a show
// stays as it is.
TEST_F(Editor, DelayFieldTakesWholeSecondsOnly)
{
    const QString word = QStringLiteral("L'attente est un nombre entier de secondes, de 0 à 2147483647");
    const struct {
        const char* typed;
        const char* kept; // the key that brought the word is the last one
    } cases[] = {
        {"2,", "2"}, {"2.", "2"}, {"1e", "1"}, {"-", ""}, {"+", ""}, {"3 ", "3"}, {"21474836470", "2147483647"}};
    QLineEdit* typed = delaySpin()->findChild<QLineEdit*>();
    delaySpin()->setFocus();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        delaySpin()->clear();
        main.statusPanel()->showHint({});
        QTest::keyClicks(typed, QString::fromLatin1(c.typed));
        EXPECT_EQ(delaySpin()->text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(main.statusPanel()->hint(), word);
    }
    for (const char* pasted : {"2.5", "-3", "1e3"}) {
        SCOPED_TRACE(pasted);
        delaySpin()->setValue(7);
        main.statusPanel()->showHint({});
        QApplication::clipboard()->setText(QString::fromLatin1(pasted));
        typed->selectAll();
        typed->paste();
        EXPECT_EQ(delaySpin()->text(), QStringLiteral("7"));
        EXPECT_EQ(main.statusPanel()->hint(), word);
    }
    main.statusPanel()->showHint({});
    delaySpin()->setValue(1);
    QTest::keyClick(delaySpin(), Qt::Key_Down);
    QTest::keyClick(delaySpin(), Qt::Key_Down);
    EXPECT_EQ(delaySpin()->text(), QStringLiteral("0"));
    delaySpin()->clear();
    QTest::keyClick(delaySpin(), Qt::Key_Down);
    EXPECT_EQ(delaySpin()->value(), 0);
    EXPECT_EQ(main.statusPanel()->hint(), QString()); // digits and arrows say nothing

    // Stored negative: shown, its digits editable, written back as it was.
    write(path("s.shw"), block(0, {"a", bmp(), "", "-3"}) + block(1, {"b", bmp(), "", "2"}));
    editor->load(path("s.shw"));
    EXPECT_EQ(delaySpin()->text(), QStringLiteral("-3"));
    editor->save(path("s.shw")); // the screen shown, stored, goes to the end
    EXPECT_EQ(read(path("s.shw")), block(1, {"b", bmp(), "", "2"}) + block(0, {"a", bmp(), "", "-3"}));
    delaySpin()->setFocus();
    typed->setCursorPosition(2);
    QTest::keyClick(typed, Qt::Key_Backspace);
    QTest::keyClicks(typed, QStringLiteral("40"));
    EXPECT_EQ(delaySpin()->value(), -40);
    QTest::keyClick(typed, Qt::Key_Home);
    QTest::keyClick(typed, Qt::Key_Delete);
    EXPECT_EQ(delaySpin()->value(), 40);
}

// Every caption is shown whole, in the editor and in its dialogs.
TEST(Captions, NoLabelIsCut)
{
    ScreenEditor editor;
    FindDialog find;
    ReplaceDialog replace;
    DirectoryDialog directory;
    for (QWidget* window : std::initializer_list<QWidget*>{&editor, &find, &replace, &directory})
        for (auto* label : window->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || label->wordWrap())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        }
}

// A screen with a title but no picture keeps no block: the user is told why
// the title will be gone, whether the screen is left or the show saved.
TEST_F(Editor, LeavingAScreenWithATitleButNoPictureSaysItIsNotKept)
{
    const QString notice = QStringLiteral("Écran sans image : il n'est pas enregistré");
    const struct {
        const char* what;
        const char* title;
        const char* picture;
        std::function<void(AppFixture&)> leave;
        bool told;
    } cases[] = {
        {"next screen", "Questions ?", "", [](AppFixture& f) { f.commands().addScreen(); }, true},
        {"save", "Questions ?", "  ", [](AppFixture& f) { f.editor->save(f.path("q.shw")); }, true},
        {"blank title", "   ", "", [](AppFixture& f) { f.commands().addScreen(); }, false},
        {"with a picture", "Le port", "port.bmp", [](AppFixture& f) { f.commands().addScreen(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor->newShow();
        main.statusPanel()->showHint({});
        titleEdit()->setText(QString::fromUtf8(c.title));
        picturePathEdit()->setText(QString::fromUtf8(c.picture));
        c.leave(*this);
        EXPECT_EQ(main.statusPanel()->hint(), c.told ? notice : QString());
    }
}

namespace {
// Types text as a keyboard does: one key event per character, an emoji whole.
void typeText(QWidget* field, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(field, &press);
        i += length;
    }
}
} // namespace

// The show file holds Windows-1252 only: a character beyond it is refused
// where it is typed or pasted, the rest of the text is kept, and the status
// bar names it.
TEST_F(Editor, CharactersAShowCannotHoldAreRefusedVisibly)
{
    editor->newShow();
    titleEdit()->setFocus();
    typeText(titleEdit(), QStringLiteral("Łódź 🌅 → œ"));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("ód   œ")); // œ is Windows-1252's, ź is not
    EXPECT_EQ(main.statusPanel()->hint(), QStringLiteral("Caractère impossible dans un diaporama : →"));

    titleEdit()->clear();
    main.statusPanel()->showHint({});
    QApplication::clipboard()->setText(QStringLiteral("Vue 🌅 de Łódź"));
    titleEdit()->paste();
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("Vue  de ód"));
    EXPECT_EQ(titleEdit()->cursorPosition(), titleEdit()->text().size());
    EXPECT_EQ(main.statusPanel()->hint(), QStringLiteral("Caractère impossible dans un diaporama : 🌅"));

    main.statusPanel()->showHint({});
    typeText(titleEdit(), QStringLiteral("é"));
    EXPECT_EQ(main.statusPanel()->hint(), QString()); // a character it holds says nothing
}

// A file the show could not name as chosen (characters beyond Windows-1252,
// or a path longer than a show reads back) is refused with a message, and
// the screen keeps the file it had.
TEST_F(Editor, NamesAShowCannotHoldAreRefusedAndTheOldFileKept)
{
    const QString longPath = QStringLiteral("/") + QString(120, QLatin1Char('d')) + QStringLiteral("/")
                             + QString(130, QLatin1Char('f')) + QStringLiteral(".bmp"); // 256 characters
    ASSERT_EQ(longPath.size(), 256);
    const struct {
        QString chosen;
        QString message;
    } cases[] = {
        {QStringLiteral("/img/日本.bmp"),
         // the error box says what the show's own characters can say
         QStringLiteral(
             "Le nom du fichier « /img/??.bmp » contient des caractères qu'un diaporama ne peut pas enregistrer")},
        {longPath, QStringLiteral("Le nom du fichier « ") + longPath
                       + QStringLiteral(" » dépasse 255 caractères : un diaporama ne peut pas l'enregistrer")},
    };
    for (QPushButton* button : {choosePictureButton(), chooseSoundButton()})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.chosen.toStdString());
            editor->newShow();
            picturePathEdit()->setText(QString::fromStdString(bmp()));
            soundPathEdit()->setText(QString::fromStdString(wav()));
            seam.messages.clear();
            seam.files.push_back(c.chosen);
            button->click();
            EXPECT_EQ(seam.errors(), std::vector<QString>{c.message});
            EXPECT_EQ(picturePathEdit()->text(), QString::fromStdString(bmp()));
            EXPECT_EQ(soundPathEdit()->text(), QString::fromStdString(wav()));
        }
}

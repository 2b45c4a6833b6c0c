/*
 * Follows missing pictures and sounds from the hint shown on opening, through the search command,
 * to the hint shown after playing. The fixture gives the commands a real directory dialog and
 * player, and each test queues in seam.modals what to do in a window before it triggers the
 * command that opens it. Results are read from the status bar, the recorded messages and the paths
 * stored in the document.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/player/SlideShowPlayer.h"

namespace {

// Both windows have main as their parent but are members here. They are destroyed before the base
// class's main, so main never tries to delete them itself.
struct MissingFilesUse : AppFixture {
    DirectoryDialog directory{&main};
    SlideShowPlayer player{editor->soundPlayer, &main};
    MissingFilesUse() { commands().setDialogs({&player, nullptr, &directory, nullptr, nullptr}); }

    // QFile::copy neither creates folders nor overwrites a file, so the parent path is made first
    // and each name can be put only once per test.
    void put(const QString& relative)
    {
        const QString to = path(relative);
        QDir().mkpath(QFileInfo(to).absolutePath());
        ASSERT_TRUE(QFile::copy(QString::fromStdString(fixture("bitmap-40x30.bmp")), to));
    }
    // Moves the document's current screen as a side effect, and needs a screen that has a block.
    std::string pictureOf(int screen)
    {
        doc().setCurrentScreen(screen);
        return doc().readCurrentScreen()->values.picture;
    }
};

} // namespace

TEST_F(MissingFilesUse, OpeningSaysWhatIsMissingAndTheCommandFindsItByName)
{
    put(QStringLiteral("ici.bmp"));
    // Of four pictures only ici.bmp exists. All the screens name the same sound, which is counted
    // once: hence 3 images and 1 sound. One path uses backslashes, and its file name must still be
    // recognised.
    loadShow({"ici.bmp", "C:\\Anciennes photos\\bateau.bmp", "/parti/port.bmp", "/parti/perdu.bmp"},
             "/parti/mer.wav");
    EXPECT_EQ(main.statusPanel()->hint(),
              QStringLiteral("3 images et 1 son introuvables : Page › Rechercher les fichiers manquants..."));
    main.enableShowCommands();

    put(QStringLiteral("cle/photos/bateau.bmp"));
    put(QStringLiteral("cle/a/port.bmp"));
    put(QStringLiteral("cle/b/port.bmp")); // twice: left alone
    // The dialog says what it is for; the folder is typed, a wrong one said so.
    QString title;
    // Queued before the trigger, because the dialog runs inside it. Title is captured by reference
    // so that it can be checked once the dialog has closed.
    seam.modals.push_back([&](QDialog* window) {
        title = window->windowTitle();
        directory.directoryEdit->setText(path("clé"));
        QTest::mouseClick(directory.okButton, Qt::LeftButton);
        EXPECT_TRUE(directory.isVisible());
        directory.directoryEdit->setText(path("cle"));
        // Return in the field opens the typed folder without closing the dialog; the click on OK
        // that follows is what confirms it.
        QTest::keyClick(directory.directoryEdit, Qt::Key_Return);
        EXPECT_EQ(directory.openDirectory(), path("cle"));
        QTest::mouseClick(directory.okButton, Qt::LeftButton);
    });
    action("findMissingFilesAction")->trigger();
    EXPECT_EQ(title, QStringLiteral("Rechercher les fichiers manquants"));
    ASSERT_GE(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("Le dossier « ") + path("clé") + QStringLiteral(" » n'existe pas."));

    EXPECT_EQ(pictureOf(0), "ici.bmp");
    EXPECT_EQ(pictureOf(1), path("cle/photos/bateau.bmp").toStdString());
    EXPECT_EQ(pictureOf(2), "/parti/port.bmp");
    EXPECT_EQ(pictureOf(3), "/parti/perdu.bmp");
    ASSERT_FALSE(seam.messages.empty());
    // The 4 are three pictures and one sound. Only bateau.bmp has a single match; port.bmp has
    // two, so choosing one would be a guess; perdu.bmp and mer.wav have none.
    EXPECT_EQ(seam.messages.back().text,
              QStringLiteral("1 fichier retrouvé sur 4.\nTrouvés plusieurs fois, laissés tels quels : port.bmp"));
    EXPECT_EQ(action("undoAction")->statusTip(), QStringLiteral("Annuler les fichiers retrouvés"));

    // The same dialog asks for the absolute paths' folder under its own title.
    seam.modals.push_back([&](QDialog* window) { title = window->windowTitle(); });
    action("absolutePathsAction")->trigger();
    EXPECT_EQ(title, QStringLiteral("Fixer le chemin"));
}

TEST_F(MissingFilesUse, NothingMissingSaysSoAndAsksForNoFolder)
{
    put(QStringLiteral("ici.bmp"));
    loadShow({"ici.bmp"});
    EXPECT_EQ(main.statusPanel()->hint(), QString());
    main.enableShowCommands();
    action("findMissingFilesAction")->trigger();
    // Exactly one message and no queued window: the command must finish before it asks for a
    // folder.
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages.back().text, QStringLiteral("Aucune image ni aucun son ne manque."));
}

// A file that moves while the show is open: playing it shows a black screen,
// and afterwards the status bar says why.
TEST_F(MissingFilesUse, PlayingSaysWhatIsMissingOnceTheShowIsOver)
{
    put(QStringLiteral("ici.bmp"));
    put(QStringLiteral("parti.bmp"));
    loadShow({"ici.bmp", "parti.bmp"});
    EXPECT_EQ(main.statusPanel()->hint(), QString());
    main.enableShowCommands();
    // The file goes after loading, when the check made on opening has already found nothing
    // missing.
    ASSERT_TRUE(QFile::remove(path("parti.bmp")));
    bool played = false;
    seam.modals.push_back([&](QDialog* window) {
        played = true;
        QTest::keyClick(window, Qt::Key_Escape);
    });
    // The key click returns only after the modal player has been closed by Escape, so the hint
    // read below is the one set after playing.
    QTest::keyClick(editor->titleEdit, Qt::Key_F9);
    EXPECT_TRUE(played);
    EXPECT_EQ(main.statusPanel()->hint(),
              QStringLiteral("1 image introuvable : Page › Rechercher les fichiers manquants..."));
}

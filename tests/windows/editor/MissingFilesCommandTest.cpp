/*
 * Tests that a show's missing pictures and sounds are counted, announced in the status bar and
 * found again by name. Opening or playing a show starts a count on a worker thread and its result
 * comes back through the event loop, so a test lets the loop run and the workers finish before it
 * reads the hint. Dialogs are driven by callbacks queued in seam.modals ahead of the action that
 * opens them, and message boxes are read back from seam.messages. The last test calls the counting
 * function directly, with its own resolver and look-up.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <future>
#include <mutex>

#include "platform/files/MissingFilesCount.h"
#include "platform/files/ShowFile.h"
#include "tests/support/AppFixture.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/player/SlideShowPlayer.h"

namespace {

struct MissingFilesUse : AppFixture {
    DirectoryDialog directory{&main};
    SlideShowPlayer player{&main};
    // Slots go by position: the player comes first and the folder dialog third. The null slots are
    // windows these tests do not open.
    MissingFilesUse() { commands().setDialogs({&player, nullptr, &directory, nullptr, nullptr}); }

    void put(const QString& relative)
    {
        const QString to = path(relative);
        // QFile::copy creates no folders and does not overwrite, so the parent folder is made
        // first and each name can be put only once per test.
        QDir().mkpath(QFileInfo(to).absolutePath());
        ASSERT_TRUE(QFile::copy(QString::fromStdString(fixture("bitmap-40x30.bmp")), to));
    }
    plat::MissingFilesCount& count() { return *editor->findChild<plat::MissingFilesCount*>(); }
    // The notice of the count under way, if it tells one.
    QString noticeOnceCounted()
    {
        // Without this pass no worker would be running yet, and the wait below would succeed
        // before the count had begun.
        QCoreApplication::processEvents(); // the count starts
        EXPECT_TRUE(QTest::qWaitFor([&] { return count().workersRunning() == 0; }));
        // The workers are done, but their result still has to be delivered to this thread before
        // the hint can show it.
        QCoreApplication::processEvents();
        return main.statusPanel()->hint();
    }
    std::string pictureOf(int screen)
    {
        // Moves the document's current screen and leaves it there. The screen must have a block,
        // since the result is dereferenced unchecked.
        doc().setCurrentScreen(screen);
        return doc().readCurrentScreen()->values.picture;
    }
};

} // namespace

TEST_F(MissingFilesUse, OpeningSaysWhatIsMissingAndTheCommandFindsItByName)
{
    put(QStringLiteral("ici.bmp"));
    // Missing are bateau.bmp, port.bmp, perdu.bmp and mer.wav, which gives 3 images and 1 sound.
    // The Windows path checks that the file name is also found after backslashes.
    loadShow({"ici.bmp", "C:\\Anciennes photos\\bateau.bmp", "/parti/port.bmp", "/parti/perdu.bmp"}, "/parti/mer.wav");
    EXPECT_EQ(noticeOnceCounted(),
              QStringLiteral("3 images et 1 son introuvables : Page › Rechercher les fichiers manquants..."));
    main.enableShowCommands();

    put(QStringLiteral("cle/photos/bateau.bmp"));
    put(QStringLiteral("cle/a/port.bmp"));
    put(QStringLiteral("cle/b/port.bmp")); // twice: left alone
    // The dialog says what it is for; the folder is typed, a wrong one said so.
    QString title;
    seam.modals.push_back([&](QDialog* window) {
        title = window->windowTitle();
        // Only the accent differs from the folder that exists, so OK must refuse it and leave the
        // dialog open.
        control<QLineEdit>(&directory, "directoryEdit")->setText(path("clé"));
        QTest::mouseClick(control<QPushButton>(&directory, "okButton"), Qt::LeftButton);
        EXPECT_TRUE(directory.isVisible());
        control<QLineEdit>(&directory, "directoryEdit")->setText(path("cle"));
        // Return opens the typed folder without closing the dialog; the click on OK that follows
        // accepts it.
        QTest::keyClick(control<QLineEdit>(&directory, "directoryEdit"), Qt::Key_Return);
        EXPECT_EQ(directory.openDirectory(), path("cle"));
        QTest::mouseClick(control<QPushButton>(&directory, "okButton"), Qt::LeftButton);
    });
    action("findMissingFilesAction")->trigger();
    EXPECT_EQ(title, QStringLiteral("Rechercher les fichiers manquants"));
    // At least two messages: the refusal of the wrong folder first, the report of the search last.
    ASSERT_GE(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[0].text,
              QStringLiteral("Le dossier « ") + path("clé") + QStringLiteral(" » n'existe pas."));

    EXPECT_EQ(pictureOf(0), "ici.bmp");
    EXPECT_EQ(pictureOf(1), path("cle/photos/bateau.bmp").toStdString());
    // Two candidates were found for port.bmp and none for perdu.bmp, so both keep their stored
    // paths.
    EXPECT_EQ(pictureOf(2), "/parti/port.bmp");
    EXPECT_EQ(pictureOf(3), "/parti/perdu.bmp");
    ASSERT_FALSE(seam.messages.empty());
    // Of the 4 missing files only bateau.bmp has exactly one match; mer.wav, like perdu.bmp, is
    // nowhere under the folder.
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
    // An empty hint here shows that the notice read at the end comes from playing, not from
    // opening.
    EXPECT_EQ(noticeOnceCounted(), QString());
    main.enableShowCommands();
    action("findMissingFilesAction")->trigger();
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
    EXPECT_EQ(noticeOnceCounted(), QString());
    main.enableShowCommands();
    ASSERT_TRUE(QFile::remove(path("parti.bmp")));
    bool played = false;
    seam.modals.push_back([&](QDialog* window) {
        played = true;
        QTest::keyClick(window, Qt::Key_Escape);
    });
    QTest::keyClick(titleEdit(), Qt::Key_F9);
    EXPECT_TRUE(played);
    EXPECT_EQ(noticeOnceCounted(), QStringLiteral("1 image introuvable : Page › Rechercher les fichiers manquants..."));
}

// The count of a show opened and then replaced by another before it is done
// tells nothing, and stops at its next file.
TEST_F(MissingFilesUse, ACountOvertakenByAnotherOpenIsDropped)
{
    std::promise<void> release;
    // A shared future can be copied into the look-up, so the worker waits on its own copy rather
    // than on a local of the test.
    const std::shared_future<void> released = release.get_future().share();
    struct Seen {
        std::mutex lock;
        QStringList paths;
    };
    const auto seen = std::make_shared<Seen>(); // the worker may outlive the test
    count().setLookUp([seen, released](const QString& path) {
        {
            const std::lock_guard<std::mutex> locked(seen->lock);
            seen->paths << QFileInfo(path).fileName();
        }
        if (path.endsWith(QLatin1String("premier.bmp")))
            released.wait();
        return plat::isExistingFile(path);
    });
    const auto looked = [seen] {
        const std::lock_guard<std::mutex> locked(seen->lock);
        return seen->paths;
    };
    // Frees the waiting worker when a failed ASSERT leaves the test early. Declared after the
    // promise, it is destroyed before it.
    struct Release {
        std::promise<void>& promise;
        ~Release() { promise.set_value(); }
    } releaseAtLast{release};
    QSignalSpy notices(editor, &ScreenEditor::notice);

    loadShow({"premier.bmp", "deuxieme.bmp", "troisieme.bmp"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return looked().contains(QStringLiteral("premier.bmp")); }));
    loadShow({"autre.bmp"});
    // The second count must finish while the first worker is still held at premier.bmp. None of
    // the files exist, so a notice from the first show would speak of 3 images, not 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.size() == 1; }));
    EXPECT_EQ(notices.at(0).at(0).toString(),
              QStringLiteral("1 image introuvable : Page › Rechercher les fichiers manquants..."));

    release.set_value();
    // The destructor will call set_value() again, which throws on a promise already satisfied and
    // would end the program from a destructor. The member is a reference, so this puts a fresh
    // promise into release.
    releaseAtLast.promise = std::promise<void>(); // released already
    EXPECT_EQ(noticeOnceCounted(), QStringLiteral("1 image introuvable : Page › Rechercher les fichiers manquants..."));
    EXPECT_EQ(notices.size(), 1);
    // deuxieme.bmp and troisieme.bmp are absent: once released, the first count went no further.
    EXPECT_EQ(looked(), (QStringList{QStringLiteral("premier.bmp"), QStringLiteral("autre.bmp")}));
}

// However many paths name a file, as a picture or as a sound, relative or
// whole, it is looked up once; each path that names a missing one is told.
TEST_F(MissingFilesUse, EachFileIsLookedUpOnce)
{
    put(QStringLiteral("ici.bmp"));
    const std::string here = path(QStringLiteral("ici.bmp")).toStdString();
    const std::string gone = path(QStringLiteral("parti.bmp")).toStdString();
    ShowBuilder show;
    const std::pair<std::string, std::string> screens[] = {
        {"ici.bmp", "ici.bmp"}, {here, ""}, {"ici.bmp", "mer.wav"}, {"parti.bmp", "mer.wav"}, {gone, "parti.bmp"},
    };
    for (int n = 0; n < int(std::size(screens)); ++n)
        show.block(n, {"", screens[n].first, screens[n].second, "1"});
    std::map<QString, int> lookUps;
    const plat::MissingFiles missing = plat::missingFiles(
        show.lines(), [&](const std::string& stored) { return plat::resolveBeside(dir.path(), stored); },
        [&](const QString& file) { return ++lookUps[file], plat::isExistingFile(file); });
    EXPECT_EQ(lookUps, (std::map<QString, int>{{path(QStringLiteral("ici.bmp")), 1},
                                               {path(QStringLiteral("mer.wav")), 1},
                                               {path(QStringLiteral("parti.bmp")), 1}}));
    // Results keep the paths as stored: both spellings of parti.bmp are listed, while mer.wav,
    // named by two screens, appears once.
    EXPECT_EQ(missing.pictures, (std::vector<std::string>{"parti.bmp", gone}));
    EXPECT_EQ(missing.sounds, (std::vector<std::string>{"mer.wav", "parti.bmp"}));
}

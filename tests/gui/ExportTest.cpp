// "Exporter dans un dossier...": the folder gets the show, images/ and sons/;
// the show being edited stays as it was.
#include <QDir>
#include <QImage>
#include <QFileInfo>
#include <sstream>

#include "AppFixture.h"
#include "platform/AtomicWrite.h"
#include "platform/ShowFile.h"
#include "windows/shell/CommandLineExport.h"

namespace {

// The export goes into target, a second temporary folder kept apart from dir, which holds the show
// and its source files. With the two apart, a test can export without meeting the refusal reserved
// for the show's own folder.
struct ExportTest : AppFixture {
    QTemporaryDir target;

    // The show "s.shw": two screens on the same picture, one on another
    // picture by a relative path, and a sound; plus what `more` adds.
    void loadTravellingShow(const std::vector<std::string>& more = {})
    {
        // The folder must exist before the write below, since QFile::open creates a file but not
        // its parent folder.
        QDir(dir.path()).mkpath(QStringLiteral("photos"));
        write(path("photos/carte.bmp"), read(QString::fromStdString(fixture("bitmap-40x30.bmp"))));
        write(path("bip.wav"), read(QString::fromStdString(fixture("beep.wav"))));
        // Screens 0 and 2 share one picture, so a copy made per screen instead of per file would
        // show up. What `more` adds starts at screen 3, a number the missing-file test relies on.
        std::vector<std::string> pictures = {fixture("photo-40x30.jpg"), "photos/carte.bmp", fixture("photo-40x30.jpg")};
        pictures.insert(pictures.end(), more.begin(), more.end());
        loadShow(pictures, "bip.wav");
        // loadShow passes the file to planche->Charge; opening it through files() as well makes
        // showPath() name s.shw, which TheShowBeingEditedIsUntouched checks after the export.
        main.files()->openShowFile(path("s.shw"));
    }

    // The folder is queued before the trigger because the command asks for it while it runs.
    void exportInto(const QString& folder)
    {
        seam.files.push_back(folder);
        action("exportAction")->trigger();
    }

    // Hidden entries are listed too, so that a leftover temporary file cannot go unnoticed. A
    // folder that does not exist gives an empty list, just as an empty one does.
    QStringList entries(const QString& sub = {}) const
    {
        return QDir(target.filePath(sub)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

} // namespace

// Checks the copy by loading it in a second editor. Three screens use two distinct pictures and
// one sound, so images/ must hold two files and sons/ one.
TEST_F(ExportTest, TheFolderGetsTheShowAndItsFilesAndTheCopyOpensThere)
{
    loadTravellingShow();
    // The title is typed but never stored, so it can reach the copy only if the export takes the
    // fields as well as the stored lines. Its é is expected in the copy as the single byte E9, not
    // as UTF-8.
    editor->titleEdit->setText(QStringLiteral("changé, pas encore enregistré"));
    exportInto(target.path());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(seam.messages.empty()) << seam.messages.front().text.toStdString();
    EXPECT_EQ(entries(), (QStringList{"images", "s.shw", "sons"}));
    EXPECT_EQ(entries("images"), (QStringList{"carte.bmp", "photo-40x30.jpg"}));
    EXPECT_EQ(entries("sons"), (QStringList{"bip.wav"}));

    // Resolving each picture through this editor proves that the relative paths lead to files
    // beside the copy, since no images/ folder exists next to the source show.
    ScreenEditor copy;
    copy.load(target.filePath(QStringLiteral("s.shw")));
    const show::Lines& lines = copy.document().lines();
    EXPECT_EQ(copy.document().screenCount(), 3);
    for (int n = 0; n < 3; ++n) {
        const auto values = show::readBlock(lines, *show::locateBlock(lines, n)).values;
        EXPECT_EQ(values.picture.substr(0, 7), "images/");
        EXPECT_TRUE(QFileInfo(copy.resolvePath(values.picture)).isFile()) << values.picture;
        EXPECT_EQ(values.sound, "sons/bip.wav");
    }
    // The screen being edited goes as saving would write it.
    EXPECT_EQ(show::readBlock(lines, *show::locateBlock(lines, doc().currentScreen())).values.title,
              "chang\xe9, pas encore enregistr\xe9");
}

// The web export writes the show and its folders as the plain one does, and adds the page, its
// style sheet and its script. BMP and WMF pictures become PNG under the same base name, while the
// JPEG keeps its format.
TEST_F(ExportTest, TheWebPageGoesBesideTheCopyWithPicturesBrowsersCanShow)
{
    loadTravellingShow({fixture("wmf-plain-text.wmf")});
    // This option has to reach the page: it is what the "buttons":true looked for below stands
    // for.
    main.command(QStringLiteral("showButtonsAction"))->setChecked(true);
    seam.files.push_back(target.path());
    action("exportWebAction")->trigger();
    EXPECT_TRUE(seam.messages.empty()) << seam.messages.front().text.toStdString();
    EXPECT_EQ(entries(), (QStringList{"images", "index.html", "pellicor.css", "pellicor.js", "s.shw", "sons"}));
    EXPECT_EQ(entries("images"), (QStringList{"carte.png", "photo-40x30.jpg", "wmf-plain-text.png"}));
    // Loading the file shows that carte.png holds a picture that can be decoded, and not just that
    // the name exists.
    EXPECT_FALSE(QImage(target.filePath(QStringLiteral("images/carte.png"))).isNull());
    const std::string page = read(target.filePath(QStringLiteral("index.html")));
    EXPECT_NE(page.find("\"buttons\":true"), std::string::npos);
    EXPECT_NE(page.find("images/carte.png"), std::string::npos);
    EXPECT_NE(page.find("sons/bip.wav"), std::string::npos);
}

// Takes a snapshot of the lines, the undo history and the file on disk before the export, then
// compares each of them afterwards.
TEST_F(ExportTest, TheShowBeingEditedIsUntouched)
{
    loadTravellingShow();
    editor->titleEdit->setText(QStringLiteral("nouveau titre"));
    // Storing first puts the new title into the lines while the file on disk keeps the old one.
    // The export must neither save the show nor clear its modified state.
    editor->storeCurrentScreen();
    const show::Lines linesBefore = doc().lines();
    const size_t recorded = doc().history().recordedCount();
    const bool canUndo = doc().history().canUndo();
    const std::string fileBefore = read(path("s.shw"));
    exportInto(target.path());
    EXPECT_EQ(doc().lines(), linesBefore);
    EXPECT_TRUE(editor->isModified());
    EXPECT_EQ(doc().history().recordedCount(), recorded);
    EXPECT_EQ(doc().history().canUndo(), canUndo);
    EXPECT_EQ(main.files()->showPath(), path("s.shw"));
    EXPECT_EQ(read(path("s.shw")), fileBefore);

    // Into the show's own folder, the copy would replace the show's file: nothing is done.
    seam.answers = {plat::Answer::Yes};
    exportInto(dir.path());
    // The first export went into an empty folder and gave no message. Here the first message asks
    // about the folder not being empty, the queued Yes answers it, and the second one is the
    // refusal.
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text,
              QStringLiteral("Le dossier choisi contient le diaporama lui-même : choisissez-en un autre."));
    EXPECT_EQ(read(path("s.shw")), fileBefore);
    // The refusal comes before any copying, so not even the images folder is made.
    EXPECT_FALSE(QFileInfo::exists(path("images")));
}

// The second case adds four screens but only three distinct names: a.jpg is used twice and listed
// once, at the place of its first use.
TEST_F(ExportTest, MissingFilesAreListedOnceInOneMessage)
{
    const struct {
        std::vector<std::string> absent;
        QString message;
    } cases[] = {
        {{"/nulle/part/a.jpg"}, "1 fichier introuvable : /nulle/part/a.jpg"},
        {{"a.jpg", "b.bmp", "a.jpg", "c.gif"}, "3 fichiers introuvables : a.jpg, b.bmp, c.gif"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the question about a non-empty folder out of the
        // message count.
        QTemporaryDir into;
        seam.messages.clear();
        loadTravellingShow(c.absent);
        exportInto(into.path());
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, c.message);
        // The screens whose file is missing keep their path; the others travel.
        const auto copied = plat::readShowFile(into.filePath(QStringLiteral("s.shw")));
        // This has to be an ASSERT, because the lines below dereference the result.
        ASSERT_TRUE(copied);
        // Screens 0 to 2 come from loadTravellingShow itself, so screen 3 is the first one with an
        // absent picture.
        const auto last = show::readBlock(*copied, *show::locateBlock(*copied, 3)).values;
        EXPECT_EQ(last.picture, c.absent.front());
        EXPECT_EQ(last.sound, "sons/bip.wav");
    }
}

// No must leave the folder exactly as it was. Yes adds the export beside the file already there,
// without removing it.
TEST_F(ExportTest, AFolderNotEmptyIsAskedAboutFirst)
{
    loadTravellingShow();
    write(target.filePath(QStringLiteral("déjà là.txt")), "x");
    seam.answers = {plat::Answer::No};
    exportInto(target.path());
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text,
              QStringLiteral("Le dossier %1 n'est pas vide. Exporter quand même ?").arg(target.path()));
    EXPECT_EQ(entries(), QStringList{"déjà là.txt"});

    seam.answers = {plat::Answer::Yes};
    exportInto(target.path());
    EXPECT_EQ(entries(), (QStringList{"déjà là.txt", "images", "s.shw", "sons"}));
}

TEST_F(ExportTest, AFailureHalfWayLeavesNoPartialFile)
{
    loadTravellingShow();
    // The second file written fails as a full disk would.
    int commits = 0;
    // Commit 1 returns true, commit 2 false and commit 3 true. Files go in order of first use: the
    // picture of screen 0, then its sound bip.wav, which fails, then carte.bmp, which must still
    // be copied.
    plat::setBeforeCommitHook([&] { return ++commits != 2; });
    exportInto(target.path());
    // The hook holds a reference to the local counter, so it must be removed before this test
    // ends.
    plat::setBeforeCommitHook(nullptr);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, "1 fichier non copié : bip.wav");
    EXPECT_EQ(entries("sons"), QStringList{}); // no temporary file left
    EXPECT_EQ(entries("images"), (QStringList{"carte.bmp", "photo-40x30.jpg"}));
    const auto copied = plat::readShowFile(target.filePath(QStringLiteral("s.shw")));
    ASSERT_TRUE(copied);
    const auto screen = show::readBlock(*copied, *show::locateBlock(*copied, 1)).values;
    // Paths are rewritten file by file: the picture that was copied gets its new path, while the
    // sound that failed keeps the one it had.
    EXPECT_EQ(screen.picture, "images/carte.bmp");
    EXPECT_EQ(screen.sound, "bip.wav");

    // "Annuler": the files copied stay whole, the show is not written.
    QTemporaryDir stopped;
    seam.messages.clear();
    seam.progressSteps = 0;
    // Of the three distinct files one is copied before the cancel, which leaves the two that the
    // message counts.
    seam.cancelProgressAfter = 2; // the first file, then "Annuler"
    exportInto(stopped.path());
    seam.cancelProgressAfter.reset();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].text.startsWith(QStringLiteral("2 fichiers non copiés")))
        << seam.messages[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(stopped.filePath(QStringLiteral("s.shw"))));
    EXPECT_EQ(QDir(stopped.filePath(QStringLiteral("images"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"photo-40x30.jpg"});
}

// Calls the export function directly, with no dialog. An absent picture makes the exit code a
// failure although the folder is written in full.
TEST_F(ExportTest, TheCommandLineExportsWithoutAWindow)
{
    loadTravellingShow({"absent.jpg"});
    std::ostringstream errors;
    cli::CommandLine line;
    line.file = path("s.shw").toStdString();
    line.exportFolder = target.path().toStdString();
    EXPECT_EQ(exportFromCommandLine(line, errors), cli::kExitFailure);
    EXPECT_EQ(errors.str(), "pellicor : fichier introuvable : absent.jpg\n");
    EXPECT_EQ(entries(), (QStringList{"images", "s.shw", "sons"}));

    line.file = path("absent.shw").toStdString();
    // Empties the stream; otherwise the second comparison would still begin with the message of
    // the first run.
    errors.str({});
    EXPECT_EQ(exportFromCommandLine(line, errors), cli::kExitFailure);
    EXPECT_EQ(errors.str(), "pellicor : le fichier « " + path("absent.shw").toStdString() + " » n'existe pas\n");
}

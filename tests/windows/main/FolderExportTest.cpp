// "Exporter dans un dossier...": the folder gets the show, images/ and sons/;
// the show being edited stays as it was.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/app/FileDialog.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/ShowFile.h"
#include "platform/pictures/Pictures.h"
#include "startup/CommandLineExport.h"
#include "tests/support/AppFixture.h"
#include "windows/main/StatusBar.h"

namespace {

struct ExportTest : AppFixture {
    QTemporaryDir target;

    // The show "s.shw": two screens on the same picture, one on another
    // picture by a relative path, and a sound; plus what `more` adds.
    void loadTravellingShow(const std::vector<std::string>& more = {})
    {
        QDir(dir.path()).mkpath(QStringLiteral("photos"));
        write(path("photos/carte.bmp"), read(QString::fromStdString(fixture("bitmap-40x30.bmp"))));
        write(path("bip.wav"), read(QString::fromStdString(fixture("beep.wav"))));
        std::vector<std::string> pictures = {fixture("photo-40x30.jpg"), "photos/carte.bmp",
                                             fixture("photo-40x30.jpg")};
        pictures.insert(pictures.end(), more.begin(), more.end());
        loadShow(pictures, "bip.wav");
        main.files()->openShowFile(path("s.shw"));
    }

    void exportInto(const QString& folder)
    {
        seam.files.push_back(folder);
        action("exportAction")->trigger();
    }

    QStringList entries(const QString& sub = {}) const
    {
        return QDir(target.filePath(sub)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    struct Run {
        int status;
        std::string errors;
    };
    // "--exporter" (or "--exporter-web") of the show file s.shw into `folder`.
    Run exportFromCommandLine(const QString& folder, bool webPage = false)
    {
        std::ostringstream errors;
        cli::CommandLine line;
        line.file = path("s.shw").toStdString();
        line.exportFolder = folder.toStdString();
        line.webPage = webPage;
        const int status = ::exportFromCommandLine(line, errors);
        return {status, errors.str()};
    }

    // The copied show's picture and sound of screen n.
    static show::BlockValues copiedScreen(const QString& showFile, int n)
    {
        const auto copied = plat::readShowFile(showFile);
        if (!copied || !show::locateBlock(*copied, n))
            return {};
        return show::readBlock(*copied, *show::locateBlock(*copied, n)).values;
    }

    QString statusBarText() const { return main.findChild<StatusBar*>()->hint(); }
};

} // namespace

TEST_F(ExportTest, TheFolderGetsTheShowAndItsFilesAndTheCopyOpensThere)
{
    loadTravellingShow();
    titleEdit()->setText(QStringLiteral("changé, pas encore enregistré"));
    exportInto(target.path());
    EXPECT_TRUE(seam.messages.empty()) << seam.messages.front().text.toStdString();
    EXPECT_EQ(entries(), (QStringList{"images", "s.shw", "sons"}));
    EXPECT_EQ(entries("images"), (QStringList{"carte.bmp", "photo-40x30.jpg"}));
    EXPECT_EQ(entries("sons"), (QStringList{"bip.wav"}));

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

TEST_F(ExportTest, TheWebPageGoesBesideTheCopyWithPicturesBrowsersCanShow)
{
    loadTravellingShow({fixture("wmf-plain-text.wmf")});
    main.command(QStringLiteral("showButtonsAction"))->setChecked(true);
    seam.files.push_back(target.path());
    action("exportWebAction")->trigger();
    EXPECT_TRUE(seam.messages.empty()) << seam.messages.front().text.toStdString();
    EXPECT_EQ(entries(), (QStringList{"images", "index.html", "pellicor.css", "pellicor.js", "s.shw", "sons"}));
    EXPECT_EQ(entries("images"), (QStringList{"carte.png", "photo-40x30.jpg", "wmf-plain-text.png"}));
    EXPECT_FALSE(QImage(target.filePath(QStringLiteral("images/carte.png"))).isNull());
    const std::string page = read(target.filePath(QStringLiteral("index.html")));
    EXPECT_NE(page.find("\"buttons\":true"), std::string::npos);
    EXPECT_NE(page.find("images/carte.png"), std::string::npos);
    EXPECT_NE(page.find("sons/bip.wav"), std::string::npos);
}

TEST_F(ExportTest, TheShowBeingEditedIsUntouched)
{
    loadTravellingShow();
    titleEdit()->setText(QStringLiteral("nouveau titre"));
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
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].text,
              QStringLiteral("Le dossier choisi contient le diaporama lui-même : choisissez-en un autre."));
    EXPECT_EQ(read(path("s.shw")), fileBefore);
    EXPECT_FALSE(QFileInfo::exists(path("images")));
}

TEST_F(ExportTest, MissingFilesAreListedOnceInOneMessage)
{
    const struct {
        std::vector<std::string> absent;
        QString message;
    } cases[] = {
        {{"/nulle/part/a.jpg"}, "1 fichier introuvable : /nulle/part/a.jpg"},
        {{"a.jpg", "b.bmp", "a.jpg", "c.gif"}, "3 fichiers introuvables : a.jpg, b.bmp, c.gif"},
        // The copy has a picture of that path: the missing one must not name it.
        {{"images/photo-40x30.jpg"}, "1 fichier introuvable : images/photo-40x30.jpg"},
    };
    for (const auto& c : cases) {
        QTemporaryDir into;
        seam.messages.clear();
        loadTravellingShow(c.absent);
        exportInto(into.path());
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, c.message);
        // The screens whose file is missing keep their path, made absolute,
        // which names no file of the copy; the others travel.
        const auto copied = plat::readShowFile(into.filePath(QStringLiteral("s.shw")));
        ASSERT_TRUE(copied);
        const auto last = show::readBlock(*copied, *show::locateBlock(*copied, 3)).values;
        const std::string absent = c.absent.front();
        EXPECT_EQ(last.picture, absent[0] == '/' ? absent : path(QString::fromStdString(absent)).toStdString());
        EXPECT_EQ(last.sound, "sons/bip.wav");
    }
}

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

// A full disk or a folder that cannot be written stops the export at the
// first failure, told once; nothing half-written stays.
TEST_F(ExportTest, AFailureHalfWayStopsTheExportToldOnce)
{
    loadTravellingShow({fixture("photo-40x30.png"), fixture("photo-40x30.gif")});
    const struct {
        int error;
        QString message;
    } cases[] = {
        {ENOSPC, "Exportation arrêtée : disque plein (%1)."},
        {EDQUOT, "Exportation arrêtée : disque plein (%1)."},
        {EROFS, "Exportation impossible : le dossier %1 est en lecture seule."},
    };
    for (const auto& c : cases) {
        QTemporaryDir into;
        seam.messages.clear();
        int commits = 0; // the second file written fails
        plat::setBeforeCommitHook([&] { return ++commits != 2; }, c.error);
        exportInto(into.path());
        plat::setBeforeCommitHook(nullptr);
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, c.message.arg(into.path()));
        EXPECT_EQ(QDir(into.filePath(QStringLiteral("images"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"photo-40x30.jpg"}); // no temporary file left
        EXPECT_FALSE(QFileInfo::exists(into.filePath(QStringLiteral("s.shw"))));
        EXPECT_EQ(statusBarText().indexOf(QStringLiteral("Exporté")), -1);
    }

    // The same from the command line: one line, status 1.
    int commits = 0;
    plat::setBeforeCommitHook([&] { return ++commits != 2; });
    const Run run = exportFromCommandLine(target.path());
    plat::setBeforeCommitHook(nullptr);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "pellicor : disque plein : exportation arrêtée (" + target.path().toStdString() + ")\n");
}

TEST_F(ExportTest, AStoppedExportLeavesNoPartialFile)
{
    loadTravellingShow();
    // "Annuler": the files copied stay whole, the show is not written.
    QTemporaryDir stopped;
    seam.messages.clear();
    seam.progressSteps = 0;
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

TEST_F(ExportTest, TheCommandLineExportsWithoutAWindow)
{
    loadTravellingShow({"absent.jpg"});
    std::ostringstream errors;
    cli::CommandLine line;
    line.file = path("s.shw").toStdString();
    line.exportFolder = target.path().toStdString();
    EXPECT_EQ(::exportFromCommandLine(line, errors), cli::kExitFailure);
    EXPECT_EQ(errors.str(), "pellicor : fichier introuvable : absent.jpg\n");
    EXPECT_EQ(entries(), (QStringList{"images", "s.shw", "sons"}));

    line.file = path("absent.shw").toStdString();
    errors.str({});
    EXPECT_EQ(::exportFromCommandLine(line, errors), cli::kExitFailure);
    EXPECT_EQ(errors.str(), "pellicor : le fichier « " + path("absent.shw").toStdString() + " » n'existe pas\n");
}

// Links planted in the export folder, at the names a run wrote its
// temporary files at and at the final names: each link is replaced or left,
// never written through; the files they point at stay as they were.
TEST_F(ExportTest, LinksPlantedInTheFolderAreNeverWrittenThrough)
{
    loadTravellingShow({fixture("wmf-plain-text.wmf")});
    QTemporaryDir elsewhere;
    const char* planted[] = {
        "images/.photo-40x30.jpg.partiel",
        "sons/.bip.wav.partiel", // temporary names of earlier runs
        "images/.pellicor-0123456789abcdef.partiel",
        ".pellicor-fedcba9876543210.partiel", // and of today's
        "images/photo-40x30.jpg",
        "images/carte.png",
        "sons/bip.wav",
        "s.shw",
        "index.html",
        "pellicor.js",
        "pellicor.css",
    };
    QDir(target.path()).mkpath(QStringLiteral("images"));
    QDir(target.path()).mkpath(QStringLiteral("sons"));
    int n = 0;
    for (const char* name : planted) {
        const QString victim = elsewhere.filePath(QString::number(n++));
        write(victim, "intact");
        ASSERT_TRUE(QFile::link(victim, target.filePath(QString::fromLatin1(name))));
    }
    const Run run = exportFromCommandLine(target.path(), true);
    EXPECT_EQ(run.status, 0) << run.errors;
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(read(elsewhere.filePath(QString::number(i))), "intact") << planted[i];
    for (const char* name : {"images/photo-40x30.jpg", "images/carte.png", "sons/bip.wav", "s.shw", "index.html",
                             "pellicor.js", "pellicor.css"}) {
        const QFileInfo written(target.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(written.isFile() && !written.isSymLink()) << name;
    }
    EXPECT_EQ(read(target.filePath(QStringLiteral("sons/bip.wav"))), read(path("bip.wav")));
}

// A picture the show names that already stands in the export's images/ is
// never replaced before it is read: at its own name it stays; at a name
// another file would take, the export is refused before anything is written.
TEST_F(ExportTest, APictureAlreadyInTheFolderIsNeverReplaced)
{
    const QString inside = target.filePath(QStringLiteral("images/photo-40x30.jpg"));
    QDir(target.path()).mkpath(QStringLiteral("images"));
    const std::string own = read(QString::fromStdString(fixture("photo-exif-rotated.jpg")));
    write(inside, own);
    const struct {
        std::vector<std::string> pictures;
        bool refused;
    } cases[] = {
        {{fixture("photo-40x30.jpg"), inside.toStdString()}, true},
        {{inside.toStdString(), fixture("photo-40x30.jpg")}, false},
    };
    for (const auto& c : cases) {
        seam.messages.clear();
        loadShow(c.pictures);
        main.files()->openShowFile(path("s.shw"));
        seam.answers = {plat::Answer::Yes}; // the folder is not empty
        exportInto(target.path());
        EXPECT_EQ(read(inside), own);
        if (c.refused) {
            ASSERT_EQ(seam.messages.size(), 2u);
            EXPECT_EQ(seam.messages[1].text,
                      QStringLiteral("Le fichier %1 se trouve dans le dossier %2, où un autre fichier prendrait sa "
                                     "place : choisissez un autre dossier.")
                          .arg(inside, target.path()));
            EXPECT_EQ(entries("images"), QStringList{"photo-40x30.jpg"});
            EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("s.shw"))));
        } else {
            EXPECT_EQ(seam.messages.size(), 1u);
            EXPECT_EQ(entries("images"), (QStringList{"photo-40x30-2.jpg", "photo-40x30.jpg"}));
            EXPECT_EQ(read(target.filePath(QStringLiteral("images/photo-40x30-2.jpg"))),
                      read(QString::fromStdString(fixture("photo-40x30.jpg"))));
        }
    }
}

// Only what the program reads as a picture or a sound, by its content,
// leaves: a private file named as a sound or dressed as a picture stays.
TEST_F(ExportTest, OnlyPicturesAndSoundsLeaveTheComputer)
{
    write(path("id_rsa"), "-----BEGIN OPENSSH PRIVATE KEY-----\nsecret\n");
    write(path("notes.jpg"), "-----BEGIN OPENSSH PRIVATE KEY-----\nsecret\n");
    write(path("faux.png"), read(QString::fromStdString(fixture("photo-40x30.jpg")))); // a JPEG is no PNG
    write(path("lettre.svg"), "Cher ami, <svg> n'est qu'un mot ici.");
    write(path("bip.wav"), read(QString::fromStdString(fixture("beep.wav"))));
    std::string show = block(0, {"a", "notes.jpg", "id_rsa", "1"}) + block(1, {"b", "faux.png", "bip.wav", "1"})
                       + block(2, {"c", "lettre.svg", "", "1"}) + block(3, {"d", fixture("photo-40x30.jpg"), "", "1"});
    write(path("s.shw"), show);
    for (const bool web : {false, true}) {
        QTemporaryDir into;
        const Run run = exportFromCommandLine(into.path(), web);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "pellicor : pas une image, non copié : notes.jpg\n"
                              "pellicor : pas une image, non copié : faux.png\n"
                              "pellicor : pas une image, non copié : lettre.svg\n"
                              "pellicor : pas un son, non copié : id_rsa\n")
            << web;
        EXPECT_EQ(QDir(into.filePath(QStringLiteral("images"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"photo-40x30.jpg"});
        EXPECT_EQ(QDir(into.filePath(QStringLiteral("sons"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"bip.wav"});
        const std::string page = read(into.filePath(QStringLiteral("index.html")));
        EXPECT_EQ(page.find("id_rsa"), std::string::npos);
        EXPECT_EQ(page.find("notes"), std::string::npos);
        EXPECT_EQ(copiedScreen(into.filePath(QStringLiteral("s.shw")), 0).sound, path("id_rsa").toStdString());
    }
}

// The program's readers' first look: every picture fixture passes as its
// type, other bytes under a picture's name do not.
TEST_F(ExportTest, APictureIsKnownByItsFirstBytes)
{
    for (const char* name : {"bitmap-40x30.bmp", "icon-16x16.ico", "rectangle.emf", "rectangle.wmf",
                             "wmf-drawing-kit.wmf", "photo-40x30.png", "photo-40x30.jpg", "photo-40x30.gif",
                             "photo-40x30.webp", "photo-40x30.tif", "drawing-40x30.svg"}) {
        const QString file = QString::fromStdString(fixture(name));
        EXPECT_TRUE(plat::hasPictureHeader(plat::extensionOf(file),
                                           QByteArray::fromStdString(read(file)).left(plat::kPictureHeaderBytes)))
            << name;
    }
    const QByteArray png = QByteArray::fromStdString(read(QString::fromStdString(fixture("photo-40x30.png"))));
    for (const char* extension : {"jpg", "bmp", "ico", "emf", "wmf", "gif", "webp", "tif", "svg", "txt", ""})
        EXPECT_FALSE(plat::hasPictureHeader(QString::fromLatin1(extension), png)) << extension;
    EXPECT_FALSE(plat::hasPictureHeader(QStringLiteral("png"), QByteArray("\x89PNG")));
}

// Each copied file keeps its name on the disk, in both exports: a ":" or a
// "\" is part of it, a name of up to 255 bytes still has a temporary name,
// and one too long for the copy's path is shortened keeping its extension.
TEST_F(ExportTest, CopiedFilesKeepTheirNames)
{
    const std::string jpeg = read(QString::fromStdString(fixture("photo-40x30.jpg")));
    const std::string n247 = std::string(243, 'n') + ".jpg", n250 = std::string(246, 'n') + ".jpg";
    const struct {
        std::string stored, copied;
    } cases[] = {
        {"Capture 12:30:45.jpg", "Capture 12:30:45.jpg"},
        {"avant\\apres.jpg", "avant\\apres.jpg"},
        {"photo.jpg ", "photo.jpg "},
        {n247, n247},
        {n250, std::string(244, 'n') + ".jpg"},
    };
    std::string show;
    for (size_t i = 0; i < std::size(cases); ++i) {
        write(path(QString::fromStdString(cases[i].stored)), jpeg);
        show += block(static_cast<int>(i), {"t", cases[i].stored, "", "1"});
    }
    write(path("s.shw"), show);
    QStringList expected;
    for (const auto& c : cases)
        expected << QString::fromStdString(c.copied);
    expected.sort();
    for (const bool web : {false, true}) {
        QTemporaryDir into;
        const Run run = exportFromCommandLine(into.path(), web);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(QDir(into.filePath(QStringLiteral("images"))).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  expected);
        EXPECT_FALSE(QFileInfo::exists(into.filePath(QStringLiteral("sons")))); // the show has no sound
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(copiedScreen(into.filePath(QStringLiteral("s.shw")), static_cast<int>(i)).picture,
                      "images/" + cases[i].copied);
    }
}

// A source that is not the size it said while copied fails the copy: grown,
// shrunk, or a file whose size says nothing (/proc).
TEST_F(ExportTest, AShortOrLongCopyIsAFailure)
{
    const std::string jpeg = read(QString::fromStdString(fixture("photo-40x30.jpg")));
    const struct {
        const char* what;
        std::function<void(const QString&)> change; // done after the size was taken
        bool copied;
    } cases[] = {
        {"unchanged", [](const QString&) {}, true},
        {"grown",
         [](const QString& file) {
             QFile f(file);
             f.open(QIODevice::Append);
             f.write("plus");
         },
         false},
        {"shrunk", [](const QString& file) { QFile::resize(file, 10); }, false},
    };
    plat::FolderWrites folder(target.path());
    for (const auto& c : cases) {
        write(path("source.jpg"), jpeg);
        const int from = ::open(QFile::encodeName(path("source.jpg")).constData(), O_RDONLY);
        ASSERT_GE(from, 0);
        struct stat info {};
        ::fstat(from, &info);
        c.change(path("source.jpg"));
        const plat::WriteOutcome outcome = folder.copy(from, info.st_size, QByteArray(c.what));
        ::close(from);
        EXPECT_EQ(outcome, c.copied ? plat::WriteOutcome::Done : plat::WriteOutcome::SourceChanged) << c.what;
        EXPECT_EQ(QFileInfo::exists(target.filePath(QString::fromLatin1(c.what))), c.copied) << c.what;
    }
    const int proc = ::open("/proc/self/status", O_RDONLY);
    ASSERT_GE(proc, 0);
    EXPECT_EQ(folder.copy(proc, 0, "status"), plat::WriteOutcome::SourceChanged);
    ::close(proc);
    EXPECT_EQ(entries(), QStringList{"unchanged"}); // nothing else, no temporary file
}

// A later export removes the temporary files a killed one left.
TEST_F(ExportTest, TemporaryFilesAKilledExportLeftAreRemoved)
{
    loadTravellingShow();
    QDir(target.path()).mkpath(QStringLiteral("images"));
    write(target.filePath(QStringLiteral("images/.pellicor-0123456789abcdef.partiel")), "à moitié");
    write(target.filePath(QStringLiteral(".pellicor-fedcba9876543210.partiel")), "à moitié");
    write(target.filePath(QStringLiteral("s.shw")), "");
    EXPECT_EQ(exportFromCommandLine(target.path()).status, 0);
    EXPECT_EQ(entries(), (QStringList{"images", "s.shw", "sons"}));
    EXPECT_EQ(entries("images"), (QStringList{"carte.bmp", "photo-40x30.jpg"}));
}

// Ctrl+C or SIGTERM to the program exporting: the file being written is
// finished or removed, no temporary file stays, the status tells the signal.
TEST_F(ExportTest, AnInterruptedExportLeavesNothingHalfWritten)
{
    // Enough to copy for the signal to come in the middle.
    std::string jpeg = read(QString::fromStdString(fixture("photo-40x30.jpg")));
    jpeg.resize(512 * 1024, '\0');
    std::string show;
    for (int i = 0; i < 400; ++i) {
        write(path(QStringLiteral("p%1.jpg").arg(i)), jpeg);
        show += block(i, {"t", "p" + std::to_string(i) + ".jpg", "", "1"});
    }
    write(path("s.shw"), show);
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        QTemporaryDir into;
        // Told when the program makes images/, once it is exporting.
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(into.path()).constData(), IN_CREATE), 0);
        QProcess program;
        program.start(QStringLiteral(PELLICOR_PROGRAM),
                      {QStringLiteral("--exporter"), into.path(), path(QStringLiteral("s.shw"))});
        ASSERT_TRUE(program.waitForStarted());
        char events[4096];
        ASSERT_GT(::read(watch, events, sizeof events), 0);
        ::close(watch);
        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), status);
        EXPECT_EQ(program.readAllStandardError().toStdString(), "pellicor : exportation interrompue\n");
        const QStringList copied = QDir(into.filePath(QStringLiteral("images"))).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : copied)
            EXPECT_EQ(QFileInfo(into.filePath(QStringLiteral("images/") + name)).size(), 512 * 1024)
                << name.toStdString();
        EXPECT_LT(copied.size(), 400) << "the signal came after the export";
    }
}

// Said when it worked: where, and how many pictures and sounds; the page is
// titled by the show's name.
TEST_F(ExportTest, TheStatusBarSaysWhereAndHowMany)
{
    loadTravellingShow();
    exportInto(target.path());
    EXPECT_EQ(statusBarText(), QStringLiteral("Exporté dans %1 : 2 images et 1 son copiés.").arg(target.path()));
    QTemporaryDir web;
    seam.files.push_back(web.path());
    action("exportWebAction")->trigger();
    EXPECT_EQ(statusBarText(), QStringLiteral("Exporté dans %1 : 2 images et 1 son copiés.").arg(web.path()));
    EXPECT_NE(read(web.filePath(QStringLiteral("index.html"))).find("<title>s</title>"), std::string::npos);
}

// The command line refuses a folder holding other things than an earlier
// export, as the window asks about it; an earlier export is replaced.
TEST_F(ExportTest, TheCommandLineRefusesAFolderHoldingOtherFiles)
{
    loadTravellingShow();
    write(target.filePath(QStringLiteral("déjà là.txt")), "x");
    const Run refused = exportFromCommandLine(target.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors, "pellicor : le dossier « " + target.path().toStdString()
                                  + " » n'est pas vide et ne contient pas d'exportation d'un diaporama : "
                                    "choisissez-en un autre\n");
    EXPECT_EQ(entries(), QStringList{"déjà là.txt"});

    QFile::remove(target.filePath(QStringLiteral("déjà là.txt")));
    EXPECT_EQ(exportFromCommandLine(target.path(), true).status, 0);
    EXPECT_EQ(exportFromCommandLine(target.path()).status, 0); // over the earlier one, asking nothing
    seam.messages.clear();
    exportInto(target.path());
    EXPECT_TRUE(seam.messages.empty());
}

// A folder name typed in the folder dialog that is not there yet is made.
TEST_F(ExportTest, AFolderTypedInTheDialogIsMade)
{
    plat::FileRequest request;
    request.mode = plat::FileRequest::Folder;
    plat::FileDialog dialog(nullptr, request);
    dialog.setDirectory(target.path());
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("voyage"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo(target.filePath(QStringLiteral("voyage"))).isDir());
}

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/app/Application.h"
#include "tests/support/AppFixture.h"
#include "windows/main/FolderShowDialog.h"

using FileCommandsUse = AppFixture;

namespace {
const std::string kShow = block(0, {"Le port", "/img/port.bmp", "", "5"});
}

TEST_F(FileCommandsUse, OpenForcesTheExtensionAndNamesTheWindow)
{
    write(path("demo.shw"), kShow);
    seam.files.push_back(path("demo.txt"));
    action("openAction")->trigger();
    EXPECT_EQ(seam.fileRequests.back().fileName, QStringLiteral("*.shw"));
    EXPECT_EQ(main.showPath(), path("demo.shw"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor - demo.shw"));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("Le port"));
    EXPECT_TRUE(action("playAction")->isEnabled());
    EXPECT_FALSE(doc().modified());
}

TEST_F(FileCommandsUse, OpenOfAMissingFileKeepsTheShowUnderTheNewName)
{
    editor->newShow();
    titleEdit()->setText(QStringLiteral("gardé"));
    picturePathEdit()->setText(QStringLiteral("/img/a.bmp"));
    editor->storeCurrentScreen();
    seam.answers.push_back(plat::Answer::No); // the show in memory is not saved first
    seam.files.push_back(path("nouveau"));
    action("openAction")->trigger();
    EXPECT_EQ(seam.messages.size(), 1u); // the question, and no message about the missing file
    EXPECT_FALSE(doc().modified());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor - nouveau.shw"));
    action("saveAction")->trigger();
    EXPECT_EQ(read(path("nouveau.shw")), block(0, {"gard\xE9", "/img/a.bmp", "", "0"}));
}

TEST_F(FileCommandsUse, OpenOfAFileThatCannotBeReadChangesNothing)
{
    // A named pipe would block a plain read for ever.
    ASSERT_EQ(::mkfifo(path("pipe.shw").toLocal8Bit().constData(), 0600), 0);
    editor->newShow();
    titleEdit()->setText(QStringLiteral("avant"));
    seam.answers.push_back(plat::Answer::No);
    seam.files.push_back(path("pipe.shw"));
    plat::guarded([&] { action("openAction")->trigger(); });
    ASSERT_EQ(seam.errors().size(), 1u);
    EXPECT_EQ(seam.errors()[0], QStringLiteral("Ne peut ouvrir le fichier ") + path("pipe.shw"));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("avant"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor"));
}

// Ouvrir refuses what is no show, as --diaporama does: a show file that
// holds a picture or noise, or another file chosen by its own name; the show
// being edited, its name and the title stay.
TEST_F(FileCommandsUse, OpenRefusesAFileThatIsNoShow)
{
    write(path("ancien.shw"), kShow);
    seam.files.push_back(path("ancien.shw"));
    action("openAction")->trigger();
    ASSERT_EQ(main.windowTitle(), QStringLiteral("Pellicor - ancien.shw"));
    write(path("photo.shw"), read(QString::fromStdString(fixture("photo-40x30.jpg"))));
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    write(path("bruit.shw"), noise);
    write(path("notes.txt"), "Une liste de courses\r\n");
    const QString picture = QString::fromStdString(fixture("photo-40x30.jpg"));

    const struct {
        QString chosen, named;
    } cases[] = {{path("photo.shw"), path("photo.shw")},
                 {path("bruit"), path("bruit.shw")},
                 {path("notes.txt"), path("notes.txt")},
                 {picture, picture}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        seam.messages.clear();
        seam.files.push_back(c.chosen);
        action("openAction")->trigger();
        EXPECT_EQ(seam.errors(),
                  std::vector<QString>{QStringLiteral("Le fichier « %1 » n'est pas un diaporama").arg(c.named)});
        EXPECT_EQ(main.showPath(), path("ancien.shw"));
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor - ancien.shw"));
        EXPECT_EQ(titleEdit()->text(), QStringLiteral("Le port"));
        EXPECT_EQ(editor->showBytes(), kShow);
        EXPECT_FALSE(doc().modified());
    }
}

TEST_F(FileCommandsUse, SaveAsBranches)
{
    editor->newShow();
    picturePathEdit()->setText(QStringLiteral("/img/a.bmp"));

    // Cancelled dialog: the show loses its name, nothing is written.
    main.setShowPath(path("old.shw"));
    action("saveAsAction")->trigger();
    EXPECT_TRUE(main.showPath().isEmpty());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor"));

    // A new name without extension: written, named as typed.
    seam.files.push_back(path("voyage"));
    action("saveAsAction")->trigger();
    EXPECT_EQ(main.showPath(), path("voyage"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor - voyage"));
    EXPECT_EQ(read(path("voyage.shw")), block(0, {"", "/img/a.bmp", "", "0"}));
    EXPECT_FALSE(doc().modified());

    // The same name again: "Ce fichier existe déjà", Annuler writes nothing.
    titleEdit()->setText(QStringLiteral("changé"));
    seam.files.push_back(path("voyage"));
    seam.answers.push_back(plat::Answer::Cancel);
    action("saveAction")->trigger(); // no name since the previous Save As? It has one: Save writes directly
    EXPECT_EQ(read(path("voyage.shw")), block(0, {"chang\xE9", "/img/a.bmp", "", "0"}));
    seam.messages.clear();
    action("saveAsAction")->trigger();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("Ce fichier existe déjà"));
    EXPECT_EQ(seam.messages[0].caption, QStringLiteral("Avertissement"));
    EXPECT_TRUE(main.showPath().isEmpty());

    // ... and OK replaces it.
    titleEdit()->setText(QStringLiteral("trois"));
    seam.files.push_back(path("voyage"));
    seam.answers.push_back(plat::Answer::Ok);
    action("saveAsAction")->trigger();
    EXPECT_EQ(read(path("voyage.shw")), block(0, {"trois", "/img/a.bmp", "", "0"}));
}

TEST_F(FileCommandsUse, NewAsksAboutAModifiedShow)
{
    editor->newShow();
    ASSERT_TRUE(doc().modified());
    main.setWindowTitle(QStringLiteral("Pellicor - avant.shw"));

    seam.answers.push_back(plat::Answer::Cancel);
    action("newAction")->trigger();
    EXPECT_EQ(seam.messages.back().text, QStringLiteral("Enregistrer changements dans ''?"));
    EXPECT_EQ(seam.messages.back().caption, QStringLiteral("Confirmation"));

    // Non: replaced without a save; New leaves the title.
    titleEdit()->setText(QStringLiteral("oublié"));
    seam.answers.push_back(plat::Answer::No);
    action("newAction")->trigger();
    EXPECT_TRUE(seam.fileRequests.empty());
    EXPECT_EQ(titleEdit()->text(), QString());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor - avant.shw"));
}

// "Oui", then "Annuler" in the save dialog (or a replacement declined, or a
// save that fails): the user wanted the show kept, so the whole command stops.
TEST_F(FileCommandsUse, ASaveNotMadeKeepsTheShowForEveryCommand)
{
    write(path("autre.shw"), kShow);
    write(path("pris.shw"), "");
    QDir(dir.path()).mkdir(QStringLiteral("dossier"));
    write(path("dossier/vue.bmp"), read(QString::fromStdString(fixture("bitmap-40x30.bmp"))));
    const struct {
        const char* name;
        std::function<void(AppFixture&)> command;
    } commands[] = {
        {"New", [](AppFixture& f) { f.action("newAction")->trigger(); }},
        {"Open",
         [](AppFixture& f) {
             f.seam.files.push_back(f.path("autre.shw"));
             f.action("openAction")->trigger();
         }},
        {"Folder",
         [](AppFixture& f) {
             f.seam.files.push_front(f.path("dossier")); // the folder is chosen before the question
             f.seam.modals.push_front([](QDialog* asking) { control<QPushButton>(asking, "okButton")->click(); });
             f.action("newFromFolderAction")->trigger();
         }},
        {"Quit", [](AppFixture& f) { f.action("quitAction")->trigger(); }},
    };
    const struct {
        const char* name;
        std::function<void(AppFixture&)> answerSave; // after "Oui"
    } saves[] = {
        {"DialogCancelled", [](AppFixture& f) { f.seam.files.push_back(std::nullopt); }},
        {"ReplacementDeclined",
         [](AppFixture& f) {
             f.seam.files.push_back(f.path("pris"));
             f.seam.answers.push_back(plat::Answer::Cancel);
         }},
        {"SaveFailed", [](AppFixture& f) { f.seam.files.push_back(f.path("absent/s")); }},
    };
    for (const auto& command : commands)
        for (const auto& save : saves) {
            SCOPED_TRACE(std::string(command.name) + " " + save.name);
            editor->newShow();
            main.setShowPath({});
            titleEdit()->setText(QStringLiteral("à garder"));
            seam.messages.clear();
            seam.answers.clear();
            seam.files.clear();
            seam.answers.push_back(plat::Answer::Yes);
            save.answerSave(*this);
            plat::guarded([&] { command.command(*this); });
            EXPECT_EQ(seam.messages.front().text.left(28), QStringLiteral("Enregistrer changements dans"));
            EXPECT_TRUE(main.isVisible());
            EXPECT_EQ(titleEdit()->text(), QStringLiteral("à garder"));
            EXPECT_TRUE(doc().modified());
            EXPECT_EQ(read(path("pris.shw")), "");
        }
}

TEST_F(FileCommandsUse, AFailedSaveLeavesTheOldFileAndTheFlag)
{
    write(path("s.shw"), kShow);
    seam.files.push_back(path("s.shw"));
    action("openAction")->trigger();
    titleEdit()->setText(QStringLiteral("nouveau titre"));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFileInfo(dir.path()).isWritable() && ::access(dir.path().toLocal8Bit(), W_OK) == 0;
    plat::guarded([&] { action("saveAction")->trigger(); });
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (writable)
        GTEST_SKIP() << "running as a user who writes everywhere";
    ASSERT_EQ(seam.errors().size(), 1u);
    EXPECT_EQ(seam.errors()[0], QStringLiteral("Ne peut créer le fichier ") + path("s.shw"));
    EXPECT_EQ(read(path("s.shw")), kShow);
    EXPECT_TRUE(doc().modified());
}

TEST_F(FileCommandsUse, SaveIntoAFolderThatIsNotThereFails)
{
    write(path("s.shw"), kShow);
    editor->newShow();
    picturePathEdit()->setText(QStringLiteral("/img/a.bmp"));
    main.setShowPath(path("absent/s.shw"));
    plat::guarded([&] { action("saveAction")->trigger(); });
    ASSERT_EQ(seam.errors().size(), 1u);
    EXPECT_TRUE(seam.errors()[0].startsWith(QStringLiteral("Ne peut créer le fichier ")));
    EXPECT_TRUE(doc().modified());
}

TEST_F(FileCommandsUse, ClosingAsksAndFollowsTheAnswer)
{
    editor->newShow();
    picturePathEdit()->setText(QStringLiteral("/img/a.bmp"));

    seam.answers.push_back(plat::Answer::Cancel);
    EXPECT_FALSE(main.close());
    EXPECT_EQ(seam.messages.back().text, QStringLiteral("Enregistrer changements dans  ?"));
    EXPECT_EQ(seam.messages.back().caption, QStringLiteral("Avertissement"));

    // Oui without a name: the save dialog asks; the chosen name is written.
    seam.answers.push_back(plat::Answer::Yes);
    seam.files.push_back(path("fin"));
    EXPECT_TRUE(main.close());
    EXPECT_EQ(read(path("fin.shw")), block(0, {"", "/img/a.bmp", "", "0"}));
}

TEST_F(FileCommandsUse, AFailedSaveOnClosingKeepsTheWindowOpen)
{
    editor->newShow();
    picturePathEdit()->setText(QStringLiteral("/img/a.bmp"));
    main.setShowPath(path("absent/s.shw"));
    seam.answers.push_back(plat::Answer::Yes);
    bool closed = true;
    plat::guarded([&] { closed = main.close(); });
    EXPECT_FALSE(closed);
    EXPECT_EQ(seam.errors().size(), 1u);
}

TEST_F(FileCommandsUse, SavingANewShowWithoutPictureWritesAnEmptyFile)
{
    editor->newShow();
    seam.files.push_back(path("vide"));
    action("saveAction")->trigger();
    EXPECT_EQ(read(path("vide.shw")), "");
}

// Opening another show asks about the unsaved changes of this one, as New does.
TEST_F(FileCommandsUse, OpenAsksBeforeReplacingAModifiedShow)
{
    const struct {
        plat::Answer answer;
        bool dialogShown;
        const char* savedFile; // what the old show's file holds afterwards
        const char* titleShown;
    } cases[] = {
        {plat::Answer::Yes, true, "saved", "Le port"},
        {plat::Answer::No, true, "old", "Le port"},
        {plat::Answer::Cancel, false, "old", "saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        write(path("old.shw"), block(0, {"old", "/img/a.bmp", "", "1"}));
        write(path("demo.shw"), kShow);
        seam.files.push_back(path("old.shw"));
        doc().setModified(false); // nothing to ask about yet
        action("openAction")->trigger();
        titleEdit()->setText(QStringLiteral("saved"));
        seam.messages.clear();
        seam.fileRequests.clear();
        seam.files.clear();

        seam.answers.push_back(c.answer);
        seam.files.push_back(path("demo.shw"));
        action("openAction")->trigger();
        ASSERT_EQ(seam.messages.size(), 1u);
        EXPECT_EQ(seam.messages[0].text, QStringLiteral("Enregistrer changements dans 'old.shw'?"));
        EXPECT_EQ(seam.messages[0].kind, plat::MsgKind::Confirmation);
        EXPECT_EQ(!seam.fileRequests.empty(), c.dialogShown);
        EXPECT_EQ(read(path("old.shw")).find(c.savedFile) != std::string::npos, true);
        EXPECT_EQ(titleEdit()->text(), QString::fromUtf8(c.titleShown));
        seam.files.clear();
        seam.answers.clear();
        seam.messages.clear();
    }
}

// "Nouveau diaporama depuis un dossier...": one screen per picture of a folder.
#include "windows/main/FolderShowDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "core/show/ShowLines.h"
#include "platform/app/Application.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/AppFixture.h"

// Tests the command that builds a show from the pictures of a folder, driving it through the real
// menu action. The fixture makes a "photos" folder inside the test's own directory, and the
// helpers fill it with files that are readable, empty or of another type. `run` queues the answers
// to the folder choice and to the dialog in `seam` before it triggers the action, since the action
// asks for them while it runs. The tests then read the outcome from the document, the editor's
// fields and the messages that `seam` recorded.
struct FolderShowCommand : AppFixture {
    QString folder = path(QStringLiteral("photos"));

    FolderShowCommand() { QDir(dir.path()).mkdir(QStringLiteral("photos")); }
    ~FolderShowCommand() override { plat::options().clear(); } // the delay remembered
    // A picture: a real one, or only the first bytes of one, which is all
    // that choosing the pictures reads.
    void picture(const QString& name) { write(folder + QLatin1Char('/') + name, "BM"); }
    void realPicture(const QString& name)
    {
        // QFile::copy does not create folders, so the parent is made first. It does not overwrite
        // either: using the same name twice in a test would fail the assertion below.
        QDir().mkpath(QFileInfo(folder + QLatin1Char('/') + name).absolutePath());
        ASSERT_TRUE(QFile::copy(QString::fromStdString(fixture("bitmap-40x30.bmp")), folder + QLatin1Char('/') + name));
    }
    void touch(const QString& name) { write(folder + QLatin1Char('/') + name, ""); }
    // Chooses the folder in the dialog and runs the command, answering its
    // question with "OK" after `answer` (nothing: as it stands).
    void run(const std::optional<QString>& chosen, const std::function<void(FolderShowDialog&)>& answer = {})
    {
        seam.files.push_back(chosen);
        // `answer` is captured by copy because the callback is stored and called later. Whatever
        // `answer` itself captured by reference must still exist when the dialog comes up.
        seam.modals.push_back([answer](QDialog* window) {
            auto* asking = qobject_cast<FolderShowDialog*>(window);
            // Another kind of dialog gives a null pointer here, and the assertion leaves the
            // callback before anything is clicked.
            ASSERT_NE(asking, nullptr);
            if (answer)
                answer(*asking);
            QTest::mouseClick(control<QPushButton>(asking, "okButton"), Qt::LeftButton);
        });
        action("newFromFolderAction")->trigger();
    }
    std::vector<std::string> pictures() const { return doc().pictureList(); }
};

TEST_F(FolderShowCommand, OneScreenPerPictureInTheOrderAPersonSortsThem)
{
    const QList<QAction*> items = main.findChild<QMenu*>(QStringLiteral("fileMenu"))->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[1], action("openAction"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Nouveau diaporama depuis un dossier..."));
    EXPECT_TRUE(items[2]->isEnabled());

    realPicture(QStringLiteral("IMG1.ICO.bmp"));
    write(folder + QStringLiteral("/img2.wmf"), "\xD7\xCD\xC6\x9A");
    picture(QStringLiteral("img10.bmp"));
    // The length 4 is given explicitly because a plain C string would end at its first zero byte.
    // With the 36 zeros, " EMF" starts at offset 40.
    write(folder + QStringLiteral("/vue.emf"), std::string("\x01\0\0\0", 4) + std::string(36, '\0') + " EMF");
    write(folder + QStringLiteral("/photo.jpg"), "\xFF\xD8\xFF\xE0");
    // Three of these are counted in the message checked below: notes.txt, vide.png and texte.jpg,
    // which is given text in place of a picture further down.
    for (const char* name : {"notes.txt", ".cachée.bmp", "vide.png", "texte.jpg"})
        touch(QString::fromUtf8(name));
    write(folder + QStringLiteral("/texte.jpg"), "pas une image");
    // A folder named like a picture is neither taken as one nor counted among the files left out.
    QDir(folder).mkdir(QStringLiteral("sous-dossier.bmp"));
    main.setWindowTitle(QStringLiteral("Pellicor - ancien.shw"));
    main.setShowPath(path("ancien.shw"));
    delaySpin()->setValue(7);
    // Cleared after the delay is set, so that this edit cannot leave the old show modified and
    // bring up the save question.
    doc().setModified(false);

    run(folder);
    EXPECT_EQ(seam.fileRequests.back().mode, plat::FileRequest::Folder);
    const std::string at = folder.toStdString() + "/";
    // Case is ignored and digits compare as numbers: 2 comes before 10, where a plain text sort
    // would put img10 before img2.
    EXPECT_EQ(pictures(), (std::vector<std::string>{at + "IMG1.ICO.bmp", at + "img2.wmf", at + "img10.bmp",
                                                    at + "photo.jpg", at + "vue.emf"}));
    EXPECT_EQ(doc().screenCount(), 5);
    // Only the last extension is dropped, so "IMG1.ICO.bmp" keeps its ".ICO".
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("IMG1.ICO"));
    EXPECT_FALSE(pictureBox()->picture().isNull());
    // Every screen advances after the delay asked for (5 s the first time), not the field's.
    EXPECT_EQ(delaySpin()->value(), 5);
    EXPECT_EQ(screenNumberPanel()->text(), QStringLiteral("Ecran 1"));
    commands().showLastScreen();
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("vue"));
    EXPECT_EQ(delaySpin()->value(), 5);
    // The files left out are counted (not the hidden one); the show before was not modified, so no question.
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text,
              QStringLiteral("3 fichiers ne sont pas des images lisibles : ils ne sont pas pris."));

    // Modified and unnamed: Save asks for a name.
    EXPECT_TRUE(doc().modified());
    EXPECT_TRUE(main.showPath().isEmpty());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor"));
    EXPECT_TRUE(action("playAction")->isEnabled());
    action("saveAction")->trigger();
    EXPECT_EQ(seam.fileRequests.back().mode, plat::FileRequest::Save);
}

// The delay is asked, and remembered for the next show made from a folder;
// the pictures of the sub-folders are taken when asked.
TEST_F(FolderShowCommand, AsksTheDelayAndWhetherToTakeTheSubFolders)
{
    picture(QStringLiteral("a.bmp"));
    QDir(folder).mkpath(QStringLiteral("été/plage"));
    QDir(folder).mkpath(QStringLiteral(".cache"));
    picture(QStringLiteral("été/plage/b.bmp"));
    picture(QStringLiteral(".cache/c.bmp"));
    // The link points back to the folder that holds it, so following it would go round without
    // end.
    QFile::link(folder, folder + QStringLiteral("/boucle")); // a link to a folder is not followed

    // A value the dialog never shows: if the callback did not run, the check for 5 would fail.
    int shownDelay = -1;
    run(folder, [&](FolderShowDialog& asking) {
        shownDelay = control<QSpinBox>(&asking, "delaySpin")->value();
        EXPECT_FALSE(control<QCheckBox>(&asking, "subfoldersBox")->isChecked());
        control<QSpinBox>(&asking, "delaySpin")->setValue(12);
    });
    EXPECT_EQ(shownDelay, 5);
    EXPECT_EQ(pictures(), std::vector<std::string>{folder.toStdString() + "/a.bmp"});
    EXPECT_EQ(doc().readCurrentScreen()->values.delay, "12");

    // The show just made counts as modified; without this the second run would meet the save
    // question.
    doc().setModified(false);
    run(folder, [&](FolderShowDialog& asking) {
        shownDelay = control<QSpinBox>(&asking, "delaySpin")->value();
        control<QCheckBox>(&asking, "subfoldersBox")->setChecked(true);
    });
    EXPECT_EQ(shownDelay, 12);
    const std::string at = folder.toStdString() + "/";
    // The show keeps paths in a one-byte encoding, so each "é" is expected as the single byte E9
    // and not as two bytes of UTF-8. The picture in the hidden ".cache" stays out even with
    // sub-folders taken.
    EXPECT_EQ(pictures(),
              (std::vector<std::string>{at + "a.bmp", plat::fromQ(folder).value() + "/\xE9t\xE9/plage/b.bmp"}));
    commands().showLastScreen();
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("b"));
    EXPECT_EQ(doc().readCurrentScreen()->values.delay, "12");

    // "Annuler": nothing is made.
    seam.files.push_back(folder);
    // Queued by hand because `run` would press "OK".
    seam.modals.push_back(
        [](QDialog* window) { QTest::mouseClick(control<QPushButton>(window, "cancelButton"), Qt::LeftButton); });
    titleEdit()->setText(QStringLiteral("gardé"));
    action("newFromFolderAction")->trigger();
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("gardé"));
}

TEST_F(FolderShowCommand, AsksAboutUnsavedChangesAsNewDoes)
{
    picture(QStringLiteral("a.bmp"));
    editor->newShow();
    titleEdit()->setText(QStringLiteral("gardé"));
    seam.answers.push_back(plat::Answer::Cancel);
    run(folder);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("Enregistrer changements dans ''?"));
    EXPECT_EQ(seam.messages[0].caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("gardé"));

    // The same command goes through once the changes are given up, and the title comes from a.bmp.
    seam.answers.push_back(plat::Answer::No);
    run(folder);
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("a"));
}

TEST_F(FolderShowCommand, NothingChangesWithoutAPictureOrWhenCancelled)
{
    editor->newShow();
    titleEdit()->setText(QStringLiteral("gardé"));
    // "gardé" on a single screen is the state set up above; it must survive each of the three ways
    // the command can stop.
    const auto unchanged = [&] {
        EXPECT_EQ(titleEdit()->text(), QStringLiteral("gardé"));
        EXPECT_EQ(doc().screenCount(), 1);
    };

    run(std::nullopt); // the dialog cancelled
    EXPECT_TRUE(seam.messages.empty());
    unchanged();

    touch(QStringLiteral("notes.txt"));
    run(folder);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text,
              QStringLiteral("Le dossier ") + folder + QStringLiteral(" ne contient aucune image."));
    unchanged();

    for (int i = 0; i < 50; ++i)
        picture(QStringLiteral("p%1.bmp").arg(i));
    // Emptied so that the check after the cancelled run does not see the message of the run
    // before.
    seam.messages.clear();
    seam.cancelProgressAfter = 10; // "Annuler" in the progress window
    run(folder);
    // Far fewer steps than the 50 pictures: the work stops at the cancel instead of running to the
    // end.
    EXPECT_EQ(seam.progressSteps, 11);
    EXPECT_TRUE(seam.messages.empty());
    unchanged();
}

TEST_F(FolderShowCommand, TakesTheFirstTenThousandPicturesAndSaysWhatItLeftOut)
{
    // Makes p1 to p10002, two more than a show can hold.
    for (int i = 1; i <= show::kMaxScreens + 2; ++i)
        picture(QStringLiteral("p%1.bmp").arg(i));
    // With a folder path of 30 bytes this gives 221 letters and ".bmp", 225 in all; 30 + 1 for the
    // slash + 225 = 256, one over the limit.
    picture(QString(255 - folder.toUtf8().size() - 4, QLatin1Char('l'))
            + QStringLiteral(".bmp")); // 256 with the folder
    picture(QStringLiteral("日本.bmp"));
    run(folder);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].kind, plat::MsgKind::Warning);
    EXPECT_EQ(seam.messages[0].text,
              QStringLiteral("Un diaporama ne peut pas avoir plus de 10000 écrans : les 2 dernières images du dossier "
                             "ne sont pas prises.\n2 images ne sont pas prises : leur chemin contient des caractères "
                             "qu'un diaporama ne peut pas enregistrer, ou dépasse 255 caractères."));
    EXPECT_EQ(doc().screenCount(), show::kMaxScreens);
    const auto list = pictures();
    ASSERT_EQ(list.size(), static_cast<size_t>(show::kMaxScreens));
    // In number order p10001 and p10002 are the two dropped. The long name starts with "l" and
    // sorts before every "p", so had it used up a place the last picture would be p9999.
    EXPECT_EQ(list.back(), folder.toStdString() + "/p10000.bmp");
    EXPECT_FALSE(doc().needsRepair());
}

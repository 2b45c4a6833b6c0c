// "Nouveau diaporama depuis un dossier...": one screen per picture of a folder.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>

#include "AppFixture.h"
#include "core/show/ShowLines.h"

// The folder path is computed from dir, which the base class has already built when this member is
// initialised. The constructor body then creates the folder itself.
struct FolderShow : AppFixture {
    QString folder = path(QStringLiteral("photos"));

    FolderShow() { QDir(dir.path()).mkdir(QStringLiteral("photos")); }
    // The files are empty: the command chooses pictures by their names, and these tests never need
    // one that can be decoded.
    void touch(const QString& name) { write(folder + QLatin1Char('/') + name, ""); }
    // Chooses the folder in the dialog and runs the command.
    void run(const std::optional<QString>& chosen)
    {
        // An empty optional stands for a dialog that was cancelled.
        seam.files.push_back(chosen);
        action("newFromFolderAction")->trigger();
    }
    std::vector<std::string> pictures() const { return doc().pictureList(); }
};

// Starts from a named show with a delay of 7, to see what the new show replaces and what it takes
// over: the path and window title are cleared, while the delay goes to the new screens.
TEST_F(FolderShow, OneScreenPerPictureInTheOrderAPersonSortsThem)
{
    const QList<QAction*> items = main.findChild<QMenu*>(QStringLiteral("fileMenu"))->actions();
    // Guards the two indexed reads below.
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[1], action("openAction"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Nouveau diaporama depuis un dossier..."));
    EXPECT_TRUE(items[2]->isEnabled());

    // Numbers are compared as numbers and case is ignored: IMG1, img2, img10, where plain
    // character order would put img10 before img2. The text file, the hidden picture and the
    // folder whose name ends in .bmp must all be left out.
    for (const char* name : {"img10.bmp", "img2.wmf", "IMG1.ICO", "notes.txt", ".cachée.bmp", "vue.emf"})
        touch(QString::fromUtf8(name));
    QDir(folder).mkdir(QStringLiteral("sous-dossier.bmp"));
    main.setWindowTitle(QStringLiteral("Pellicor - ancien.shw"));
    main.setShowPath(path("ancien.shw"));
    editor->delaySpin->setValue(7);
    // Clears the modified state left by the set-up, so that the command has no reason to ask about
    // saving.
    doc().setModified(false);

    run(folder);
    EXPECT_EQ(seam.fileRequests.back().mode, plat::FileRequest::Folder);
    const std::string at = folder.toStdString() + "/";
    EXPECT_EQ(pictures(), (std::vector<std::string>{at + "IMG1.ICO", at + "img2.wmf", at + "img10.bmp", at + "vue.emf"}));
    EXPECT_EQ(doc().screenCount(), 4);
    EXPECT_EQ(editor->titleEdit->text(), QStringLiteral("IMG1"));
    EXPECT_EQ(editor->delaySpin->value(), 7);
    EXPECT_EQ(editor->screenNumberPanel->text(), QStringLiteral("Ecran 1"));
    commands().showLastScreen();
    EXPECT_EQ(editor->titleEdit->text(), QStringLiteral("vue"));
    EXPECT_EQ(editor->delaySpin->value(), 7);
    EXPECT_TRUE(seam.messages.empty()); // the show before was not modified

    // Modified and unnamed: Save asks for a name.
    EXPECT_TRUE(doc().modified());
    EXPECT_TRUE(main.showPath().isEmpty());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor"));
    EXPECT_TRUE(action("playAction")->isEnabled());
    action("saveAction")->trigger();
    EXPECT_EQ(seam.fileRequests.back().mode, plat::FileRequest::Save);
}

// Cancel keeps the typed title and No discards it, after which the title comes from a.bmp without
// its extension. The name in the question is empty because a new show has no file yet.
TEST_F(FolderShow, AsksAboutUnsavedChangesAsNewDoes)
{
    touch(QStringLiteral("a.bmp"));
    editor->newShow();
    editor->titleEdit->setText(QStringLiteral("gardé"));
    seam.answers.push_back(plat::Answer::Cancel);
    run(folder);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("Enregistrer changements dans ''?"));
    EXPECT_EQ(seam.messages[0].caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(editor->titleEdit->text(), QStringLiteral("gardé"));

    seam.answers.push_back(plat::Answer::No);
    run(folder);
    EXPECT_EQ(editor->titleEdit->text(), QStringLiteral("a"));
}

TEST_F(FolderShow, NothingChangesWithoutAPictureOrWhenCancelled)
{
    editor->newShow();
    editor->titleEdit->setText(QStringLiteral("gardé"));
    // Checks both the typed title and the count, since a half-built show could change either one.
    const auto unchanged = [&] {
        EXPECT_EQ(editor->titleEdit->text(), QStringLiteral("gardé"));
        EXPECT_EQ(doc().screenCount(), 1);
    };

    run(std::nullopt); // the dialog cancelled
    EXPECT_TRUE(seam.messages.empty());
    unchanged();

    touch(QStringLiteral("notes.txt"));
    run(folder);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("Le dossier ") + folder + QStringLiteral(" ne contient aucune image."));
    unchanged();

    for (int i = 0; i < 50; ++i)
        touch(QStringLiteral("p%1.bmp").arg(i));
    seam.messages.clear();
    // The count stops at 11, well short of the 50 pictures, so the command gives up at the cancel
    // instead of running to its end. The old show stays, and no message follows.
    seam.cancelProgressAfter = 10; // "Annuler" in the progress window
    run(folder);
    EXPECT_EQ(seam.progressSteps, 11);
    EXPECT_TRUE(seam.messages.empty());
    unchanged();
}

// The folder holds 10004 pictures. Two have paths that cannot be stored, which leaves 10002, and
// the limit then drops two more; the message reports the two reasons separately.
TEST_F(FolderShow, TakesTheFirstTenThousandPicturesAndSaysWhatItLeftOut)
{
    for (int i = 1; i <= show::kMaxScreens + 2; ++i)
        touch(QStringLiteral("p%1.bmp").arg(i));
    // With a folder path of 20 bytes this makes 231 letters, and 20 + 1 for the slash + 231 + 4
    // gives 256, one more than the limit.
    touch(QString(255 - folder.toUtf8().size() - 4, QLatin1Char('l')) + QStringLiteral(".bmp")); // 256 with the folder
    touch(QStringLiteral("日本.bmp"));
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
    // The long name sorts before the p names, so if it had used up a place the list would end at
    // p9999.
    EXPECT_EQ(list.back(), folder.toStdString() + "/p10000.bmp");
    EXPECT_FALSE(doc().needsRepair());
}

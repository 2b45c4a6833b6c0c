// Files dropped from the file manager, delivered to the main window as the
// window system delivers them; they take the same paths as the dialogs.
#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QWindow>

#include "platform/widgets/PictureBox.h"
#include "tests/support/AppFixture.h"

namespace {

// Drags the files over the middle of `target` and drops them there; gives
// whether the window took them.
bool dropFiles(QWidget* target, const QStringList& files,
               Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
               Qt::DropAction* taken = nullptr)
{
    QWindow* window = target->window()->windowHandle();
    const QPointF at = target->mapTo(target->window(), target->rect().center());
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    data.setText(files.join(QLatin1Char('\n'))); // as file managers send them
    QDragEnterEvent enter(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    if (taken)
        *taken = drop.dropAction();
    QCoreApplication::processEvents(); // what the drop leads to runs once it is over
    return drop.isAccepted();
}

} // namespace

struct Drop : AppFixture {
    Drop()
    {
        write(path("photo.bmp"), read(QString::fromStdString(fixture("bitmap-40x30.bmp"))));
        write(path("abîmée.bmp"), read(QString::fromStdString(fixture("bitmap-truncated.bmp"))));
        write(path("日本.bmp"), read(QString::fromStdString(fixture("bitmap-40x30.bmp"))));
        write(path("cloche.wav"), read(QString::fromStdString(fixture("beep.wav"))));
        write(path("notes.txt"), "texte");
        editor->newShow();
        doc().setModified(false);
    }
    struct Outcome {
        QString picturePath, soundPath;
        bool shown;
        std::vector<QString> errors;
        bool modified;
        bool operator==(const Outcome&) const = default;
    };
    Outcome outcome()
    {
        Outcome o{picturePathEdit()->text(), soundPathEdit()->text(), !pictureBox()->picture().isNull(), seam.errors(),
                  doc().modified()};
        editor->newShow();
        doc().setModified(false);
        seam.messages.clear();
        return o;
    }
};

TEST_F(Drop, PicturesAndSoundsAreTakenAsTheButtonsTakeThem)
{
    for (const char* name : {"photo.bmp", "abîmée.bmp", "日本.bmp", "cloche.wav"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromUtf8(name));
        const bool sound = file.endsWith(QStringLiteral(".wav"));
        seam.files.push_back(file);
        (sound ? chooseSoundButton() : choosePictureButton())->click();
        const Outcome chosen = outcome();

        EXPECT_TRUE(dropFiles(pictureBox(), {file}));
        EXPECT_EQ(outcome(), chosen);
    }
    // What the buttons did, so that the comparison above means something.
    seam.files.push_back(path("photo.bmp"));
    choosePictureButton()->click();
    EXPECT_EQ(outcome(), (Outcome{path("photo.bmp"), "", true, {}, true}));
    seam.files.push_back(path("abîmée.bmp"));
    choosePictureButton()->click();
    const Outcome damaged = outcome();
    EXPECT_EQ(damaged.picturePath, path("abîmée.bmp"));
    EXPECT_EQ(damaged.errors.size(), 1u);
}

TEST_F(Drop, TakesOneFileItKnowsAndNeverMovesIt)
{
    Qt::DropAction taken = Qt::IgnoreAction;
    EXPECT_TRUE(dropFiles(titleEdit(), {path("photo.bmp")}, Qt::CopyAction | Qt::MoveAction, &taken));
    EXPECT_EQ(taken, Qt::CopyAction);
    EXPECT_TRUE(dropFiles(delaySpin(), {path("photo.bmp")}, Qt::LinkAction | Qt::MoveAction, &taken));
    EXPECT_EQ(taken, Qt::LinkAction);
    EXPECT_EQ(picturePathEdit()->text(), path("photo.bmp"));
    EXPECT_EQ(titleEdit()->text(), QString()); // the path was not typed into the field
    picturePathEdit()->clear();

    EXPECT_FALSE(dropFiles(editor, {path("photo.bmp")}, Qt::MoveAction)); // the file manager would delete it
    EXPECT_FALSE(dropFiles(editor, {path("photo.bmp"), path("cloche.wav")}));
    EXPECT_FALSE(dropFiles(editor, {path("absente.bmp")}));
    EXPECT_FALSE(dropFiles(editor, {dir.path()}));
    EXPECT_EQ(picturePathEdit()->text(), QString());
    EXPECT_EQ(soundPathEdit()->text(), QString());
    EXPECT_TRUE(seam.messages.empty());
}

// A file of a kind the program cannot read is refused as "Choisir image"
// refuses it, with its message, so that the user learns why.
TEST_F(Drop, AFileOfAnUnknownKindGetsThePictureButtonsMessage)
{
    seam.files.push_back(path("notes.txt"));
    choosePictureButton()->click();
    const Outcome chosen = outcome();
    EXPECT_EQ(chosen.errors, std::vector<QString>{QStringLiteral("Extension de fichier graphique inconnue (.txt)")});

    EXPECT_TRUE(dropFiles(editor, {path("notes.txt")}));
    EXPECT_EQ(outcome(), chosen);
}

TEST_F(Drop, AShowFileOpensAsOpenDoesAskingAboutUnsavedChanges)
{
    write(path("voyage.shw"), block(0, {"Le port", fixture("bitmap-40x30.bmp"), "", "5"}));
    titleEdit()->setText(QStringLiteral("pas enregistré"));
    ASSERT_TRUE(doc().modified());

    seam.answers.push_back(plat::Answer::Cancel);
    EXPECT_TRUE(dropFiles(pictureBox(), {path("voyage.shw")}));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("Enregistrer changements dans ''?"));
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("pas enregistré"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor"));

    seam.answers.push_back(plat::Answer::No);
    EXPECT_TRUE(dropFiles(main.findChild<QWidget*>(QStringLiteral("toolBar")), {path("voyage.shw")}));
    EXPECT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("Le port"));
    EXPECT_EQ(main.showPath(), path("voyage.shw"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor - voyage.shw"));
    EXPECT_TRUE(action("playAction")->isEnabled());
    EXPECT_FALSE(doc().modified());
    EXPECT_TRUE(seam.fileRequests.empty());
}

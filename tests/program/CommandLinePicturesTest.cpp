// Pictures named on the command line start a new show, one screen each, in
// the order given, as the folder command makes it.
#include <QAction>
#include <QDir>
#include <sstream>

#include "platform/widgets/PictureBox.h"
#include "startup/CommandLineStart.h"
#include "tests/support/AppFixture.h"

using CommandLinePictures = AppFixture;

// The missing name stands between two good ones, so finding the pictures at screens 0 and 1 shows
// that a skipped name leaves no gap in the numbering.
TEST_F(CommandLinePictures, StartANewUnsavedShowInTheOrderGiven)
{
    const std::string bitmap = read(QString::fromStdString(fixture("bitmap-40x30.bmp")));
    QDir(dir.path()).mkdir(QStringLiteral("vacances"));
    // The title is the file name without folder and extension: "vacances/plage 12:30.bmp" gives
    // "plage 12:30". The space and the colon must survive, and the other name checks that an
    // extension in capitals is accepted.
    write(path("vacances/plage 12:30.bmp"), bitmap);
    write(path("aube.BMP"), bitmap);
    const auto named = [&](const char* name) { return path(QString::fromUtf8(name)).toStdString(); };
    std::ostringstream errors;
    openFromCommandLine(
        main, readCommandLine({named("vacances/plage 12:30.bmp"), named("absente.bmp"), named("aube.BMP")}), errors);

    EXPECT_EQ(errors.str(),
              "pellicor : l'image « " + named("absente.bmp") + " » n'existe pas : elle n'est pas prise.\n");
    EXPECT_EQ(doc().screenCount(), 2);
    EXPECT_EQ(doc().lines(), ShowBuilder()
                                 .block(0, {"plage 12:30", named("vacances/plage 12:30.bmp"), "", "0"})
                                 .block(1, {"aube", named("aube.BMP"), "", "0"})
                                 .lines());
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("plage 12:30"));
    EXPECT_FALSE(pictureBox()->picture().isNull());
    // The show counts as modified although nobody has edited it, because no file holds it yet.
    EXPECT_TRUE(doc().modified());
    EXPECT_TRUE(main.showPath().isEmpty()); // Save asks for a name
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pellicor"));
    EXPECT_TRUE(action("playAction")->isEnabled());
}

TEST_F(CommandLinePictures, ARelativeNameIsStoredWithItsFolder)
{
    write(path("vue.bmp"), read(QString::fromStdString(fixture("bitmap-40x30.bmp"))));
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process, so it is changed just for the call and put
    // back before the checks, whose own paths do not depend on it.
    QDir::setCurrent(dir.path());
    std::ostringstream errors;
    openFromCommandLine(main, readCommandLine({"vue.bmp"}), errors);
    QDir::setCurrent(before);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(picturePathEdit()->text(), QDir(dir.path()).absoluteFilePath(QStringLiteral("vue.bmp")));
}

TEST_F(CommandLinePictures, NoPictureThereLeavesTheEmptyEditor)
{
    std::ostringstream errors;
    openFromCommandLine(main, readCommandLine({path("rien.jpg").toStdString()}), errors);
    EXPECT_FALSE(errors.str().empty());
    EXPECT_FALSE(action("playAction")->isEnabled());
    // No lines at all means that the refused name has not left an empty block behind.
    EXPECT_EQ(doc().lines(), show::Lines{});
}

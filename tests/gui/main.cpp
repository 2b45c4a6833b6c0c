// Window tests run on the offscreen platform; the program itself never sets it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QSettings>
#include <QStandardPaths>

#include "platform/Application.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // The program's data (recovery copies) goes to a folder of its own, never
    // to the user's.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    plat::Application app(argc, argv);
    // Options go to a test folder, and every run starts as a first start.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Pellicor"), QStringLiteral("Pellicor")).clear();
    return RUN_ALL_TESTS();
}

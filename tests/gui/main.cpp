// Window tests run on the offscreen platform; the program itself never sets it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/Application.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // The program's data (recovery copies) and options go to folders of their
    // own, never to the user's; every run starts as a first start.
    QTemporaryDir dataHome;
    QTemporaryDir configHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    plat::Application app(argc, argv);
    return RUN_ALL_TESTS();
}

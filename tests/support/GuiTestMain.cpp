// Window tests run on the offscreen platform; the program itself never sets it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/app/Application.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Two screens, as a laptop with a projector: the first as the platform's
    // default one, the second larger, to its right.
    QTemporaryDir platformHome;
    const QString screens = platformHome.filePath(QStringLiteral("screens.json"));
    QFile config(screens);
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(R"({"screens": [
        {"name": "PORTABLE", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "PROJECTEUR", "x": 800, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens));
    // The program's data (recovery copies) and options go to folders of their
    // own, never to the user's; every run starts as a first start.
    QTemporaryDir dataHome;
    QTemporaryDir configHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    plat::Application app(argc, argv);
    return RUN_ALL_TESTS();
}

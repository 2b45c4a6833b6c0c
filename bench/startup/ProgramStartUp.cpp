// The program's start-up as startup/main.cpp runs it, ending once the main
// window is shown.
#include <QTimer>

#include "platform/app/Application.h"
#include "startup/ProgramWindows.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    const auto windows = startProgram();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

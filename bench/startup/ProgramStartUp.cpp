// The program's start-up as startup/main.cpp runs it, ending once the main
// window is shown.
#include <QTimer>

#include "platform/Application.h"
#include "platform/Modal.h"
#include "windows/shell/ProgramWindows.h"
#include "windows/shell/SplashWindow.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/pellicor.svg")));
    auto* splash = new SplashWindow;
    splash->show();
    splash->repaint();
    app.processEvents();
    plat::setApplicationTitle(QStringLiteral("Pellicor"));

    ProgramWindows windows;
    delete splash;
    windows.start();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

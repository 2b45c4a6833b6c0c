// Start-up: the splash window, the program's windows, then the event loop
// until the main window closes.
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
    return app.exec();
}

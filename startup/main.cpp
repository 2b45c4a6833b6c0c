// Start-up: the splash window, the program's windows, then the event loop
// until the main window closes.
#include "platform/Application.h"
#include "windows/shell/ProgramWindows.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    const auto windows = startProgram();
    return app.exec();
}

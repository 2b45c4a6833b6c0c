/*
 * Builds the program's windows, connects them and shows them in a fixed order. The constructor
 * hands over functions that make the secondary windows instead of the windows themselves.
 * startProgram covers the construction with a splash window, then calls start, which shows the
 * main window before opening anything in it.
 */
#include "startup/ProgramWindows.h"

#include <QApplication>
#include <QLineEdit>

#include "core/cli/ProgramName.h"
#include "platform/app/Modal.h"
#include "platform/widgets/DrawingIcons.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/editor/ShowCommands.h"
#include "windows/main/AboutBox.h"
#include "windows/main/FileCommands.h"
#include "windows/main/SplashWindow.h"
#include "windows/overview/OverviewDialog.h"
#include "windows/player/SlideShowPlayer.h"
#include "windows/screenlist/ScreenListDialog.h"
#include "windows/utilities/CalculatorDialog.h"
#include "windows/utilities/CalendarDialog.h"
#include "windows/utilities/ClockDialog.h"

ProgramWindows::ProgramWindows() : editor(new ScreenEditor)
{
    // The functions below keep this address, which lies inside the ProgramWindows object. The
    // object must therefore stay where it was built, and startProgram passes on a pointer to it,
    // not a copy.
    MainWindow* main = &mainWindow;
    ScreenEditor* edit = editor;
    mainWindow.setWindows({
        edit,
        [main] { return new AboutBox(main); },
        [main] { return new CalendarDialog(main); },
        [main] { return new ClockDialog(main); },
        [main] { return new CalculatorDialog(main); },
    });
    mainWindow.showCommands()->setDialogs({
        [main, edit] {
            auto* player = new SlideShowPlayer(main);
            // The editor is asked anew for each path, whereas playFromCommandLine fixes the show's
            // folder once.
            player->setResolver([edit](const std::string& path) { return edit->resolvePath(path); });
            return player;
        },
        [main] { return new ScreenListDialog(main); },
        [main] { return new DirectoryDialog(main); },
        [main] { return new FindDialog(main); },
        [main] { return new ReplaceDialog(main); },
        [main, edit] {
            return new OverviewDialog([edit](const std::string& path) { return edit->resolvePath(path); }, main);
        },
    });
}

void ProgramWindows::start(const OpenAtStart& openAtStart)
{
    mainWindow.showMaximized();
    editor->focusTitle();
    // The default argument is an empty function, and calling one would throw.
    if (openAtStart)
        openAtStart(mainWindow);
    mainWindow.files()->offerRecovery();
}

// Kept apart from startProgram because main also calls it when a show is played without the
// editor.
void nameProgram()
{
    QApplication::setWindowIcon(plat::drawingIcon(QStringLiteral(":/pellicor.svg")));
    plat::setApplicationTitle(QLatin1String(program::kName));
}

std::unique_ptr<ProgramWindows> startProgram(const ProgramWindows::OpenAtStart& openAtStart)
{
    nameProgram();

    auto splash = std::make_unique<SplashWindow>();
    splash->show();
    // The event loop starts only later, in main, so the splash window has to be painted by hand
    // before the slow construction.
    splash->repaint();
    QApplication::processEvents();

    auto windows = std::make_unique<ProgramWindows>();
    splash.reset();
    windows->start(openAtStart);
    // The caller must hold this until the event loop ends, since releasing it destroys the main
    // window.
    return windows;
}

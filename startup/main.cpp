// Start-up: the splash window, the windows of the program created once in
// their order, then the event loop until the main window closes.
#include <QLineEdit>

#include "platform/Application.h"
#include "platform/Modal.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/player/SlideShowPlayer.h"
#include "windows/screenlist/ScreenListDialog.h"
#include "windows/shell/AboutBox.h"
#include "windows/shell/MainWindow.h"
#include "windows/shell/SplashWindow.h"
#include "windows/utilities/CalculatorDialog.h"
#include "windows/utilities/CalendarDialog.h"
#include "windows/utilities/ClockDialog.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/pellicor.svg")));

    auto* splash = new SplashWindow;
    splash->show();
    splash->repaint();
    app.processEvents();

    plat::setApplicationTitle(QStringLiteral("Pellicor"));

    MainWindow mainForm;
    AboutBox about(&mainForm);
    auto* editor = new ScreenEditor;
    CalendarDialog calendar(&mainForm);
    ClockDialog clock(&mainForm);
    CalculatorDialog pocket(&mainForm);
    SlideShowPlayer player(editor->soundPlayer, &mainForm);
    player.setResolver([editor](const std::string& path) { return editor->resolvePath(path); });
    ScreenListDialog list(&mainForm);
    DirectoryDialog directory(&mainForm);
    FindDialog find(&mainForm);
    ReplaceDialog replace(&mainForm);
    mainForm.setWindows({editor, &about, &calendar, &clock, &pocket});
    editor->setDialogs({&player, &list, &directory, &find, &replace});

    delete splash;
    mainForm.showMaximized();
    editor->titleEdit->setFocus();
    return app.exec();
}

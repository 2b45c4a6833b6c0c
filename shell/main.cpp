// Start-up: the splash window, the windows of the program created once in
// their order, then the event loop until the main window closes.
#include <QLineEdit>

#include "platform/Application.h"
#include "platform/Modal.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "player/Unit2.h"
#include "screenlist/Unit4.h"
#include "shell/Unit3.h"
#include "show/Unit1.h"
#include "show/Unit5.h"
#include "show/Unit6.h"
#include "show/Unit7.h"
#include "utilities/Calend.h"
#include "utilities/Horloge1.h"
#include "utilities/Pocket1.h"

int main(int argc, char** argv)
{
    // Constructed before the widgets below, since Qt needs the application object to exist before
    // a widget is created.
    plat::Application app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/pellicor.svg")));

    // The event loop is not running yet, so the direct repaint and processEvents are what get the
    // splash drawn while the windows below are built.
    auto* splash = new TSplash;
    splash->show();
    splash->repaint();
    app.processEvents();

    plat::setApplicationTitle(QStringLiteral("Pellicor"));

    // Declared before the dialogs that take it as parent. Locals are destroyed in reverse order,
    // so each dialog leaves its parent before the parent would try to delete it.
    TMainForm mainForm;
    TAboutBox about(&mainForm);
    auto* planche = new TPlanche;
    TCalendrier calendar(&mainForm);
    THorloge clock(&mainForm);
    TPocket pocket(&mainForm);
    TDiaporama player(planche->MediaPlayer1, &mainForm);
    // Lets the player look up relative paths from the same folder as the editor.
    player.setResolver([planche](const std::string& path) { return planche->resolvePath(path); });
    TPageListe list(&mainForm);
    TFixchemin directory(&mainForm);
    TFindDialog find(&mainForm);
    TReplaceDialog replace(&mainForm);
    mainForm.setWindows({planche, &about, &calendar, &clock, &pocket});
    planche->setDialogs({&player, &list, &directory, &find, &replace});

    delete splash;
    mainForm.showMaximized();
    planche->Edit1->setFocus();
    return app.exec();
}

#pragma once
// The program's windows as start-up makes them: the main window and its
// editor at once; every other window the first time it is opened, so that
// nothing the user does not see yet delays the first sight of the program.
#include <functional>
#include <memory>

#include "windows/main/MainWindow.h"

class ScreenEditor;

class ProgramWindows {
public:
    ProgramWindows();

    // What start-up opens once the main window is shown (a show named on the
    // command line).
    using OpenAtStart = std::function<void(MainWindow&)>;

    // Shows the main window as the program starts, opens what openAtStart
    // opens, then offers a show that a run which ended abnormally left
    // unsaved: last, so that taking it never loses anything.
    void start(const OpenAtStart& openAtStart = {});

    MainWindow mainWindow;
    ScreenEditor* editor;
};

// The program's icon and title, for every window it shows.
void nameProgram();

// The program's start-up up to its main window shown: the splash window while
// the windows are made, then ProgramWindows::start.
std::unique_ptr<ProgramWindows> startProgram(const ProgramWindows::OpenAtStart& openAtStart = {});

#pragma once
// The program's windows as start-up makes them: the main window and its
// editor at once; every other window the first time it is opened, so that
// nothing the user does not see yet delays the first sight of the program.
#include "windows/shell/MainWindow.h"

class ScreenEditor;

class ProgramWindows {
public:
    ProgramWindows();

    // Shows the main window as the program starts, then offers a show that a
    // run which ended abnormally left unsaved.
    void start();

    MainWindow mainForm;
    ScreenEditor* editor;
};

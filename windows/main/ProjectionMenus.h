#pragma once
// The Diaporama menu's submenus: the screen the show is projected on, one
// entry per connected screen, kept up to date as screens come and go; and
// the length of the cross-fade. Both choices are remembered from one run to
// the next.
#include <chrono>

class QMenu;
class QScreen;

// Fills `menu` with "Celui de la fenêtre principale" and the screens connected.
void fillProjectionScreenMenu(QMenu* menu);
// The screen chosen; nullptr for the main window's, also when the one
// chosen is no longer connected.
QScreen* chosenProjectionScreen();

void fillFadeLengthMenu(QMenu* menu);
std::chrono::milliseconds chosenFadeLength();

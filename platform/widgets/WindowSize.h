#pragma once
// Sizes for windows that must fit small screens (800 × 600 among them).
#include <QSize>

class QWidget;

namespace plat {

// Gives a window not shown yet the size it would like, made smaller where
// the screen it will open on (its parent's) has no room for it and its frame.
void fitOnScreen(QWidget* window, QSize wanted);

} // namespace plat

#pragma once
// The program's own pictures (its icon, the toolbar's buttons, the splash
// window's picture) are SVG drawings in its resources, drawn here at the size
// asked for. Qt would draw them through its icon plugin for SVG, which it
// finds by reading its plugin folder and loads at the first such icon: a cost
// paid on every start, for drawings this small renderer draws as well.
#include <QIcon>
#include <QPixmap>

class QSize;
class QString;

namespace plat {

// The drawing at `path`, drawn when shown, at each size and for each state
// (disabled, active) the way the style shows that state.
QIcon drawingIcon(const QString& path);

// The drawing at `path` fitted in `size`, keeping its proportions, drawn for
// the screen's pixels (twice as many each way on a screen at 200 %); a null
// pixmap when it cannot be read.
QPixmap drawingPixmap(const QString& path, const QSize& size);

} // namespace plat

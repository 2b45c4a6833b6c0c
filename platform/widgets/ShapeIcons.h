#pragma once
// Button pictures drawn by the program: a filled shape on a 16-pixel square,
// drawn for ordinary and for High-DPI screens so that it stays sharp on both.
#include <QColor>
#include <QIcon>
#include <QPolygonF>
#include <optional>

namespace plat {

// `shape` (in the square's own 16 pixels) filled with `colour`; with
// `disabledColour`, the icon a disabled button shows is filled with that.
QIcon shapeIcon(const QPolygonF& shape, const QColor& colour, std::optional<QColor> disabledColour = std::nullopt);

} // namespace plat

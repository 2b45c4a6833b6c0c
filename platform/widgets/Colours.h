#pragma once
// Colouring a widget's own surface, as the windows draw theirs.
class QColor;
class QWidget;

namespace plat {

// The widget paints its background in `colour` (and keeps the rest of its palette).
void fillBackground(QWidget* widget, const QColor& colour);
// The same, with its text in `text`.
void fillBackground(QWidget* widget, const QColor& colour, const QColor& text);

} // namespace plat

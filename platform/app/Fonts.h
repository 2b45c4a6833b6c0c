#pragma once
// The fonts the windows were drawn with are Windows fonts; these map them to
// metric-compatible ones installed with the program.
#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

namespace plat {

void installFontSubstitutes();
// A font by its Windows name ("Arial", "MS Sans Serif", "System") at a pixel height.
QFont font(const QString& family, int pixelSize, bool bold = false, bool italic = false);
// A label in the "MS Sans Serif" of the given height at its place. The
// substitute font runs a little wider than the one the windows were drawn
// with, so the label grows to its text where it must: no caption is cut.
QLabel* placedLabel(QWidget* parent, const QString& text, int pixelSize, const QRect& place);

} // namespace plat

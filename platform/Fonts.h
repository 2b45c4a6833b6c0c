#pragma once
// The fonts the windows were drawn with are Windows fonts; these map them to
// metric-compatible ones installed with the program.
#include <QFont>

namespace plat {

void installFontSubstitutes();
// A font by its Windows name ("Arial", "MS Sans Serif", "System") at a pixel height.
QFont font(const QString& family, int pixelSize, bool bold = false, bool italic = false);

} // namespace plat

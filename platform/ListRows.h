#pragma once
// Lists whose lines all have the same height in pixels, whatever the font
// would make of them.
class QAbstractItemView;

namespace plat {

void setRowHeight(QAbstractItemView* list, int pixels);

} // namespace plat

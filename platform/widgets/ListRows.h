#pragma once
// Lists whose lines all have the same height in pixels, whatever the font
// would make of them.
class QAbstractItemView;

namespace plat {

void setRowHeight(QAbstractItemView* list, int pixels);
// The same, each line drawn `indent` pixels to the right for each level of
// depth its item holds in `depthRole` (an int): a tree shown as a list, its
// texts free of leading blanks.
void setIndentedRows(QAbstractItemView* list, int pixels, int depthRole, int indent);

} // namespace plat

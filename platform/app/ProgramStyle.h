#pragma once
// The program's style: the desktop's own (or the one named by -style), whose
// standard icons are read only when first drawn. Qt reads them from picture
// files, and reading the first of them loads every picture-format plugin;
// the menu bar makes its overflow button's icon at once, which would put that
// cost on every start for a button that is rarely shown.
class QStyle;

namespace plat {

// A style in place of `base`, which it takes over.
QStyle* styleWithIconsOnDemand(QStyle* base);

} // namespace plat

#pragma once
// Pictures for a show played in a web browser: the files browsers show as
// they are, and the others converted to PNG by the program's own readers.
#include <QByteArray>
#include <QSize>
#include <QString>

namespace plat {

// Whether browsers show a picture file as it is, as the row of its
// extension's type says (letter case ignored; PictureTypes.cpp). The file is
// then copied unchanged.
bool browserShowsPicture(const QString& path);

// Metafiles are drawn at the size they take fitted into this area, enlarged
// if small: sharp on a full HD screen.
inline constexpr QSize kWebDrawingArea{1920, 1080};
// A bitmap or image too large to be read whole at its own size (see
// plat::Picture) is given whole, fitted into this area.
inline constexpr QSize kWebLargestPicture{4096, 4096};

// The picture of a file as PNG bytes, read by loadPicture: a bitmap, icon or
// image at its own size (an icon: its first entry, as the player shows it),
// a metafile or drawing drawn fitted into kWebDrawingArea. Throws
// text::Error as loadPicture does, or when the picture cannot be written.
QByteArray pictureAsPng(const QString& path);

} // namespace plat

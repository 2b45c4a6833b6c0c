#pragma once
// The small preview a camera stores in each JPEG's EXIF block (160 x 120 as a
// rule), read in place of the photo where a thumbnail is all that is wanted:
// a few kilobytes decoded instead of millions of pixels.
#include <QImage>
#include <QSize>
#include <QString>

namespace plat {

// The preview of a JPEG (by its extension) at the size loadReducedPicture
// would give the photo fitted to `area`, turned the way the photo's
// orientation tag says. A null image when the file has no preview, or one of
// another shape than the photo, or smaller than that size, or that cannot be
// read: the photo itself must then be read. Only the file's first bytes are
// read. Safe to call from any thread.
QImage cameraPreview(const QString& path, QSize area);

} // namespace plat

#pragma once
// Picture files: bitmaps, icons, both kinds of metafile, the usual photo
// and web formats and SVG drawings, read by their extension (the types of
// PictureTypes.h); pictures fitted to an area; and the system clipboard that
// receives a picture.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/pictures/PictureTypes.h"

namespace plat {

// Image: PNG, JPEG, GIF, WebP or TIFF; Drawing: SVG.
enum class PictureKind { None, Bitmap, Icon, Metafile, EnhancedMetafile, Image, Drawing };

struct Picture {
    PictureKind kind = PictureKind::None;
    // The picture drawn at its own size; one larger than 8192 pixels a side or
    // 16 million pixels in all keeps only its middle part, at most 4096 pixels
    // a side, which is all a picture box that centres it can show. Centred in
    // a box no larger than that part, it shows exactly as the whole would.
    QImage image;
    // The file's own bytes, kept for the kinds drawn again at another size
    // (metafiles, drawings, icons, and a bitmap or image of which only the
    // middle part is kept, so that the whole of it is fitted) and for the
    // clipboard (metafiles).
    QByteArray bytes;
    // The extension whose reader reads those bytes again ("bmp", "jpg"...),
    // when they are kept.
    QByteArray format;
    bool isNull() const { return kind == PictureKind::None; }
};

// Reads the picture of a file chosen by its extension, letter case ignored:
// one of pictureExtensions(). A JPEG (or TIFF) is turned the way its
// orientation tag says; an animation gives its first frame. Any other extension throws text::Error
// "Extension de fichier graphique inconnue (.<ext>)"; a missing or damaged
// file, or one too large to read at all (a bitmap that cannot be read in
// part, a file of more bytes than a picture has), throws text::Error with a
// French text. Never blocks on something that is not a regular file.
Picture loadPicture(const QString& path);

// The whole picture made as large as fits in `area` (device-independent
// pixels) with its aspect ratio kept, or left at its own size when `enlarge`
// is false and it already fits; drawn for a screen of `pixelRatio` device
// pixels a pixel (the image carries that ratio). Metafiles and drawings are
// drawn again at that size from their records, an icon enlarged from its
// largest entry; other pictures are scaled smoothly. A bitmap or image kept
// as its middle part is read again whole: a JPEG decoded straight at a
// fraction of its size, another image decoded whole and scaled down, a
// bitmap (up to 256 million pixels) a band of rows at a time, each reduced
// as it comes. A picture that cannot be drawn again gives its own image
// scaled.
QImage fittedImage(const Picture& picture, QSize area, bool enlarge, qreal pixelRatio = 1.0);

// The picture of a file read straight at the size it takes fitted to
// `area`, never enlarged, for a thumbnail: a photo or web image decoded at
// that size where its reader can (a JPEG at a fraction of its size, turned
// the way its orientation tag says), a drawing or metafile drawn at it, a
// bitmap or icon read as loadPicture reads it and then fitted. Throws
// text::Error as loadPicture does. Safe to call from any thread.
QImage loadReducedPicture(const QString& path, QSize area);
// The size of pixels that loadReducedPicture gives a picture of `own` pixels.
QSize reducedSize(QSize own, QSize area);

// Puts the picture on the system clipboard in place of what it held: a bitmap,
// an image or a drawing as an image, a metafile as its image together with its own bytes (image/emf
// or image/wmf). An icon empties the clipboard and throws text::Error
// "Le Presse-papiers ne supporte pas les icônes"; no picture empties it.
void copyPictureToClipboard(const Picture& picture);

} // namespace plat

#pragma once
// Picture files: bitmaps, icons and both kinds of metafile, read by their
// extension, and the system clipboard that receives a picture.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace plat {

enum class PictureKind { None, Bitmap, Icon, Metafile, EnhancedMetafile };

struct Picture {
    PictureKind kind = PictureKind::None;
    // The picture drawn at its own size; one larger than 8192 pixels a side or
    // 16 million pixels in all keeps only its middle part, at most 4096 pixels
    // a side, which is all a picture box that centres it can show. Centred in
    // a box no larger than that part, it shows exactly as the whole would.
    QImage image;
    QByteArray bytes; // the file's own bytes (kept for metafiles, for the clipboard)
    bool isNull() const { return kind == PictureKind::None; }
};

// Reads the picture of a file chosen by its extension, letter case ignored:
// ".bmp", ".ico", ".emf" or ".wmf". Any other extension throws plat::Error
// "Extension de fichier graphique inconnue (.<ext>)"; a missing or damaged
// file, or one too large to read at all (a bitmap that cannot be read in
// part, a file of more bytes than a picture has), throws plat::Error with a
// French text. Never blocks on something that is not a regular file.
Picture loadPicture(const QString& path);

// Puts the picture on the system clipboard in place of what it held: a bitmap
// as an image, a metafile as its image together with its own bytes (image/emf
// or image/wmf). An icon empties the clipboard and throws plat::Error
// "Le Presse-papiers ne supporte pas les icônes"; no picture empties it.
void copyPictureToClipboard(const Picture& picture);

} // namespace plat

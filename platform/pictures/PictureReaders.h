#pragma once
// What the picture files share inside platform/: the bounds that keep a
// hostile file from eating the machine, the size a picture is fitted to, and
// one reader for each kind of picture, which the table of picture types
// (PictureTypes.cpp) names for each type. Not for the windows: they go
// through Pictures.h.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/pictures/Pictures.h"

namespace plat {

// Bounds that keep a hostile or damaged file from eating the machine: what a
// slide show can show is far below them.
inline constexpr qint64 kMaxRasterFileBytes = 128 * 1024 * 1024;
inline constexpr qint64 kMaxMetafileBytes = 16 * 1024 * 1024;
inline constexpr qint64 kMaxRasterPixels = 64 * 1024 * 1024; // 256 MB at 32 bits a pixel
// A picture is kept whole up to these; a larger one is kept as its middle
// part, which is all that a picture box centring it can show: a square of
// kShownSide covers any screen in either orientation.
inline constexpr int kMaxWholeSide = 8192;
inline constexpr qint64 kMaxWholePixels = 16 * 1024 * 1024;
inline constexpr int kShownSide = 4096;

// The part of a picture of `size` that is kept: all of it, or its middle.
// The part's sides keep the parity of the picture's, so that centring the
// part in a box no larger than it puts every pixel where centring the whole
// picture would.
QRect shownPart(QSize size);

// What a picture is fitted to: the size its own size becomes, in device pixels.
struct FitRequest {
    QSize area;
    bool enlarge = false;
    qreal pixelRatio = 1.0;

    QSize pixelsFor(QSize own) const
    {
        if (own.isEmpty() || area.isEmpty())
            return own;
        QSizeF logical = own;
        if (enlarge || own.width() > area.width() || own.height() > area.height())
            logical = QSizeF(own).scaled(QSizeF(area), Qt::KeepAspectRatio);
        return QSize(std::max(1, int(std::lround(logical.width() * pixelRatio))),
                     std::max(1, int(std::lround(logical.height() * pixelRatio))));
    }
};

// An image made `pixels` large, smoothly; itself when it already is.
QImage scaledTo(const QImage& image, QSize pixels);

// A picture as read, and whether it is only the picture's middle part.
struct RasterImage {
    QImage image;
    bool middleOnly = false;
};

// How one kind of picture is read. The types of a kind share its reader
// (PNG, JPEG, GIF, WebP and TIFF are all images read by Qt).
struct PictureReader {
    PictureKind kind;
    // A larger file is refused before it is read.
    qint64 maxFileBytes;
    // The picture of a file's bytes, read by the reader of `format` (the
    // extension the file was read by): at its own size without `fit` (a very
    // large bitmap or image as its middle part), else the whole of it at the
    // fitted size (a null image when it is too large to be fitted whole).
    // Throws text::Error naming `path` when the bytes are not such a picture.
    RasterImage (*read)(const QByteArray& bytes, const char* format, const QString& path,
                        const std::optional<FitRequest>& fit);
    // The file's bytes are kept with the picture, to be read again at each
    // fitted size; the other kinds keep them only when the picture kept only
    // its middle part.
    bool keepsBytes;
    // A thumbnail is read straight at its size; the other kinds are loaded
    // at their own size, then fitted.
    bool readsReduced;
    // Drawn from its records at any size, as sharp at each (metafiles and
    // drawings): a web page gets it drawn large rather than at its own size.
    bool drawsAtAnySize;
    // Whether a file's first bytes (up to kPictureHeaderBytes) hold a header
    // that this reader takes, beyond the signature of their type; nullptr
    // when the signature says enough.
    bool (*takesHeader)(const QByteArray& head);
    // What the system clipboard receives: the picture's image, with the
    // file's own bytes under `clipboardType` when there is one; nothing when
    // `clipboardRefusal` (UTF-8) says why.
    const char* clipboardType;
    const char* clipboardRefusal;
};

extern const PictureReader kBitmapReader;           // BitmapReading.cpp
extern const PictureReader kIconReader;             // RasterReading.cpp
extern const PictureReader kImageReader;            // RasterReading.cpp
extern const PictureReader kEnhancedMetafileReader; // DrawingReading.cpp
extern const PictureReader kMetafileReader;         // DrawingReading.cpp
extern const PictureReader kDrawingReader;          // DrawingReading.cpp

// The reader of a kind of picture; nullptr for PictureKind::None.
const PictureReader* readerOf(PictureKind kind);

// Qt's reader of `format` alone over the bytes, at the image's own size
// (its first image, for an icon): the bitmaps that the program's own decoder
// does not read, and icons. Throws text::Error `damaged`, or the error of a
// picture too large, naming `path`.
QImage readRaster(const QByteArray& bytes, const char* format, const QString& path, const QString& damaged);

} // namespace plat

#pragma once
// The types of picture file the program reads, one row each: the
// extensions that name it, the reader of its kind, the first bytes that a
// file of the type begins with, whether browsers show it, and its entry in
// the picture dialog. Every
// place that asks about a picture type reads this table.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace plat {

struct PictureReader; // PictureReaders.h

struct PictureType {
    // Lower case, without their dot; an unused second one is null.
    std::array<const char*, 2> extensions;
    const PictureReader* reader;
    // Whether a file's first bytes (as many as it has, up to
    // kPictureHeaderBytes) begin as a file of this type: its signature,
    // nothing decoded.
    bool (*beginsAs)(const QByteArray& head);
    // Whether browsers show a file of this type as it is (a web page copies
    // it unchanged; the others are converted to PNG).
    bool browserShows;
    // The picture dialog's entry of its own for this type (UTF-8); the
    // others are listed together under "Autres images".
    const char* dialogEntry = nullptr;
};

// The type that an extension (without its dot) names, letter case ignored;
// nullptr for an extension the program does not read.
const PictureType* pictureTypeOf(const QString& extension);

// The extensions that loadPicture reads, in lower case without their dot.
QStringList pictureExtensions();
// The picture dialog's types list, as plat::FileRequest takes it: "Tout" for
// every type loadPicture reads, an entry for the bitmaps, the icons and each
// kind of metafile, then "Autres images" for the photo and web formats and
// drawings.
QString pictureDialogFilter();

// How many of a file's first bytes hasPictureHeader looks at.
inline constexpr qsizetype kPictureHeaderBytes = 4096;
// Whether the first bytes of a file (up to kPictureHeaderBytes) are those the
// reader of its extension takes (a PNG signature for ".png", a metafile's
// header for ".wmf"...): a quick look by content, nothing decoded. False for
// an extension loadPicture does not read.
bool hasPictureHeader(const QString& extension, const QByteArray& head);

} // namespace plat

#pragma once
// Windows metafiles (.wmf) played record by record onto a QPainter, the way
// Windows' GDI draws them: hatched brushes, styled pens, hairlines, arcs
// with their radial end points, both polygon fill modes, bitmaps, and text in
// Windows-1252. Only the part of the picture that is asked for is drawn, so
// that a metafile larger than any screen costs the memory of that part.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>

namespace plat {

struct MetafileLayout {
    QSize size;   // the picture's own size in pixels (96 an inch)
    QRectF frame; // the logical units that this size spans
    // For a picture sized by what it draws: where its drawing begins, in
    // logical units taken from the records' own window origin.
    QPointF drawnFrom;
    qsizetype recordsAt = 0; // the first record
    int objectSlots = 0;     // the size of the object table
};

// The picture's size and where its records start; nullopt when the header
// is broken or the file gives no size. A placeable header gives the size; a
// plain one, the first window extent that the records set, and without one
// the extent of what the records draw, one unit a pixel.
std::optional<MetafileLayout> readMetafileLayout(const QByteArray& bytes);

// The part `part` of the picture (in its own pixels), on a transparent
// background; a null image when the first record is already broken. Drawing
// stops at the end-of-file record, at a broken record, or once the drawing
// has cost many times the part's area (a file built to keep the machine busy).
QImage drawMetafile(const MetafileLayout& layout, const QByteArray& bytes, QRect part);

} // namespace plat

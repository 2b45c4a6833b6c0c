#pragma once
// Device-independent bitmaps: the pixel data of .bmp files and of the
// bitmaps that metafiles carry. Decoded here rather than by Qt's reader
// because the picture must come out as Windows shows it: the pixels that a
// run-length bitmap skips take the colour of palette entry 0, and 16-bit
// channels are stretched to the full 0-255 range (white stays white). A part
// of the bitmap can be decoded alone, so that a bitmap far larger than a
// screen costs only the memory of what is shown.
#include <QImage>
#include <QRect>
#include <QSize>
#include <optional>

namespace plat {

// What the header of a DIB says, checked against the bytes that hold it.
struct DibLayout {
    QSize size;           // pixels, always positive
    bool topDown = false; // rows stored from the top
    int bitCount = 0;
    quint32 compression = 0; // 1 and 2: run-length coded, 8 and 4 bits a pixel
    quint32 masks[3] = {};   // red, green, blue for 16 and 32 bits a pixel
    QList<QRgb> palette;
    qsizetype bitsOffset = 0; // where the pixel data starts, from the header

    // Decoding any part of a run-length bitmap reads its codes from the start.
    bool runLengthCoded() const { return compression == 1 || compression == 2; }
};

// The layout of the DIB whose header starts at dib[0]; nullopt when it is
// not one this decoder reads (an unknown header or compression, sizes out of
// range). bitsOffset, when given, is where the pixels start (a .bmp file
// says so); otherwise they follow the colour table.
std::optional<DibLayout> readDibLayout(const uchar* dib, qsizetype length, std::optional<qsizetype> bitsOffset = {});

// The part `part` (in top-down picture pixels, within layout.size) of the
// DIB, opaque; a null image when its pixel data is cut off or broken.
QImage decodeDib(const DibLayout& layout, const uchar* dib, qsizetype length, QRect part);

} // namespace plat

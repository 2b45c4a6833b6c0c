#include "platform/pictures/DibImage.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>

namespace plat {

namespace {

enum : quint32 { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

// A side no real bitmap reaches; it keeps every product of sizes in range.
constexpr qint64 kMaxSide = 1 << 20;

quint32 u32(const uchar* p) { return qFromLittleEndian<quint32>(p); }
quint16 u16(const uchar* p) { return qFromLittleEndian<quint16>(p); }

// One channel of a 16- or 32-bit pixel, stretched to 0-255 whatever its
// width: five bits of 31 become 255, not 248.
struct Channel {
    int shift = 0;
    quint32 max = 0;
    explicit Channel(quint32 mask)
    {
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        max = mask >> shift;
        // A mask with holes is read as if it had none.
        max = (quint64(1) << std::bit_width(max)) - 1;
    }
    int of(quint32 pixel) const
    {
        if (max == 0)
            return 0;
        const quint32 v = (pixel >> shift) & max;
        return max == 255 ? int(v) : int((quint64(v) * 255 + max / 2) / max);
    }
};

// The palette with an entry for every index the pixels can hold: those the
// file leaves out are black.
QList<QRgb> fullPalette(const QList<QRgb>& palette, int bits)
{
    QList<QRgb> full = palette;
    full.resize(qsizetype(1) << bits, qRgb(0, 0, 0));
    return full;
}

// The rows of an uncompressed DIB that fall in `part`; only those are read.
QImage decodeRows(const DibLayout& layout, const uchar* dib, qsizetype length, QRect part)
{
    const qint64 stride = (qint64(layout.size.width()) * layout.bitCount + 31) / 32 * 4;
    const qint64 rows = layout.size.height();
    if (layout.bitsOffset > length || stride > (length - layout.bitsOffset) / rows)
        return {}; // rows missing at the end: a cut-off file
    const int bits = layout.bitCount;
    // Palette bitmaps stay indexed, as cheap to make as to copy; a 1-bit one
    // whose part starts on a byte is copied as it is stored.
    const bool bytewiseMono = bits == 1 && part.left() % 8 == 0;
    QImage image(part.size(), bits > 8       ? QImage::Format_RGB32
                              : bytewiseMono ? QImage::Format_Mono
                                             : QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    if (bits <= 8)
        image.setColorTable(fullPalette(layout.palette, bits));
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    for (int y = 0; y < part.height(); ++y) {
        const qint64 pictureRow = part.top() + y;
        const qint64 storedRow = layout.topDown ? pictureRow : rows - 1 - pictureRow;
        const uchar* row = dib + layout.bitsOffset + storedRow * stride;
        uchar* line = image.scanLine(y);
        auto* out = reinterpret_cast<QRgb*>(line);
        const int left = part.left();
        switch (bits) {
        case 1:
            if (bytewiseMono) {
                std::memcpy(line, row + left / 8, size_t(part.width() + 7) / 8);
                break;
            }
            [[fallthrough]];
        case 4: {
            const unsigned mask = (1u << bits) - 1;
            for (int x = 0; x < part.width(); ++x) {
                const qint64 bit = qint64(left + x) * bits;
                line[x] = uchar((row[bit / 8] >> (8 - bits - bit % 8)) & mask);
            }
            break;
        }
        case 8: std::memcpy(line, row + left, size_t(part.width())); break;
        case 16:
            for (int x = 0; x < part.width(); ++x) {
                const quint32 pixel = u16(row + 2 * qint64(left + x));
                out[x] = qRgb(red.of(pixel), green.of(pixel), blue.of(pixel));
            }
            break;
        case 24: {
            const uchar* p = row + 3 * qint64(left);
            for (int x = 0; x < part.width(); ++x, p += 3)
                out[x] = 0xFF000000u | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | p[0];
            break;
        }
        case 32:
            if (layout.compression == kRgb) {
                const uchar* p = row + 4 * qint64(left);
                for (int x = 0; x < part.width(); ++x, p += 4)
                    out[x] = 0xFF000000u | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | p[0];
            } else {
                for (int x = 0; x < part.width(); ++x) {
                    const quint32 pixel = u32(row + 4 * qint64(left + x));
                    out[x] = qRgb(red.of(pixel), green.of(pixel), blue.of(pixel));
                }
            }
            break;
        }
    }
    return image;
}

// A run-length DIB (8 or 4 bits a pixel), read from its bottom row up. The
// pixels that the codes skip (a delta, an end of line, an early end of the
// bitmap) are palette entry 0, as Windows shows them: never left as whatever
// the memory held.
QImage decodeRunLengths(const DibLayout& layout, const uchar* dib, qsizetype length, QRect part)
{
    if (layout.topDown || layout.bitsOffset > length)
        return {};
    QImage image(part.size(), QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    image.setColorTable(fullPalette(layout.palette, 8));
    image.fill(0);
    const bool four = layout.compression == kRle4;
    const qint64 width = layout.size.width();
    const qint64 height = layout.size.height();
    const uchar* p = dib + layout.bitsOffset;
    const uchar* const end = dib + length;
    qint64 x = 0;
    qint64 row = 0; // counted from the bottom
    // n pixels from the current position, the i-th of index indexAt(i); only
    // those inside `part` are looked at, so a long run costs nothing outside it.
    auto put = [&](qint64 n, auto indexAt) {
        const qint64 y = height - 1 - row;
        if (y >= part.top() && y <= part.bottom()) {
            uchar* out = image.scanLine(int(y - part.top()));
            const qint64 from = std::max<qint64>(x, part.left());
            const qint64 to = std::min<qint64>(x + n, qint64(part.right()) + 1);
            for (qint64 i = from; i < to; ++i)
                out[i - part.left()] = uchar(indexAt(i - x));
        }
        x += n;
    };
    while (end - p >= 2 && row < height) {
        const unsigned count = p[0];
        const unsigned value = p[1];
        p += 2;
        if (count > 0) { // a run of one index, or of two alternating nibbles
            put(std::min<qint64>(count, std::max<qint64>(width - x, 0)),
                [&](qint64 i) { return four ? (i % 2 ? value & 0x0F : value >> 4) : value; });
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta: right and up
            if (end - p < 2)
                break;
            x += p[0];
            row += p[1];
            p += 2;
        } else { // `value` literal indices, padded to a 16-bit boundary
            const qsizetype bytes = four ? (value + 1) / 2 : value;
            if (end - p < bytes)
                return {};
            put(std::min<qint64>(value, std::max<qint64>(width - x, 0)),
                [&](qint64 i) -> unsigned { return four ? (i % 2 ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]; });
            p += (bytes + 1) & ~qsizetype(1);
        }
    }
    return image;
}

} // namespace

std::optional<DibLayout> readDibLayout(const uchar* dib, qsizetype length, std::optional<qsizetype> bitsOffset)
{
    if (length < 12)
        return {};
    const quint32 headerSize = u32(dib);
    DibLayout layout;
    qint64 width, height;
    int paletteEntrySize = 4;
    qint64 paletteCount = 0;
    qsizetype paletteAt = headerSize;
    if (headerSize == 12) { // the old OS/2 header: 16-bit sizes, no compression, 3-byte colours
        width = u16(dib + 4);
        height = u16(dib + 6);
        layout.bitCount = u16(dib + 10);
        paletteEntrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 124 && length >= 40) {
        width = qint32(u32(dib + 4));
        height = qint32(u32(dib + 8));
        layout.bitCount = u16(dib + 14);
        layout.compression = u32(dib + 16);
        paletteCount = u32(dib + 32);
        // A bitmap with an alpha channel is left to Qt's reader, which keeps it.
        if (headerSize >= 56 && length >= 56 && u32(dib + 52) != 0 && layout.bitCount == 32)
            return {};
        if (layout.compression == kBitfields) {
            // Header version 2 and later hold the masks; the plain header is followed by them.
            const qsizetype masksAt = 40;
            if (length < masksAt + 12)
                return {};
            for (int i = 0; i < 3; ++i)
                layout.masks[i] = u32(dib + masksAt + 4 * i);
            if (headerSize == 40)
                paletteAt += 12;
        }
    } else {
        return {};
    }
    if (height < 0) {
        layout.topDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return {};
    layout.size = QSize(int(width), int(height));

    switch (layout.compression) {
    case kRgb:
        if (layout.bitCount == 16) {
            layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F; // 5-5-5
        } else if (layout.bitCount == 32) {
            layout.masks[0] = 0xFF0000, layout.masks[1] = 0xFF00, layout.masks[2] = 0xFF;
        } else if (layout.bitCount != 1 && layout.bitCount != 4 && layout.bitCount != 8 && layout.bitCount != 24) {
            return {};
        }
        break;
    case kRle8:
    case kRle4:
        if (layout.bitCount != (layout.compression == kRle8 ? 8 : 4))
            return {};
        break;
    case kBitfields:
        if (layout.bitCount != 16 && layout.bitCount != 32)
            return {};
        break;
    default: return {}; // JPEG and PNG inside a bitmap are left to Qt's reader
    }

    if (layout.bitCount <= 8) {
        const qint64 most = qint64(1) << layout.bitCount;
        if (paletteCount == 0 || paletteCount > most)
            paletteCount = most;
    } else {
        paletteCount = std::min<qint64>(paletteCount, 256); // an optional table, only skipped
    }
    if (paletteAt > length || paletteCount * paletteEntrySize > length - paletteAt)
        return {};
    if (layout.bitCount <= 8) {
        layout.palette.reserve(paletteCount);
        for (qint64 i = 0; i < paletteCount; ++i) {
            const uchar* c = dib + paletteAt + i * paletteEntrySize;
            layout.palette.append(qRgb(c[2], c[1], c[0]));
        }
    }
    layout.bitsOffset = bitsOffset.value_or(paletteAt + paletteCount * paletteEntrySize);
    if (layout.bitsOffset < 0)
        return {};
    return layout;
}

QImage decodeDib(const DibLayout& layout, const uchar* dib, qsizetype length, QRect part)
{
    if (part.isEmpty() || !QRect(QPoint(0, 0), layout.size).contains(part))
        return {};
    if (layout.compression == kRle8 || layout.compression == kRle4)
        return decodeRunLengths(layout, dib, length, part);
    return decodeRows(layout, dib, length, part);
}

} // namespace plat

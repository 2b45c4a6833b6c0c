#pragma once
// EXIF blocks as cameras write them, for the tests and the benchmarks: an
// APP1 segment whose first directory carries the orientation tag and whose
// second (IFD1) points to a preview JPEG held in the block. Standard library
// only.
#include <cstdint>
#include <string>

namespace exiftest {

struct Exif {
    bool bigEndian = false;
    int orientation = 0; // 0: no orientation tag
    std::string preview; // a JPEG's bytes; empty: no second directory
};

inline void putNumber(std::string& out, std::uint32_t value, int size, bool bigEndian)
{
    for (int i = 0; i < size; ++i) {
        const int shift = 8 * (bigEndian ? size - 1 - i : i);
        out += static_cast<char>(value >> shift & 0xFF);
    }
}

// The whole APP1 segment, from its marker.
inline std::string exifSegment(const Exif& exif)
{
    const bool big = exif.bigEndian;
    const auto entry = [big](std::string& out, std::uint32_t tag, std::uint32_t type, std::uint32_t value) {
        putNumber(out, tag, 2, big);
        putNumber(out, type, 2, big);
        putNumber(out, 1, 4, big);
        if (type == 3) { // a short sits in the first two bytes of the value
            putNumber(out, value, 2, big);
            putNumber(out, 0, 2, big);
        } else {
            putNumber(out, value, 4, big);
        }
    };
    std::string tiff = big ? std::string("MM\0\x2A", 4) : std::string("II\x2A\0", 4);
    putNumber(tiff, 8, 4, big);
    const std::uint32_t firstEntries = exif.orientation ? 1 : 0;
    const std::uint32_t second = exif.preview.empty() ? 0 : 8 + 2 + 12 * firstEntries + 4;
    putNumber(tiff, firstEntries, 2, big);
    if (exif.orientation)
        entry(tiff, 0x0112, 3, static_cast<std::uint32_t>(exif.orientation));
    putNumber(tiff, second, 4, big);
    if (second) {
        const std::uint32_t preview = second + 2 + 3 * 12 + 4;
        putNumber(tiff, 3, 2, big);
        entry(tiff, 0x0103, 3, 6); // compressed as a JPEG
        entry(tiff, 0x0201, 4, preview);
        entry(tiff, 0x0202, 4, static_cast<std::uint32_t>(exif.preview.size()));
        putNumber(tiff, 0, 4, big);
        tiff += exif.preview;
    }
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    std::string segment("\xFF\xE1", 2);
    putNumber(segment, static_cast<std::uint32_t>(payload.size() + 2), 2, true);
    return segment + payload;
}

// A JPEG with a segment put right after its start-of-image marker.
inline std::string withSegment(const std::string& jpeg, const std::string& segment)
{
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

} // namespace exiftest

#include "core/picture/JpegHead.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace picture {

namespace {

constexpr unsigned kStartOfImage = 0xD8, kEndOfImage = 0xD9, kStartOfScan = 0xDA, kExifSegment = 0xE1;
constexpr std::string_view kExifName{"Exif\0\0", 6};
constexpr std::uint16_t kOrientationTag = 0x0112, kPreviewOffsetTag = 0x0201, kPreviewLengthTag = 0x0202;
constexpr std::uint16_t kShortType = 3, kLongType = 4;

unsigned byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// The EXIF block's TIFF structure: offsets count from its first byte, and
// numbers are in the byte order its header names.
struct Tiff {
    std::string_view bytes;
    bool bigEndian = false;

    bool holds(std::uint64_t at, std::uint64_t count) const { return at <= bytes.size() && count <= bytes.size() - at; }
    // Callers check with holds() first.
    std::uint32_t number(std::size_t at, int size) const
    {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const unsigned b = byteAt(bytes, at + static_cast<std::size_t>(bigEndian ? i : size - 1 - i));
            value = value << 8 | b;
        }
        return value;
    }
};

// A directory entry's value when it is one number held in the entry itself.
std::optional<std::uint32_t> entryNumber(const Tiff& tiff, std::size_t entry)
{
    const std::uint32_t type = tiff.number(entry + 2, 2), count = tiff.number(entry + 4, 4);
    if (count < 1)
        return std::nullopt;
    if (type == kShortType)
        return tiff.number(entry + 8, 2);
    if (type == kLongType)
        return tiff.number(entry + 8, 4);
    return std::nullopt;
}

// Calls `take(tag, value)` for each entry of the directory at `offset` whose
// value is one number; gives the offset of the next directory (0: none, or
// the directory does not lie within the bytes).
template <class Take>
std::uint32_t readDirectory(const Tiff& tiff, std::uint32_t offset, Take take)
{
    if (offset == 0 || !tiff.holds(offset, 2))
        return 0;
    const std::uint32_t entries = tiff.number(offset, 2);
    const std::uint64_t first = std::uint64_t(offset) + 2;
    if (!tiff.holds(first, std::uint64_t(entries) * 12))
        return 0;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = static_cast<std::size_t>(first + std::uint64_t(i) * 12);
        if (const auto value = entryNumber(tiff, entry))
            take(tiff.number(entry, 2), *value);
    }
    const std::uint64_t next = first + std::uint64_t(entries) * 12;
    return tiff.holds(next, 4) ? tiff.number(static_cast<std::size_t>(next), 4) : 0;
}

// The orientation and preview of an EXIF block (after its "Exif" name) that
// starts at `blockStart` in the file's bytes.
void readExif(std::string_view block, std::size_t blockStart, JpegHead& head)
{
    if (block.size() < 8)
        return;
    Tiff tiff{block};
    if (block.substr(0, 4) == std::string_view("MM\0\x2A", 4))
        tiff.bigEndian = true;
    else if (block.substr(0, 4) != std::string_view("II\x2A\0", 4))
        return;
    const std::uint32_t firstDirectory = tiff.number(4, 4);
    const std::uint32_t previewDirectory =
        readDirectory(tiff, firstDirectory, [&](std::uint32_t tag, std::uint32_t value) {
            if (tag == kOrientationTag && value >= 1 && value <= 8)
                head.orientation = static_cast<int>(value);
        });
    if (previewDirectory == firstDirectory)
        return;
    std::optional<std::uint32_t> offset, length;
    readDirectory(tiff, previewDirectory, [&](std::uint32_t tag, std::uint32_t value) {
        if (tag == kPreviewOffsetTag)
            offset = value;
        else if (tag == kPreviewLengthTag)
            length = value;
    });
    // A JPEG of its own, from its start-of-image marker, wholly in the block.
    if (!offset || !length || *length < 4 || !tiff.holds(*offset, *length) || byteAt(block, *offset) != 0xFF
        || byteAt(block, *offset + 1) != kStartOfImage)
        return;
    head.previewOffset = blockStart + *offset;
    head.previewLength = *length;
}

bool isFrameHeader(unsigned marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

JpegHead readJpegHead(std::string_view bytes)
{
    JpegHead head;
    if (bytes.size() < 2 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != kStartOfImage)
        return head;
    bool exifRead = false;
    std::size_t at = 2;
    while (at + 4 <= bytes.size() && byteAt(bytes, at) == 0xFF) {
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) { // a fill byte before the marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a segment
            at += 2;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage || marker == kStartOfImage || marker == 0x00)
            break;
        const std::size_t length = byteAt(bytes, at + 2) << 8 | byteAt(bytes, at + 3);
        if (length < 2)
            break;
        const std::size_t start = at + 4, end = at + 2 + length;
        const std::string_view segment = bytes.substr(start, std::min(end, bytes.size()) - start);
        if (isFrameHeader(marker) && head.width == 0 && segment.size() >= 5) {
            head.height = static_cast<int>(byteAt(segment, 1) << 8 | byteAt(segment, 2));
            head.width = static_cast<int>(byteAt(segment, 3) << 8 | byteAt(segment, 4));
            if (head.width == 0 || head.height == 0)
                head.width = head.height = 0;
        } else if (marker == kExifSegment && !exifRead && segment.substr(0, kExifName.size()) == kExifName) {
            exifRead = true;
            readExif(segment.substr(kExifName.size()), start + kExifName.size(), head);
        }
        at = end;
    }
    return head;
}

bool hasSameShape(int previewWidth, int previewHeight, int width, int height)
{
    if (previewWidth <= 0 || previewHeight <= 0 || width <= 0 || height <= 0)
        return false;
    const double ratio = (double(previewWidth) * height) / (double(previewHeight) * width);
    return std::abs(ratio - 1.0) <= 0.02;
}

} // namespace picture

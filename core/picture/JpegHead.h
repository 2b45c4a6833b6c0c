#pragma once
// What the first bytes of a JPEG file say before any pixel is decoded: the
// size of its picture, the EXIF orientation tag, and where the small preview
// a camera stores in the EXIF block lies (IFD1's JPEGInterchangeFormat and
// JPEGInterchangeFormatLength). The bytes come from any file: every offset
// and length is checked against them, and whatever does not add up is read
// as absent. Standard library only.
#include <cstddef>
#include <string_view>

namespace picture {

struct JpegHead {
    // The picture's size as stored, before it is turned: from its frame
    // header; 0 when that is not within the bytes.
    int width = 0, height = 0;
    // The EXIF orientation tag of the picture (IFD0), 1 to 8; 1 when absent
    // or not one of those.
    int orientation = 1;
    // The preview's own JPEG bytes, within the bytes read; empty when there is
    // none, or it does not lie wholly within its EXIF block.
    std::size_t previewOffset = 0, previewLength = 0;
    bool hasPreview() const { return previewLength > 0; }
};

// Reads the markers of a JPEG's head (`bytes` may be any prefix of the
// file) up to the start of its compressed data. Bytes that are not a JPEG
// give an empty head.
JpegHead readJpegHead(std::string_view bytes);

// Whether a preview of `previewWidth` x `previewHeight` has the shape of the
// picture (both as stored), within 2 %: a preview with bands added to make it
// 4:3 does not.
bool hasSameShape(int previewWidth, int previewHeight, int width, int height);

} // namespace picture

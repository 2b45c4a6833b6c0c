/*
 * Builds small JPEG files in memory and checks what readJpegHead reports for them when whole,
 * patched, cut short or filled with noise. The builders stack: jpegOf writes the markers,
 * cameraFile puts an EXIF segment into such a file, and the table's patches overwrite single bytes
 * of the result. The patches use fixed offsets, so a change in the layout of the EXIF block means
 * going through them again. The last test needs no file and checks hasSameShape on plain numbers.
 */
#include "core/picture/JpegHead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/support/ExifJpeg.h"

namespace {

using picture::readJpegHead;

// High byte first, the order of a JPEG's lengths and sizes: 4000 is 0x0FA0 and gives 0F A0. The
// braces build the string from a list of characters, so a zero byte is kept.
std::string bigEndian16(int value) { return {static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)}; }

// The markers of a baseline JPEG of that size, with a scan of a few bytes.
std::string jpegOf(int width, int height)
{
    // Each length counts its own two bytes but not the marker: 2 + 65 for the table, 17 = 2 + 6 +
    // 9 for the frame, 12 = 2 + 10 for the scan header. The height comes before the width.
    return std::string("\xFF\xD8", 2) + "\xFF\xDB" + bigEndian16(2 + 65) + std::string(65, '\1') + "\xFF\xC0"
           + bigEndian16(17) + "\x08" + bigEndian16(height) + bigEndian16(width) + "\x03" + std::string(9, '\x11')
           + "\xFF\xDA" + bigEndian16(12) + std::string(10, '\0') + "scan" + "\xFF\xD9";
}

const std::string kPreview = jpegOf(160, 120);

// A camera's file: its preview in the EXIF block, turned a quarter right.
// In it: the TIFF header at 12, the first directory at 20 (its entry at 22,
// the next directory's offset at 34), the second at 38 (the preview's
// offset at 60, its length at 72), the preview at 80.
std::string cameraFile(exiftest::Exif exif = {false, 6, kPreview})
{
    // The outer picture and its preview differ in size, so a reader that took the preview's frame
    // for the picture's would report 160 by 120.
    return exiftest::withSegment(jpegOf(4000, 3000), exiftest::exifSegment(exif));
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    std::string number;
    exiftest::putNumber(number, value, 4, false);
    bytes.replace(at, 4, number);
}

} // namespace

// The damaged rows also show what must survive. A bad preview offset loses the preview alone, an
// unknown byte order loses the orientation as well, and a file cut before its frame keeps
// orientation 6 but has size 0 by 0. Orientation 1 stands for none or an unusable one.
TEST(JpegHead, ReadsTheSizeTheOrientationAndThePreviewAndNothingThatDoesNotAddUp)
{
    struct Case {
        const char* name;
        std::string bytes;
        int width, height, orientation;
        bool preview;
    };
    // Each call patches a fresh file, so no damage carries over to another row.
    const auto patched = [](std::function<void(std::string&)> patch) {
        std::string bytes = cameraFile();
        patch(bytes);
        return bytes;
    };
    // The length 14 is given because the data holds zero bytes, where a plain literal would end.
    // The 16 is those 14 and the length's own two.
    const std::string jfif = std::string("\xFF\xE0", 2) + bigEndian16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    // clang-format off
    const Case cases[] = {
        {"a camera's file", cameraFile(), 4000, 3000, 6, true},
        {"in big-endian order", cameraFile({true, 3, kPreview}), 4000, 3000, 3, true},
        {"after a JFIF segment and a fill byte", exiftest::withSegment(cameraFile(), jfif + "\xFF"), 4000, 3000, 6, true},
        {"without EXIF", jpegOf(640, 480), 640, 480, 1, false},
        {"without a preview", cameraFile({false, 8, {}}), 4000, 3000, 8, false},
        {"without an orientation", cameraFile({false, 0, kPreview}), 4000, 3000, 1, true},
        {"an orientation out of range", patched([](std::string& b) { b[30] = 9; }), 4000, 3000, 1, true},
        {"an orientation of another type", patched([](std::string& b) { b[24] = 7; }), 4000, 3000, 1, true},
        {"more entries than the block holds", patched([](std::string& b) { b[20] = b[21] = '\xFF'; }), 4000, 3000, 1, false},
        {"a second directory past the block", patched([](std::string& b) { put32(b, 34, 0xFFFFFF00u); }), 4000, 3000, 6, false},
        {"a second directory that is the first", patched([](std::string& b) { put32(b, 34, 8); }), 4000, 3000, 6, false},
        {"a preview past the block", patched([](std::string& b) { put32(b, 60, 0xFFFFFFF0u); }), 4000, 3000, 6, false},
        {"a preview longer than the block", patched([&](std::string& b) { put32(b, 72, uint32_t(kPreview.size() + 1)); }), 4000, 3000, 6, false},
        {"a preview of no length", patched([](std::string& b) { put32(b, 72, 0); }), 4000, 3000, 6, false},
        {"a preview that is not a JPEG", patched([](std::string& b) { b[80] = 0; }), 4000, 3000, 6, false},
        {"an unknown byte order", patched([](std::string& b) { b[12] = 'X'; }), 4000, 3000, 1, false},
        {"the block cut off", cameraFile().substr(0, 90), 0, 0, 6, false},
        {"a segment length below 2", patched([](std::string& b) { b[4] = 0, b[5] = 1; }), 0, 0, 1, false},
        {"a frame of no height", jpegOf(640, 0), 0, 0, 1, false},
        {"not a JPEG", "GIF89a\x01\x00\x01\x00", 0, 0, 1, false},
        {"nothing", "", 0, 0, 1, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const picture::JpegHead head = readJpegHead(c.bytes);
        EXPECT_EQ(head.width, c.width);
        EXPECT_EQ(head.height, c.height);
        EXPECT_EQ(head.orientation, c.orientation);
        // Ends the test on a mismatch, since the offset and length compared next mean something
        // only if a preview was found.
        ASSERT_EQ(head.hasPreview(), c.preview);
        if (c.preview)
            EXPECT_EQ(c.bytes.substr(head.previewOffset, head.previewLength), kPreview);
    }
    // The preview is a JPEG the same reader reads.
    const picture::JpegHead preview = readJpegHead(kPreview);
    EXPECT_EQ(preview.width, 160);
    EXPECT_EQ(preview.height, 120);
}

// Every prefix of a camera's file, and the file with bytes of its EXIF block
// changed: whatever is found lies within the bytes.
TEST(JpegHead, DamagedBytesNeverLeadOutsideThem)
{
    const std::string whole = cameraFile();
    const auto check = [](const std::string& bytes) {
        const picture::JpegHead head = readJpegHead(bytes);
        EXPECT_TRUE(head.orientation >= 1 && head.orientation <= 8);
        if (head.hasPreview()) {
            // Inside a lambda a failed ASSERT returns from the lambda only, so the remaining
            // inputs are still checked. It comes first because substr throws for an offset past
            // the end.
            ASSERT_LE(head.previewOffset + head.previewLength, bytes.size());
            EXPECT_EQ(bytes.substr(head.previewOffset, 2), "\xFF\xD8");
        }
    };
    // Size 0 gives the empty string, and the <= includes the uncut file.
    for (std::size_t size = 0; size <= whole.size(); ++size)
        check(whole.substr(0, size));
    // A fixed start makes the same 20000 inputs on every run, so a failure can be repeated.
    std::uint32_t noise = 1;
    for (int i = 0; i < 20000; ++i) {
        std::string bytes = whole;
        for (int changes = 0; changes < 1 + i % 4; ++changes) {
            noise = noise * 1664525u + 1013904223u;
            // The offset runs from 2 to 91, so the leading FF D8 stays and the changes reach from
            // the first segment into the preview at 80. The low bits are left out because they
            // repeat soonest in this kind of generator.
            bytes[2 + (noise >> 8) % 90] = static_cast<char>(noise >> 24);
        }
        check(bytes);
    }
}

TEST(JpegHead, APreviewHasThePicturesShapeWithinTwoPerCent)
{
    EXPECT_TRUE(picture::hasSameShape(160, 120, 4000, 3000));
    // 160 * 4000 / 6000 is 106.67, so 107 is about 0.3 per cent off. The 120 in the next line is
    // 12.5 per cent off.
    EXPECT_TRUE(picture::hasSameShape(160, 107, 6000, 4000));  // 3:2, rounded
    EXPECT_FALSE(picture::hasSameShape(160, 120, 6000, 4000)); // 3:2 with bands
    EXPECT_FALSE(picture::hasSameShape(160, 120, 3000, 4000));
    // A side of zero, in either picture, leaves no shape to compare.
    EXPECT_FALSE(picture::hasSameShape(0, 120, 4000, 3000));
    EXPECT_FALSE(picture::hasSameShape(160, 120, 4000, 0));
}

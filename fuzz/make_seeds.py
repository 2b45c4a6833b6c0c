#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Seeds are small files of each kind the program reads, built byte by byte:
shows that are whole, damaged in the ways a show file gets damaged, or name
paths that are not pictures; pictures of every kind with a variety of
headers and records; sounds in the formats libsndfile reads. The fuzzer
starts from them; inputs that once crashed or hung are kept beside them
under names that begin with "regression-".

Run from anywhere: python3 fuzz/make_seeds.py
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "fixtures"))
import make_media_fixtures as media  # noqa: E402


def write(target, name, data):
    if isinstance(data, str):
        data = data.encode("latin-1")  # each character is the byte of that value
    with open(os.path.join(HERE, "corpus", target, name), "wb") as f:
        f.write(data)


# --- shows ----------------------------------------------------------------

def block(n, title, picture, sound, delay, end="\r\n"):
    tag = "%04d" % n
    return end.join(["<BLOC%s>" % tag, "TITLE " + title, "PICTURE " + picture, "SOUND " + sound,
                     "DELAY " + delay, "</BLOC%s>" % tag]) + end


def shows():
    three = block(0, "Le port", "C:\\Images\\port.bmp", "C:\\Sons\\mer.wav", "5") \
        + block(1, "", "plage.bmp", "", "3") + block(2, "Fin", "D:fin.emf", "fin.wav", "0")
    return {
        "worked-example.shw": " \r\n" + block(1, "", "C:\\Images\\plage.bmp", "", "3")
        + block(0, "Le port", "C:\\Images\\port.bmp", "C:\\Sons\\mer.wav", "5"),
        "three-screens.shw": three,
        "lone-lf.shw": three.replace("\r\n", "\n"),
        "lone-cr.shw": three.replace("\r\n", "\r"),
        "no-final-line-end.shw": three[:-2],
        "nul-inside.shw": three[:40] + "\0" + three[40:],
        "empty.shw": "",
        "order-2-0-1.shw": block(2, "c", "c.bmp", "", "1") + block(0, "a", "a.bmp", "", "1")
        + block(1, "b", "b.bmp", "", "1"),
        "missing-close-tag.shw": block(0, "a", "a.bmp", "", "1") + block(1, "b", "b.bmp", "", "2")[:-13],
        "head-of-block-lost.shw": "SOUND x.wav\r\nDELAY 4\r\n</BLOC0000>\r\n" + block(0, "a", "a.bmp", "", "1"),
        "extra-close-tag.shw": block(0, "a", "a.bmp", "", "1") + "</BLOC0001>\r\n" + block(2, "c", "c.bmp", "", "1"),
        "gap-0-2.shw": block(0, "a", "a.bmp", "", "1") + block(2, "c", "c.bmp", "", "1"),
        "lower-case-tags.shw": block(0, "a", "a.bmp", "", "1").replace("BLOC", "bloc") + block(1, "b", "b.bmp", "", "1"),
        "tag-with-blank.shw": "<BLOC0000> \r\nTITLE a\r\nPICTURE a.bmp\r\nSOUND \r\nDELAY 1\r\n</BLOC0000>\r\n",
        "cut-after-tag.shw": block(0, "a", "a.bmp", "", "1") + "<BLOC0001>\r\nTITLE b\r\n",
        "delay-not-a-number.shw": block(0, "a", "a.bmp", "s.wav", "5s") + block(1, "b", "b.bmp", "", "-3"),
        "delay-extremes.shw": block(0, "a", "a.bmp", "", "2147483647") + block(1, "b", "b.bmp", "", "-2147483648")
        + block(2, "c", "c.bmp", "", "99999999999"),
        "long-values.shw": block(0, "T" * 300, "C:\\" + "p" * 300 + ".bmp", "s" * 300, "1" * 300),
        "duplicate-numbers.shw": block(0, "a", "same.bmp", "", "1") + block(0, "b", "same.bmp", "", "2")
        + block(1, "c", "SAME.BMP", "", "1"),
        "keys-only.shw": "<BLOC0000>\r\nTITLE\r\nPICTURE\r\nSOUND\r\nDELAY\r\n</BLOC0000>\r\n",
        "high-numbers.shw": block(9999, "z", "z.bmp", "", "1") + block(0, "a", "a.bmp", "", "1")
        + "<BLOCabcd>\r\n</BLOCabcd>\r\n",
        "paths-with-separators.shw": block(0, "a", "C:/img/a.bmp", "C:\\Wav\\", "1") + block(1, "b", "C:\\Images\\", "D:", "1")
        + "PICTURE stray line\r\nSOUNDtrack\r\n",
        "hostile-paths.shw": block(0, "pipe", "/dev/zero", "/dev/zero", "1") + block(1, "dir", "/", "/tmp", "1")
        + block(2, "proc", "/proc/self/status.bmp", "/proc/self/status", "1"),
        "cp1252-bytes.shw": block(0, "\xe9t\xe9 \x80 \x85", "caf\xe9.bmp", "", "1") + block(1, "\x81\x8d\x8f\x90\x9d", "x.ico", "", "1"),
        "blank-lines.shw": " \r\n\r\n  \r\n" + block(0, "a", "a.bmp", "", "1") + " \r\n",
    }


# --- the show logic and the calculator without windows ---------------------

def with_operations(show, ops, choices=b"\x03\x01\x02\x00"):
    """A show followed by what the document target reads from the end of its
    input: the choices of the operations, the operations (the first one
    last), and their number."""
    k = len(ops)
    tail = (choices * (2 * k))[:2 * k] + bytes(reversed(ops)) + bytes([k])
    return show.encode("latin-1") + tail


def documents():
    everything = list(range(16))
    s = shows()
    return {
        "every-operation.bin": with_operations(s["three-screens.shw"], everything),
        "worked-example.bin": with_operations(s["worked-example.shw"], [9, 9, 5, 0, 7, 11, 10]),
        "missing-close-tag.bin": with_operations(s["missing-close-tag.shw"], [4, 8, 3, 5, 12, 13, 14, 15]),
        "lower-case-tags.bin": with_operations(s["lower-case-tags.shw"], [0, 5, 9, 6, 2, 7]),
        "duplicate-numbers.bin": with_operations(s["duplicate-numbers.shw"], [9, 10, 11, 1, 5]),
        "empty.bin": with_operations("", [4, 4, 5, 6, 7, 0, 3]),
    }


def calculations():
    return {
        "sum.txt": "12,5+0,25=",
        "chain.txt": "1/3=*3=-1=",
        "reciprocal-and-root.txt": "7rq2q",
        "errors.txt": "0/0=5/0=c2-3=q0r",
        "large.txt": "99999999999*99999999999=*=*=*=r",
        "commas.txt": ",,1,2+,=c,r",
    }


# --- pictures -------------------------------------------------------------

def bmp(width, height, bits, compression=0, pixels=b"", palette=b"", header=40, masks=b""):
    if header == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                           len(palette) // 4, 0)
        info += bytes(header - 40)
    offset = 14 + len(info) + len(masks) + len(palette)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + info + masks + palette + pixels


def pictures():
    grey = b"".join(bytes((i, i, i, 0)) for i in range(0, 256, 17))  # 16 entries
    rle8 = bytes((3, 1, 0, 0, 2, 2, 0, 0, 0, 1))  # 3 x colour 1, end of line, 2 x colour 2, end of line, end
    rle4 = bytes((4, 0x12, 0, 0, 0, 1))
    fields = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    out = {
        "bitmap-24.bmp": media.bitmap(40, 30, media.bitmap_colour),
        "bitmap-truncated.bmp": media.bitmap(40, 30, media.bitmap_colour)[:1000],
        "bitmap-huge-header.bmp": media.huge_header_bitmap(),
        "bitmap-1bit.bmp": bmp(8, 2, 1, pixels=bytes((0xAA, 0, 0, 0, 0x55, 0, 0, 0)), palette=grey[:8]),
        "bitmap-4bit.bmp": bmp(4, 2, 4, pixels=bytes((0x01, 0x23, 0, 0, 0x45, 0x67, 0, 0)), palette=grey),
        "bitmap-8bit-top-down.bmp": bmp(4, -2, 8, pixels=bytes(range(8)), palette=grey),
        "bitmap-rle8.bmp": bmp(3, 2, 8, 1, rle8, grey),
        "bitmap-rle4.bmp": bmp(4, 1, 4, 2, rle4, grey),
        "bitmap-16-bitfields.bmp": bmp(2, 2, 16, 3, bytes(8), masks=fields),
        "bitmap-32.bmp": bmp(2, 2, 32, 0, bytes(range(16))),
        "bitmap-v5.bmp": bmp(2, 2, 32, 0, bytes(range(16)), header=124),
        "bitmap-os2.bmp": bmp(2, 2, 24, pixels=bytes(16), header=12),
        "icon-16.ico": media.icon(),
        "icon-two-sizes.ico": two_icons(),
        "icon-png.ico": png_icon(),
        "rectangle.emf": media.emf(),
        "emf-truncated.emf": media.emf()[:60],
        "emf-records.emf": emf_with(emf_records()),
        "rectangle.wmf": media.wmf(),
        "wmf-truncated.wmf": media.wmf()[:46],
        "wmf-records.wmf": wmf_with(wmf_records()),
        "wmf-not-placeable.wmf": wmf_with(wmf_records())[22:],
        "wmf-without-window-extent.wmf": media.wmf_without_window_extent(),
    }
    # Photos, web pictures and drawings: the tests' small files, made with an
    # image tool rather than byte by byte (JPEG, WebP and TIFF encoders).
    for name in ("photo-40x30.png", "photo-40x30.jpg", "photo-40x30.gif", "photo-40x30.webp", "photo-40x30.tif",
                 "photo-exif-rotated.jpg", "png-huge-header.png", "drawing-40x30.svg"):
        with open(os.path.join(HERE, "..", "tests", "fixtures", name), "rb") as f:
            out[name] = f.read()
    return out


def two_icons():
    def image(size, bgra):
        pixels = bgra * (size * size)
        mask = bytes(((size + 31) // 32 * 4) * size)
        return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0) \
            + pixels + mask
    a, b = image(8, b"\x00\x00\xff\xff"), image(4, b"\xff\x00\x00\x80")
    directory = struct.pack("<HHH", 0, 1, 2)
    e1 = struct.pack("<BBBBHHII", 8, 8, 0, 0, 1, 32, len(a), 6 + 32)
    e2 = struct.pack("<BBBBHHII", 4, 4, 0, 0, 1, 32, len(b), 6 + 32 + len(a))
    return directory + e1 + e2 + a + b


def png_icon():
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + b"\xff\x00\x00" * 2 for _ in range(2))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)) \
        + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 2, 2, 0, 0, 1, 32, len(png), 22) + png


def emf_records():
    rec = media.emf_record
    text = "Pellicor".encode("utf-16-le")
    # EMR_EXTTEXTOUTW: bounds, graphics mode, scale x/y, then an EMRTEXT whose string follows
    emrtext = struct.pack("<iiIIiiiiiI", 2, 2, len("Pellicor"), 76, 0, 0, 0, 40, 30, 0)
    exttext = struct.pack("<iiiiIff", 0, 0, 40, 30, 1, 1.0, 1.0) + emrtext + text
    dib = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0) + bytes(16)
    stretch = struct.pack("<iiii" "iiii" "ii" "IIII" "II" "ii", 0, 0, 40, 30, 0, 0, 2, 2, 0, 0,
                          80, 40, 120, 16, 0, 0x00CC0020, 40, 30) + dib
    font = struct.pack("<I", 3) + struct.pack("<iiiiiBBBBBBBB", -12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0) \
        + "Arial".encode("utf-16-le").ljust(64, b"\0")
    return [
        rec(9, struct.pack("<ii", 40, 30)),                             # EMR_SETWINDOWEXTEX
        rec(10, struct.pack("<ii", 0, 0)),                              # EMR_SETWINDOWORGEX
        rec(38, struct.pack("<IIiiI", 4, 0, 2, 0, 0x00FF0000)),         # EMR_CREATEPEN
        rec(37, struct.pack("<I", 4)),
        rec(86, struct.pack("<iiiiI", 0, 0, 40, 30, 3) + struct.pack("<6h", 0, 0, 39, 0, 20, 29)),  # POLYGON16
        rec(87, struct.pack("<iiiiI", 0, 0, 40, 30, 2) + struct.pack("<4h", 0, 29, 39, 0)),        # POLYLINE16
        rec(82, font),                                                  # EMR_EXTCREATEFONTINDIRECTW
        rec(37, struct.pack("<I", 3)),
        rec(84, exttext),                                               # EMR_EXTTEXTOUTW
        rec(81, stretch),                                               # EMR_STRETCHDIBITS
        rec(33, b""),                                                   # EMR_SAVEDC
        rec(34, struct.pack("<i", -1)),                                 # EMR_RESTOREDC
        rec(14, struct.pack("<III", 0, 16, 20)),                        # EMR_EOF
    ]


def emf_with(records):
    body = b"".join(records)
    header = media.emf()[:108]
    header = header[:48] + struct.pack("<II", 108 + len(body), 1 + len(records)) + header[56:]
    return header + body


def wmf_records():
    r = media.wmf_record
    text = b"Pellicor"
    font = struct.pack("<IH", 3 + 9 + 16, 0x02FB) + struct.pack("<hhhhhBBBBBBBB", -12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0) \
        + b"Helvetica".ljust(32, b"\0")
    dib = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0) + bytes(16)
    stretch = struct.pack("<IH", 3 + 10 + len(dib) // 2, 0x0B41) + struct.pack("<Ihhhhhhhh", 0x00CC0020, 2, 2, 0, 0,
                                                                                30, 40, 0, 0) + dib
    return [
        r(0x020B, 0, 0), r(0x020C, 30, 40),
        media.wmf_brush(0x00FF00FF), r(0x012D, 0),
        struct.pack("<IHh", 4 + 6, 0x0324, 3) + struct.pack("<6h", 0, 0, 39, 0, 20, 29),   # META_POLYGON
        struct.pack("<IHh", 4 + 4, 0x0325, 2) + struct.pack("<4h", 0, 29, 39, 0),         # META_POLYLINE
        font, r(0x012D, 1),
        struct.pack("<IHh", 3 + 1 + len(text) // 2 + 2, 0x0521, len(text)) + text + struct.pack("<hh", 15, 2),  # TEXTOUT
        stretch,
        r(0x001E), r(0x0127, -1),                                                         # SAVEDC, RESTOREDC
        r(0x0000),
    ]


def wmf_with(records):
    body = b"".join(records)
    good = media.wmf()
    placeable = good[:22]
    largest = max(len(x) for x in records) // 2
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, 2, largest, 0)
    return placeable + header + body


# --- sounds ---------------------------------------------------------------

def tone(n, scale=8000):
    return [int(scale * math.sin(2 * math.pi * 440 * i / 8000)) for i in range(n)]


def riff_wav(fmt_tag, channels, rate, bits, data, extra=b""):
    block_align = channels * bits // 8 or 1
    fmt = struct.pack("<HHIIHH", fmt_tag, channels, rate, rate * block_align, block_align, bits) + extra
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def sounds():
    samples = tone(200)
    pcm16 = struct.pack("<%dh" % len(samples), *samples)
    pcm8 = bytes((s >> 8) + 128 for s in samples)
    pcm24 = b"".join(struct.pack("<i", s << 8)[:3] for s in samples)
    floats = struct.pack("<%df" % len(samples), *(s / 32768 for s in samples))
    aiff_frames = struct.pack(">%dh" % len(samples), *samples)
    comm = struct.pack(">hIh", 1, len(samples), 16) + b"\x40\x0b\xfa\x00" + bytes(6)  # 8000 Hz, 80-bit float
    aiff = b"FORM" + struct.pack(">I", 4 + 8 + 18 + 8 + 8 + len(aiff_frames)) + b"AIFF" \
        + b"COMM" + struct.pack(">I", 18) + comm + b"SSND" + struct.pack(">III", 8 + len(aiff_frames), 0, 0) + aiff_frames
    au = b".snd" + struct.pack(">IIIII", 24, len(aiff_frames), 3, 8000, 1) + aiff_frames
    with open(os.path.join(HERE, "..", "tests", "fixtures", "beep.wav"), "rb") as f:
        beep = f.read()
    return {
        "beep.wav": beep,
        "pcm8-mono.wav": riff_wav(1, 1, 8000, 8, pcm8),
        "pcm16-stereo.wav": riff_wav(1, 2, 8000, 16, pcm16),
        "pcm24.wav": riff_wav(1, 1, 8000, 24, pcm24),
        "float32.wav": riff_wav(3, 1, 8000, 32, floats),
        "alaw.wav": riff_wav(6, 1, 8000, 8, pcm8),
        "data-size-lies.wav": riff_wav(1, 1, 8000, 16, pcm16)[:-200],
        "no-channels.wav": riff_wav(1, 0, 8000, 16, pcm16[:40]),
        "sound.aiff": aiff,
        "sound.au": au,
    }


def main():
    for name, data in shows().items():
        write("show", name, data)
    for name, data in pictures().items():
        write("picture", name, data)
    for name, data in sounds().items():
        write("sound", name, data)
    for name, data in documents().items():
        write("document", name, data)
    for name, data in calculations().items():
        write("calculator", name, data)


if __name__ == "__main__":
    main()

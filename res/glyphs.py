#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Writes the window's 16 x 16, 16-colour pictures from the ASCII art below:
printer.bmp (the printer glyph, a 4-bit BMP) and quillorin.png (the program's
icon, a 4-bit palette PNG). Run it from this folder after editing a picture."""
import struct
import zlib

# The 16 standard colours, in their usual order; one letter each in the art.
PALETTE = [
    ('K', (0, 0, 0)),       ('M', (128, 0, 0)),     ('G', (0, 128, 0)),   ('O', (128, 128, 0)),
    ('N', (0, 0, 128)),     ('P', (128, 0, 128)),   ('T', (0, 128, 128)), ('.', (192, 192, 192)),
    ('D', (128, 128, 128)), ('R', (255, 0, 0)),     ('L', (0, 255, 0)),   ('Y', (255, 255, 0)),
    ('B', (0, 0, 255)),     ('F', (255, 0, 255)),   ('A', (0, 255, 255)), ('W', (255, 255, 255)),
]
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}

# A sheet with lines of text above a printer body, on silver. The body's face
# is silver too, so that it shows the window's colour when drawn transparently.
PRINTER = """
................
....KKKKKKKK....
....KWWWWWWK....
....KWNNNNWK....
....KWWWWWWK....
....KWNNNWWK....
....KWWWWWWK....
..KKKKKKKKKKKK..
.K............K.
.K..........L.K.
.K............K.
.KDDDDDDDDDDDDK.
.KKKKKKKKKKKKKK.
..KDK......KDK..
...K........K...
................
"""

# A small barcode with its digits beneath.
ICON = """
WWWWWWWWWWWWWWWW
WKWKKWKWWKKWKWKW
WKWKKWKWWKKWKWKW
WKWKKWKWWKKWKWKW
WKWKKWKWWKKWKWKW
WKWKKWKWWKKWKWKW
WKWKKWKWWKKWKWKW
WKWKKWKWWKKWKWKW
WKWKKWKWWKKWKWKW
WKWKKWKWWKKWKWKW
WKWKKWKWWKKWKWKW
WKWWWWKWWWWWKWKW
WKWNWNWNWNWNWWKW
WWWNWNWNWNWNWWWW
WWWWWWWWWWWWWWWW
RRRRRRRRRRRRRRRR
"""


def rows(art):
    lines = art.strip().splitlines()
    assert len(lines) == 16 and all(len(line) == 16 for line in lines), art
    return [[INDEX[c] for c in line] for line in lines]


def packed(row):  # two pixels per byte, the left one in the high nibble
    return bytes((row[i] << 4) | row[i + 1] for i in range(0, 16, 2))


def bmp(art):
    pixels = b''.join(packed(r) for r in reversed(rows(art)))  # bottom row first; 8 bytes a row
    palette = b''.join(bytes((b, g, r, 0)) for _, (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    header = b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, 16, 16, 1, 4, 0, len(pixels), 3780, 3780, 16, 0)
    return header + info + palette + pixels


def png(art):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\0' + packed(r) for r in rows(art))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16, 16, 4, 3, 0, 0, 0))
            + chunk(b'PLTE', b''.join(bytes(rgb) for _, rgb in PALETTE))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    with open('printer.bmp', 'wb') as f:
        f.write(bmp(PRINTER))
    with open('quillorin.png', 'wb') as f:
        f.write(png(ICON))

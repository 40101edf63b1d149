# SPDX-License-Identifier: Apache-2.0
# Pictures read back: the module's own files, files other programs write, and Pillow images.
import io

import pytest
import quillorin
from PIL import Image
from quillorin import Symbol

S = Symbol("4370148114997+12")


def pillow_file(mode, format, **save):
    """S's picture as Pillow writes it in another mode and format."""
    out = io.BytesIO()
    S.image(quiet_zones=True).convert(mode).save(out, format, **save)
    return out.getvalue()


def top_down_bmp():
    """A 24-bit BMP whose rows run from the top, as some programs write it (height negative)."""
    bmp = bytearray(S.bmp(quiet_zones=True))
    offset, width = int.from_bytes(bmp[10:14], "little"), int.from_bytes(bmp[18:22], "little")
    height = int.from_bytes(bmp[22:26], "little")
    row = (width * 3 + 3) // 4 * 4
    rows = [bmp[offset + y * row:offset + (y + 1) * row] for y in range(height)]
    bmp[22:26] = (-height).to_bytes(4, "little", signed=True)
    bmp[offset:offset + row * height] = b"".join(reversed(rows))
    return bytes(bmp)


PICTURES = [
    ("the module's PNG", lambda: S.png()),
    ("the module's BMP", lambda: S.bmp()),
    ("a transparent PNG", lambda: S.png(background=None, quiet_zones=True)),
    ("turned a quarter", lambda: S.png(angle=270, quiet_zones=True)),
    ("as a bytearray", lambda: bytearray(S.png())),
    ("as a memoryview", lambda: memoryview(S.bmp())),
    ("a grey PNG", lambda: pillow_file("L", "PNG")),
    ("a palette PNG", lambda: pillow_file("P", "PNG")),
    ("an 8-bit BMP", lambda: pillow_file("L", "BMP")),
    ("a palette BMP", lambda: pillow_file("P", "BMP")),
    ("a 32-bit BMP", lambda: pillow_file("RGBA", "BMP")),
    ("a top-down BMP", top_down_bmp),
    ("a Pillow image", lambda: S.image()),
    ("a Pillow image in mode L", lambda: S.image().convert("L")),
]


@pytest.mark.parametrize("name, picture", PICTURES)
def test_verify_reads_the_code_back(name, picture):
    assert quillorin.verify(picture()) == "4370148114997+12"


def blank_png():
    out = io.BytesIO()
    Image.new("L", (200, 100), 255).save(out, "PNG")
    return out.getvalue()


@pytest.mark.parametrize("picture", [
    lambda: Symbol("4370148114997").png(angle=45),  # a reader reads no symbol turned by an odd angle
    lambda: Symbol("4370148114990", validate=False).png(),  # nor one whose check digit is wrong
    blank_png,
])
def test_verify_finds_nothing(picture):
    assert quillorin.verify(picture()) is None


@pytest.mark.parametrize("picture, words", [
    (lambda: Image.new("L", (200, 100), 255).tobytes(), "neither a PNG nor a BMP"),  # raw pixels: no file
    (lambda: pillow_file("1", "BMP"), "1 bits a pixel"),
    (lambda: (lambda b: b[:30] + (1).to_bytes(4, "little") + b[34:])(pillow_file("L", "BMP")), "compression 1"),  # RLE8
])
def test_verify_refuses_what_it_does_not_read(picture, words):
    with pytest.raises(ValueError, match=words):
        quillorin.verify(picture())


def test_verify_reads_every_type_as_a_scanner_reports_it():
    for text, reads in [("upca:036000291452", "036000291452"), ("ean8:9638507", "96385074"),
                        ("upce:01234565", "01234565"), ("isbn:978-3-16-148410-0", "9783161484100"),
                        ("issn:0317-8471", "9770317847001"),
                        ("0360002914522", "360002914522")]:  # an EAN-13 beginning with 0: the bars of a UPC-A
        assert quillorin.verify(Symbol(text).png(quiet_zones=True)) == reads, text

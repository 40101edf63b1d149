#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Writes the seed corpora under corpus/<target>/: inputs laid out the way
each target reads them (libFuzzer's FuzzedDataProvider takes integral values
from the end of the input, in the order they are consumed)."""
import hashlib
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


class Provider:
    """Builds an input that a FuzzedDataProvider reads back as given."""

    def __init__(self):
        self.tail = []   # bytes in the order they are consumed
        self.front = b""

    def in_range(self, lo, hi, value):
        span, nbytes = hi - lo, 0
        while nbytes * 8 < 64 and (span >> (nbytes * 8)) > 0:
            nbytes += 1
        raw = value - lo
        self.tail += list(raw.to_bytes(nbytes, "big")) if nbytes else []

    def integral(self, bits, signed, value):
        lo = -(1 << (bits - 1)) if signed else 0
        hi = (1 << (bits - 1)) - 1 if signed else (1 << bits) - 1
        self.in_range(lo, hi, value)

    def boolean(self, value):
        self.integral(8, False, 1 if value else 0)

    def remaining(self, data):
        self.front = data

    def bytes(self):
        return self.front + bytes(reversed(self.tail))


def write(target, data, name=None):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    name = name or hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def create_ean13(code, flags=0, bar=0, fill=0xFF, font=10, angle=0):
    p = Provider()
    p.integral(8, False, flags)
    p.integral(32, False, bar)
    p.integral(32, False, fill)
    p.integral(16, True, font)
    p.integral(16, True, angle)
    p.remaining(code)
    write("create_ean13", p.bytes())


def rotate_invert(w, h, pf24, fill, mode, angle_args, distinct, key=0, paint=b"", name=None):
    p = Provider()
    p.in_range(0, 320, w)
    p.in_range(0, 320, h)
    p.boolean(pf24)
    p.integral(32, False, fill)
    p.in_range(0, 5, mode)
    for kind, value in angle_args:
        kind(p, value)
    p.boolean(distinct)
    p.integral(32, False, key)
    p.remaining(paint)
    write("rotate_invert", p.bytes(), name)


def main():
    good = b"4370148114997"
    for angle in (0, 90, 180, 270, 360, -360, 720, 45, 30, 1, -90, -180, -270, 450, 32767, -32768):
        create_ean13(good, angle=angle)
    for flags in range(16):
        create_ean13(good, flags=flags, angle=45, bar=0x0000FF, fill=0xFF0000)
    for font in (0, -1, -10, 1, 768, 769, 32767, -32768):
        create_ean13(good, font=font)
    create_ean13(b"4370148114998", flags=2)            # wrong check digit, verified
    for code in (b"", b"437014811499", b"43701481149970", b"437014811499A", b"4370148\x0014997",
                 b"\xff370148114997", b" 370148114997", b"+370148114997", good + b"0" * 242,
                 good + b"9" * 287):
        create_ean13(code, flags=7)

    u16 = lambda p, v: p.integral(16, False, v)
    i16 = lambda p, v: p.integral(16, True, v)
    i32 = lambda p, v: p.integral(32, True, v)
    i64 = lambda p, v: p.integral(64, True, v)
    u64 = lambda p, v: p.integral(64, False, v)
    pick = lambda p, v: p.in_range(0, 30, v)
    for w, h in ((0, 0), (1, 1), (3, 2), (210, 75), (0, 5), (7, 0), (300, 300)):
        for pf24 in (False, True):
            rotate_invert(w, h, pf24, 0x123456, 1, [(i16, 45)], True, key=0x00ABCDEF)
    for angle in (90, 180, 270, 360, -90, -180, -270, 450, 30, 1, 720):
        rotate_invert(13, 7, False, 0x0000FF, 1, [(i16, angle)], True, key=0x5A5A5A)
    rotate_invert(13, 7, True, 0xFF, 2, [(i16, 90), (u16, 32768)], True)           # 90.5
    for index in range(31):
        rotate_invert(5, 3, False, 0xFF, 3, [(pick, index)], True)
    for bits in (0x7FF8000000000000, 0x7FF0000000000000, 0xFFF0000000000000, 0x7FEFFFFFFFFFFFFF,
                 0x0000000000000001, 0x43E0000000000000):
        rotate_invert(4, 4, True, 0, 0, [(u64, bits)], False, paint=b"\x01\x02\x03\x04\x05")
    # Pictures with no pixels but a height or a width, through every path.
    for w, h in ((0, 5), (5, 0)):
        for angle in (0, 90, 180, 270, -90, 45):
            rotate_invert(w, h, False, 0xFF, 1, [(i16, angle)], True,
                          name="regression-%dx%d-at-%d" % (w, h, angle))
    rotate_invert(6, 5, False, 0, 4, [(i32, 1 << 20)], True)
    rotate_invert(6, 5, False, 0, 5, [(i64, -(1 << 62))], True)

    cli = [
        [b"4370148114997"],
        [b"4370148114997", b"-o", b"out.bmp"],
        [b"4370148114997", b"-o", b"-", b"--format", b"png"],
        [b"4370148114997", b"--bar-color", b"#FF0000", b"--fill-color=blue", b"--angle", b"-45"],
        [b"4370148114997", b"--font-size", b"32767", b"--invert", b"--no-validate", b"--verify"],
        [b"--angle=40000", b"4370148114997"],
        [b"--batch", b"-", b"--out-dir", b"pictures", b"--jobs", b"4"],
        [b"--batch=codes.txt", b"-j8"],
        [b"--help"],
        [b"--version"],
        [b"--", b"-4370148114997"],
        [b"-o"],
        [b"--bar-color", b"#gg0000", b"4370148114997"],
        [b"4370148114997", b"4370148114998"],
        # bundles, attached values, shortened and ambiguous long names
        [b"-ia90", b"-s12", b"-ox.png", b"4370148114997"],
        [b"-ij", b"4", b"-dpics", b"--bat=-"],
        [b"-ias12", b"4370148114997"],
        [b"-iV"],
        [b"--ang=45", b"--inv", b"--no", b"--ver", b"4370148114997"],
        [b"--out", b"x.bmp", b"4370148114997"],
        [b"--out-=pics", b"--fo", b"png", b"4370148114997"],
        [b"--=", b"---", b"-", b"--", b"--help"],
        [b"-i", b"--", b"-ia90", b"-o", b"--"],
    ]
    for args in cli:
        write("cli_parse", b"\0".join(args))
    write("cli_parse", b"4370148114997\r\n  \n# comment\n4370148114998   \r\r\n\n")
    write("cli_parse", b"\xff\xfe\x00\x01binary\x00\n\n#")

    # The line reader: a batch file, then (from the end) the chunk seed, the
    # failure flag and after how many reads.
    batches = [
        b"",
        b"4370148114997\n",
        b"4370148114997\r\n4370148114998   \r\r\n\n# comment\n  \n4006381333931",
        b"7" * 5000 + b"\n4370148114997\n" + b"#" + b"x" * 70000 + b"\n",
        b"4096" + b" " * 4092 + b"\r\n" + b"8" * 4096 + b"\n" + b"9" * 4097 + b"  \n",
        b"\x00\xff\n\n\r\n\x00" * 64,
    ]
    for i, batch in enumerate(batches):
        for seed, fails, after in ((i * 7919 + 1, False, 0), (i + 3, True, i % 4)):
            p = Provider()
            p.integral(32, False, seed)
            p.boolean(fails)
            p.in_range(0, 64, after)
            p.remaining(batch)
            write("line_reader", p.bytes())

    # The field reader: any bytes (false first), then the column (0: by the
    # name that follows), the chunk seed, the failure flag and after how many
    # reads; or (true first) fields to write out quoted and read back.
    files = [
        (1, b"", b"4370148114997\n"),
        (2, b"", b"sku;gtin\r\n1;4006380000018\r\n2;\"4370148114997\"\r\n"),
        (0, b"gtin", b"\xef\xbb\xbfname,GTIN\n\"Milk, 1\"\"\",4006380000018\n\"two\nlines\",4370148114997"),
        (0, b"ean", b"a\tb\n# c\n\n,,\n x \t 5901234123457 \n"),
        (2, b"", b"x,\"never closed\n" + b"7" * 5000),
        (1, b"", b"ab\"c,1\n\"ab\"c,2\n" + b"9" * 4097 + b",\n"),
    ]
    for i, (column, name, text) in enumerate(files):
        p = Provider()
        p.boolean(False)
        p.in_range(0, 8, column)
        p.integral(32, False, i * 7919 + 1)
        p.boolean(i % 3 == 2)
        p.in_range(0, 64, i % 4)
        # A name is read from the front, up to a backslash and the byte after it.
        p.remaining((name + b"\\;" if column == 0 else b"") + text)
        write("field_reader", p.bytes())
    for values in ([b"4006380000018", b"\"x, y\n", b"", b"  \t#a\r", b";b\"\"c", b" "],
                   [b"#", b"", b"", b""]):
        p = Provider()
        p.boolean(True)
        p.in_range(0, 2, 1)       # the delimiter: ';'
        p.in_range(2, 6, 3)       # fields a line
        p.in_range(1, 3, 2)       # the one read
        p.remaining(b"\\;".join(values))
        write("field_reader", p.bytes())

    # retail_code: the type's index (ean13, ean8, upca, upce, isbn, issn), then the text.
    retail = [
        (0, b"437014811499"), (1, b"9638507"), (1, b"96385075"), (2, b"03600029145"),
        (3, b"042100005264"), (3, b"036000291452"), (3, b"1123456"), (4, b"0-306-40615-2"),
        (4, b"978-3-16-148410-0"), (4, b"080442957x"), (5, b"0317-8471-05"), (5, b"1050-124X"),
        (5, b"9770317847001"), (4, b"-0306--4"),
    ]
    for index, text in retail:
        write("retail_code", bytes([index]) + text)


if __name__ == "__main__":
    main()

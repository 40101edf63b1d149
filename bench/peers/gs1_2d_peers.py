# SPDX-License-Identifier: Apache-2.0
# The GS1 2D peer table's cases and runs (see gs1-2d.sh): each case through
# quillorin-cli, zint and bwip-js, the symbols read back by zxing-cpp.
import os
import subprocess
import sys

import zxingcpp
from PIL import Image

CLI, WORK = sys.argv[1], sys.argv[2]

# (kind, input, what it tests): kind "es" an element string (GS1 DataMatrix;
# "dl": the same as a Digital Link QR Code), "uri" a Digital Link URI (QR Code).
CASES = [
    ("es", "(01)09520123456788", "GTIN alone"),
    ("es", "(01)09520123456788(10)ABC123(17)270101", "batch and expiry"),
    ("es", "(01)09520123456788(3103)000123(21)X1", "310n, serial last"),
    ("es", "(01)09520123456788(17)270100", "DD 00: no day"),
    ("es", "(01)09520123456788(17)240229", "29 February of a leap year"),
    ("es", "(00)106141412345678908(02)09520123456788(37)12", "SSCC, content, count"),
    ("es", "(414)9520123456788(254)32a", "GLN and extension"),
    ("es", "(8003)09520123456788AB-1", "GRAI with serial"),
    ("es", "(01)09520123456788(7003)2701011230", "expiry time"),
    ("es", "(01)09520123456788(8008)27010112", "production time"),
    ("es", "(01)09520123456788(91)any-text!", "internal, CSET 82"),
    ("es", "(01)09520123456788(21)12345(422)250", "separator after a serial"),
    ("es", "(01)09520123456788(3922)1999(30)5", "price with a count"),
    ("es", "(253)9520123456788ABC", "GDTI with serial"),
    ("es", "(01)09520123456789", "check digit of (01)"),
    ("es", "(00)106141412345678900", "check digit of (00)"),
    ("es", "(414)9520123456780", "check digit of (414)"),
    ("es", "(8003)09520123456780", "check digit of (8003)"),
    ("es", "(01)0952012345678", "length: 13 digits in (01)"),
    ("es", "(01)09520123456788(10)ABCDEFGHIJKLMNOPQRSTU", "length: 21 characters in (10)"),
    ("es", "(01)0952012345678A", "a letter in (01)"),
    ("es", "(01)09520123456788(10)AB C", "a space (not CSET 82)"),
    ("es", "(01)09520123456788(21)A~1", "a tilde (not CSET 82)"),
    ("es", "(01)09520123456788(17)271301", "month 13"),
    ("es", "(01)09520123456788(17)270230", "30 February"),
    ("es", "(01)09520123456788(7006)270100", "DD 00 where no DD 00 is allowed"),
    ("es", "(01)09520123456788(3106)000123", "decimal digit 6 of 310n"),
    ("es", "(01)09520123456788(02)09520123456788", "(01) with (02)"),
    ("es", "(02)09520123456788", "(02) without (37)"),
    ("es", "(21)12345", "(21) without (01)"),
    ("es", "(01)09520123456788(3100)000123(3102)000123", "two of 310n"),
    ("es", "(01)09520123456788(10)A(10)B", "(10) twice, different values"),
    ("es", "(01)09520123456788(4300)ABC", "an AI outside this tool's table"),
    ("dl", "(01)09520123456788(22)V(10)ABC123(17)270101", "element string to Digital Link"),
    ("uri", "https://id.gs1.org/01/09520123456788/10/ABC123?17=270101", "Digital Link URI"),
    ("uri", "https://example.com/01/9520123456788", "GTIN-13 in the path"),
    ("uri", "https://example.com/01/09520123456789", "check digit in the path"),
    ("uri", "https://example.com/01/09520123456788/17/270101", "data attribute in the path"),
    ("uri", "https://example.com/01/09520123456788/10/A/22/V", "qualifiers out of order"),
    ("uri", "ftp://example.com/01/09520123456788", "scheme"),
]

BWIP = r"""
const bwipjs = require('bwip-js');
const [bcid, text, out] = process.argv.slice(1);
bwipjs.toBuffer({bcid, text, scale: 4, paddingwidth: 4, paddingheight: 4})
  .then((png) => { require('fs').writeFileSync(out, png); })
  .catch((e) => { console.log(String(e.message || e)); process.exit(1); });
"""


def run(args):
    p = subprocess.run(args, capture_output=True, text=True)
    return p.returncode, (p.stdout + p.stderr).strip()


def read(png):
    if not os.path.exists(png):
        return None
    found = zxingcpp.read_barcodes(Image.open(png).convert("L"))
    return [(r.symbology_identifier, r.text) for r in found]


def first_line(text, limit=70):
    line = text.splitlines()[0] if text else ""
    for prefix in ("quillorin-cli: ", "Error: "):
        line = line.replace(prefix, "")
    return line if len(line) <= limit else line[: limit - 3] + "..."


def ours(kind, text):
    out = os.path.join(WORK, "ours.png")
    if os.path.exists(out):
        os.remove(out)
    args = [CLI, "--no-text", "--module", "4", "-o", out]
    args += ["--type", "datamatrix"] if kind == "es" else ["--type", "qr"]
    if kind == "dl":
        args += ["--digital-link"]
    status, said = run(args + ["--", text])
    return ("makes it" if status == 0 else "refuses: " + first_line(said)), out if status == 0 else None


def zint(kind, text):
    out = os.path.join(WORK, "zint.png")
    if os.path.exists(out):
        os.remove(out)
    if kind == "es":
        args = ["zint", "-b", "71", "--gs1", "--gs1parens", "--scale=4", "--quietzones", "-d", text]
    else:  # zint checks no Digital Link: a plain QR Code of the text
        args = ["zint", "-b", "58", "--scale=4", "--quietzones", "-d", text]
    status, said = run(args + ["-o", out])
    if status != 0 or not os.path.exists(out):
        return "refuses: " + first_line(said), None
    if "Warning" in said:
        return "warns: " + first_line(said), out
    return ("makes it" if kind == "es" else "makes it (no Digital Link check)"), out


def bwip(kind, text, uri):
    out = os.path.join(WORK, "bwip.png")
    if os.path.exists(out):
        os.remove(out)
    bcid = "gs1datamatrix" if kind == "es" else "gs1dlqrcode"
    status, said = run(["node", "-e", BWIP, bcid, uri if kind == "dl" else text, out])
    return ("makes it" if status == 0 else "refuses: " + first_line(said)), out if status == 0 else None


def cell(text):
    return text.replace("|", "\\|")


print("| # | input | rule | quillorin-cli | zint | bwip-js | zxing-cpp reads ours as zint's |")
print("|---|---|---|---|---|---|---|")
for n, (kind, text, rule) in enumerate(CASES, 1):
    mine, mine_png = ours(kind, text)
    mine_read = read(mine_png) if mine_png else None
    uri = mine_read[0][1] if kind == "dl" and mine_read else text
    theirs, zint_png = zint(kind, text)
    other, _ = bwip(kind, text, uri)
    same = "-"
    if mine_png and zint_png and kind != "dl":
        same = "yes" if read(mine_png) == read(zint_png) else "NO: %r / %r" % (read(mine_png), read(zint_png))
    elif kind == "dl" and mine_read:
        same = "URI " + uri
    print("| %d | `%s` | %s | %s | %s | %s | %s |" % (n, cell(text), rule, cell(mine), cell(theirs), cell(other),
                                                      cell(same)))

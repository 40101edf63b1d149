# SPDX-License-Identifier: Apache-2.0
# What the tests of the module share: the module from the build, quillorin-cli
# beside it, and a real barcode reader (zbar) for the pictures.
import io
import os
import pathlib
import re
import subprocess

import pytest
import quillorin
import zbar
from PIL import Image

# The build's own module, not one installed elsewhere: PYTHONPATH=build/python.
BUILD = pathlib.Path(quillorin.__file__).resolve().parents[2]


@pytest.fixture(scope="session")
def cli():
    """Runs build/src/cli/quillorin-cli (or QUILLORIN_CLI) on args; its output file's bytes."""
    program = pathlib.Path(os.environ.get("QUILLORIN_CLI", BUILD / "src" / "cli" / "quillorin-cli"))
    if not os.access(program, os.X_OK):
        pytest.fail(f"no quillorin-cli at {program}: build it, or set QUILLORIN_CLI")

    def run(args, output=None, expect_status=(0,)):
        result = subprocess.run([str(program), *args], capture_output=True)
        assert result.returncode in expect_status, f"quillorin-cli {args}: {result.stderr.decode()}"
        return pathlib.Path(output).read_bytes() if output else result.stdout

    return run


def zbar_reads(picture):
    """What zbar reads in a PNG's or BMP's bytes printed on white, every
    symbology and add-on enabled: a symbol with an add-on reads as its digits
    and the add-on's."""
    picture = Image.open(io.BytesIO(picture)).convert("RGBA")
    image = Image.alpha_composite(Image.new("RGBA", picture.size, "white"), picture).convert("L")  # on white paper
    scanner = zbar.ImageScanner()
    scanner.parse_config("enable")
    frame = zbar.Image(image.width, image.height, "Y800", image.tobytes())
    scanner.scan(frame)
    return [symbol.data for symbol in frame]


def undated(file):
    """A file's bytes with the PDF's /CreationDate and the EPS's %%CreationDate
    emptied: the one part of a vector file that is the clock's, not the drawing's."""
    if isinstance(file, str):
        return file
    file = re.sub(rb"/CreationDate \(D:[0-9]+Z?\)", b"/CreationDate ()", file)
    return re.sub(rb"%%CreationDate: [^\n]*", b"%%CreationDate:", file)

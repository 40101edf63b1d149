# SPDX-License-Identifier: Apache-2.0
# Symbols drawn as files: byte for byte quillorin-cli's, read back by zbar,
# saved whole, and as Pillow images.
import io
import os

import pytest
import quillorin
from conftest import undated, zbar_reads
from PIL import Image
from quillorin import Symbol

# The same drawing through the module and through the command line.
SAME_AS_CLI = [
    # text, Symbol's keywords, drawing keywords, quillorin-cli's options
    ("4370148114997", {}, {}, []),
    ("4370148114997+12", {}, {"dpi": 300, "x_dim": 0.33}, ["--dpi", "300", "--x-dim", "0.33"]),
    ("437014811499", {"gs1": True}, {"dpi": 600, "x_dim": 0.264}, ["--gs1", "--dpi", "600", "--x-dim", "0.264"]),
    ("4370148114997+54321", {}, {"module": 3, "quiet_zones": True, "no_text": True},
     ["--module", "3", "--quiet-zones", "--no-text"]),
    ("4370148114997", {}, {"height": 12.5, "bar_color": "blue", "background": (255, 255, 0)},
     ["--height", "12.5", "--bar-color", "blue", "--background", "#ffff00"]),
    ("4370148114997", {}, {"angle": 90, "invert": True}, ["--angle", "90", "--invert"]),
    ("4370148114997", {}, {"angle": 30, "fill_color": "green", "bar_color": "#802040"},
     ["--angle", "30", "--fill-color", "green", "--bar-color", "#802040"]),
    ("4370148114997", {}, {"font_size": 14, "module": 4}, ["--font-size", "14", "--module", "4"]),
    ("036000291452", {"type": "upca"}, {"dpi": 300}, ["--type", "upca", "--dpi", "300"]),
    ("ean8:9638507+12", {}, {}, []),
    ("01234565", {"type": "upce"}, {"quiet_zones": True}, ["--type", "upce", "--quiet-zones"]),
    ("978-3-16-148410-0+51000", {"type": "isbn"}, {"isbn_text": True}, ["--type", "isbn", "--isbn-text"]),
    ("0317-8471", {"type": "issn", "gs1": True}, {}, ["--type", "issn", "--gs1"]),
]
FORMATS = ["png", "bmp", "svg", "pdf", "eps"]


@pytest.mark.parametrize("format", FORMATS)
@pytest.mark.parametrize("text, symbol_keywords, keywords, options", SAME_AS_CLI)
def test_each_format_holds_the_bytes_quillorin_cli_writes(cli, tmp_path, format, text, symbol_keywords, keywords,
                                                         options):
    drawn = getattr(Symbol(text, **symbol_keywords), format)(**keywords)
    if format == "svg":
        assert isinstance(drawn, str)
        drawn = drawn.encode()
    out = tmp_path / f"cli.{format}"
    assert undated(drawn) == undated(cli([text, "-o", str(out), *options], output=out))


@pytest.mark.parametrize("none", [None, "none", "None"])
@pytest.mark.parametrize("format", ["png", "svg", "pdf"])
def test_a_transparent_background_is_background_none(cli, tmp_path, format, none):
    drawn = getattr(Symbol("4370148114997"), format)(background=none)
    out = tmp_path / f"cli.{format}"
    assert undated(drawn.encode() if format == "svg" else drawn) == undated(
        cli(["4370148114997", "-o", str(out), "--background", "none"], output=out))


def test_a_wrong_check_digit_drawn_without_validation_is_the_picture_quillorin_cli_draws(cli, tmp_path):
    out = tmp_path / "cli.png"
    assert Symbol("4370148114990", validate=False).png() == cli(
        ["4370148114990", "--no-validate", "-o", str(out)], output=out)


READ_BACK = [
    ("4370148114997", {}, {}),
    ("4370148114997+12", {}, {"module": 3}),
    ("4370148114997+54321", {"gs1": True}, {"dpi": 300, "x_dim": 0.33}),
    ("036000291452", {"type": "upca"}, {"quiet_zones": True}),
    ("9638507", {"type": "ean8"}, {"quiet_zones": True}),
    ("01234565", {"type": "upce"}, {"quiet_zones": True}),
    ("978-3-16-148410-0", {"type": "isbn"}, {"isbn_text": True, "quiet_zones": True}),
    ("4370148114997", {}, {"angle": 90, "quiet_zones": True}),
    ("4370148114997", {}, {"bar_color": "blue", "background": None, "quiet_zones": True}),
]


@pytest.mark.parametrize("text, symbol_keywords, keywords", READ_BACK)
def test_pictures_scan_as_their_code_with_zbar_and_with_verify(text, symbol_keywords, keywords):
    s = Symbol(text, **symbol_keywords)
    for picture in (s.png(**keywords), s.bmp(**keywords) if keywords.get("background", "") is not None else None):
        if picture is None:
            continue
        assert s.reads_as.replace("+", "") in zbar_reads(picture)
        assert quillorin.verify(picture) == s.reads_as


def test_save_writes_the_bytes_of_the_format_its_name_or_format_says(tmp_path):
    s = Symbol("4370148114997+12")
    for name, format in [("a.png", None), ("b.PDF", None), ("c.svg", None), ("d.bmp", None), ("e.eps", None),
                         ("no-extension", "png"), ("f.bmp", "png")]:
        s.save(tmp_path / name, format=format, x_dim=0.33, dpi=300)
        expected = getattr(s, format or os.path.splitext(name)[1][1:].lower())(x_dim=0.33, dpi=300)
        assert undated((tmp_path / name).read_bytes()) == undated(
            expected.encode() if isinstance(expected, str) else expected)
    s.save(str(tmp_path / "g.png"))
    s.save(os.fsencode(tmp_path / "h.png"))
    assert (tmp_path / "g.png").read_bytes() == (tmp_path / "h.png").read_bytes() == s.png()


def test_save_replaces_a_file_whole_keeping_its_permissions(tmp_path):
    path = tmp_path / "label.png"
    path.write_bytes(b"old")
    path.chmod(0o640)
    Symbol("4370148114997").save(path)
    assert path.read_bytes() == Symbol("4370148114997").png()
    assert path.stat().st_mode & 0o777 == 0o640


def test_image_is_the_png_s_pixels_as_a_pillow_image():
    s = Symbol("4370148114997+12")
    for keywords, mode in [({"dpi": 300, "x_dim": 0.33}, "RGB"), ({"background": None, "bar_color": "red"}, "RGBA"),
                           ({"angle": 45}, "RGB")]:
        image = s.image(**keywords)
        from_png = Image.open(io.BytesIO(s.png(**keywords))).convert(mode)
        assert image.mode == mode and image.size == from_png.size
        assert image.tobytes() == from_png.tobytes()
        assert image.info["dpi"] == (keywords.get("dpi", 96),) * 2
    assert quillorin.verify(s.image()) == "4370148114997+12"


def test_help_reads_like_the_option_table():
    doc = Symbol.png.__doc__
    for keyword in ["dpi=D", "x_dim=MM", "module=N", "height=MM", "quiet_zones=B", "no_text=B", "background=C",
                    "bar_color=C", "angle=N", "invert=B", "font_size=N", "fill_color=C", "isbn_text=B"]:
        assert f"\n  {keyword} " in doc
    for function in [Symbol, Symbol.svg, Symbol.save, Symbol.image, quillorin.report, quillorin.verify,
                     quillorin.sheet, quillorin.stocks, quillorin.CodeError, quillorin.OptionError]:
        assert len(function.__doc__) > 100, function

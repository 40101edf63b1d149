# SPDX-License-Identifier: Apache-2.0
# Every call's bad inputs and the exception each gives: what, and which option.
import errno
import os

import pytest
import quillorin
from quillorin import OptionError, SheetError, Symbol

CODE = Symbol("4370148114997")
GS1 = Symbol("4370148114997", gs1=True)

BAD_DRAWINGS = [
    # symbol, method, keywords, the option named, words in the message
    (CODE, "png", {"module": 0}, "module", "0 is out of range 1..64"),
    (CODE, "png", {"module": 65}, "module", "out of range"),
    (CODE, "png", {"module": 2, "x_dim": 0.33}, "module", "either module or x_dim"),
    (CODE, "png", {"dpi": 0}, "dpi", "out of range"),
    (CODE, "png", {"dpi": -300}, "dpi", "out of range"),
    (CODE, "png", {"dpi": float("nan")}, "dpi", "out of range"),
    (CODE, "svg", {"dpi": 10001}, "dpi", "at most 10000"),
    (CODE, "png", {"x_dim": 0}, "x_dim", "out of range"),
    (CODE, "pdf", {"x_dim": 1001}, "x_dim", "at most 1000"),
    (CODE, "png", {"height": -1}, "height", "out of range"),
    (CODE, "png", {"angle": 40000}, "angle", "-32768..32767"),
    (CODE, "png", {"font_size": 0}, "font_size", "out of range"),
    (GS1, "png", {"font_size": 12}, "font_size", "gs1"),
    (CODE, "png", {"isbn_text": True, "no_text": True}, "isbn_text", "no_text"),
    (CODE, "bmp", {"background": None}, "background", "transparency"),
    (CODE, "eps", {"background": None}, "background", "transparency"),
    (CODE, "png", {"bar_color": "mauve"}, "bar_color", "not a colour"),
    (CODE, "png", {"bar_color": "#12345"}, "bar_color", "not a colour"),
    (CODE, "png", {"background": (256, 0, 0)}, "background", "not a colour"),
    (CODE, "png", {"fill_color": (1, 2)}, "fill_color", "not a colour"),
    (CODE, "png", {"fill_color": 0xFF0000}, "fill_color", "not a colour"),
    (CODE, "image", {"module": 0}, "module", "out of range"),
    (CODE, "save", {"path": "label.gif"}, "format", ".png"),
    (CODE, "save", {"path": "label.png", "format": "gif"}, "format", "'gif' is not bmp"),
    (CODE, "save", {"path": "label.eps", "background": "none"}, "background", "transparency"),
]


@pytest.mark.parametrize("symbol, method, keywords, option, words", BAD_DRAWINGS)
def test_a_bad_option_raises_option_error_naming_it(tmp_path, symbol, method, keywords, option, words):
    if "path" in keywords:
        keywords = {**keywords, "path": tmp_path / keywords["path"]}
    with pytest.raises(OptionError) as raised:
        getattr(symbol, method)(**keywords)
    assert isinstance(raised.value, ValueError)
    assert raised.value.option == option
    assert str(raised.value).startswith(option + ": ") and words in str(raised.value)
    assert list(tmp_path.iterdir()) == []


@pytest.mark.parametrize("keywords", [{"dpi": "300"}, {"module": 2.5}, {"angle": 2**70}, {"invert": "no"},
                                      {"colour": "red"}])
def test_an_option_of_the_wrong_kind_raises_type_error(keywords):
    with pytest.raises(TypeError):
        CODE.png(**keywords)


def test_positional_options_are_refused():
    with pytest.raises(TypeError):
        CODE.png(300)


BAD_FILES = [
    # where, errno, the OSError's subclass
    ("missing/label.png", errno.ENOENT, FileNotFoundError),
    ("folder.png", errno.EISDIR, IsADirectoryError),
]


@pytest.mark.parametrize("where, code, error", BAD_FILES)
def test_a_file_that_cannot_be_written_raises_os_error_and_leaves_nothing(tmp_path, where, code, error):
    (tmp_path / "folder.png").mkdir()
    path = tmp_path / where
    with pytest.raises(error) as raised:
        CODE.save(path)
    assert raised.value.errno == code and raised.value.filename == str(path)
    assert os.strerror(code) in str(raised.value)
    assert [p.name for p in tmp_path.iterdir()] == ["folder.png"] and not any((tmp_path / "folder.png").iterdir())


BAD_CALLS = [
    # call, exception, words in the message
    (lambda: quillorin.sheet(["4370148114997"], stock="L9999"), SheetError, "L9999"),
    (lambda: quillorin.sheet(["4370148114997"], stock="10x10:1x1:0,0:0,0"), SheetError, ""),
    (lambda: quillorin.sheet(["4370148114997"], copies=0), OptionError, "copies: 0 is out of range"),
    (lambda: quillorin.sheet(["4370148114997"], start_label=21), OptionError, "start_label: 21"),
    (lambda: quillorin.sheet(["4370148114997"], x_dim=-1), OptionError, "x_dim:"),
    (lambda: quillorin.sheet(["4370148114997"], bar_color="mauve"), OptionError, "bar_color:"),
    (lambda: quillorin.sheet([4370148114997]), TypeError, "each code is a str"),
    (lambda: quillorin.sheet("4370148114997", path=3.5), TypeError, ""),
    (lambda: quillorin.report(Symbol("036000291452", type="upca")), ValueError, "EAN-13"),
    (lambda: quillorin.report(4370148114997), TypeError, "a Symbol or a code text"),
    (lambda: quillorin.report(CODE, format="gif"), OptionError, "format: 'gif'"),
    (lambda: quillorin.report(CODE, sheet="L9999"), SheetError, "L9999"),
    (lambda: quillorin.report(CODE, sheet="L7160", module=3), OptionError, "module:"),
    (lambda: quillorin.report(CODE, dpi=0), OptionError, "dpi:"),
    (lambda: quillorin.verify(b"GIF89a"), ValueError, "neither a PNG nor a BMP"),
    (lambda: quillorin.verify(CODE.png()[:60]), ValueError, "PNG"),
    (lambda: quillorin.verify(CODE.bmp()[:60]), ValueError, "cut short"),
    (lambda: quillorin.verify(b""), ValueError, ""),
    (lambda: quillorin.verify(memoryview(CODE.png())[::2]), ValueError, "neither a PNG"),  # every other byte
    (lambda: quillorin.verify("4370148114997"), TypeError, "PNG or BMP"),
    (lambda: quillorin.verify(None), TypeError, "PNG or BMP"),
]


@pytest.mark.parametrize("call, error, words", BAD_CALLS)
def test_bad_input_to_the_functions_raises_what_it_is(call, error, words):
    with pytest.raises(error) as raised:
        call()
    assert words in str(raised.value)


def test_a_name_with_a_null_byte_is_refused_as_open_refuses_it(tmp_path):
    for call in (lambda path: CODE.save(path), lambda path: quillorin.sheet(["4370148114997"], path)):
        with pytest.raises(ValueError, match="null byte"):
            call(str(tmp_path / "label.pdf\0.png"))
    assert list(tmp_path.iterdir()) == []


def test_a_sheet_that_cannot_be_written_raises_os_error_and_leaves_nothing(tmp_path):
    with pytest.raises(FileNotFoundError):
        quillorin.sheet(["4370148114997"], tmp_path / "missing" / "labels.pdf")
    with pytest.raises(SheetError):
        quillorin.sheet(["4370148114997"], tmp_path / "labels.pdf", stock="L9999")
    assert list(tmp_path.iterdir()) == []

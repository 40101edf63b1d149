# SPDX-License-Identifier: Apache-2.0
# Codes read into symbols: their type, digits, check digit and add-on, and
# every way a text can fail to be a code.
import copy
import pickle

import pytest
import quillorin
from quillorin import CodeError, OptionError, Symbol

READ = [
    # text, keywords, type, digits, check_digit, add_on
    ("4370148114997+12", {}, "ean13", "4370148114997", 7, "12"),
    ("437014811499", {"gs1": True}, "ean13", "4370148114997", 7, ""),
    ("upca:036000291452", {}, "upca", "036000291452", 2, ""),
    ("03600029145", {"type": "upca"}, "upca", "036000291452", 2, ""),
    ("9638507", {"type": "ean8"}, "ean8", "96385074", 4, ""),
    ("01234565+54321", {"type": "upce"}, "upce", "01234565", 5, "54321"),
    ("978-3-16-148410-0", {"type": "isbn"}, "isbn", "9783161484100", 0, ""),
    ("0-306-40615-2", {"type": "isbn"}, "isbn", "9780306406157", 2, ""),  # an ISBN-10: its own check digit
    ("0317-8471", {"type": "issn"}, "issn", "9770317847001", 1, ""),
    ("ean8:9638507", {"type": "upca"}, "ean8", "96385074", 4, ""),  # the prefix wins
]


@pytest.mark.parametrize("text, keywords, type, digits, check_digit, add_on", READ)
def test_a_code_reads_as_its_type(text, keywords, type, digits, check_digit, add_on):
    s = Symbol(text, **keywords)
    assert (s.type, s.digits, s.check_digit, s.add_on) == (type, digits, check_digit, add_on)
    assert s.text == text and s.check_digit_ok and s.gs1 == keywords.get("gs1", False)
    assert s.reads_as == (digits + "+" + add_on if add_on else digits)


def test_the_properties_beyond_the_digits():
    assert Symbol("437014811499").check_digit_added and not Symbol("4370148114997").check_digit_added
    assert Symbol("01234565", type="upce").upc_a == "012345000065"
    assert Symbol("978-3-16-148410-0", type="isbn").caption.startswith("ISBN")
    assert Symbol("0317-847X", type="issn", validate=False).check_digit == 10  # X
    assert repr(Symbol("4370148114997+12", gs1=True)) == "quillorin.Symbol('4370148114997+12', type='ean13', gs1=True)"


def test_a_wrong_check_digit_is_drawn_as_typed_without_validation():
    s = Symbol("4370148114990", validate=False)
    assert (s.digits, s.check_digit, s.expected_check_digit, s.check_digit_ok) == ("4370148114990", 0, 7, False)
    assert s.png()[:4] == b"\x89PNG"
    assert quillorin.verify(s.png()) is None  # a reader refuses the wrong check digit, as a scanner would


BAD_CODES = [
    # text, keywords, exception, problem, position, expected, words in the message
    ("4370148114990", {}, CodeError, "check_digit", 12, 7, "expected 7"),
    ("43701481a4997", {}, CodeError, "character", 8, None, "character 9 ('a')"),
    ("ö4370148114997", {}, CodeError, "character", 0, None, "has no place"),  # counted in characters
    ("4370148114997ä", {}, CodeError, "character", 13, None, "has no place"),
    ("43701481149", {}, CodeError, "form", None, None, "EAN-13"),
    ("", {}, CodeError, "form", None, None, ""),
    ("4370148114997+1", {}, CodeError, "add_on", None, None, "add-on"),
    ("4370148114997+123", {}, CodeError, "add_on", None, None, "add-on"),
    ("0-306-40615-3", {"type": "isbn"}, CodeError, "check_digit", None, 2, "expected 2"),
    ("4370148114997", {"type": "qr"}, OptionError, None, None, None, "type: 'qr' is not ean13"),
]


@pytest.mark.parametrize("text, keywords, error, problem, position, expected, words", BAD_CODES)
def test_a_text_that_is_no_code_raises_saying_what_and_where(text, keywords, error, problem, position, expected,
                                                             words):
    with pytest.raises(error) as raised:
        Symbol(text, **keywords)
    assert isinstance(raised.value, ValueError) and isinstance(raised.value, quillorin.Error)
    assert words in str(raised.value)
    if error is CodeError:
        assert raised.value.problem == problem
        assert raised.value.expected == expected
        if position is not None:
            assert raised.value.position == position


@pytest.mark.parametrize("args, keywords", [((4370148114997,), {}), ((b"4370148114997",), {}),
                                            (("4370148114997",), {"gs1": "yes"}), ((), {})])
def test_arguments_of_the_wrong_kind_raise_type_error(args, keywords):
    with pytest.raises(TypeError):
        Symbol(*args, **keywords)


def test_a_symbol_pickles_and_copies_as_itself():
    for s in [Symbol("4370148114997+12", gs1=True), Symbol("4370148114990", validate=False),
              Symbol("0-306-40615-2", type="isbn"), Symbol("upce:01234565")]:
        for again in (pickle.loads(pickle.dumps(s)), copy.deepcopy(s)):
            assert repr(again) == repr(s) and again.png() == s.png() and again.digits == s.digits

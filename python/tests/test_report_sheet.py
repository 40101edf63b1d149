# SPDX-License-Identifier: Apache-2.0
# The GS1 report, sheets of labels and the stock list: the same as quillorin-cli's.
import json

import pytest
import quillorin
from conftest import undated
from quillorin import Symbol

REPORTS = [
    # what the report is on, keywords, quillorin-cli's options
    (Symbol("4370148114997"), {}, []),
    (Symbol("4370148114997", gs1=True), {"dpi": 600, "x_dim": 0.33, "format": "png"},
     ["--gs1", "--dpi", "600", "--x-dim", "0.33", "--format", "png"]),
    (Symbol("4370148114997+12"), {"format": "pdf", "x_dim": 0.264, "height": 10},
     ["--format", "pdf", "--x-dim", "0.264", "--height", "10"]),
    (Symbol("4370148114990", validate=False), {"module": 3}, ["--module", "3"]),
    ("4370148114997", {"sheet": "L7159"}, ["--sheet", "L7159"]),
    ("437014811499x", {}, []),  # no symbol: the report says why
]


@pytest.mark.parametrize("code, keywords, options", REPORTS)
def test_the_report_holds_the_fields_of_report_json(cli, code, keywords, options):
    text = code if isinstance(code, str) else code.text
    line = cli(["--report=json", *options, "--", text], expect_status=(0, 1, 5))
    assert quillorin.report(code, **keywords) == json.loads(line)


def test_a_report_that_passes_says_so():
    report = quillorin.report(Symbol("4370148114997", gs1=True), dpi=600, x_dim=0.33, format="png")
    assert report["verdict"] == "pass" and report["reasons"] == [] and report["scans"]
    assert quillorin.report("4370148114990")["check_digit_ok"] is False


SHEETS = [
    # codes, keywords, quillorin-cli's options
    (["4370148114997", "4006381333931", "123"], {}, []),
    (["4370148114997+12"] * 3, {"stock": "5160", "copies": 11, "start_label": 4},
     ["--sheet", "5160", "--copies", "11", "--start-label", "4"]),
    (["4370148114997", "4370148114990"], {"stock": "63.5x38.1:3x7:15.15,7.21:2.54,0", "x_dim": 0.33, "dpi": 300},
     ["--sheet", "63.5x38.1:3x7:15.15,7.21:2.54,0", "--x-dim", "0.33", "--dpi", "300"]),
]


@pytest.mark.parametrize("codes, keywords, options", SHEETS)
def test_a_sheet_is_the_pdf_quillorin_cli_writes(cli, tmp_path, codes, keywords, options):
    batch = tmp_path / "codes.txt"
    batch.write_text("".join(code + "\n" for code in codes))
    out = tmp_path / "cli.pdf"
    expected = cli(["--sheet", "L7160", *options, "--batch", str(batch), "-o", str(out)], output=out,
                   expect_status=(0, 1, 3))
    laid = quillorin.sheet(codes, **keywords)
    assert undated(laid["pdf"]) == undated(expected)
    written = quillorin.sheet(codes, tmp_path / "labels.pdf", **keywords)
    assert undated((tmp_path / "labels.pdf").read_bytes()) == undated(expected) and "pdf" not in written
    assert {k: v for k, v in laid.items() if k != "pdf"} == written


def test_a_sheet_says_what_became_of_each_code():
    laid = quillorin.sheet(["4370148114997", "123", "4370148114990"], copies=2, verify=True)
    assert (laid["stock"], laid["pages"], laid["labels"]) == ("L7160", 1, 4)
    assert (laid["done"], laid["failed"], laid["check_digit_wrong"], laid["scan_failed"]) == (2, 1, 1, 1)
    good, bad, wrong = laid["codes"]
    assert good == {"code": "4370148114997", "placed": True, "problem": None, "check_digit": 7,
                    "expected_check_digit": 7, "check_digit_wrong": False, "scan_failed": False,
                    "decoded": "4370148114997"}
    assert bad["code"] == "123" and not bad["placed"] and "wrong length" in bad["problem"]
    assert wrong["placed"] and wrong["check_digit_wrong"] and (wrong["check_digit"], wrong["expected_check_digit"]) == (0, 7)
    assert 0.264 <= laid["x_dimension_mm"] <= 0.66 and laid["magnification_percent"] == pytest.approx(
        100 * laid["x_dimension_mm"] / 0.33)
    assert quillorin.sheet(iter(["4370148114997"]))["done"] == 1  # any iterable


def test_stocks_are_the_table_of_sheet_list(cli):
    listed = cli(["--sheet", "list"]).decode().splitlines()
    stocks = quillorin.stocks()
    assert [s["name"] for s in stocks] == [line.split()[0] for line in listed[1:] if not line.startswith(("Or ", "letter"))]
    l7160 = stocks[0]
    assert l7160 == {"name": "L7160", "columns": 3, "rows": 7, "label_width_mm": 63.5, "label_height_mm": 38.1,
                     "top_mm": 15.15, "left_mm": 7.21, "column_gap_mm": 2.54, "row_gap_mm": 0.0, "page": "A4",
                     "description": "A4, Avery L7160 and alike"}
    for stock in stocks:  # each known by its name in any case; the smallest labels are too small for EAN-13
        if stock["label_height_mm"] < 24:  # 23.4 mm at 80%, with 1.5 mm kept clear at each edge
            with pytest.raises(quillorin.SheetError, match="does not fit"):
                quillorin.sheet(["4370148114997"], stock=stock["name"].lower())
        else:
            assert quillorin.sheet(["4370148114997"], stock=stock["name"].lower())["stock"] == stock["name"]

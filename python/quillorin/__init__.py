# SPDX-License-Identifier: Apache-2.0
"""EAN-13 and other retail barcodes: codes read into symbols, drawn as PNG,
BMP, SVG, PDF or EPS (the same bytes as quillorin-cli), sheets of labels,
the GS1 report, and pictures read back.

    import quillorin
    s = quillorin.Symbol("4370148114997+12")
    png = s.png(dpi=300, x_dim=0.33)
    assert quillorin.verify(png) == "4370148114997+12"

Drawing and encoding run without the GIL: threads draw in parallel.
"""

from quillorin._quillorin import (
    CodeError,
    Error,
    FontError,
    OptionError,
    SheetError,
    Symbol,
    __version__,
    report,
    sheet,
    stocks,
    verify,
)

__all__ = [
    "CodeError",
    "Error",
    "FontError",
    "OptionError",
    "SheetError",
    "Symbol",
    "__version__",
    "report",
    "sheet",
    "stocks",
    "verify",
]

# Shown as quillorin's own in help() and in tracebacks.
for _function in (report, sheet, stocks, verify):
    _function.__module__ = __name__
del _function

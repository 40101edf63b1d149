# SPDX-License-Identifier: Apache-2.0
# Threads draw at once, the GIL released, and draw the same bytes as one thread does.
from concurrent.futures import ThreadPoolExecutor

import quillorin
from conftest import undated
from quillorin import Symbol

CODES = [f"{437014810000 + i}" for i in range(10_000)]  # twelve digits: the check digit is worked out
# Every drawing path, one code in every few taking another.
DRAWINGS = [("png", {}), ("png", {"dpi": 300, "x_dim": 0.33}), ("bmp", {"angle": 30}), ("png", {"background": None}),
            ("svg", {}), ("pdf", {"x_dim": 0.264}), ("eps", {"invert": True})]


def draw(i):
    code = CODES[i]
    format, keywords = DRAWINGS[0] if i % 10 else DRAWINGS[i // 10 % len(DRAWINGS)]
    return undated(getattr(Symbol(code, gs1=i % 3 == 0), format)(**keywords))


def test_eight_threads_draw_10000_codes_byte_for_byte_as_one_thread():
    alone = [draw(i) for i in range(len(CODES))]
    with ThreadPoolExecutor(max_workers=8) as pool:
        together = list(pool.map(draw, range(len(CODES)), chunksize=16))
    assert together == alone


def test_threads_share_one_symbol_and_read_back_in_parallel():
    shared = Symbol("4370148114997+12")
    drawings = [("png", {"module": m}) for m in range(1, 9)] + [("svg", {"x_dim": 0.33}), ("bmp", {"angle": 90})]
    alone = [getattr(shared, f)(**k) for f, k in drawings]
    with ThreadPoolExecutor(max_workers=8) as pool:
        for _ in range(20):
            assert list(pool.map(lambda d: getattr(shared, d[0])(**d[1]), drawings)) == alone
        pictures = [p for p in alone if isinstance(p, bytes)]
        assert set(pool.map(quillorin.verify, pictures * 10)) == {"4370148114997+12"}
        reports = list(pool.map(lambda _: quillorin.report(Symbol("4370148114997")), range(16)))
        assert all(r == reports[0] for r in reports)
        sheets = list(pool.map(lambda _: undated(quillorin.sheet(CODES[:30])["pdf"]), range(8)))
        assert all(s == sheets[0] for s in sheets)

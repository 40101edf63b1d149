# SPDX-License-Identifier: Apache-2.0
# Memory stays flat over 100,000 symbols drawn in one process, errors included.
import quillorin
from quillorin import Symbol

PAGE = 4096
SAMPLES = 10  # one every 10,000 symbols


def resident_bytes():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * PAGE


def draw_one(i):
    s = Symbol(f"{437014810000 + i % 100_000}", gs1=i % 2 == 0)
    s.png()
    if i % 10 == 0:
        s.bmp(angle=i % 360)
    if i % 100 == 0:  # the slower paths and every kind of error, now and then
        s.svg(background=None)
        s.pdf(x_dim=0.33)
        s.image()
        quillorin.verify(s.png(quiet_zones=True))
        quillorin.report(s)
        for bad in (lambda: Symbol("4370148114990"), lambda: s.png(module=0), lambda: s.save("/nonexistent/x.png"),
                    lambda: quillorin.verify(b"junk")):
            try:
                bad()
            except (ValueError, OSError):
                pass
    if i % 1000 == 0:
        quillorin.sheet([s.digits] * 5)


def test_100000_symbols_keep_memory_flat():
    for i in range(10_000):  # caches, pools and the allocator's arenas settle first
        draw_one(i)
    samples = []
    for i in range(10_000, 110_000):
        draw_one(i)
        if i % 10_000 == 0:
            samples.append(resident_bytes())
    assert len(samples) == SAMPLES
    growth = samples[-1] - samples[0]
    # A leak of even 16 bytes a symbol would grow the last sample 1.4 MiB above the first.
    assert growth < 1 << 20, f"resident memory grew {growth} bytes over 90,000 symbols: {samples}"

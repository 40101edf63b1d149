#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
# 10,000 EAN-13 PNGs from Python, side by side in one run: the module
# quillorin (one thread; 8 threads with a slice of the codes each, and
# through ThreadPoolExecutor.map, whose future for each code costs more than
# the drawing), quillorin-cli started once per code,
# zxing-cpp's writer with Pillow's PNG at the same picture size, and bwip-js
# under node when it is installed. Each figure is the best of three rounds
# (as timeit takes it); prints a Markdown table.
#
# usage: PYTHONPATH=build/python /usr/bin/python3 bench/python/bench.py [BUILD_DIR]
#   BUILD_DIR defaults to build. BENCH_TMPDIR (default /dev/shm) holds the
#   files written. Needs the Debian packages python3-pil and python3-zxing-cpp;
#   for bwip-js, node and `npm install bwip-js` into bench/python (or NODE_PATH).
# Runs by hand; no test times anything.
import io
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

import quillorin
import zxingcpp
from PIL import Image

HERE = pathlib.Path(__file__).resolve().parent
BUILD = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else HERE.parents[1] / "build").resolve()
CLI = BUILD / "src" / "cli" / "quillorin-cli"
COUNT = 10_000
SUBPROCESS_COUNT = 500  # a process per code takes long: its figure per code is from fewer
ROUNDS = 3
CODES = [quillorin.Symbol(f"{437014810000 + i}").digits for i in range(COUNT)]  # 13 digits, distinct
WIDTH, HEIGHT = Image.open(io.BytesIO(quillorin.Symbol(CODES[0]).png())).size  # the default picture, 210 x 75


def best_seconds(run, codes):
    """The best of ROUNDS rounds of run(codes), in seconds per code."""
    times = []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        run(codes)
        times.append(time.perf_counter() - start)
    return min(times) / len(codes)


def module_bytes(codes):
    for code in codes:
        quillorin.Symbol(code).png()


def module_files(folder):
    def run(codes):
        for code in codes:
            quillorin.Symbol(code).save(folder / f"{code}.png")
    return run


def in_threads(one, threads=8):
    """one(code) for every code, in threads that take a slice of the codes each."""
    def run(codes):
        with ThreadPoolExecutor(max_workers=threads) as pool:
            for _ in pool.map(lambda part: [one(code) for code in part], [codes[i::threads] for i in range(threads)]):
                pass
    return run


def in_futures(one, threads=8):
    """one(code) for every code through ThreadPoolExecutor.map: a future for each code."""
    def run(codes):
        with ThreadPoolExecutor(max_workers=threads) as pool:
            for _ in pool.map(one, codes):
                pass
    return run


def cli_per_code(folder):
    def run(codes):
        for code in codes:
            subprocess.run([str(CLI), code, "-o", str(folder / f"{code}.png")], check=True)
    return run


def zxing_pillow(folder=None):
    def run(codes):
        for code in codes:
            image = Image.fromarray(zxingcpp.write_barcode(zxingcpp.EAN13, code, WIDTH, HEIGHT, 0))
            image.save(folder / f"{code}.png" if folder else io.BytesIO(), "PNG")
    return run


def bwip_js():
    """bwip-js's toBuffer per code in one node process, its own clock: seconds per code, or None."""
    node = shutil.which("node")
    if node is None:
        return None
    env = dict(os.environ, NODE_PATH=os.environ.get("NODE_PATH", str(HERE / "node_modules")))
    script = HERE / "bwip.js"
    result = subprocess.run([node, str(script), str(ROUNDS)], input="\n".join(CODES), capture_output=True, text=True,
                            env=env)
    return float(result.stdout) if result.returncode == 0 else None


def main():
    if not CLI.exists():
        sys.exit(f"no quillorin-cli in {BUILD}: build first")
    scratch = pathlib.Path(tempfile.mkdtemp(dir=os.environ.get("BENCH_TMPDIR", "/dev/shm")))
    try:
        folders = {name: scratch / name for name in ("module", "threads", "cli", "zxing")}
        for folder in folders.values():
            folder.mkdir()
        rows = [
            ("quillorin module, png() bytes, 1 thread", best_seconds(module_bytes, CODES)),
            ("quillorin module, png() bytes, 8 threads", best_seconds(in_threads(lambda c: quillorin.Symbol(c).png()),
                                                                      CODES)),
            ("quillorin module, png() bytes, 8 threads, a future per code",
             best_seconds(in_futures(lambda c: quillorin.Symbol(c).png()), CODES)),
            ("quillorin module, save() files, 1 thread", best_seconds(module_files(folders["module"]), CODES)),
            ("quillorin module, save() files, 8 threads",
             best_seconds(in_threads(lambda c: quillorin.Symbol(c).save(folders["threads"] / f"{c}.png")), CODES)),
            ("subprocess.run(quillorin-cli) per code, files", best_seconds(cli_per_code(folders["cli"]),
                                                                           CODES[:SUBPROCESS_COUNT])),
            ("zxingcpp.write_barcode + Pillow PNG, bytes", best_seconds(zxing_pillow(), CODES)),
            ("zxingcpp.write_barcode + Pillow PNG, files", best_seconds(zxing_pillow(folders["zxing"]), CODES)),
        ]
        bwip = bwip_js()
        rows.append(("bwip-js toBuffer under node, bytes", bwip) if bwip else
                    ("bwip-js (not installed: npm install bwip-js in bench/python)", None))
    finally:
        shutil.rmtree(scratch)
    subprocess_per_code = next(seconds for name, seconds in rows if name.startswith("subprocess"))
    print(f"{COUNT} EAN-13 PNGs of {WIDTH} x {HEIGHT} pixels (quillorin-cli: {SUBPROCESS_COUNT} codes), "
          f"best of {ROUNDS}; quillorin {quillorin.__version__}, {os.cpu_count()} cores\n")
    print("| way | per code | 10,000 codes | faster than a process per code |")
    print("|---|---:|---:|---:|")
    for name, seconds in rows:
        if seconds is None:
            print(f"| {name} | - | - | - |")
        else:
            print(f"| {name} | {seconds * 1e6:.1f} µs | {seconds * COUNT:.2f} s | {subprocess_per_code / seconds:.0f}x |")


if __name__ == "__main__":
    main()

#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Writing a batch into an empty directory against rewriting the same pictures
# over themselves, with the floor program doing the same two things. Rounds
# alternate the four commands so that the machine's drift hits all alike.
#
# usage: bench/cli/replace.sh BUILD_DIR [CODES [ROUNDS]]   (defaults 20000, 5)
# BUILD_DIR needs quillorin-cli and bench/cli/quillorin-write-files-floor
# (configure with -DQUILLORIN_BENCH=ON). Needs hyperfine and python3.
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [CODES [ROUNDS]]}" && pwd)
count=${2:-20000}
rounds=${3:-5}
cli=$build/src/cli/quillorin-cli
floor=$build/bench/cli/quillorin-write-files-floor
work=$(mktemp -d "${TMPDIR:-/tmp}/quillorin-replace-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The floor names its files 4370148000000 + i; the batch gets the same names.
python3 -c "
for i in range($count): print('%013d' % (4370148000000 + i))" >"$work/codes.txt"

"$cli" --batch "$work/codes.txt" -d "$work/filled" --no-validate 2>/dev/null
"$floor" "$work/floor-filled" "$count"

for round in $(seq "$rounds"); do
  hyperfine --style basic --runs 1 --export-json "$work/round-$round.json" \
    -n "cli empty" --prepare "rm -rf '$work/empty'" "'$cli' --batch '$work/codes.txt' -d '$work/empty' --no-validate" \
    -n "cli filled" --prepare "true" "'$cli' --batch '$work/codes.txt' -d '$work/filled' --no-validate" \
    -n "floor empty" --prepare "rm -rf '$work/floor-empty'" "'$floor' '$work/floor-empty' $count" \
    -n "floor filled" --prepare "true" "'$floor' '$work/floor-filled' $count" >/dev/null 2>&1
done

python3 - "$work" "$rounds" "$count" <<'EOF'
import json, statistics, sys
work, rounds, count = sys.argv[1], int(sys.argv[2]), sys.argv[3]
times = {}
for r in range(1, rounds + 1):
    for res in json.load(open(f"{work}/round-{r}.json"))["results"]:
        times.setdefault(res["command"], []).extend(res["times"])
med = {k: statistics.median(v) for k, v in times.items()}
for k, v in times.items():
    print(f"{k:13s} median {med[k]:.3f} s  (min {min(v):.3f}, max {max(v):.3f}, {len(v)} runs, {count} files)")
print(f"filled / empty: quillorin-cli {med['cli filled'] / med['cli empty']:.2f}, "
      f"floor {med['floor filled'] / med['floor empty']:.2f}")
EOF

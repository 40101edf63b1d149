# SPDX-License-Identifier: Apache-2.0
# The libFuzzer targets, built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, each run for a bounded time from its seed
# corpus. A crash, a failed check, a sanitizer report, a leak, a hang or
# running out of memory fails the stage. New inputs found go to a scratch
# directory, never into the repository.
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev libzxing-dev
BUILD="$QUILLORIN_ROOT/build-fuzz"
CC=clang CXX=clang++ configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORIN_FUZZ=ON \
  -DQUILLORIN_WINDOW=OFF -DQUILLORIN_TESTS=OFF -DQUILLORIN_SANITIZE=address,undefined

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$QUILLORIN_ROOT/scripts/lsan.supp

# Seconds of fuzzing per target; the targets run side by side.
SECONDS_EACH=${QUILLORIN_FUZZ_SECONDS:-20}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

declare -A pids
for fuzzer in "$BUILD"/fuzz/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  seeds="$QUILLORIN_ROOT/fuzz/corpus/$name"
  mkdir -p "$scratch/$name"
  # -timeout: one input taking longer is a hang; -rss_limit_mb: so is memory
  # without bound; -detect_leaks: a leak fails the run like a crash.
  "$fuzzer" "$scratch/$name" "$seeds" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$scratch/$name-" >"$scratch/$name.log" 2>&1 &
  pids[$name]=$!
done
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz targets were built" >&2; exit 1; }

failed=0
for name in "${!pids[@]}"; do
  if wait "${pids[$name]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$scratch/$name.log")
    echo "fuzz $name: ${runs:-?} runs, peak ${rss:-?} MB, nothing found" >&2
  else
    failed=1
    echo "fuzz $name FAILED; its log follows" >&2
    cat "$scratch/$name.log" >&2
    for artifact in "$scratch/$name"-*; do
      [ -e "$artifact" ] || continue
      echo "input that fails ($artifact), base64:" >&2
      base64 -w0 "$artifact" >&2
      echo >&2
    done
  fi
done
exit $failed

# SPDX-License-Identifier: Apache-2.0
# The same tests built with AddressSanitizer (with its leak checker) and
# UndefinedBehaviorSanitizer; any report fails the test that caused it.
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
# The font answers the tests' many configurations leave go to a scratch
# cache, not the user's.
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
ensure_packages "${BUILD_PACKAGES[@]}" "${PRINT_TEST_PACKAGES[@]}" "${SHEET_TEST_PACKAGES[@]}" "${REPORT_TEST_PACKAGES[@]}" libgtest-dev libzxing-dev
configure_and_build "$QUILLORIN_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DQUILLORIN_TESTS=ON \
  -DQUILLORIN_SANITIZE=address,undefined
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$QUILLORIN_ROOT/scripts/lsan.supp
ctest --test-dir "$QUILLORIN_ROOT/build-sanitize" --output-on-failure -j "$(jobs_count)" --timeout 600

# SPDX-License-Identifier: Apache-2.0
# The unit and integration tests, in the normal build.
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
# The font answers the tests' many configurations leave go to a scratch
# cache, not the user's.
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
ensure_packages "${BUILD_PACKAGES[@]}" "${PRINT_TEST_PACKAGES[@]}" "${SHEET_TEST_PACKAGES[@]}" "${REPORT_TEST_PACKAGES[@]}" libgtest-dev libzxing-dev xauth \
  fonts-dejavu-core clang-format

# Every tracked C and C++ file (the public .hpp headers too) as the
# repository's .clang-format lays it out.
if ! formatting=$(cd "$QUILLORIN_ROOT" && git ls-files -z -- '*.cpp' '*.h' '*.c' '*.hpp' |
                  xargs -0 -r clang-format --dry-run --Werror 2>&1); then
  unformatted=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$formatting" | sort -u)
  echo "unit: these files differ from .clang-format (clang-format -i FILE puts one right):" >&2
  echo "${unformatted:-$formatting}" >&2
  exit 1
fi
configure_and_build "$QUILLORIN_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORIN_TESTS=ON
ctest --test-dir "$QUILLORIN_ROOT/build" --output-on-failure -j "$(jobs_count)" --timeout 300

# Once more with only the plain row kernels, as on a processor without byte
# shuffles, so that they carry whole pictures and not only the ends of rows.
configure_and_build "$QUILLORIN_ROOT/build-plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORIN_TESTS=ON \
  -DQUILLORIN_SIMD=OFF
ctest --test-dir "$QUILLORIN_ROOT/build-plain" --output-on-failure -j "$(jobs_count)" --timeout 300

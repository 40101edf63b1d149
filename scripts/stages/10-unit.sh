# The unit and integration tests, in the normal build.
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev libzxing-dev xauth
configure_and_build "$QUILLORIN_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORIN_TESTS=ON
ctest --test-dir "$QUILLORIN_ROOT/build" --output-on-failure -j "$(jobs_count)" --timeout 300

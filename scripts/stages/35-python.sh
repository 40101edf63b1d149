# SPDX-License-Identifier: Apache-2.0
# The Python module: built in the unit stage's build folder and tested with
# pytest, under Debian's python3 whatever python comes first on PATH, against
# the module of this build (PYTHONPATH=build/python) and the quillorin-cli
# beside it.
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
# The font answers go to a scratch cache, not the user's.
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
trap 'rm -rf "$XDG_CACHE_HOME"' EXIT
ensure_packages "${BUILD_PACKAGES[@]}" "${PYTHON_BUILD_PACKAGES[@]}" "${PYTHON_TEST_PACKAGES[@]}"
BUILD=$QUILLORIN_ROOT/build
configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORIN_TESTS=ON -DQUILLORIN_PYTHON=ON \
  -DPython3_EXECUTABLE=/usr/bin/python3
[ -d "$BUILD/python/quillorin" ] || { echo "python: the module was not built (pybind11 or Python's headers missing?)" >&2; exit 1; }
cd "$QUILLORIN_ROOT"
PYTHONPATH=$BUILD/python QUILLORIN_CLI=$BUILD/src/cli/quillorin-cli PYTHONDONTWRITEBYTECODE=1 \
  /usr/bin/python3 -m pytest -q -p no:cacheprovider python/tests

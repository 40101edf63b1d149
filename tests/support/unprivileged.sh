#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs a test program as an unprivileged user when started by root, so that
# the checks root is exempt from (writing a read-only file or directory) are
# exercised when the suite runs as root; started by anyone else it just runs
# the program.
#
#   unprivileged.sh BUILD TOOL [FILE...] -- PROGRAM [ARGUMENT...]
#
# The build tree may lie in a folder closed to others (a home folder is 0700),
# so the user runs copies: PROGRAM, TOOL (the command-line tool the tests run)
# and the FILEs it loads, all under BUILD, keep their places relative to each
# other in a scratch copy of the build tree that only root may change.
# QUILLORIN_TEST_CLI names the copy of TOOL, and a sanitizer's suppressions
# file is copied too. The user gets a scratch directory of its own as TMPDIR,
# HOME and working directory.
set -eu
usage() { echo "usage: unprivileged.sh BUILD TOOL [FILE...] -- PROGRAM [ARGUMENT...]" >&2; exit 2; }
[ $# -ge 4 ] || usage
build=$1
tool=$2
if [ "$(id -u)" -ne 0 ]; then
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do shift; done
  [ $# -gt 1 ] || usage
  shift
  exec "$@"
fi

user=nobody
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir "$scratch/build"
# The copy of a file under BUILD at the same place under the scratch build
# tree; the folders on the way are opened to the user's reading, nothing to
# its writing.
copy() {
  case $1 in
    "$build"/*) ;;
    *) echo "unprivileged.sh: $1 is not under $build" >&2; exit 2 ;;
  esac
  target=$scratch/build/${1#"$build"/}
  mkdir -p "$(dirname "$target")"
  cp "$1" "$target"
  chmod -R go+rX "$scratch/build"
}
shift
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  copy "$1"
  shift
done
[ $# -gt 1 ] || usage
shift
program=$1
shift
copy "$program"
mkdir "$scratch/home"
chown "$user" "$scratch/home"

# A sanitizer's suppressions file (LSAN_OPTIONS=suppressions=FILE, as the
# sanitizer stage sets) is read by the user too: a copy in the scratch folder.
readable_options() {
  options=''
  old_ifs=$IFS
  set -f
  IFS=:
  for part in $1; do
    case $part in
      suppressions=*)
        file=${part#suppressions=}
        cp "$file" "$scratch/$(basename "$file")"
        chmod go+r "$scratch/$(basename "$file")"
        part=suppressions=$scratch/$(basename "$file") ;;
    esac
    options=${options:+$options:}$part
  done
  IFS=$old_ifs
  set +f
  printf '%s' "$options"
}
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  eval "value=\${$name:-}"
  if [ -n "$value" ]; then export "$name=$(readable_options "$value")"; fi
done

as_user() {
  setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --inh-caps=-all \
    env TMPDIR="$scratch/home" HOME="$scratch/home" QUILLORIN_TEST_CLI="$scratch/build/${tool#"$build"/}" "$@"
}
copied=$scratch/build/${program#"$build"/}
if ! as_user test -x "$copied"; then
  echo "user $user cannot run $copied: a folder on its path is closed to others" >&2
  exit 1
fi
cd "$scratch/home"
as_user "$copied" "$@"

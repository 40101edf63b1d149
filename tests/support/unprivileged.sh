#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs a test program as an unprivileged user when started by root, so that
# the checks root is exempt from (writing a read-only file or directory) are
# exercised when the suite runs as root; started by anyone else it just runs
# the program. The user gets a scratch directory of its own as TMPDIR.
set -eu
if [ "$(id -u)" -ne 0 ]; then exec "$@"; fi
user=nobody
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chown "$user" "$scratch"
as_user() {
  setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --inh-caps=-all \
    env TMPDIR="$scratch" HOME="$scratch" "$@"
}
if ! as_user test -x "$1"; then
  echo "user $user cannot run $1: a directory on its path is closed to others" >&2
  exit 1
fi
as_user "$@"

# SPDX-License-Identifier: Apache-2.0
# The installed program and its Debian package. The Release build of
# scripts/package is installed (stripped) into a temporary prefix and checked
# file by file: the exact list of files and their modes, stripped programs
# that start and draw the same picture as the test build, icons of the right
# sizes rendered from the SVG, a desktop entry and AppStream metadata that
# validate, manual pages that render without warnings and describe every
# option of --help, and shell completion that offers those options and their
# values. Then the .deb itself: its file list, its dependencies, its programs,
# and lintian without a single remark. Nothing is installed on this machine
# beyond the packages these checks need.
# shellcheck shell=bash
set -euo pipefail
. "$(dirname "$0")/../lib.sh"

PACKAGE_TEST_PACKAGES=(dpkg-dev file lintian appstream desktop-file-utils man-db librsvg2-bin zbar-tools zsh fish)
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_TEST_PACKAGES[@]}"

say() { echo "package: $*" >&2; }

DEB=$("$QUILLORIN_ROOT/scripts/package")
BUILD=$QUILLORIN_ROOT/build-deb
T=$(mktemp -d /tmp/quillorin-package.XXXXXX)
trap 'rm -rf "$T"' EXIT
P=$T/prefix
# The programs' component: what this package holds (the library's components lib and dev are not in it).
cmake --install "$BUILD" --prefix "$P" --strip --component programs >/dev/null

# Every file an install carries, with its mode; nothing else. The modules
# are in the package's own folder of the multiarch library folder.
MODULES=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/quillorin
EXPECTED="755 bin/Quillorin
755 bin/quillorin-cli
644 $MODULES/quillorin-reader.so
644 $MODULES/quillorin-vector.so
644 share/applications/quillorin.desktop
644 share/bash-completion/completions/quillorin-cli
644 share/doc/quillorin/changelog.gz
644 share/doc/quillorin/copyright
644 share/fish/vendor_completions.d/quillorin-cli.fish
644 share/icons/hicolor/128x128/apps/quillorin.png
644 share/icons/hicolor/16x16/apps/quillorin.png
644 share/icons/hicolor/32x32/apps/quillorin.png
644 share/icons/hicolor/48x48/apps/quillorin.png
644 share/icons/hicolor/64x64/apps/quillorin.png
644 share/icons/hicolor/scalable/apps/quillorin.svg
644 share/man/man1/Quillorin.1.gz
644 share/man/man1/quillorin-cli.1.gz
644 share/metainfo/org.quillorin.quillorin.metainfo.xml
644 share/zsh/vendor-completions/_quillorin-cli"
installed=$(cd "$P" && find . -type f -printf '%m %P\n' | LC_ALL=C sort -k2)
[ "$installed" = "$EXPECTED" ] || fail "the install differs from the expected files (< expected, > installed):
$(diff <(echo "$EXPECTED") <(echo "$installed") | grep '^[<>]')"
odd_dirs=$(cd "$P" && find . -type d ! -perm 755 -printf '%m %P\n')
[ -z "$odd_dirs" ] || fail "folders not 755: $odd_dirs"
say "ok: the install holds exactly the $(echo "$EXPECTED" | wc -l) expected files, with their modes"

# Stripped Release programs and modules.
for object in bin/Quillorin bin/quillorin-cli "$MODULES/quillorin-reader.so" "$MODULES/quillorin-vector.so"; do
  sections=$(readelf -S -W "$P/$object")
  if grep -qE '\.symtab|\.debug_' <<<"$sections"; then fail "$object is not stripped"; fi
done
say "ok: both programs and both modules are stripped ($(stat -c %s "$P/bin/Quillorin") and $(stat -c %s "$P/bin/quillorin-cli") bytes)"

# The installed command-line tool draws the very picture of the test build
# (other optimisation and hardening flags must not change a byte), and a
# decoder reads it back.
CLI=$P/bin/quillorin-cli
REFERENCE=$QUILLORIN_ROOT/build/src/cli/quillorin-cli
if [ ! -x "$REFERENCE" ]; then
  configure_and_build "$QUILLORIN_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Names without an extension: the format is the default or --format's.
for args in "4370148114997" "4370148114997 --format png -a 90 --bar-color blue"; do
  # shellcheck disable=SC2086
  "$CLI" $args -o "$T/installed-pic" && "$REFERENCE" $args -o "$T/reference-pic" ||
    fail "quillorin-cli $args did not write its picture"
  cmp -s "$T/installed-pic" "$T/reference-pic" || fail "the installed quillorin-cli $args draws another picture"
  [ -f "$T/reference.bmp" ] || cp "$T/reference-pic" "$T/reference.bmp"
done
# Its modules load from the install: it reads its picture back and draws vectors.
"$CLI" 4370148114997 --verify -o "$T/verified.bmp" || fail "the installed quillorin-cli --verify failed"
"$CLI" 4370148114997 -o "$T/vector.svg" && grep -q '<svg' "$T/vector.svg" ||
  fail "the installed quillorin-cli drew no SVG"
read_back=$(zbarimg -q "$T/installed-pic" 2>/dev/null) || true
[ "$read_back" = EAN-13:4370148114997 ] || fail "the installed tool's picture reads \"$read_back\""
say "ok: the installed quillorin-cli draws the test build's pictures byte for byte; they scan as $read_back"

# The window program starts and runs its event loop until it is stopped.
window_runs() {  # PROGRAM
  local rc=0
  (cd "$T" && QT_QPA_PLATFORM=offscreen HOME=$T timeout 3 "$1" >"$T/window.log" 2>&1) || rc=$?
  [ "$rc" -eq 124 ] || fail "$1 ended with status $rc within 3 s: $(head -n 5 "$T/window.log")"
}
window_runs "$P/bin/Quillorin"
say "ok: the installed Quillorin runs (offscreen) until stopped"

# Icons: the hicolor sizes, the larger ones as render-icons.sh makes them from the SVG.
for size in 16 32 48 64 128; do
  png=$P/share/icons/hicolor/${size}x$size/apps/quillorin.png
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "the ${size}px icon is $(file -b "$png")"
  if [ "$size" -gt 16 ]; then
    rsvg-convert --width "$size" --height "$size" "$QUILLORIN_ROOT/res/quillorin.svg" --output "$T/icon.png"
    cmp -s "$T/icon.png" "$png" || fail "the ${size}px icon is not the SVG's rendering: run res/render-icons.sh"
  fi
done
say "ok: icons at 16, 32, 48, 64 and 128 px and a scalable SVG"

# The desktop entry and the AppStream metadata, validated without a remark;
# the metadata's newest release is the program's version.
desktop=$(desktop-file-validate "$P/share/applications/quillorin.desktop" 2>&1) ||
  fail "desktop-file-validate: $desktop"
[ -z "$desktop" ] || fail "desktop-file-validate: $desktop"
metainfo=$P/share/metainfo/org.quillorin.quillorin.metainfo.xml
appstream=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
  fail "appstreamcli validate: $appstream"
if grep -qE '^[EWIP]:' <<<"$appstream"; then fail "appstreamcli validate: $appstream"; fi
version=$("$CLI" --version | awk '{ print $2 }')
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metainfo's newest release is $release, the program's version $version"
changelog=$(zcat "$P/share/doc/quillorin/changelog.gz" | head -n 1)
[[ $changelog == "quillorin ($version) "* ]] || fail "the changelog's newest entry is not $version: $changelog"
say "ok: desktop entry and metainfo validate cleanly; metainfo and changelog name version $version"

# Manual pages: found through MANPATH, rendered without warnings, every
# option of --help described.
for page in quillorin-cli Quillorin; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPATH=$P/share/man man --warnings "$page" 2>&1 >"$T/$page.txt") ||
    fail "man $page failed: $warnings"
  [ -z "$warnings" ] || fail "man $page warns: $warnings"
  grep -q "^NAME" "$T/$page.txt" || fail "man $page rendered no NAME section"
done
HELP_OPTIONS=$("$CLI" --help | grep -E '^ {2,6}-' | sed -E 's/^ +//; s/  .*//' |
               grep -oE '(^|[ ,])-{1,2}[A-Za-z][-A-Za-z0-9]*' | tr -d ' ,' | sort -u)
[ "$(echo "$HELP_OPTIONS" | wc -l)" -ge 10 ] || fail "found only these options in --help: $HELP_OPTIONS"
LC_ALL=C MANWIDTH=200 man -l "$P/share/man/man1/quillorin-cli.1.gz" 2>/dev/null | col -b >"$T/quillorin-cli.ascii"
for option in $HELP_OPTIONS; do
  # as the head of its own paragraph ("-o, --output FILE"), not merely named in passing
  grep -qE -- "^ {7}(-[A-Za-z], )?$option( |,|$)" "$T/quillorin-cli.ascii" ||
    fail "the manual page quillorin-cli(1) does not describe $option"
done
say "ok: both manual pages render cleanly; quillorin-cli(1) describes all $(echo "$HELP_OPTIONS" | wc -l) options of --help"

# Bash completion: every option of --help, and the values of --format and
# the colour options, from the installed file in a bare shell.
complete_bash() {  # WORDS...: what completing the last word offers, one per line
  bash --norc --noprofile -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 ))
    _quillorin_cli; printf "%s\n" "${COMPREPLY[@]}"' _ "$P/share/bash-completion/completions/quillorin-cli" "$@" |
    LC_ALL=C sort
}
bash_options=$(complete_bash quillorin-cli -)
[ "$bash_options" = "$(echo "$HELP_OPTIONS" | LC_ALL=C sort)" ] || fail "bash completes options other than --help's:
$(diff <(echo "$HELP_OPTIONS" | LC_ALL=C sort) <(echo "$bash_options") | grep '^[<>]')"
COLORS=$'black\nblue\ngreen\nred\nwhite'
for color in black white red green blue; do
  "$CLI" --help | grep -A1 'COLOR is' | grep -qw "$color" || fail "--help no longer names the colour $color"
done
while IFS='|' read -r before current want; do  # the words before, the word being completed, what it offers
  # shellcheck disable=SC2086
  got=$(complete_bash quillorin-cli $before "$current" | paste -sd' ')
  [ "$got" = "$want" ] || fail "bash completing '$before $current' offers '$got', not '$want'"
done <<EOF
|--form|--format
--format||bmp eps pdf png svg
-o x.png --format|p|pdf png
--bar-color||$(echo "$COLORS" | paste -sd' ')
--fill-color|gr|green
-a||
|--no-v|--no-validate
EOF
mkdir -p "$T/cwd/pictures" && touch "$T/cwd/picture.bmp"
got=$(cd "$T/cwd" && complete_bash quillorin-cli -d pi | paste -sd' ')
[ "$got" = pictures ] || fail "bash completing a folder for -d offers '$got'"
say "ok: bash completes every option and the values of --format and the colours"

# Fish completion, asked through fish itself; zsh's parsed by zsh.
fish_complete() { fish --no-config -c "source '$P/share/fish/vendor_completions.d/quillorin-cli.fish'; complete -C '$1'" |
                  cut -f1 | LC_ALL=C sort | paste -sd' '; }
[ "$(fish_complete 'quillorin-cli --format ')" = "bmp eps pdf png svg" ] || fail "fish completes --format with: $(fish_complete 'quillorin-cli --format ')"
[ "$(fish_complete 'quillorin-cli --bar-color ')" = "$(echo "$COLORS" | paste -sd' ')" ] ||
  fail "fish completes --bar-color with: $(fish_complete 'quillorin-cli --bar-color ')"
fish_long=$(fish_complete 'quillorin-cli --' | tr ' ' '\n')
help_long=$(echo "$HELP_OPTIONS" | grep -- '^--' | LC_ALL=C sort)
[ "$fish_long" = "$help_long" ] || fail "fish completes long options other than --help's:
$(diff <(echo "$help_long") <(echo "$fish_long") | grep '^[<>]')"
zsh -n "$P/share/zsh/vendor-completions/_quillorin-cli" || fail "zsh cannot parse _quillorin-cli"
for option in $help_long; do
  grep -q -- "$option" "$P/share/zsh/vendor-completions/_quillorin-cli" || fail "zsh does not complete $option"
done
say "ok: fish completes the options and values; zsh's completion parses and names every long option"

# The package: the same files under /usr (and their folders), root's, the
# libraries worked out from the programs, the recommended packages.
listing=$(dpkg-deb -c "$DEB")
deb_paths=$(awk '$1 !~ /^d/ { print $NF }' <<<"$listing" | sed 's|^\./usr/||' | LC_ALL=C sort)
[ "$deb_paths" = "$(awk '{ print $2 }' <<<"$EXPECTED" | LC_ALL=C sort)" ] || fail "the package's files differ from an install's:
$(diff <(awk '{ print $2 }' <<<"$EXPECTED" | LC_ALL=C sort) <(echo "$deb_paths") | grep '^[<>]')"
while read -r mode path; do
  want=-rw-r--r--
  [ "$mode" = 755 ] && want=-rwxr-xr-x
  grep -qE "^$want root/root .* \./usr/$path\$" <<<"$listing" || fail "the package does not hold /usr/$path as $want root/root"
done <<<"$EXPECTED"
if awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' <<<"$listing" | grep -q .; then fail "the package has folders not 755"; fi
depends=$(dpkg-deb -f "$DEB" Depends)
depended=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")  # the package names alone
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libzxing2 libpng16-16 libdeflate0 libfreetype6 \
               libfontconfig1; do
  grep -qxF "$library" <<<"$depended" || fail "the package does not depend on $library: $depends"
done
[ "$(dpkg-deb -f "$DEB" Recommends)" = "fonts-liberation2, fonts-ocr-b, cups-client" ] ||
  fail "the package recommends $(dpkg-deb -f "$DEB" Recommends)"
say "ok: $(basename "$DEB") holds the same files under /usr; Depends: $depends"

# Its programs, unpacked (not installed), run; lintian has nothing to say.
dpkg-deb -x "$DEB" "$T/unpacked"
"$T/unpacked/usr/bin/quillorin-cli" 4370148114997 -o "$T/unpacked.bmp" && cmp -s "$T/unpacked.bmp" "$T/reference.bmp" ||
  fail "the package's quillorin-cli does not draw the test build's picture"
window_runs "$T/unpacked/usr/bin/Quillorin"
lintian_out=$(lintian --info --display-info --display-experimental --pedantic "$DEB" 2>&1 |
              grep -v 'running with root privileges is not recommended' || true)
[ -z "$lintian_out" ] || fail "lintian: $lintian_out"
say "ok: the package's programs run; lintian (with info, pedantic and experimental tags) reports nothing"

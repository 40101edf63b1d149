# SPDX-License-Identifier: Apache-2.0
# The installed programs and library, and their Debian packages. The
# Release build of scripts/package is installed (stripped) into a temporary
# prefix and checked file by file: the exact list of files, links and modes,
# stripped programs and library, programs that start and draw the same
# picture as the test build, icons of the right sizes rendered from the SVG,
# a desktop entry and AppStream metadata that validate, manual pages that
# render without warnings and describe every option of --help, and shell
# completion that offers those options and their values. Then the four
# .debs (libquillorin0, libquillorin-dev, quillorin, python3-quillorin): each one's files, its
# dependencies and control files, its programs, and lintian without a single
# remark; the library's ABI against the baseline in the tree; and the
# examples, built against the packages unpacked into a scratch root with
# pkg-config and with CMake, run and read back; the Python module imported
# from that root by Debian's python3, drawing as quillorin-cli does. Nothing is installed on this
# machine beyond the packages these checks need.
# shellcheck shell=bash
set -euo pipefail
. "$(dirname "$0")/../lib.sh"

PACKAGE_TEST_PACKAGES=(dpkg-dev file lintian appstream desktop-file-utils man-db librsvg2-bin zbar-tools zsh fish
                       abigail-tools poppler-utils)
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_TEST_PACKAGES[@]}"

say() { echo "package: $*" >&2; }

mapfile -t DEBS < <("$QUILLORIN_ROOT/scripts/package")
[ "${#DEBS[@]}" -eq 4 ] || fail "scripts/package printed ${#DEBS[@]} packages, not 4: ${DEBS[*]}"
LIB_DEB=${DEBS[0]} DEV_DEB=${DEBS[1]} DEB=${DEBS[2]} PY_DEB=${DEBS[3]}
VERSION=$(dpkg-deb -f "$DEB" Version)
ARCH=$(dpkg-deb -f "$DEB" Architecture)
for deb in "$LIB_DEB:libquillorin0" "$DEV_DEB:libquillorin-dev" "$DEB:quillorin" "$PY_DEB:python3-quillorin"; do
  [ "$(basename "${deb%:*}")" = "${deb#*:}_${VERSION}_$ARCH.deb" ] || fail "scripts/package made ${deb%:*}"
done
BUILD=$QUILLORIN_ROOT/build-deb
T=$(mktemp -d /tmp/quillorin-package.XXXXXX)
trap 'rm -rf "$T"' EXIT
P=$T/prefix
# Every component: what the three packages hold between them.
cmake --install "$BUILD" --prefix "$P" --strip >/dev/null

# Every file an install carries, with its mode, and every link; nothing
# else. The library is in the multiarch library folder, the programs'
# modules in the package's own folder there.
LIB=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
MODULES=$LIB/quillorin
LIBRARY=$LIB/libquillorin.so.$VERSION
EXPECTED_LIB="644 $LIBRARY
644 share/doc/libquillorin0/changelog.gz
644 share/doc/libquillorin0/copyright"
LINKS_LIB="$LIB/libquillorin.so.0 -> libquillorin.so.$VERSION"
# The headers are those of the tree's include/quillorin.
EXPECTED_DEV="$(cd "$QUILLORIN_ROOT" && find include/quillorin -type f -printf '644 %p\n' | LC_ALL=C sort)
644 $LIB/cmake/Quillorin/QuillorinConfig.cmake
644 $LIB/cmake/Quillorin/QuillorinConfigVersion.cmake
644 $LIB/cmake/Quillorin/QuillorinTargets-release.cmake
644 $LIB/cmake/Quillorin/QuillorinTargets.cmake
644 $LIB/pkgconfig/quillorin.pc
644 share/doc/libquillorin-dev/changelog.gz
644 share/doc/libquillorin-dev/copyright"
LINKS_DEV="$LIB/libquillorin.so -> libquillorin.so.0"
EXPECTED_PROGRAMS="755 bin/Quillorin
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
# The Python module where Debian's python3 finds the system's packages, its
# extension named for the python3 it was built for.
PYTHON_DIR=lib/python3/dist-packages/quillorin
EXTENSION=$PYTHON_DIR/_quillorin$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
EXPECTED_PYTHON="644 $PYTHON_DIR/__init__.py
644 $PYTHON_DIR/__init__.pyi
644 $EXTENSION
644 $PYTHON_DIR/py.typed
644 share/doc/python3-quillorin/changelog.gz
644 share/doc/python3-quillorin/copyright"
EXPECTED=$(printf '%s\n' "$EXPECTED_LIB" "$EXPECTED_DEV" "$EXPECTED_PROGRAMS" "$EXPECTED_PYTHON" | LC_ALL=C sort -k2)
installed=$(cd "$P" && find . -type f -printf '%m %P\n' | LC_ALL=C sort -k2)
[ "$installed" = "$EXPECTED" ] || fail "the install differs from the expected files (< expected, > installed):
$(diff <(echo "$EXPECTED") <(echo "$installed") | grep '^[<>]')"
LINKS=$(printf '%s\n' "$LINKS_LIB" "$LINKS_DEV" | LC_ALL=C sort)
links=$(cd "$P" && find . -type l -printf '%P -> %l\n' | LC_ALL=C sort)
[ "$links" = "$LINKS" ] || fail "the install's links differ (< expected, > installed):
$(diff <(echo "$LINKS") <(echo "$links") | grep '^[<>]')"
odd_dirs=$(cd "$P" && find . -type d ! -perm 755 -printf '%m %P\n')
[ -z "$odd_dirs" ] || fail "folders not 755: $odd_dirs"
say "ok: the install holds exactly the $(echo "$EXPECTED" | wc -l) expected files and $(echo "$LINKS" | wc -l) links, with their modes"

# Stripped Release programs, modules and library.
for object in bin/Quillorin bin/quillorin-cli "$MODULES/quillorin-reader.so" "$MODULES/quillorin-vector.so" "$LIBRARY" \
              "$EXTENSION"; do
  sections=$(readelf -S -W "$P/$object")
  if grep -qE '\.symtab|\.debug_' <<<"$sections"; then fail "$object is not stripped"; fi
done
say "ok: both programs, both modules, the library and the Python extension are stripped ($(stat -c %s "$P/bin/Quillorin"), $(stat -c %s "$P/bin/quillorin-cli") and $(stat -c %s "$P/$LIBRARY") bytes)"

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
[ "$VERSION" = "$version" ] || fail "the packages are version $VERSION, the program $version"
for package in quillorin libquillorin0 libquillorin-dev python3-quillorin; do
  changelog=$(zcat "$P/share/doc/$package/changelog.gz" | head -n 1)
  [[ $changelog == "quillorin ($version) "* ]] || fail "$package's changelog's newest entry is not $version: $changelog"
done
say "ok: desktop entry and metainfo validate cleanly; metainfo, packages and changelogs name version $version"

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
# The window's own options too (its --help needs no display).
WINDOW_OPTIONS=$(QT_QPA_PLATFORM=offscreen "$P/bin/Quillorin" --help | grep -E '^ {2,6}-' | sed -E 's/^ +//; s/  .*//' |
                 grep -oE '(^|[ ,])-{1,2}[A-Za-z][-A-Za-z0-9]*' | tr -d ' ,' | sort -u)
[ -n "$WINDOW_OPTIONS" ] || fail "found no options in Quillorin --help"
LC_ALL=C MANWIDTH=200 man -l "$P/share/man/man1/Quillorin.1.gz" 2>/dev/null | col -b >"$T/Quillorin.ascii"
for option in $WINDOW_OPTIONS; do
  grep -qE -- "^ {7}(-[A-Za-z], )?$option( |,|$)" "$T/Quillorin.ascii" ||
    fail "the manual page Quillorin(1) does not describe $option"
done
say "ok: both manual pages render cleanly and describe every option of their program's --help ($(echo "$HELP_OPTIONS" | wc -l) and $(echo "$WINDOW_OPTIONS" | wc -l))"

# Shell completion (made from the option table at build time): every option
# of --help, and the values of --format, the colours, the stocks and the
# queues, after a space and after '='. A stand-in lpstat names two CUPS queues.
QUEUES=$T/queues
mkdir -p "$QUEUES"
# shellcheck disable=SC2016  # the stand-in's own $1
printf '#!/bin/sh\n[ "$1" = -e ] && printf "%%s\\n" office label-printer\n' >"$QUEUES/lpstat"
chmod +x "$QUEUES/lpstat"
STOCKS="5160 5163 5167 L7159 L7160 L7163 L7165 L7651 list"

# Bash, from the installed file in a bare shell. Bash splits --name=VALUE into
# --name, = and VALUE where '=' is a word break (as it is by default).
complete_bash() {  # WORDS...: what completing the last word offers, one per line
  PATH=$QUEUES:$PATH bash --norc --noprofile -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 ))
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
--format|=|bmp eps pdf png svg
--format =|p|pdf png
|--format=p|--format=pdf --format=png
-t|up|upca upce
--sheet||$STOCKS
--sheet =|L71|L7159 L7160 L7163 L7165
--print|=|label-printer office
--print =|o|office
|--print=l|--print=label-printer
--print||
--report|=|json
--invert|=|
-t|d|datamatrix
--dm-shape||rect square
--qr-level|=|H L M Q
--digital-link|=|
EOF
mkdir -p "$T/cwd/pictures" && touch "$T/cwd/picture.bmp"
got=$(cd "$T/cwd" && complete_bash quillorin-cli -d pi | paste -sd' ')
[ "$got" = pictures ] || fail "bash completing a folder for -d offers '$got'"
say "ok: bash completes every option and the values of --format, the colours, the stocks and the queues, after '=' too"

# Fish, asked through fish itself. It lists an option whose value is optional
# twice: --print, and --print= for its value.
fish_complete() { PATH=$QUEUES:$PATH fish --no-config -c \
                    "source '$P/share/fish/vendor_completions.d/quillorin-cli.fish'; complete -C '$1'" |
                  cut -f1 | LC_ALL=C sort | paste -sd' '; }
while IFS='|' read -r line want; do
  got=$(fish_complete "$line")
  [ "$got" = "$want" ] || fail "fish completing '$line' offers '$got', not '$want'"
done <<EOF
quillorin-cli --format |bmp eps pdf png svg
quillorin-cli --format=p|--format=pdf --format=png
quillorin-cli --bar-color |$(echo "$COLORS" | paste -sd' ')
quillorin-cli --sheet |$STOCKS
quillorin-cli --sheet=L716|--sheet=L7160 --sheet=L7163 --sheet=L7165
quillorin-cli --print=|--print=label-printer --print=office
quillorin-cli --report=|--report=json
quillorin-cli --with-2d |datamatrix qr
quillorin-cli --digital-link=|--digital-link=https://id.gs1.org
EOF
fish_long=$(fish_complete 'quillorin-cli --' | tr ' ' '\n')
help_long=$(echo "$HELP_OPTIONS" | grep -- '^--' | LC_ALL=C sort)
help_optional=$("$CLI" --help | grep -oE -- '--[a-z][-a-z0-9]*\[=' | sed 's/\[=$/=/')
[ -n "$help_optional" ] || fail "found no option with an optional value in --help"
# shellcheck disable=SC2086  # one name a word
fish_expected=$(printf '%s\n' $help_long $help_optional | LC_ALL=C sort)
[ "$fish_long" = "$fish_expected" ] || fail "fish completes long options other than --help's:
$(diff <(echo "$fish_expected") <(echo "$fish_long") | grep '^[<>]')"
say "ok: fish completes every long option and the values, after '=' too"

# Zsh: the file parses and names every long option; then an interactive zsh
# on a pseudo-terminal completes lines, compadd recording what is offered.
ZSH_COMPLETIONS=$P/share/zsh/vendor-completions
zsh -n "$ZSH_COMPLETIONS/_quillorin-cli" || fail "zsh cannot parse _quillorin-cli"
for option in $help_long; do
  grep -q -- "$option" "$ZSH_COMPLETIONS/_quillorin-cli" || fail "zsh does not complete $option"
done
cat >"$T/complete.zsh" <<'ZSH'
# zsh -f complete.zsh FPATH HITS LINE: completes LINE; HITS gets every candidate offered.
zmodload zsh/zpty
zpty z 'zsh -f -i'
zpty -w z "PS1='> '; bindkey -e; fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u -D; unsetopt beep"
zpty -w z "compadd() { local -a hits; builtin compadd -O hits \"\$@\"; print -rl -- \$hits >>${(q)2}; builtin compadd \"\$@\"; }"
zpty -w z "print ready"
zpty -r -m z out '*ready*'
zpty -r -m z out '*> '
# Keys are taken in turn: once the line after the tab runs, the completion is over.
zpty -n -w z "$3"$'\t\C-u'"print completion-over"$'\n'
zpty -r -m z out '*completion-over*'
zpty -d z
ZSH
complete_zsh() {  # LINE: what completing it offers
  rm -f "$T/zsh-hits"
  PATH=$QUEUES:$PATH timeout 20 zsh -f "$T/complete.zsh" "$ZSH_COMPLETIONS" "$T/zsh-hits" "$1" >/dev/null 2>&1 || true
  [ ! -f "$T/zsh-hits" ] || grep -v '^$' "$T/zsh-hits" | LC_ALL=C sort -u | paste -sd' '
}
while IFS='|' read -r line want; do
  got=$(complete_zsh "$line")
  [ "$got" = "$want" ] || fail "zsh completing '$line' offers '$got', not '$want'"
done <<EOF
quillorin-cli --format |bmp eps pdf png svg
quillorin-cli --format=|bmp eps pdf png svg
quillorin-cli -t u|upca upce
quillorin-cli --bar-color=|$(echo "$COLORS" | paste -sd' ')
quillorin-cli --sheet=|$STOCKS
quillorin-cli --print=|label-printer office
quillorin-cli --report=|json
quillorin-cli --no-v|--no-validate
quillorin-cli --dm-shape=|rect square
quillorin-cli --qr-level |H L M Q
quillorin-cli --digital-link=|https://id.gs1.org
EOF
say "ok: zsh's completion parses, names every long option and completes the values, after '=' too"

# The packages: between them the same files and links under /usr (and their
# folders) as an install, each its own component's, root's; each one's
# section, dependencies and control files.
package_holds() {  # DEB EXPECTED LINKS: the package holds exactly these files (with their modes) and links
  local listing paths links mode path want
  listing=$(dpkg-deb -c "$1")
  paths=$(awk '$1 !~ /^[dl]/ { print $NF }' <<<"$listing" | sed 's|^\./usr/||' | LC_ALL=C sort)
  [ "$paths" = "$(awk '{ print $2 }' <<<"$2" | LC_ALL=C sort)" ] || fail "$(basename "$1")'s files differ from its component's:
$(diff <(awk '{ print $2 }' <<<"$2" | LC_ALL=C sort) <(echo "$paths") | grep '^[<>]')"
  while read -r mode path; do
    want=-rw-r--r--
    [ "$mode" = 755 ] && want=-rwxr-xr-x
    grep -qE "^$want root/root .* \./usr/$path\$" <<<"$listing" ||
      fail "$(basename "$1") does not hold /usr/$path as $want root/root"
  done <<<"$2"
  links=$(awk '$1 ~ /^l/ { print $6, $7, $8 }' <<<"$listing" | sed 's|^\./usr/||' | LC_ALL=C sort)
  [ "$links" = "$3" ] || fail "$(basename "$1") has the links '$links', not '$3'"
  if awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' <<<"$listing" | grep -q .; then fail "$(basename "$1") has folders not 755"; fi
}
package_holds "$LIB_DEB" "$EXPECTED_LIB" "$LINKS_LIB"
package_holds "$DEV_DEB" "$EXPECTED_DEV" "$LINKS_DEV"
package_holds "$DEB" "$EXPECTED_PROGRAMS" ""
package_holds "$PY_DEB" "$EXPECTED_PYTHON" ""
for field in "$LIB_DEB:Section:libs" "$DEV_DEB:Section:libdevel" "$DEB:Section:graphics" \
             "$LIB_DEB:Source:quillorin" "$DEV_DEB:Source:quillorin" "$DEB:Source:quillorin" \
             "$DEV_DEB:Depends:libquillorin0 (= $VERSION)" "$LIB_DEB:Recommends:" "$DEV_DEB:Recommends:" \
             "$DEB:Recommends:fonts-liberation2, fonts-ocr-b, cups-client" "$PY_DEB:Section:python" \
             "$PY_DEB:Source:quillorin" "$PY_DEB:Recommends:" "$PY_DEB:Suggests:python3-pil"; do
  IFS=: read -r deb name want <<<"$field"
  [ "$(dpkg-deb -f "$deb" "$name")" = "$want" ] || fail "$(basename "$deb")'s $name is '$(dpkg-deb -f "$deb" "$name")', not '$want'"
done
depends_on() {  # DEB PACKAGE...: the package's Depends names each of them
  local depends depended package
  depends=$(dpkg-deb -f "$1" Depends)
  depended=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")  # the package names alone
  for package in "${@:2}"; do
    grep -qxF "$package" <<<"$depended" || fail "$(basename "$1") does not depend on $package: $depends"
  done
}
depends_on "$DEB" libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libzxing2 libpng16-16 libdeflate0 libfreetype6 \
  libfontconfig1 libdmtx0b libqrencode4
depends_on "$LIB_DEB" libc6 libstdc++6 libzxing2 libpng16-16 libdeflate0 libfreetype6 libfontconfig1 libdmtx0b libqrencode4
# The Python module: the library of its own version, the python3 whose ABI
# its extension has (this minor version, no other), what the extension links.
depends_on "$PY_DEB" libquillorin0 python3 libc6 libstdc++6 libpng16-16
PYTHON_MINOR=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')
for want in "libquillorin0 (= $VERSION)" "python3 (>= $PYTHON_MINOR~)" "python3 (<< ${PYTHON_MINOR%.*}.$(( ${PYTHON_MINOR#*.} + 1 )))"; do
  dpkg-deb -f "$PY_DEB" Depends | tr ',' '\n' | sed 's/^ //' | grep -qxF "$want" ||
    fail "python3-quillorin does not depend on $want: $(dpkg-deb -f "$PY_DEB" Depends)"
done
# Its maintainer scripts compile and remove the bytecode, as Debian's Python packages do.
dpkg-deb -e "$PY_DEB" "$T/python-control"
grep -q 'py3compile -p python3-quillorin' "$T/python-control/postinst" && grep -q 'py3clean -p python3-quillorin' \
  "$T/python-control/prerm" || fail "python3-quillorin's postinst and prerm do not compile and clean its bytecode"
# The programs are built from the layers, not against the library: they
# depend on it exactly when one of them links it.
linking=$(for program in "$P"/bin/*; do readelf -d "$program"; done | grep -c 'NEEDED.*\[libquillorin\.so\.0\]' || true)
if [ "$linking" -gt 0 ]; then depends_on "$DEB" libquillorin0; fi
if [ "$linking" -eq 0 ] && dpkg-deb -f "$DEB" Depends | grep -q libquillorin0; then
  fail "quillorin depends on libquillorin0, which none of its programs links"
fi
# The library's control files: how a program built against it gets its
# dependency, the linker cache's trigger, and no maintainer scripts.
dpkg-deb -e "$LIB_DEB" "$T/lib-control"
[ "$(cat "$T/lib-control/shlibs")" = "libquillorin 0 libquillorin0 (>= $VERSION)" ] ||
  fail "libquillorin0's shlibs is: $(cat "$T/lib-control/shlibs")"
cmp -s "$T/lib-control/symbols" "$QUILLORIN_ROOT/res/package/libquillorin0/symbols" ||
  fail "libquillorin0's symbols file is not res/package/libquillorin0/symbols"
grep -qx 'activate-noawait ldconfig' "$T/lib-control/triggers" || fail "libquillorin0 does not trigger ldconfig"
for script in preinst postinst prerm postrm; do
  [ ! -e "$T/lib-control/$script" ] || fail "libquillorin0 has a $script: $(cat "$T/lib-control/$script")"
done
# apt takes the four together on this system, as the README installs them,
# and the Python module with the library alone.
apt_says=$(apt-get install --simulate --no-install-recommends "${DEBS[@]}" 2>&1) ||
  fail "apt-get cannot install the four packages: $apt_says"
apt_says=$(apt-get install --simulate --no-install-recommends "$LIB_DEB" "$PY_DEB" 2>&1) ||
  fail "apt-get cannot install python3-quillorin with libquillorin0: $apt_says"
say "ok: the four packages hold the install's files between them, each its component's; $(basename "$DEB") Depends: $(dpkg-deb -f "$DEB" Depends)"
say "ok: $(basename "$LIB_DEB") Depends: $(dpkg-deb -f "$LIB_DEB" Depends); shlibs, symbols and the ldconfig trigger, no maintainer scripts"

# The programs, unpacked (not installed), run; lintian has nothing to say of any package.
dpkg-deb -x "$DEB" "$T/unpacked"
"$T/unpacked/usr/bin/quillorin-cli" 4370148114997 -o "$T/unpacked.bmp" && cmp -s "$T/unpacked.bmp" "$T/reference.bmp" ||
  fail "the package's quillorin-cli does not draw the test build's picture"
window_runs "$T/unpacked/usr/bin/Quillorin"
lintian_out=$(lintian --info --display-info --display-experimental --pedantic "${DEBS[@]}" 2>&1 |
              grep -v 'running with root privileges is not recommended' || true)
[ -z "$lintian_out" ] || fail "lintian: $lintian_out"
say "ok: the package's programs run; lintian (with info, pedantic and experimental tags) reports nothing on the four"

# The library's ABI, as abidw reads it from the package build (with its
# debugging information), against the baseline in the tree; and the symbols
# it exports against the symbols file libquillorin0 carries. Any difference
# fails, a compatible one too, so that both are brought up to date on
# purpose: after a deliberate change of the interface ./scripts/update-abi
# writes them anew (abidw ... > abi/libquillorin.so.0.abi, see lib.sh);
# an incompatible one needs a new soname instead.
BUILT_LIBRARY=$BUILD/src/api/libquillorin.so.0
BASELINE=$QUILLORIN_ROOT/abi/libquillorin.so.0.abi
abi_changes=$(library_abi_changes "$BASELINE" "$BUILT_LIBRARY") ||
  fail "libquillorin.so.0's ABI differs from abi/libquillorin.so.0.abi (run ./scripts/update-abi if that is meant):
$abi_changes"
(cd "$T" && dpkg-gensymbols -plibquillorin0 -v"$VERSION" -I"$QUILLORIN_ROOT/res/package/libquillorin0/symbols" \
   -e"$BUILT_LIBRARY" -O"$T/symbols" -c4 >"$T/symbols.diff" 2>&1) ||
  fail "libquillorin.so.0 exports other symbols than res/package/libquillorin0/symbols (./scripts/update-abi):
$(cat "$T/symbols.diff")"
say "ok: libquillorin.so.0's ABI is the baseline's ($(stat -c %s "$BASELINE") bytes) and it exports the $(grep -c '^ ' "$T/symbols") symbols of its symbols file"

# The examples, built against the three packages unpacked into a scratch
# root, once with pkg-config (their Makefiles) and once with CMake's
# find_package; their programs run against the root's library, and what
# they draw is read back: the PNG by zbarimg, the PDF sheet through
# pdftoppm, the report by its verdict.
ROOT=$T/root
for deb in "${DEBS[@]}"; do dpkg-deb -x "$deb" "$ROOT"; done
ROOT_LIBS=$ROOT/usr/$LIB
cp -r "$QUILLORIN_ROOT/examples" "$T/pkg-config"
pkg_config=(env PKG_CONFIG_LIBDIR="$ROOT_LIBS/pkgconfig" PKG_CONFIG_SYSROOT_DIR="$ROOT" PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1
            PKG_CONFIG_ALLOW_SYSTEM_LIBS=1)
flags=$("${pkg_config[@]}" pkg-config --cflags --libs quillorin | sed 's/ *$//')
[ "$flags" = "-I$ROOT/usr/include -L$ROOT_LIBS -lquillorin" ] || fail "pkg-config gives: $flags"
for folder in c cpp; do
  "${pkg_config[@]}" make -s -C "$T/pkg-config/$folder" >"$T/make-$folder.log" 2>&1 ||
    fail "the $folder examples do not build with pkg-config: $(cat "$T/make-$folder.log")"
  cmake -S "$QUILLORIN_ROOT/examples/$folder" -B "$T/cmake/$folder" -DQuillorin_DIR="$ROOT_LIBS/cmake/Quillorin" \
    >"$T/cmake-$folder.log" 2>&1 && cmake --build "$T/cmake/$folder" >>"$T/cmake-$folder.log" 2>&1 ||
    fail "the $folder examples do not build with find_package(Quillorin): $(tail -n 20 "$T/cmake-$folder.log")"
done
CODES="4370148114997 4006381333931 9780306406157"
"$CLI" 4370148114997 -o "$T/cli.png"
for built in pkg-config cmake; do
  ean13_png=$T/$built/c/ean13-png sheet=$T/$built/cpp/sheet report=$T/$built/cpp/report
  for program in "$ean13_png" "$sheet" "$report"; do
    resolved=$(LD_LIBRARY_PATH=$ROOT_LIBS ldd "$program" | awk '$1 == "libquillorin.so.0" { print $3 }')
    [ "$resolved" = "$ROOT_LIBS/libquillorin.so.0" ] || fail "$program ($built) loads libquillorin.so.0 from '$resolved'"
  done
  LD_LIBRARY_PATH=$ROOT_LIBS "$ean13_png" 4370148114997 "$T/example.png" >/dev/null || fail "ean13-png ($built) failed"
  cmp -s "$T/example.png" "$T/cli.png" || fail "ean13-png ($built) draws another PNG than quillorin-cli"
  read_back=$(zbarimg -q "$T/example.png" 2>/dev/null) || true
  [ "$read_back" = EAN-13:4370148114997 ] || fail "ean13-png's ($built) picture reads '$read_back'"
  tr ' ' '\n' <<<"$CODES" | LD_LIBRARY_PATH=$ROOT_LIBS "$sheet" "$T/example-sheet.pdf" 2>"$T/sheet.log" ||
    fail "sheet ($built) failed: $(cat "$T/sheet.log")"
  pdftoppm -r 300 -png "$T/example-sheet.pdf" "$T/example-sheet"
  read_back=$(zbarimg -q "$T"/example-sheet*.png 2>/dev/null | LC_ALL=C sort | paste -sd' ') || true
  want=$(for code in $CODES; do echo "EAN-13:$code"; done | LC_ALL=C sort | paste -sd' ')
  [ "$read_back" = "$want" ] || fail "sheet's ($built) PDF reads '$read_back', not '$want'"
  rm -f "$T"/example-sheet*
  json=$(LD_LIBRARY_PATH=$ROOT_LIBS "$report" 4370148114997) || fail "report ($built) failed: $json"
  grep -q '"scans":true' <<<"$json" && grep -q '"verdict":"pass"' <<<"$json" ||
    fail "report ($built) says: $json"
done
say "ok: the examples build against the packages with pkg-config and with find_package(Quillorin), run, and what they draw scans"

# The Python module from the packages unpacked in the scratch root, as
# Debian's python3 finds it once installed (whatever python is first on
# PATH): it imports from the root, its extension loads the root's library,
# and it draws the PNG quillorin-cli draws, which reads back.
ROOT_PYTHON=$ROOT/usr/lib/python3/dist-packages
resolved=$(LD_LIBRARY_PATH=$ROOT_LIBS ldd "$ROOT/usr/$EXTENSION" | awk '$1 == "libquillorin.so.0" { print $3 }')
[ "$resolved" = "$ROOT_LIBS/libquillorin.so.0" ] || fail "the Python extension loads libquillorin.so.0 from '$resolved'"
imported=$(cd "$T" && LD_LIBRARY_PATH=$ROOT_LIBS PYTHONPATH=$ROOT_PYTHON PYTHONDONTWRITEBYTECODE=1 \
           /usr/bin/python3 -c 'import sys, quillorin
sys.stdout.buffer.write(quillorin.Symbol("4370148114997").png())
print(quillorin.__file__, quillorin.__version__, quillorin.verify(quillorin.Symbol("4370148114997").png()), file=sys.stderr)' \
           2>&1 >"$T/python.png") || fail "python3 -c 'import quillorin' from the package failed: $imported"
[ "$imported" = "$ROOT_PYTHON/quillorin/__init__.py $VERSION 4370148114997" ] ||
  fail "the package's module says: $imported"
cmp -s "$T/python.png" "$T/cli.png" || fail "the package's Python module draws another PNG than quillorin-cli"
say "ok: python3 imports quillorin from the package ($VERSION, $(basename "$EXTENSION")) and draws quillorin-cli's PNG"

#!/usr/bin/env bash
# The Debian package as a player gets it: scripts/package builds it, lintian, desktop-file-validate,
# appstreamcli and man check what it holds, and the program unpacked into a temporary root plays a
# whole round headless from an empty directory with a temporary HOME: it finds the installed
# courses by itself and keeps the hall of fame in the player's data directory, never beside the
# courses. A working directory of hole files is used in place, and with no courses anywhere the
# program names the places it searched and ends with status 1. Usage: package.sh PATH/TO/build/wren-golf
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="$(cd "$(dirname "$1")" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "package.sh: FAIL: $*" >&2
  exit 1
}

bash "$ROOT/scripts/package" >"$WORK/package.log" 2>&1 || { cat "$WORK/package.log"; fail "scripts/package failed"; }
deb="$(ls "$ROOT"/dist/wren-golf_*_*.deb)"
echo "package: $(basename "$deb")"

echo "package: lintian"
lint=0
lintian --fail-on error "$deb" >"$WORK/lintian.txt" 2>&1 || lint=$?
grep -v 'running with root privileges' "$WORK/lintian.txt" || true
[ "$lint" = 0 ] || fail "lintian reports errors"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || fail "Depends does not name the SDL library"

dpkg-deb -x "$deb" "$WORK/root"
usr="$WORK/root/usr"
echo "package: desktop entry, AppStream metadata, manual page, icons"
desktop-file-validate "$usr"/share/applications/*.desktop || fail "desktop-file-validate"
grep -qx 'Exec=wren-golf --frontend window' "$usr"/share/applications/*.desktop || fail "the menu entry's command"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >"$WORK/appstream.txt" 2>&1 ||
  { cat "$WORK/appstream.txt"; fail "appstreamcli validate"; }
for control in keyboard gamepad; do
  grep -q "<control>$control</control>" "$usr"/share/metainfo/*.metainfo.xml ||
    fail "the AppStream metadata does not say the game is played with a $control"
done
grep -q '<developer_name>.' "$usr"/share/metainfo/*.metainfo.xml || fail "the AppStream metadata names no developer"
warnings="$(man --warnings -l "$usr/share/man/man6/wren-golf.6.gz" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
for size in 16 22 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/wren-golf.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
[ -f "$usr/share/doc/wren-golf/copyright" ] || fail "no copyright file"
[ -f "$usr/share/games/wren-golf/HOLE36.DAT" ] || fail "the courses are not in /usr/share/games/wren-golf"

GAME="$usr/games/wren-golf"
# run NAME DIR HOME [options...]: the unpacked program, headless, in DIR with HOME and no
# XDG_DATA_HOME unless the caller exports one; status to STATUS, standard error to WORK/NAME.err.
run() {
  local name="$1" dir="$2" home="$3"
  shift 3
  STATUS=0
  (cd "$dir" && env -u XDG_DATA_HOME HOME="$home" ${XDG:+XDG_DATA_HOME="$XDG"} timeout 120 "$GAME" \
    --frontend headless "$@") >"$WORK/$name.out" 2>"$WORK/$name.err" || STATUS=$?
}

echo "package: a whole round from an empty directory finds the installed courses"
(cd "$WORK/root" && find . | sort) >"$WORK/before.txt"
"$BUILD/wren-course-check" --round-keys 1 "$usr/share/games/wren-golf" >"$WORK/round.keys"
mkdir "$WORK/empty" "$WORK/home"
run round "$WORK/empty" "$WORK/home" --keys "$WORK/round.keys" --dump-text "$WORK/round.txt"
[ "$STATUS" = 0 ] || fail "the round ended with status $STATUS: $(cat "$WORK/round.err")"
board="$WORK/home/.local/share/wren-golf/FAMEBRD.DAT"
[ -f "$board" ] || fail "no hall of fame in \$HOME/.local/share/wren-golf: $(cd "$WORK/home" && find .)"
head -1 "$board" | grep -q '^PRO,' || fail "the hall of fame does not hold the round: $(head -1 "$board")"
[ "$(stat -c %a "$WORK/home/.local/share/wren-golf")" = 700 ] || fail "the data directory is not private"
[ -z "$(ls -A "$WORK/empty")" ] || fail "the round left files in the working directory: $(ls -A "$WORK/empty")"
# The hall of fame and the empty lock file two games share it by, nothing else.
[ "$(cd "$WORK/home" && find . -type f | sort | tr '\n' ' ')" = \
  "./.local/share/wren-golf/FAMEBRD.DAT ./.local/share/wren-golf/FAMEBRD.DAT.lock " ] ||
  fail "the round wrote more than the hall of fame: $(cd "$WORK/home" && find . -type f)"
(cd "$WORK/root" && find . | sort) | cmp -s - "$WORK/before.txt" || fail "the round wrote beside the installed files"

echo "package: XDG_DATA_HOME chooses the data directory"
XDG="$WORK/xdg" run xdg "$WORK/empty" "$WORK/home" --keys "$WORK/round.keys"
[ "$STATUS" = 0 ] || fail "the round ended with status $STATUS: $(cat "$WORK/xdg.err")"
[ -f "$WORK/xdg/wren-golf/FAMEBRD.DAT" ] || fail "no hall of fame in \$XDG_DATA_HOME/wren-golf"

echo "package: a working directory of hole files is used in place"
mkdir "$WORK/holes" "$WORK/home2"
cp "$usr"/share/games/wren-golf/HOLE*.DAT "$WORK/holes/"
run holes "$WORK/holes" "$WORK/home2" --keys "$WORK/round.keys"
[ "$STATUS" = 0 ] || fail "the round ended with status $STATUS: $(cat "$WORK/holes.err")"
head -1 "$WORK/holes/FAMEBRD.DAT" 2>/dev/null | grep -q '^PRO,' || fail "no hall of fame beside the hole files"
[ -z "$(ls -A "$WORK/home2")" ] || fail "the round wrote into HOME: $(cd "$WORK/home2" && find .)"

echo "package: no courses anywhere"
mkdir -p "$WORK/lonely/bin" "$WORK/home3"
cp "$GAME" "$WORK/lonely/bin/"
GAME="$WORK/lonely/bin/wren-golf"
run lonely "$WORK/empty" "$WORK/home3" --keys "$WORK/round.keys" --dump-text "$WORK/lonely.txt"
[ "$STATUS" = 1 ] || fail "with no courses the status is $STATUS, not 1"
for place in "$WORK/empty" "$WORK/lonely/share/games/wren-golf" "$WORK/lonely/bin/courses" "--dir"; do
  grep -qF -- "$place" "$WORK/lonely.err" || fail "the message does not name $place: $(cat "$WORK/lonely.err")"
done
[ ! -e "$WORK/lonely.txt" ] || fail "the game started without courses"
[ -z "$(ls -A "$WORK/home3")" ] || fail "the game wrote into HOME without courses"
echo "package: all checks passed"

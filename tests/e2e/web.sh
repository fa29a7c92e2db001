#!/usr/bin/env bash
# The game as a web page: builds it (and the tests' page on the fixture course) with Debian's
# emscripten and plays it in Debian's headless Chromium (tests/e2e/web_check.py), against the
# pictures of the native headless run. Skipped, with one line saying so, only where emscripten or
# Chromium cannot be installed. Usage: web.sh PATH/TO/wren-golf (the native build)
set -euo pipefail
BIN="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
source "$(dirname "$0")/../../scripts/lib.sh"

if ! try_packages "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" >/dev/null 2>&1; then
  echo "web: SKIPPED: emscripten or chromium cannot be installed on this machine"
  exit 0
fi
echo "web: building the page and the tests' page"
mkdir -p "$ROOT/build-web"
if ! build_web_tree wren-golf wren-golf-fixture >"$ROOT/build-web/build.log" 2>&1; then
  tail -30 "$ROOT/build-web/build.log"
  echo "web: FAIL: the page does not build (build-web/build.log)" >&2
  exit 1
fi
timeout -k 10 600 python3 "$ROOT/tests/e2e/web_check.py" "$BIN" "$ROOT/build-web" "$ROOT/courses"

# Shared by scripts/play, scripts/test, scripts/bench and scripts/fuzz: installs what a fresh Debian
# machine lacks and builds the game. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# What building and playing needs.
PLAY_PACKAGES=(cmake make g++ pkg-config gzip libsdl2-dev libx11-dev libncurses-dev libpng-dev zlib1g-dev console-setup-linux
               libgtest-dev)
# What the tests need on top: the virtual display and its key sender, tmux, clang for the fuzzers,
# Google Benchmark, ImageMagick for screenshots, the Unicode data files (the font tests read the names of
# the box-drawing characters), setxkbmap and the keyboard layouts (a French keyboard in the window).
TEST_PACKAGES=(xvfb xdotool x11-apps imagemagick tmux clang libclang-rt-14-dev libbenchmark-dev unicode-data python3
               x11-xkb-utils xkb-data)

# What making and checking the Debian package needs (scripts/package, scripts/test).
PACKAGE_PACKAGES=(dpkg-dev fakeroot lintian desktop-file-utils appstream man-db)
# The web page: Debian's emscripten (its clang, binaryen and node come with it), CMake, a host
# compiler for the build-time generators, the fonts, and Python to serve the page. Its tests drive
# Debian's Chromium and compare pictures with ImageMagick.
WEB_PACKAGES=(emscripten cmake make g++ gzip console-setup-linux python3)
WEB_TEST_PACKAGES=(chromium python3 imagemagick)

ensure_packages() {
  local missing=()
  local package
  # One query for all of them: a warm start stays quick.
  local installed
  installed="$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null | awk '/install ok installed$/ { print $1 }' || true)"
  for package in "$@"; do
    grep -qxF "$package" <<<"$installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Another install may hold the package lock for a while (a second build, unattended upgrades).
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# As ensure_packages, but a failure to install returns non-zero instead of ending the script.
try_packages() {
  (ensure_packages "$@") || return 1
}

# build_tree DIR [cmake options...]: configures (once) and builds the tree in DIR.
build_tree() {
  local dir="$1"
  shift
  cmake -S "$ROOT" -B "$ROOT/$dir" "$@" >/dev/null
  cmake --build "$ROOT/$dir" -j "$JOBS"
}

# The fuzz targets' tree: clang, libFuzzer and the sanitizers, no window or terminal frontend.
build_fuzz_tree() {
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWREN_FUZZ=ON \
    -DWREN_WINDOW=OFF -DWREN_TERMINAL=OFF >/dev/null
  cmake --build "$ROOT/build-fuzz" -j "$JOBS" --target wren-fuzzers
}

# build_web_tree TARGET...: the web page's tree, build-web/, with Debian's emscripten.
build_web_tree() {
  # Debian's emcc runs its JavaScript tools with the node on PATH, which finds Debian's node
  # modules only when it is Debian's own node, unless told where they are.
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  local toolchain
  toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
  cmake -S "$ROOT" -B "$ROOT/build-web" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$ROOT/build-web" -j "$JOBS" --target "$@"
}

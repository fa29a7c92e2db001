# Shared by scripts/play, scripts/test, scripts/bench and scripts/fuzz: installs what a fresh Debian
# machine lacks and builds the game. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# What building and playing needs.
PLAY_PACKAGES=(cmake make g++ pkg-config gzip libsdl2-dev libx11-dev libncurses-dev libpng-dev console-setup-linux
               libgtest-dev)
# What the tests need on top: the virtual display and its key sender, tmux, clang for the fuzzers,
# Google Benchmark, ImageMagick for screenshots.
TEST_PACKAGES=(xvfb xdotool x11-apps imagemagick tmux clang libclang-rt-14-dev libbenchmark-dev)

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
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

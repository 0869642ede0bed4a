#!/usr/bin/env bash
# Makes sure the Debian packages a command needs are installed: installs the missing ones when
# run as root, otherwise prints the exact install line and stops.
# Usage: source tools/deps.sh; silkloop_need_packages pkg...
silkloop_need_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "error: apt-get install failed for: ${missing[*]}" >&2
      exit 1
    }
  else
    echo "Some packages are missing. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# What building the game needs.
SILKLOOP_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libopenal-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core)
# What the tests need on top.
SILKLOOP_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev)
# What building the benchmarks (the release preset, tools/bench_smoke.sh) needs on top: Box2D
# is only the yardstick the collision and ray benchmarks are measured against.
SILKLOOP_BENCH_PACKAGES=(libbenchmark-dev libbox2d-dev)
# What the fuzz build (tools/fuzz.sh) needs on top: clang 14 and its libFuzzer and sanitizer runtimes.
SILKLOOP_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# What the lint step of ./test.sh needs: the formatter and clang-tidy (the tidy preset builds
# with clang 14, from the fuzz packages, and checks the benchmarks too, so it needs their Box2D).
SILKLOOP_LINT_PACKAGES=(clang-format-14 clang-tidy-14 libbox2d-dev)
# What looking at a window without a screen needs (a virtual X display and a pointer driver):
# the window-size tests and the startup timing use them when they are there.
SILKLOOP_LOOK_PACKAGES=(xvfb xdotool x11-utils)
# What the web build (./web.sh) needs: emscripten (with its own clang, lld and binaryen), the build
# tools, the game's header-only libraries and fonts (the page ships the fonts), and xz to unpack
# Debian's SDL2 / FreeType / SDL2_ttf sources (fetched with apt-get source, built to WebAssembly).
SILKLOOP_WEB_PACKAGES=(emscripten cmake ninja-build nlohmann-json3-dev libstb-dev fonts-dejavu-core xz-utils)
# What the browser test (tests/web/run.sh) needs on top: Chromium and npm (for puppeteer-core).
SILKLOOP_WEB_TEST_PACKAGES=(chromium)

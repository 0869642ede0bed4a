#!/usr/bin/env bash
# Shared by tools/bench_*.sh: the game build, a throw-away save folder, a private X server.
# Source it from a script that has `set -euo pipefail`.

SILKLOOP_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# SILKLOOP_BIN: the game binary to time (default: the `game` preset's, built first).
silkloop_game_binary() {
  if [ -n "${SILKLOOP_BIN:-}" ]; then
    echo "$SILKLOOP_BIN"
    return
  fi
  (cd "$SILKLOOP_ROOT" && cmake --preset game >/dev/null && cmake --build --preset game -j "${SILKLOOP_JOBS:-6}" >/dev/null)
  echo "$SILKLOOP_ROOT/build/game/silkloop"
}

# Runs are timed with a fresh save folder each, so the player's saves are neither read nor written.
BENCH_TMP="$(mktemp -d /tmp/silkloop-bench-XXXXXX)"
BENCH_XVFB_PID=""
bench_cleanup() {
  if [ -n "$BENCH_XVFB_PID" ]; then kill "$BENCH_XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$BENCH_TMP"
}
trap bench_cleanup EXIT

# Sets DISPLAY: the caller's display, else an Xvfb of our own when Xvfb is installed. Returns 1
# when there is neither.
bench_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  command -v Xvfb >/dev/null || return 1
  local n
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    BENCH_XVFB_PID=$!
    local i
    for i in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    export DISPLAY=":$n"
    return 0
  done
  return 1
}

# Prints "median min" of the numbers on standard input (one a line).
bench_median_min() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "nan nan"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.4f %.4f\n", m, v[1] }'
}

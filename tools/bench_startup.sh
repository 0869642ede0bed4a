#!/usr/bin/env bash
# Start-up to the first frame, as a whole process: times `silkloop --headless --frames 1` and,
# with a display or Xvfb, `silkloop --frames 1` in a window twice: with the accelerated renderer,
# then with SDL's software renderer and no GL at all (the difference is the GL driver's loading).
# RUNS runs each (default 20) of the release game build; prints the median, the minimum and the
# median's ratio to 0.4 s.
# Usage: tools/bench_startup.sh [RUNS]     (SILKLOOP_BIN=path times another binary)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"

runs="${1:-20}"
bin="$(silkloop_game_binary)"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

# Prints the seconds of each of $runs runs of "$@", one a line.
time_runs() {
  local i start end
  for i in $(seq "$runs"); do
    rm -rf "$BENCH_TMP/saves"
    start=$EPOCHREALTIME
    "$@" --save-dir "$BENCH_TMP/saves" >/dev/null 2>&1
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
  done
}

report() {
  local name="$1" median min
  read -r median min
  awk -v n="$name" -v m="$median" -v l="$min" -v r="$runs" \
    'BEGIN { printf "%-10s runs %d  median %.4f s  min %.4f s  median/0.4s %.3f\n", n, r, m, l, m / 0.4 }'
}

time_runs "$bin" --headless --frames 1 | bench_median_min | report headless
if bench_display; then
  time_runs "$bin" --frames 1 | bench_median_min | report "window"
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 time_runs "$bin" --frames 1 | bench_median_min | report "window-sw"
else
  echo "window     skipped: no display and no Xvfb"
fi

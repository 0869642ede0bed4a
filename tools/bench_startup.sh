#!/usr/bin/env bash
# Start-up to the first frame, as a whole process: times `silkloop --headless --frames 1` and,
# with a display or Xvfb, `silkloop --frames 1` in a window twice: with the accelerated renderer,
# then with SDL's software renderer and no GL at all (the difference is the GL driver's loading).
# RUNS runs each (default 20) of the release game build; prints the median, the minimum and the
# median's ratio to 0.4 s, and next to each the same for the minimal SDL program (headless: SDL
# started and quit; window: one present) with the ratio of the medians.
# Usage: tools/bench_startup.sh [RUNS]     (SILKLOOP_BIN=path times another binary)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"

runs="${1:-20}"
bin="$(silkloop_game_binary)"
# The minimal SDL program of the same build (tools/startup/MinimalSdl.cpp): the yardstick.
min_bin="${SILKLOOP_MIN_SDL_BIN:-$(dirname "$bin")/silkloop_minimal_sdl}"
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

# Prints "NAME/YARDSTICK median ratio" for two "median min" lines.
ratio() {
  awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%-26s %.2fx  (median %.4f s / %.4f s)\n", n, a / b, a, b }'
}

headless="$(time_runs "$bin" --headless --frames 1 | bench_median_min)"
minimal="$(time_runs "$min_bin" | bench_median_min)"
echo "$headless" | report headless
echo "$minimal" | report sdl-min
ratio "headless/sdl-min" "${headless%% *}" "${minimal%% *}"
if bench_display; then
  window="$(time_runs "$bin" --frames 1 | bench_median_min)"
  minimal_window="$(time_runs "$min_bin" --window | bench_median_min)"
  echo "$window" | report window
  echo "$minimal_window" | report sdl-window
  ratio "window/sdl-window" "${window%% *}" "${minimal_window%% *}"
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 time_runs "$bin" --frames 1 | bench_median_min | report "window-sw"
else
  echo "window     skipped: no display and no Xvfb"
fi

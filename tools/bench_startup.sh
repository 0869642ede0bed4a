#!/usr/bin/env bash
# Start-up to the first frame, as a whole process: times `silkloop --headless --frames 1` with a
# fresh save folder each run (a first start: the six save files are written) and with a kept one
# (every later start: they are read), and, with a display or Xvfb, `silkloop --frames 1` in a
# window twice: with the accelerated renderer, then with SDL's software renderer and no GL at all
# (the difference is the GL driver's loading). RUNS runs each (default 20) of the release game
# build; prints the median, the minimum and the median's ratio to 0.4 s, and next to each the same
# for the minimal SDL program (headless: SDL started and quit; window: one present) with the
# ratio of the medians. The programs compared take turns run by run, each run starting at the
# next one, so that the machine's load and the disk's writes drift over all of them alike.
# SILKLOOP_OLD_BIN=path times a second game binary in the same turns (an older build, say) and
# prints each of its figures and the new/old ratio.
# Usage: tools/bench_startup.sh [RUNS]     (SILKLOOP_BIN=path times another binary)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"

runs="${1:-20}"
bin="$(silkloop_game_binary)"
old_bin="${SILKLOOP_OLD_BIN:-}"
# The minimal SDL program of the same build (tools/startup/MinimalSdl.cpp): the yardstick.
min_bin="${SILKLOOP_MIN_SDL_BIN:-$(dirname "$bin")/silkloop_minimal_sdl}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

# time_turns SAVES NAME -- CMD... [-- NAME -- CMD...]: runs each command $runs times, taking
# turns, and writes "median min" of each command's seconds to $BENCH_TMP/NAME. SAVES "fresh"
# removes the save folder before every run; "kept" fills it once per command first.
time_turns() {
  local saves="$1" k start end
  shift
  local names=() cmds=()
  while [ $# -gt 0 ]; do
    names+=("$1")
    shift 2  # NAME --
    local cmd=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
      cmd+=("$1")
      shift
    done
    [ $# -gt 0 ] && shift
    cmds+=("$(printf '%q ' "${cmd[@]}")")
  done
  for k in "${!names[@]}"; do
    : >"$BENCH_TMP/${names[$k]}.times"
    rm -rf "$BENCH_TMP/saves-$k"
    if [ "$saves" = kept ]; then eval "${cmds[$k]} --save-dir $BENCH_TMP/saves-$k" >/dev/null 2>&1; fi
  done
  local n=${#names[@]} r i
  for r in $(seq "$runs"); do
    # Each run starts the turn at the next program, so none always follows the same one (a run
    # right after a first start's synced writes waits longer for the disk).
    for i in $(seq 0 $((n - 1))); do
      k=$(((r + i) % n))
      if [ "$saves" = fresh ]; then rm -rf "$BENCH_TMP/saves-$k"; fi
      start=$EPOCHREALTIME
      eval "${cmds[$k]} --save-dir $BENCH_TMP/saves-$k" >/dev/null 2>&1
      end=$EPOCHREALTIME
      awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }' >>"$BENCH_TMP/${names[$k]}.times"
    done
  done
  for k in "${!names[@]}"; do bench_median_min <"$BENCH_TMP/${names[$k]}.times" >"$BENCH_TMP/${names[$k]}"; done
}
result() { cat "$BENCH_TMP/$1"; }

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

# One row per program: NAME SAVES GAME-ARGS (the yardstick's own arguments follow in each block).
old_turn() { if [ -n "$old_bin" ]; then echo "$@"; fi; }

headless_rows() {
  local saves="$1" name="$2"
  # shellcheck disable=SC2046
  time_turns "$saves" "$name" -- "$bin" --headless --frames 1 -- sdl-min -- "$min_bin" \
    $(old_turn -- "$name-old" -- "$old_bin" --headless --frames 1)
  result "$name" | report "$name"
  if [ -n "$old_bin" ]; then result "$name-old" | report "$name-old"; fi
}
headless_rows fresh headless
headless_rows kept headless-saved
result sdl-min | report sdl-min
minimal="$(result sdl-min)"
ratio "headless/sdl-min" "$(result headless | cut -d' ' -f1)" "${minimal%% *}"
ratio "headless-saved/sdl-min" "$(result headless-saved | cut -d' ' -f1)" "${minimal%% *}"
if [ -n "$old_bin" ]; then
  ratio "headless/headless-old" "$(result headless | cut -d' ' -f1)" "$(result headless-old | cut -d' ' -f1)"
  ratio "headless-saved/-old" "$(result headless-saved | cut -d' ' -f1)" "$(result headless-saved-old | cut -d' ' -f1)"
fi
if bench_display; then
  # shellcheck disable=SC2046
  time_turns fresh window -- "$bin" --frames 1 -- sdl-window -- "$min_bin" --window \
    $(old_turn -- window-old -- "$old_bin" --frames 1)
  result window | report window
  result sdl-window | report sdl-window
  ratio "window/sdl-window" "$(result window | cut -d' ' -f1)" "$(result sdl-window | cut -d' ' -f1)"
  if [ -n "$old_bin" ]; then
    result window-old | report window-old
    ratio "window/window-old" "$(result window | cut -d' ' -f1)" "$(result window-old | cut -d' ' -f1)"
  fi
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 time_turns fresh window-sw -- "$bin" --frames 1
  result window-sw | report window-sw
else
  echo "window     skipped: no display and no Xvfb"
fi

#!/usr/bin/env bash
# A long headless autoplay run of the release game build: frames per second, their ratio to
# real time (60 frames a second), and the process's peak memory (VmHWM, read by /usr/bin/time
# as its maximum resident set size).
# Usage: tools/bench_run.sh [FRAMES]     (default 36000, ten minutes of play; SILKLOOP_BIN as
# in bench_startup.sh)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"

frames="${1:-36000}"
bin="$(silkloop_game_binary)"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

start=$EPOCHREALTIME
/usr/bin/time -v -o "$BENCH_TMP/time.txt" "$bin" --headless --autoplay --frames "$frames" \
  --save-dir "$BENCH_TMP/saves" >"$BENCH_TMP/out.txt" 2>&1
end=$EPOCHREALTIME
cpu="$(awk -F': ' '/User time|System time/ { t += $2 } END { print t }' "$BENCH_TMP/time.txt")"
peak_kb="$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$BENCH_TMP/time.txt")"
grep -E '^summary' "$BENCH_TMP/out.txt" || true
# CPU time is printed too: on a busy machine it says more than the wall clock does.
awk -v s="$start" -v e="$end" -v f="$frames" -v kb="$peak_kb" -v cpu="$cpu" 'BEGIN {
  secs = e - s; fps = f / secs
  printf "frames %d  wall %.2f s  fps %.0f  fps/60 %.1f  (cpu %.2f s: fps/60 %.1f)  peak memory %.1f MB (VmHWM)\n",
         f, secs, fps, fps / 60, cpu, f / cpu / 60, kb / 1024 }'

#!/usr/bin/env bash
# Plays the real game in a window on a private Xvfb display while xdotool shrinks the window to
# 1 x 1 pixel, clicks at its edges and far outside it, restores it and shrinks it again. The
# game also starts at --window 1x1 and plays an input script of edge presses.
#
#   tiny_window.sh BINARY OUT_DIR
#
# Writes OUT_DIR/dump.json (the state at the end) and OUT_DIR/game.log. Exit codes: 0 the game
# ran to its last frame and exited 0, 77 no Xvfb or xdotool here (skip), anything else a failure.
set -u
binary=$1
out=$2
source "$(dirname "$0")/private_xvfb.sh" 91 140 "$out"

# Canvas-pixel presses at the corners and far outside, and a press and release every frame.
script="$out/edges.txt"
{
  f=20
  for p in "0 0" "1079 0" "0 1919" "1079 1919" "-1000000 -1000000" "1000000000 1000000000"; do
    echo "$f down $p"; echo "$((f + 2)) move 540 960"; echo "$((f + 4)) up $p"; f=$((f + 6))
  done
  for i in $(seq 0 119); do echo "$((f + i)) down $((i * 37 % 1080)) $((i * 91 % 1920))"; echo "$((f + i)) up 540 960"; done
} >"$script"

"$binary" --scene SurvivalScene --window 1x1 --frames 480 --dt 0.0166667 --input "$script" \
  --save-dir "$out/saves" --dump-state "$out/dump.json" >"$out/game.log" 2>&1 &
game=$!

wid=$(timeout 20 xdotool search --sync --name Silkloop 2>/dev/null | head -1)
if [ -z "$wid" ]; then echo "no game window appeared" >&2; exit 1; fi
# The window really is 1 x 1 once asked (no window manager here to refuse it).
xdotool windowsize "$wid" 1 1 2>/dev/null
sleep 0.3
if ! xdotool getwindowgeometry "$wid" 2>/dev/null | grep -q "Geometry: 1x1"; then
  echo "the window did not shrink to 1 x 1" >&2
  exit 1
fi
click() { xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 mousemove --window "$wid" "$3" "$4" mouseup 1 2>/dev/null; }
for size in "1 1" "540 960" "1 1" "2 1" "1 2" "1 1"; do
  xdotool windowsize "$wid" $size 2>/dev/null
  sleep 0.3
  click 0 0 0 0              # a drag of length zero
  click 0 0 1 1              # across the whole window
  click 0 0 2000 -2000       # released far outside
  click -50 -50 700 1300     # pressed outside, released outside
  sleep 0.3
done
xdotool windowsize "$wid" 540 960 2>/dev/null
sleep 0.3
click 270 480 270 700        # an ordinary shot
wait "$game"
code=$?
game=""
exit $code

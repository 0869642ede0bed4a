#!/usr/bin/env bash
# Starts the real game with --fullscreen on a private Xvfb display (1280 x 1024, no window
# manager), then toggles fullscreen with F11 and Alt+Return through xdotool. Prints one line
# per step: "start WxH", "f11 WxH", "altreturn WxH" (the window's real size), then presses
# Escape (the run pauses), and writes OUT_DIR/last.png (the last frame as drawn),
# OUT_DIR/state.json (the state dump at the end) and OUT_DIR/game.log.
#
#   fullscreen_window.sh BINARY OUT_DIR
#
# Exit codes: 0 done, 77 no Xvfb or xdotool here (skip), anything else a failure.
set -u
binary=$1
out=$2
source "$(dirname "$0")/private_xvfb.sh" 141 190 "$out"

# The game quits by its script once the steps are done (frames are paced at 60 a second: at
# least 4 s); the last frame is kept as a picture.
echo "240 quit" >"$out/script.txt"
"$binary" --scene SurvivalScene --fullscreen --dt 0.0166667 --input "$out/script.txt" \
  --screenshot "$out/last.png" --dump-state "$out/state.json" --save-dir "$out/saves" >"$out/game.log" 2>&1 &
game=$!
wid=$(timeout 20 xdotool search --sync --name Silkloop 2>/dev/null | head -1)
[ -n "$wid" ] || { echo "no game window appeared" >&2; exit 1; }
size() { xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p'; }
sleep 0.5
echo "start $(size)"
xdotool windowfocus "$wid" 2>/dev/null
xdotool key --window "$wid" F11 2>/dev/null
sleep 0.5
echo "f11 $(size)"
xdotool key --window "$wid" alt+Return 2>/dev/null
sleep 0.5
echo "altreturn $(size)"
xdotool key --window "$wid" Escape 2>/dev/null
wait "$game"
code=$?
game=""
exit $code

# Sourced by the window checks: starts Xvfb (1280 x 1024, no window manager) on the first free
# display in FIRST..LAST, exports DISPLAY and the test audio settings, and stops Xvfb and the game
# (the caller's $game, once set) on exit. Exits 77 (skip) when there is no Xvfb or xdotool here
# or no display comes up.
#
#   source private_xvfb.sh FIRST LAST OUT_DIR
command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 || exit 77
mkdir -p "$3"
display=""
for n in $(seq "$1" "$2"); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || exit 77
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$3/xvfb.log" 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
[ -e "/tmp/.X11-unix/X$display" ] || exit 77
export DISPLAY=":$display"
export ALSOFT_DRIVERS=null
# Mesa's GL driver keeps a few allocations to process exit: not the game's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

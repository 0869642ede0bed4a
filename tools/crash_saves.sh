#!/usr/bin/env bash
# Kills the real game with SIGKILL at random moments while it writes its saves, KILLS times
# (default 1000), and checks every save file after each kill. Extra arguments go to the test
# program (`--seed S` repeats a run's kill times; gtest flags work too).
#   tools/crash_saves.sh [KILLS] [--seed S]
# PRESET=asan-ubsan runs it on the sanitizer build (default: debug).
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
if [[ $# -gt 0 ]]; then shift; fi
preset="${PRESET:-debug}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 6 --target silkloop silkloop_tests_soak
exec "build/$preset/tests/silkloop_tests_soak" --kills "$kills" "$@"

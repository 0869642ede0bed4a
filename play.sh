#!/usr/bin/env bash
# Builds Silkloop and plays it in a window. Without a display the game says so and runs a
# headless autoplay run instead. Arguments are passed to the game (see README).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
silkloop_need_packages "${SILKLOOP_BUILD_PACKAGES[@]}"
cmake --preset game >/dev/null
cmake --build --preset game
exec ./build/game/silkloop "$@"

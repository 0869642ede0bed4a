#!/usr/bin/env bash
# The web build's figures: download size gzipped, first frame in headless Chromium, and the heavy
# survival frame in the browser against the native one (same program, same frames, one run).
# Builds the web preset (./web.sh) and the native silkloop_heavy_frame first, in build/web-native
# (Release, benchmarks on; warnings are not errors there, so another part's compiler warning does
# not stop a measurement).
# Usage: tools/web/measure.sh [FRAMES] [LOADS]   (defaults 900 frames, 5 page loads)
set -euo pipefail
cd "$(dirname "$0")/../.."
./web.sh >/dev/null
source tools/web/node_setup.sh
cmake -S . -B build/web-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DSILKLOOP_BENCH=ON -DSILKLOOP_TESTS=OFF >/dev/null
cmake --build build/web-native -j "${SILKLOOP_JOBS:-4}" --target silkloop_heavy_frame >/dev/null
exec node tools/web/measure.mjs build/web/site build/web/bench-page build/web-native/bench/silkloop_heavy_frame "${1:-900}" "${2:-5}"

#!/usr/bin/env bash
# The web build's figures: download size gzipped, first frame in headless Chromium, and the heavy
# survival frame in the browser against the native one (same program, same frames, one run).
# Builds the web preset (./web.sh) and the release preset's silkloop_heavy_frame first.
# Usage: tools/web/measure.sh [FRAMES] [LOADS]   (defaults 900 frames, 5 page loads)
set -euo pipefail
cd "$(dirname "$0")/../.."
./web.sh >/dev/null
source tools/web/node_setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${SILKLOOP_JOBS:-4}" --target silkloop_heavy_frame >/dev/null
exec node tools/web/measure.mjs build/web/site build/web/bench-page build/release/silkloop_heavy_frame "${1:-900}" "${2:-5}"

#!/usr/bin/env bash
# A short run of every benchmark (release preset): shows that they build and run, with figures
# too short to quote. The full run is `cmake --build --preset release --target bench`.
# Usage: tools/bench_smoke.sh     (SILKLOOP_JOBS: build jobs, default 6)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/deps.sh
silkloop_need_packages "${SILKLOOP_BUILD_PACKAGES[@]}" "${SILKLOOP_BENCH_PACKAGES[@]}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
targets=()
for src in bench/Bench*.cpp; do
  name="$(basename "$src" .cpp)"
  name="${name#Bench}"
  targets+=("silkloop_bench_${name,,}")
done
cmake --preset release >/dev/null
cmake --build --preset release -j "${SILKLOOP_JOBS:-6}" --target "${targets[@]}"
for t in "${targets[@]}"; do
  echo "== $t"
  SILKLOOP_BENCH_FRAMES=90 "build/release/bench/$t" --benchmark_min_time=0.01
done

#!/usr/bin/env bash
# A short run of every benchmark (release preset): shows that they build and run, with figures
# too short to quote, then the ratio of every benchmark named .../silkloop/... to its twin named
# the same with box2d in place of silkloop (CPU time, measured in the same run). The full run
# is `cmake --build --preset release --target bench`.
# Usage: tools/bench_smoke.sh     (SILKLOOP_JOBS: build jobs, default 6; SILKLOOP_BENCH_MIN_TIME:
# seconds per benchmark, default 0.01 — say 0.5 for ratios worth quoting)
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
out="$(mktemp -d /tmp/silkloop-bench-smoke-XXXXXX)"
trap 'rm -rf "$out"' EXIT
for t in "${targets[@]}"; do
  echo "== $t"
  SILKLOOP_BENCH_FRAMES=90 "build/release/bench/$t" --benchmark_min_time="${SILKLOOP_BENCH_MIN_TIME:-0.01}" \
    --benchmark_color=false | tee "$out/$t.txt"
done

echo "== ratios to Box2D (CPU time, same run)"
# Console rows: name, time, unit, CPU time, unit, iterations, counters.
cat "$out"/*.txt | awk '
  BEGIN { scale["ns"] = 0.001; scale["us"] = 1; scale["ms"] = 1000; scale["s"] = 1000000 }
  /^BM_/ && NF >= 6 && ($5 in scale) { name = $1; cpu[name] = $4 * scale[$5]; order[++n] = name }
  END {
    for (i = 1; i <= n; ++i) {
      ours = order[i]
      if (ours !~ /\/silkloop\//) continue
      twin = ours; sub(/\/silkloop\//, "/box2d/", twin)
      if (!(twin in cpu) || cpu[twin] <= 0) continue
      label = ours; sub(/\/silkloop\//, "/", label)
      printf "%-28s %10.3f us vs %10.3f us  ratio %.2fx\n", label, cpu[ours], cpu[twin], cpu[ours] / cpu[twin]
    }
  }'

#!/usr/bin/env bash
# A short run of every benchmark (release preset): shows that they build and run, with figures
# too short to quote, then the ratio of every benchmark named .../silkloop/... to its twin named
# the same with box2d in place of silkloop (CPU time, measured in the same run), and the drawing
# figures: the heavy survival frame's drawing against the floor of one frame (software: clear and
# copy; GPU: upload and present, under the caller's display or an Xvfb of our own) and the draw
# growth series against the 60 fps budget. The full run is
# `cmake --build --preset release --target bench`.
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
source tools/bench_common.sh
bench_display || echo "(no display and no Xvfb: the GPU drawing figures are skipped)"
out="$(mktemp -d /tmp/silkloop-bench-smoke-XXXXXX)"
trap 'rm -rf "$out"; bench_cleanup' EXIT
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

echo "== drawing (wall time, same run)"
# The heavy frame's draw_ms counter against the floor's time; the growth series' times against
# the 16.7 ms budget of a 60 fps frame.
cat "$out"/*.txt | awk '
  BEGIN { scale["ns"] = 0.000001; scale["us"] = 0.001; scale["ms"] = 1; scale["s"] = 1000 }
  /^BM_/ && NF >= 3 && ($3 in scale) { t[$1] = $2 * scale[$3] }
  /^BM_HeavyFrame\/draw:[12]\// {
    split($1, p, "/"); d = p[2]
    for (i = 1; i <= NF; ++i) if ($i ~ /^draw_ms=/) { v = $i; sub(/^draw_ms=/, "", v); heavy[d] = v + 0 }
  }
  /^BM_FrameFloor\/draw:[12]\// { split($1, p, "/"); floor_[p[2]] = $2 * scale[$3] }
  /^BM_DrawEnemies\// { growth[++g] = $1 }
  END {
    name["draw:1"] = "software"; name["draw:2"] = "GPU"
    for (d in heavy)
      if ((d in floor_) && floor_[d] > 0)
        printf "heavy frame, %-8s draw %8.3f ms vs floor %7.3f ms  ratio %.1fx\n", name[d], heavy[d], floor_[d], heavy[d] / floor_[d]
    for (i = 1; i <= g; ++i) {
      split(growth[i], p, "/")
      printf "%-8s %-14s %8.3f ms  %.2f of the 16.7 ms budget\n", name[p[2]], p[3], t[growth[i]], t[growth[i]] / 16.667
    }
  }'

#!/usr/bin/env bash
# Builds the fuzz preset (clang 14, libFuzzer, ASan + UBSan) and runs every fuzz target: first
# its corpus (fuzz/corpus/<target>/) is replayed, then it fuzzes for SECONDS (default 60), the
# targets side by side on up to FUZZ_JOBS cores (default 6). Fails when any input crashes or
# breaks a target's checks; the crashing input is left in build/fuzz/fuzz-run/artifacts/.
# New inputs found go to build/fuzz/fuzz-run/corpus/<target>/, never into the repository.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]   (targets: the save roots, e.g. GameManagerData, and
# LevelLayout, the level file loader; see fuzz/CMakeLists.txt)
set -uo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
silkloop_need_packages "${SILKLOOP_BUILD_PACKAGES[@]}" "${SILKLOOP_FUZZ_PACKAGES[@]}"

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(PlayerChromasData PlayerSkinsData GameManagerData StarSistemData
  AchievementsManagerData AchievementsValues LevelLayout)
cores=$(nproc 2>/dev/null || echo 2)
jobs=${FUZZ_JOBS:-6}
[ "$jobs" -gt "$cores" ] && jobs=$cores

echo "== fuzz build (clang 14, libFuzzer, ASan + UBSan)"
cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j "$jobs" || exit 1

run=build/fuzz/fuzz-run
# The targets make their save folders below TMPDIR; whatever a crash leaves behind goes with it.
# Memory when it can be had: every input writes the six roots, and each write syncs to disk.
tmp="$PWD/$run/tmp"
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm/silkloop-fuzz-$$
rm -rf "$run/artifacts" "$run/logs" "$tmp"
mkdir -p "$run/artifacts" "$run/logs" "$tmp"
export TMPDIR="$tmp"
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One target: replay its corpus, then fuzz. Writes <log>.replay, <log>.fuzz and <log>.rc.
fuzz_one() {
  local t=$1 bin="build/fuzz/fuzz/fuzz_$1" log="$run/logs/$1" work="$run/corpus/$1"
  mkdir -p "$work"
  local common=(-dict=fuzz/save.dict -max_len=16384 -timeout=30 -artifact_prefix="$run/artifacts/$t-")
  if ! "$bin" "${common[@]}" -runs=0 "fuzz/corpus/$t" >"$log.replay" 2>&1; then
    echo 1 >"$log.rc"
    return
  fi
  "$bin" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work" "fuzz/corpus/$t" >"$log.fuzz" 2>&1
  echo $? >"$log.rc"
}

echo "== replay and fuzz ${#targets[@]} targets for ${seconds} s each, $jobs at a time"
start=$(date +%s)
running=0
for t in "${targets[@]}"; do
  [ -x "build/fuzz/fuzz/fuzz_$t" ] || { echo "no fuzz target $t" >&2; exit 1; }
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
echo "== done in $(($(date +%s) - start)) s"

failed=0
printf '%-26s %8s %10s %8s %8s %8s  %s\n' target result execs execs/s cov ft corpus
for t in "${targets[@]}"; do
  log="$run/logs/$t"
  rc=$(cat "$log.rc" 2>/dev/null || echo 1)
  result=ok
  [ "$rc" -ne 0 ] && { result=FAILED; failed=1; }
  stats="$log.fuzz"
  [ -f "$stats" ] || stats="$log.replay"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$stats" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$stats" | tail -1)
  last=$(grep -E '^#[0-9]+' "$stats" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
  printf '%-26s %8s %10s %8s %8s %8s  %s\n' "$t" "$result" "${execs:--}" "${rate:--}" "${cov:--}" "${ft:--}" \
    "${corp:--}"
done
if [ "$failed" -ne 0 ]; then
  for t in "${targets[@]}"; do
    log="$run/logs/$t"
    [ "$(cat "$log.rc" 2>/dev/null || echo 1)" -eq 0 ] && continue
    echo "---- $t"
    stats="$log.fuzz"
    [ -f "$stats" ] || stats="$log.replay"
    grep -E -A25 'ERROR|runtime error|^fuzz:|deadly signal|Test unit written' "$stats" | head -60
  done
  echo "crashing inputs: $(ls "$run/artifacts" | tr '\n' ' ')"
fi
rm -rf "$tmp"
exit "$failed"

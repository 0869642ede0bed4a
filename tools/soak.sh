#!/usr/bin/env bash
# The soak: a long headless survival run of the autoplay bot in chaos mode (stray presses,
# releases, taps and holds, pauses and resumes, background and back, continues, retries and
# trips to the menu) under AddressSanitizer + UBSan, at a fixed frame time.
#
# Usage: tools/soak.sh [MINUTES] [SEED]
#   MINUTES  game minutes to run (frames = MINUTES x 3600 at 1/60 s); default 60
#   SEED     seed of the run; default a random one (printed, so a failing run can be repeated)
# Environment: SOAK_JOBS (build jobs, default 6), SOAK_KEEP=1 keeps the run's folder,
# SOAK_RSS_TOLERANCE_KB (default 16384), SOAK_HEAP_TOLERANCE_KB (default 512),
# SOAK_ASAN_OPTIONS / SOAK_UBSAN_OPTIONS (replace the options below), SOAK_BIN (run this
# binary instead of building the asan-ubsan one, e.g. build/debug/silkloop to compare).
#
# It fails (exit 1) on: a non-zero exit of the game, any sanitizer report, any line on standard
# error that is not an expected warning (list below), memory that grows after the first minute
# by more than its tolerance (last minute against minute 1: the resident size, and the live
# heap, the bytes allocated and not freed, which AddressSanitizer's own reserves do not blur),
# a missing memory line, or a run that did
# not play (no score, no death, continue, retry, pause or background, for runs of 3 minutes
# or more). It prints the seed, the resident and peak resident size at 1, 5, 30 and 60
# minutes (the marks reached), the summary and a PASS or FAIL line.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

minutes=${1:-60}
seed=${2:-}
if ! [[ $minutes =~ ^[0-9]+$ ]] || [ "$minutes" -lt 1 ]; then
  echo "soak: MINUTES must be a whole number of 1 or more, got '$minutes'" >&2
  exit 2
fi
if [ -z "$seed" ]; then
  seed=$(( (RANDOM << 30) ^ (RANDOM << 15) ^ RANDOM ))
elif ! [[ $seed =~ ^[0-9]+$ ]]; then
  echo "soak: SEED must be a whole number of 0 or more, got '$seed'" >&2
  exit 2
fi
frames=$((minutes * 3600))
jobs=${SOAK_JOBS:-6}
rssTolKb=${SOAK_RSS_TOLERANCE_KB:-16384}
heapTolKb=${SOAK_HEAP_TOLERANCE_KB:-512}

source tools/deps.sh
silkloop_need_packages "${SILKLOOP_BUILD_PACKAGES[@]}"

echo "== soak: $minutes game minutes ($frames frames), seed $seed"
buildStart=$(date +%s.%N)
if [ -n "${SOAK_BIN:-}" ]; then
  bin=$SOAK_BIN
else
  cmake --preset asan-ubsan >/dev/null
  cmake --build --preset asan-ubsan -j "$jobs" --target silkloop >/dev/null
  bin=$root/build/asan-ubsan/silkloop
fi
buildEnd=$(date +%s.%N)

work=$(mktemp -d "${TMPDIR:-/tmp}/silkloop-soak.XXXXXX")
if [ "${SOAK_KEEP:-0}" != 1 ]; then trap 'rm -rf "$work"' EXIT; fi
mkdir -p "$work/saves"

# Stop at the first report of either sanitizer, with a stack, and look for leaks at exit.
# quarantine_size_mb=8: ASan keeps freed blocks in a quarantine (256 MiB by default) to catch
# uses after free. With the default the resident size climbs for most of the hour as the
# quarantine fills (measured: 122 MiB at minute 1, 470 MiB at 60), which is no leak of the
# game's but hides one. 8 MiB, close to the whole live heap of the game (about 10 MiB), still
# catches a use of anything freed within the last seconds of play, and leaves a drift of the
# allocator's own of about 5 to 10 MiB an hour (0: 3 MiB, 16: 10 to 12 MiB); the live heap is
# flat at any size.
export ASAN_OPTIONS=${SOAK_ASAN_OPTIONS:-abort_on_error=1:halt_on_error=1:detect_leaks=1:quarantine_size_mb=8:print_summary=1}
export UBSAN_OPTIONS=${SOAK_UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}
export ALSOFT_DRIVERS=null

runStart=$(date +%s.%N)
set +e
"$bin" --headless --autoplay --chaos --report-memory --frames "$frames" --seed "$seed" \
  --save-dir "$work/saves" >"$work/out.txt" 2>"$work/err.txt"
code=$?
set -e
runEnd=$(date +%s.%N)

fail=()
[ "$code" -eq 0 ] || fail+=("the game exited with code $code")

# Sanitizer reports (ASan, LeakSanitizer, UBSan).
if grep -Eq 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$work/err.txt"; then
  fail+=("sanitizer report on standard error")
fi

# Lines the game may print on standard error in such a run, one extended regular expression a
# line, each with why it is expected. Anything else there fails the soak. The list is empty: a
# chaos run prints nothing there. (The advert manager's "Rewarded video is not ready" and
# "Interstitial ad not ready" notices showed up in earlier soaks; both came from faults since
# fixed: the bot pressed panels under an advert whose skip was still greyed out, and the
# continue panel's accept control still worked while the panel faded out after a continue.)
expected=(
)
unexpected=$(grep -v '^[[:space:]]*$' "$work/err.txt" || true)
if [ ${#expected[@]} -gt 0 ] && [ -n "$unexpected" ]; then
  unexpected=$(grep -vE "$(IFS='|'; echo "${expected[*]}")" <<<"$unexpected" || true)
fi
if [ -n "$unexpected" ]; then
  fail+=("unexpected lines on standard error")
fi

# Memory: "memory: minute M frame F rss_kb R peak_kb P heap_kb H".
declare -A rss peak heap
lastMinute=0
while read -r _ _ m _ _ _ r _ p _ h; do
  rss[$m]=$r
  peak[$m]=$p
  heap[$m]=$h
  lastMinute=$m
done < <(grep -E '^memory: minute [0-9]+ frame [0-9]+ rss_kb [0-9]+ peak_kb [0-9]+ heap_kb -?[0-9]+$' "$work/out.txt")

summary=$(grep '^summary:' "$work/out.txt" || true)
runSeconds=$(awk -v a="$runStart" -v b="$runEnd" 'BEGIN { print b - a }')
buildSeconds=$(awk -v a="$buildStart" -v b="$buildEnd" 'BEGIN { print b - a }')

echo "seed $seed"
printf 'build %.1f s, run %.1f s of wall time, %s frames, %.0f frames per second\n' "$buildSeconds" "$runSeconds" \
  "$frames" "$(awk -v f="$frames" -v s="$runSeconds" 'BEGIN { print f / s }')"
marks=()
for m in 1 5 30 60; do [ "$m" -le "$lastMinute" ] && marks+=("$m"); done
[[ " ${marks[*]} " == *" $lastMinute "* ]] || [ "$lastMinute" -eq 0 ] || marks+=("$lastMinute")
for m in "${marks[@]}"; do
  printf 'minute %3d: rss %7d KiB, peak %7d KiB, live heap %7d KiB\n' "$m" "${rss[$m]}" "${peak[$m]}" "${heap[$m]}"
done
echo "${summary:-summary: (none)}"

if [ "$lastMinute" -lt "$minutes" ]; then
  fail+=("memory lines up to minute $lastMinute of $minutes")
fi
if [ -n "${rss[1]:-}" ] && [ "$lastMinute" -gt 1 ]; then
  rssGrowth=$((rss[$lastMinute] - rss[1]))
  heapGrowth=$((heap[$lastMinute] - heap[1]))
  echo "growth after minute 1: rss $rssGrowth KiB (allowed $rssTolKb), live heap $heapGrowth KiB (allowed $heapTolKb)"
  [ "$rssGrowth" -le "$rssTolKb" ] || fail+=("resident memory grew by $rssGrowth KiB after minute 1")
  [ "${heap[1]}" -ge 0 ] || fail+=("no live heap figure in this build")
  [ "$heapGrowth" -le "$heapTolKb" ] || fail+=("the live heap grew by $heapGrowth KiB after minute 1")
fi
if [ "$minutes" -ge 3 ]; then
  # The chaos must not drown the game: it still scores, dies, continues and retries.
  for what in 'best score' shots kills deaths continues retries pauses resumes backgrounds 'stray presses'; do
    n=$(sed -n "s/.*[;,(] *$what \([0-9]*\).*/\1/p" <<<"$summary")
    if [ -z "$n" ] || [ "$n" -eq 0 ]; then fail+=("the summary shows no $what"); fi
  done
fi

if [ ${#fail[@]} -eq 0 ]; then
  echo "PASS soak: $minutes minutes, seed $seed"
  exit 0
fi
echo "FAIL soak: $minutes minutes, seed $seed" >&2
for f in "${fail[@]}"; do echo "  - $f" >&2; done
if [ -n "$unexpected" ]; then
  echo "  unexpected standard error (first 40 lines):" >&2
  head -n 40 <<<"$unexpected" | sed 's/^/    /' >&2
fi
if [ "${SOAK_KEEP:-0}" = 1 ]; then echo "  kept: $work" >&2; fi
exit 1

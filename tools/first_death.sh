#!/usr/bin/env bash
# How long a run lasts before the spider's first death, for a newcomer and a returning player,
# idle and with the autoplay bot, over SEEDS seeds (default 20). Each run is the release game
# build, headless, straight into "SurvivalScene" (time 0 is the scene's start, right after
# PLAY), with a save folder of its own: fresh for a first-time player, holding a record with
# isFirstTimePlaying false for a returning one. A run that lasts LIMIT seconds (default 120)
# without a death counts as "none".
# Usage: tools/first_death.sh [SEEDS] [LIMIT]     (SILKLOOP_BIN as in bench_startup.sh)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"

seeds="${1:-20}"
limit="${2:-120}"
bin="$(silkloop_game_binary)"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
frames=$((limit * 60))

for player in first-time returning; do
  for play in idle bot; do
    times=()
    for seed in $(seq 1 "$seeds"); do
      saves="$BENCH_TMP/$player-$play-$seed"
      mkdir -p "$saves"
      if [ "$player" = returning ]; then echo '{"isFirstTimePlaying": false}' >"$saves/GameManagerData.json"; fi
      args=(--headless --scene SurvivalScene --frames "$frames" --seed "$seed" --save-dir "$saves")
      if [ "$play" = bot ]; then args+=(--autoplay); fi
      line="$("$bin" "${args[@]}" 2>/dev/null | grep '^summary' || true)"
      t="$(sed -n 's/.*first death at \([0-9.]*\) s.*/\1/p' <<<"$line")"
      times+=("${t:-none}")
    done
    printf '%s\n' "${times[@]}" | sort -g | awk -v who="$player" -v how="$play" -v limit="$limit" '
      $1 == "none" { none++; next }
      { t[++n] = $1 }
      END {
        line = sprintf("%-10s %-4s deaths %2d of %2d", who, how, n, n + none)
        if (n > 0) {
          med = n % 2 ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2
          line = line sprintf("  first death: min %6.1f s  median %6.1f s  max %6.1f s", t[1], med, t[n])
        }
        if (none > 0) line = line sprintf("  (%d alive after %d s)", none, limit)
        print line
      }'
  done
done

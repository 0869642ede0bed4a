#!/bin/sh
# Plays the shipped solution scripts headless on GameScene from a save holding only
# {"levelIndexUnlockedMax": 19} and prints each level's stars and moves at the end.
#   tools/levels/check.sh [BINARY] [NN...]
bin=${1:-build/debug/silkloop}; [ $# -gt 0 ] && shift
levels=${*:-$(seq -w 0 19 | sed 's/^/0/;s/^0\(..\)$/\1/')}
for nn in $levels; do
  dir=$(mktemp -d)
  echo '{"levelIndexUnlockedMax": 19}' > "$dir/GameManagerData.json"
  script=assets/levels/solutions/$nn.txt
  frames=$(sed -n 's/^# frames: //p' "$script")
  "$bin" --headless --scene GameScene --frames "$frames" --save-dir "$dir" --input "$script" --dump-state "$dir/dump.json" >/dev/null 2>&1
  python3 - "$dir/dump.json" "$nn" <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); i = int(sys.argv[2])
s = d["starSistemData"][i]
r = d["levelRun"]
print("level %s: stars %d (par %d), ran level %d, %s, game over %s, moves %d, enemies left %s" % (sys.argv[2], s["stars"], s["minMoves"], r["levelIndex"], r["state"], r["isGameOver"], r["moves"],
      sum(1 for e in d["levelEnemies"] if e["alive"]) if d["levelEnemies"] else 0))
PY
  rm -rf "$dir"
done

#!/usr/bin/env bash
# clang-tidy (the repo's .clang-tidy, findings are errors) on the C++ files changed against main
# since this branch left it, committed or not, with a build's compile database (default
# build/debug): sources of src/, tests/, bench/, fuzz/ and tools/ (one the database lacks, such as
# a benchmark in the debug build, is left to the tidy preset), and changed headers through one
# source of the database that includes them, directly or through other headers. Catches a
# finding before it lands; the whole tree is checked by the tidy preset in ./test.sh. Passes at
# once when nothing changed (main itself, a clean clone).
# Exit 77 (skipped) without clang-tidy-14.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
command -v clang-tidy-14 >/dev/null || { echo "tidy: clang-tidy-14 is not installed (tools/deps.sh)"; exit 77; }
base=$(git merge-base HEAD main 2>/dev/null) || { echo "tidy: no main branch to compare with"; exit 0; }
roots=(src tests bench fuzz tools)

in_database() { grep -qF "\"$PWD/$1\"" "$build/compile_commands.json"; }

# The files that include header $1: a game header is spelled by its path below src/
# ("base/X.h"), a test helper by its path below tests/ ("support/X.h"), and any header by its
# bare name from a file beside it.
includers() {
  local dir name
  dir=$(dirname "$1")
  name=$(basename "$1")
  {
    case $1 in
      src/*) git grep -lF "#include \"${1#src/}\"" -- "${roots[@]}" || true ;;
      tests/support/*) git grep -lF "#include \"${1#tests/}\"" -- tests || true ;;
    esac
    git grep -lF "#include \"$name\"" -- ":(glob)$dir/*" || true
  } | sort -u
}

# The source of the database that reaches header $1: its own source beside it, else the first
# found searching outwards through the headers that include it; nothing when none does.
source_for() {
  local queue=("$1") seen=" $1 " h f
  if [ -f "${1%.h}.cpp" ] && in_database "${1%.h}.cpp"; then echo "${1%.h}.cpp"; return; fi
  while [ ${#queue[@]} -gt 0 ]; do
    h=${queue[0]}
    queue=("${queue[@]:1}")
    while IFS= read -r f; do
      case $f in
        *.cpp) if in_database "$f"; then echo "$f"; return; fi ;;
        *.h) if [[ $seen != *" $f "* ]]; then seen+="$f "; queue+=("$f"); fi ;;
      esac
    done < <(includers "$h")
  done
}

files=()
while IFS= read -r f; do
  [ -f "$f" ] || continue
  case $f in
    *.cpp) in_database "$f" && files+=("$f") ;;
    *.h)
      s=$(source_for "$f")
      if [ -n "$s" ]; then files+=("$s"); else echo "tidy: $f: no source of $build includes it (left to the tidy preset)"; fi
      ;;
  esac
done < <(git diff --name-only "$base" -- "${roots[@]/%//*.cpp}" "${roots[@]/%//*.h}")
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: no changed source or header against main"
  exit 0
fi
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
echo "tidy: ${#files[@]} source(s) for the changed files"
# The debug database holds gcc's flags: clang is told to pass over the warning options it lacks.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P 4 clang-tidy-14 -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option

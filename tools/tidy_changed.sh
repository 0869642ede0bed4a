#!/usr/bin/env bash
# clang-tidy (the repo's .clang-tidy, findings are errors) on the C++ sources changed against
# main since this branch left it, committed or not, with a build's compile database (default
# build/debug): sources of src/, tests/, bench/, fuzz/ and tools/ (one the database lacks, such as
# a benchmark in the debug build, is left to the tidy preset). Catches a finding before it lands; the whole tree is checked by the tidy preset
# in ./test.sh. Passes at once when nothing changed (main itself, a clean clone).
# Exit 77 (skipped) without clang-tidy-14.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
command -v clang-tidy-14 >/dev/null || { echo "tidy: clang-tidy-14 is not installed (tools/deps.sh)"; exit 77; }
base=$(git merge-base HEAD main 2>/dev/null) || { echo "tidy: no main branch to compare with"; exit 0; }
files=()
while IFS= read -r f; do
  [ -f "$f" ] && grep -qF "\"$PWD/$f\"" "$build/compile_commands.json" && files+=("$f")
done < <(git diff --name-only "$base" -- 'src/*.cpp' 'tools/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp')
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: no changed source against main"
  exit 0
fi
echo "tidy: ${#files[@]} changed source(s)"
# The debug database holds gcc's flags: clang is told to pass over the warning options it lacks.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P 4 clang-tidy-14 -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option

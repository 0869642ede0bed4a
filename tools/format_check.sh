#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted with the repo's .clang-format, naming the
# files and the command that formats them. Exit 77 (skipped) without clang-format-14.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format-14 >/dev/null || { echo "format: clang-format-14 is not installed (tools/deps.sh)"; exit 77; }
mapfile -d '' files < <(find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0)
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 clang-format-14 --dry-run 2>&1 |
  sed -n 's/^\([^:]*\.\(cpp\|h\)\):[0-9]*:[0-9]*: .*/\1/p' | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  echo "format: ${#bad[@]} file(s) not formatted; fix with:"
  echo "  clang-format-14 -i ${bad[*]}"
  exit 1
fi
echo "format: ${#files[@]} files formatted"

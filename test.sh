#!/usr/bin/env bash
# Builds and runs every test, checks the formatting, builds everything with clang-tidy (the tidy
# preset: the game, the tests, the benchmarks, the look book and the tools), then builds the tests again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs them once more (among them the
# crash-safety kills and the replay of the fuzz seeds), then the short forms of the soak (three
# game minutes of chaos autoplay under the sanitizers) and of the fuzzing (ten seconds a save
# root, clang's libFuzzer). Last the web build in headless Chromium, when emscripten and Chromium
# are installed (it does not install them: a machine without them skips it and says so).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
silkloop_need_packages "${SILKLOOP_BUILD_PACKAGES[@]}" "${SILKLOOP_TEST_PACKAGES[@]}" "${SILKLOOP_FUZZ_PACKAGES[@]}" \
  "${SILKLOOP_LINT_PACKAGES[@]}"
jobs=$(nproc 2>/dev/null || echo 2)
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

echo "== debug build and tests"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

echo "== format: clang-format --dry-run --Werror over the tree"
tools/format_check.sh

echo "== lint: the tidy preset (clang 14, clang-tidy on every file it compiles, warnings are errors)"
cmake --preset tidy >/dev/null
cmake --build --preset tidy -j "$jobs"

echo "== sanitizer build (ASan + UBSan) and tests"
cmake --preset asan-ubsan >/dev/null
cmake --build --preset asan-ubsan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan-ubsan -j "$jobs"

echo "== soak: 3 game minutes of chaos autoplay under ASan + UBSan"
tools/soak.sh 3

echo "== fuzz targets (clang 14, libFuzzer): seed replay, then 10 s each"
tools/fuzz.sh 10

echo "== web build in headless Chromium"
web_missing=()
for pkg in emscripten chromium; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || web_missing+=("$pkg")
done
if [ ${#web_missing[@]} -eq 0 ]; then
  SILKLOOP_JOBS=$jobs ./web.sh test
else
  echo "web: skipped (${web_missing[*]} not installed; ./web.sh test installs what it needs and runs it)"
fi

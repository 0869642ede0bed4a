#!/usr/bin/env bash
# Builds Silkloop as a web page (WebAssembly, Debian's emscripten) into build/web/site, a folder
# any static file server can serve. Installs the Debian packages that are missing when run as
# root; otherwise prints the exact `sudo apt-get install -y …` line and stops.
#
#   ./web.sh              build the page
#   ./web.sh serve [PORT] build it, then serve it on http://127.0.0.1:PORT/ (default 8080)
#   ./web.sh test         build it, then run the browser test (headless Chromium, tests/web/)
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
silkloop_need_packages "${SILKLOOP_WEB_PACKAGES[@]}"
# Debian's emscripten runs its tools on node and finds their modules here (works offline).
export NODE_PATH=/usr/share/nodejs
jobs=${SILKLOOP_JOBS:-4}

tools/web/build_deps.sh "$jobs"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "web page: $PWD/build/web/site/index.html (serve the folder, e.g. ./web.sh serve)"

case "${1:-}" in
  "") ;;
  serve)
    port=${2:-8080}
    exec node web/serve.mjs build/web/site "$port"
    ;;
  test)
    exec tests/web/run.sh
    ;;
  *)
    echo "usage: ./web.sh [serve [PORT] | test]" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# The browser test of the web build: drives build/web/site in headless Chromium
# (browser_test.mjs, puppeteer-core from npm). Pictures and figures go to build/web-test/out/.
# Build the page first (./web.sh; `./web.sh test` does both).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/web/node_setup.sh
if [ ! -f build/web/site/silkloop.wasm ]; then
  echo "error: build/web/site has no build: run ./web.sh first" >&2
  exit 1
fi
exec node tests/web/browser_test.mjs build/web/site build/web-test/out

#!/usr/bin/env bash
# The browser test of the web build: installs puppeteer-core (npm, pinned by package-lock.json)
# into build/web-test, then drives build/web/site in headless Chromium (browser_test.mjs).
# Pictures and figures go to build/web-test/out/. Build the page first (./web.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/deps.sh
silkloop_need_packages "${SILKLOOP_WEB_TEST_PACKAGES[@]}"
if ! command -v npm >/dev/null; then
  # Debian's npm brings node with it; a node from elsewhere usually has its npm already.
  silkloop_need_packages npm
fi
if [ ! -f build/web/site/silkloop.wasm ]; then
  echo "error: build/web/site has no build: run ./web.sh first" >&2
  exit 1
fi
work=build/web-test
mkdir -p "$work"
if ! cmp -s tests/web/package-lock.json "$work/package-lock.json" || [ ! -d "$work/node_modules/puppeteer-core" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
SILKLOOP_WEB_TEST_MODULES=$work exec node tests/web/browser_test.mjs build/web/site "$work/out"

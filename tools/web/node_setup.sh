#!/usr/bin/env bash
# Sourced by the scripts that drive headless Chromium: makes sure Chromium and npm are there
# (tools/deps.sh rules) and puppeteer-core (npm, pinned by tests/web/package-lock.json) is
# installed in build/web-test. Sets SILKLOOP_WEB_TEST_MODULES for the node scripts.
source tools/deps.sh
silkloop_need_packages "${SILKLOOP_WEB_TEST_PACKAGES[@]}"
if ! command -v npm >/dev/null; then
  # Debian's npm brings node with it; a node from elsewhere usually has its npm already.
  silkloop_need_packages npm
fi
export SILKLOOP_WEB_TEST_MODULES=build/web-test
mkdir -p "$SILKLOOP_WEB_TEST_MODULES"
if ! cmp -s tests/web/package-lock.json "$SILKLOOP_WEB_TEST_MODULES/package-lock.json" ||
  [ ! -d "$SILKLOOP_WEB_TEST_MODULES/node_modules/puppeteer-core" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$SILKLOOP_WEB_TEST_MODULES/"
  (cd "$SILKLOOP_WEB_TEST_MODULES" && npm ci --no-audit --no-fund --loglevel=error)
fi

// Headless Chromium for the web build's scripts (the browser test, tools/web/measure.mjs):
// Debian's chromium through puppeteer-core, quiet on the network (no first run, background
// fetches, component updates, sync or QUIC), WebGL on SwiftShader, a fresh profile that is
// removed on close; --no-sandbox only when running as root.
// puppeteer-core comes from SILKLOOP_WEB_TEST_MODULES/node_modules (tools/web/node_setup.sh).
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const puppeteer = createRequire(resolve(process.env.SILKLOOP_WEB_TEST_MODULES || 'build/web-test') + '/')('puppeteer-core');

/// A browser whose close() also removes its profile. `extraArgs` go after the common flags.
export async function launchChromium(extraArgs = []) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const userDataDir = mkdtempSync(join(tmpdir(), 'silkloop-chromium-'));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args, userDataDir, protocolTimeout: 600000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(userDataDir, { recursive: true, force: true });
  };
  return browser;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

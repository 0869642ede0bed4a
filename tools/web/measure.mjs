// The web build's figures, in one run: download size (gzip -9 of each file of the site), time to
// the first frame in headless Chromium (phone screen 412x915 at ratio 3, a fresh profile per
// load), and the heavy survival frame (bench/HeavyFrame.cpp) in the browser against the native
// program, run one after the other with the same frame count.
// Usage: node tools/web/measure.mjs SITE_DIR BENCH_PAGE_DIR NATIVE_HEAVY_FRAME [FRAMES] [LOADS]
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, sleep } from '../../tests/web/chromium.mjs';
import { serve } from '../../web/serve.mjs';
const [siteDir, benchDir, nativeHeavy, framesArg, loadsArg] = process.argv.slice(2);
const frames = Number(framesArg || 900);
const loads = Number(loadsArg || 5);

let total = 0;
for (const f of readdirSync(siteDir).sort()) {
  const raw = readFileSync(join(siteDir, f));
  const gz = gzipSync(raw, { level: 9 }).length;
  total += gz;
  console.log(`size ${f}: ${raw.length} bytes, ${gz} gzipped`);
}
console.log(`size total: ${(total / 1048576).toFixed(2)} MiB gzipped (goal <= 3)`);

async function withBrowser(fn) {
  const browser = await launchChromium();
  try { return await fn(browser); } finally { await browser.close(); }
}

const site = await serve(siteDir);
const firsts = [];
for (let i = 0; i < loads; i++) {
  await withBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(site.url, { waitUntil: 'load' });
    for (let t = 0; t < 600; t++) {
      const ms = await page.evaluate(() => window.Module && window.Module.firstFrameMs);
      if (ms) { firsts.push(ms); break; }
      await sleep(25);
    }
  });
}
site.server.close();
firsts.sort((a, b) => a - b);
console.log(`first frame: median ${Math.round(firsts[firsts.length >> 1])} ms after navigation ` +
  `(${firsts.map(Math.round).join(', ')}; goal <= 1500)`);

const parse = (lines) => Object.fromEntries(lines.filter((l) => l.startsWith('heavy_frame ')).map((l) => {
  const f = Object.fromEntries(l.split(' ').slice(1).map((kv) => kv.split('=')));
  return [f.draw, f];
}));
const bench = await serve(benchDir);
const browserLines = await withBrowser(async (browser) => {
  const page = await browser.newPage();
  await page.goto(`${bench.url}?frames=${frames}`, { waitUntil: 'load' });
  for (let t = 0; t < 6000 && !(await page.evaluate(() => window.heavyDone)); t++) await sleep(100);
  return page.evaluate(() => window.heavyLines);
});
bench.server.close();
// The page draws on one thread (the web build has no worker threads), so the native figure it is
// set against draws on one thread too; the native figure with its drawing threads follows.
const runNative = (threads) => {
  const env = { ...process.env, ALSOFT_DRIVERS: 'null' };
  if (threads) env.SILKLOOP_RASTER_THREADS = String(threads);
  else delete env.SILKLOOP_RASTER_THREADS;
  return execFileSync(nativeHeavy, [String(frames)], { encoding: 'utf8', env }).split('\n');
};
const nativeLines = runNative(1);
const web = parse(browserLines), native = parse(nativeLines);
for (const mode of ['none', 'software']) {
  if (!web[mode] || !native[mode]) { console.log(`heavy frame draw=${mode}: missing (${browserLines.join(' | ')})`); continue; }
  const ratio = Number(web[mode].total_ms) / Number(native[mode].total_ms);
  console.log(`heavy frame draw=${mode}: browser ${web[mode].total_ms} ms (logic ${web[mode].logic_ms}, collision ` +
    `${web[mode].collision_ms}, draw ${web[mode].draw_ms}), native ${native[mode].total_ms} ms (logic ` +
    `${native[mode].logic_ms}, collision ${native[mode].collision_ms}, draw ${native[mode].draw_ms}): ` +
    `${ratio.toFixed(2)}x (goal <= 2)`);
}
const banded = parse(runNative(0));
if (banded.software) console.log(`heavy frame draw=software, native with its drawing threads: ${banded.software.total_ms} ms (draw ${banded.software.draw_ms})`);

// The web build in a real browser (headless Chromium through puppeteer-core): the page loads
// and draws, three touch shots close the web's example loop (vertices P0, P1, P2 laid, the shot
// from P2 crosses P0-P1 at E: the enclosure is P1, P2, E), sound runs after the first touch,
// hiding the page writes the saves to the browser's storage and a reload keeps them (an
// unreadable one is kept aside); pictures
// at two phone sizes. Prints one line a check, the figures, and "N passed, N failed".
//
// Usage: node tests/web/browser_test.mjs SITE_DIR OUT_DIR
// Env: CHROMIUM (default /usr/bin/chromium); SILKLOOP_WEB_TEST_MODULES, the folder whose
// node_modules holds puppeteer-core (default build/web-test).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { serve } from '../../web/serve.mjs';
import { launchChromium, sleep } from './chromium.mjs';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: node tests/web/browser_test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

/// Polls `fn` in the page until it returns something truthy (or `ms` pass); its last value.
async function waitFor(page, fn, arg, ms = 10000) {
  const end = Date.now() + ms;
  let value;
  while (Date.now() < end) {
    value = await page.evaluate(fn, arg).catch(() => undefined);
    if (value) return value;
    await sleep(30);
  }
  return value;
}

// A PNG as { width, height, rgba }: 8-bit RGB or RGBA, not interlaced (what Chromium writes).
function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 4;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      out.set(line.subarray(x * channels, x * channels + 3), (y * width + x) * 4);
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}

/// How much of the picture is drawn: distinct colours (16 levels a channel) and the share of
/// pixels that differ from the top-left one (the letterbox / background colour).
function pictureStats(png) {
  const { width, height, rgba } = decodePng(png);
  const colours = new Set();
  let differ = 0;
  for (let i = 0; i < width * height * 4; i += 4) {
    colours.add((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | rgba[i + 2] >> 4);
    if (Math.abs(rgba[i] - rgba[0]) + Math.abs(rgba[i + 1] - rgba[1]) + Math.abs(rgba[i + 2] - rgba[2]) > 24) differ++;
  }
  return { width, height, colours: colours.size, drawn: differ / (width * height) };
}

// World units to page pixels: the fixed pointer camera ("Camera_Static") shows 2 x 5.2 world
// units of height on the 1080 x 1920 canvas, which the page letterboxes into its viewport.
const kOrthographicSize = 5.2;
function worldToPage(viewport, x, y) {
  const scale = Math.min(viewport.width / 1080, viewport.height / 1920);
  const left = (viewport.width - 1080 * scale) / 2, top = (viewport.height - 1920 * scale) / 2;
  const perUnit = 960 / kOrthographicSize;
  return { x: left + (540 + x * perUnit) * scale, y: top + (960 - y * perUnit) * scale };
}

/// A finger's drag from world (0, 0) by (dx, dy) world units and its release: the spider flies
/// the other way.
async function drag(page, viewport, dx, dy) {
  const from = worldToPage(viewport, 0, 0);
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 4; i++) {
    const p = worldToPage(viewport, (dx * i) / 4, (dy * i) / 4);
    await page.touchscreen.touchMove(p.x, p.y);
    await sleep(20);
  }
  await page.touchscreen.touchEnd();
}

const state = () => window.Module && window.Module.firstFrameMs !== null ? window.Module.state() : null;

async function openGame(browser, url, viewport, deviceScaleFactor = 3) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.setViewport({ ...viewport, deviceScaleFactor, isMobile: true, hasTouch: true });
  await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, () => window.Module && window.Module.firstFrameMs !== null, null, 20000);
  return { page, errors };
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

const { server, url } = await serve(siteDir);
const browser = await launchChromium(['--autoplay-policy=user-gesture-required']);
const figures = {};
try {
  // Play at device pixel ratio 1: headless Chromium draws WebGL on the CPU (SwiftShader), and a
  // full phone screen at ratio 3 is drawn at a few frames a second there.
  const phone = { width: 360, height: 780 };
  const gameUrl = url + '?scene=SurvivalScene&seed=7';
  const { page, errors } = await openGame(browser, gameUrl, phone, 1);
  const first = await page.evaluate(() => ({
    firstFrameMs: window.Module.firstFrameMs, downloadMs: window.Module.downloadMs,
    canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
    scrollable: document.documentElement.scrollHeight > window.innerHeight,
    audio: window.Module.audioStates(),
  }));
  figures.firstFrameMs = first.firstFrameMs;
  check('the page draws a first frame', first.firstFrameMs !== null, `${Math.round(first.firstFrameMs)} ms after navigation`);
  check('the page does not scroll', !first.scrollable);
  check('no sound runs before a gesture', first.audio.every((a) => a !== 'running'), first.audio.join(','));

  // After the fly-in: three shots. Up-right to the top wall (P1), down-left to the left wall
  // (P2), then up-right across the first segment.
  const landed = () => { const s = window.Module.state(); return s && s.spider && !s.spider.flying && s.time > 0.8 ? s : null; };
  let s = await waitFor(page, landed);
  const startDiamonds = s ? s.gameManagerData.diamondsCounter : null;
  check('the survival run starts', !!s && s.scene === 'SurvivalScene', s ? s.scene : 'no state');
  await drag(page, phone, -0.37, -0.6);
  await sleep(100);
  s = await waitFor(page, landed);
  await drag(page, phone, 0.46, 0.5);
  await sleep(100);
  s = await waitFor(page, landed);
  const laid = s ? s.web.points.slice(0, 3) : [];
  await drag(page, phone, -0.5, -0.5);
  s = await waitFor(page, () => { const t = window.Module.state(); return t && t.web.enclosure.length > 0 ? t : null; }, null, 3000);
  const loop = s && s.web.enclosure.length === 1 ? s.web.enclosure[0] : [];
  const [p0, p1, p2] = laid;
  let onFirst = false;
  if (loop.length === 3 && p0) {
    const e = loop[2];
    onFirst = Math.abs(distance(p0, e) + distance(e, p1) - distance(p0, p1)) < 0.01 && distance(e, p0) > 0.1 && distance(e, p1) > 0.1;
  }
  check('three touch shots close the loop P1, P2, E with E on P0-P1',
    laid.length === 3 && loop.length === 3 && distance(loop[0], p1) < 0.01 && distance(loop[1], p2) < 0.01 && onFirst,
    JSON.stringify({ laid, loop }));
  const audio = await page.evaluate(() => window.Module.audioStates());
  check('sound runs after the first touch', audio.length > 0 && audio.every((a) => a === 'running'), audio.join(','));

  const shot = await page.screenshot({ path: join(outDir, 'play-360x780.png') });
  const stats = pictureStats(shot);
  check('the picture shows the arena', stats.width === 360 && stats.colours > 40 && stats.drawn > 0.2, JSON.stringify(stats));

  // Hidden: the pause writes the saves and the page copies them to IndexedDB.
  const before = await page.evaluate(() => window.Module.state());
  const synced = await page.evaluate(() => window.Module.savesSynced);
  const other = await browser.newPage();
  await other.bringToFront();
  const hidden = await waitFor(page, (n) => document.hidden && window.Module.savesSynced > n, synced);
  check('hiding the page writes the saves to the browser storage', !!hidden);
  const saved = await page.evaluate(() => window.Module.FS.readdir('/saves').filter((f) => f.endsWith('.json')));
  check('six save files', saved.length === 6, saved.join(' '));
  await other.close();
  await page.bringToFront();
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, () => window.Module && window.Module.firstFrameMs !== null, null, 20000);
  const after = await waitFor(page, state);
  // Diamonds are counted while playing (from none on a first start) and kept in the saves.
  const was = before.gameManagerData.diamondsCounter;
  const now = after ? after.gameManagerData.diamondsCounter : null;
  check('a reload keeps a changed save value', was > startDiamonds && now === was,
    `diamondsCounter ${startDiamonds} at the start, ${was} when hidden, ${now} after the reload`);
  check('no errors on the page', errors.length === 0, errors.slice(0, 3).join(' | '));

  // A stored file that cannot be read is kept aside, as on the desktop, and the others load.
  // A running game writes its saves when the page goes away, which would (rightly) replace a
  // file broken under its feet: so the page stops copying saves to the browser storage first,
  // as if it had been closed before it could, then the broken file is stored.
  await page.evaluate(() => new Promise((done) => {
    window.Module.silkloopSyncSaves = () => {};
    window.Module.FS.writeFile('/saves/StarSistemData.json', '{"not json');
    window.Module.FS.syncfs(false, done);
  }));
  await page.reload({ waitUntil: 'load' });
  const kept = await waitFor(page, state);
  const files = await page.evaluate(() => window.Module.FS.readdir('/saves'));
  check('an unreadable stored file is kept aside and the rest still loads',
    files.some((f) => f.startsWith('StarSistemData.json.unreadable-')) && kept && kept.gameManagerData.diamondsCounter === was,
    files.filter((f) => f.includes('StarSistem')).join(' '));
  await page.close();

  // A browser without WebAssembly SIMD is told so on the loading screen, and nothing is fetched.
  const old = await browser.newPage();
  await old.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; });
  const fetched = [];
  old.on('request', (r) => fetched.push(r.url()));
  await old.goto(url, { waitUntil: 'load' });
  const told = await waitFor(old, () => document.getElementById('loading').classList.contains('failed') &&
    document.getElementById('status').textContent);
  check('a browser without WebAssembly SIMD is told it is too old', !!told && told.includes('too old') &&
    !fetched.some((u) => u.endsWith('.wasm') || u.endsWith('.data')), told || 'no message');
  await old.close();

  // Phone screens at device pixel ratio 3: the canvas is drawn at the full pixel size.
  for (const size of [{ width: 360, height: 780 }, { width: 412, height: 915 }]) {
    const name = `${size.width}x${size.height}`;
    for (const scene of ['MenuScene', 'SurvivalScene']) {
      const { page: shown } = await openGame(browser, `${url}?scene=${scene}&seed=7`, size);
      const at = await shown.evaluate(() => ({ firstFrameMs: window.Module.firstFrameMs,
        canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height] }));
      figures[`firstFrameMs ${scene} ${name}@3`] = at.firstFrameMs;
      await sleep(2500);
      const png = await shown.screenshot({ path: join(outDir, `${scene}-${name}@3.png`) });
      const st = pictureStats(png);
      check(`${scene} at ${name}, ratio 3: the canvas has the screen's pixels and is drawn`,
        at.canvas[0] === size.width * 3 && at.canvas[1] === size.height * 3 && st.width === size.width * 3 && st.colours > 20,
        JSON.stringify({ canvas: at.canvas, ...st }));
      await shown.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}
writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2));
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

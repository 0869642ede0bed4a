// Runs the game's WebAssembly build in the page: downloads it with a loading bar, keeps the page
// still under a finger (no scrolling, zoom, selection or long-press menu), unlocks sound on the
// first touch, keeps the saves in the browser's storage (IndexedDB) and lets tests read the
// game's state.
//
// Query parameters (for tests and demos): scene=NAME, seed=N.
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const statusLine = document.getElementById('status');
  const params = new URLSearchParams(window.location.search);

  // No page gestures: the game owns every touch on the canvas.
  const stop = (e) => e.preventDefault();
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
    document.addEventListener(type, stop, { passive: false });
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'])
    document.addEventListener(type, stop);

  // Sound: browsers keep an audio context suspended until a gesture (a touch's end, a click, a
  // key). The game's contexts are tracked as they are made and resumed on each gesture until
  // they run; a hidden page is silent.
  const audioContexts = [];
  const BaseAudioContext = window.AudioContext || window.webkitAudioContext;
  if (BaseAudioContext) {
    window.AudioContext = class extends BaseAudioContext {
      constructor(options) {
        super(options);
        audioContexts.push(this);
      }
    };
  }
  const resumeAudio = () => {
    if (document.hidden) return;
    for (const ctx of audioContexts) if (ctx.state === 'suspended') ctx.resume();
  };
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown'])
    document.addEventListener(type, resumeAudio, true);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      for (const ctx of audioContexts) if (ctx.state === 'running') ctx.suspend();
    } else if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) {
      resumeAudio();
    }
  });

  function setProgress(fraction) {
    fill.style.width = (Math.max(0, Math.min(1, fraction)) * 100).toFixed(1) + '%';
  }
  function fail(text) {
    loading.classList.remove('done');
    loading.classList.add('failed');
    statusLine.textContent = text;
  }

  // Fetches the files, reporting the bytes received; totals come from Content-Length (a guess
  // of 4 MB a file when the server sends none).
  async function download(urls) {
    const received = urls.map(() => 0);
    const totals = urls.map(() => 4 << 20);
    const report = () => setProgress(received.reduce((a, b) => a + b, 0) / totals.reduce((a, b) => a + b, 0));
    return Promise.all(urls.map(async (url, i) => {
      const response = await fetch(url);
      if (!response.ok) throw new Error(url + ': ' + response.status);
      const length = Number(response.headers.get('Content-Length'));
      // A compressed transfer's Content-Length counts the compressed bytes.
      if (length > 0 && !response.headers.get('Content-Encoding')) totals[i] = length;
      if (!response.body) {
        const whole = await response.arrayBuffer();
        received[i] = totals[i] = whole.byteLength;
        report();
        return whole;
      }
      const reader = response.body.getReader();
      const chunks = [];
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        received[i] += value.length;
        if (received[i] > totals[i]) totals[i] = received[i];
        report();
      }
      const whole = new Uint8Array(received[i]);
      let at = 0;
      for (const c of chunks) { whole.set(c, at); at += c.length; }
      totals[i] = received[i];
      report();
      return whole.buffer;
    }));
  }

  const args = ['--window', window.innerWidth + 'x' + window.innerHeight, '--save-dir', '/saves'];
  if (params.get('scene')) args.push('--scene', params.get('scene'));
  if (params.get('seed')) args.push('--seed', params.get('seed'));

  let syncing = false;
  let syncAgain = false;
  const Module = {
    arguments: args,
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    savesSynced: 0,
    firstFrameMs: null,
    // The save folder lives in IndexedDB: loaded before the game starts.
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir('/saves');
      FS.mount(FS.filesystems.IDBFS, {}, '/saves');
      Module.addRunDependency('silkloop-saves');
      FS.syncfs(true, (err) => {
        if (err) console.warn('saves: could not load from the browser storage: ' + err);
        Module.removeRunDependency('silkloop-saves');
      });
    }],
    // Called by the game after its pause hook wrote the saves (the page was hidden or closed).
    silkloopSyncSaves: () => {
      if (syncing) { syncAgain = true; return; }
      syncing = true;
      Module.FS.syncfs(false, (err) => {
        syncing = false;
        if (err) console.warn('saves: could not write to the browser storage: ' + err);
        else Module.savesSynced++;
        if (syncAgain) { syncAgain = false; Module.silkloopSyncSaves(); }
      });
    },
    /// Milliseconds from the page's navigation to the first frame the game drew.
    silkloopFirstFrame: () => {
      Module.firstFrameMs = performance.now();
      loading.classList.add('done');
    },
    /// The game's state dump (the same JSON as the desktop's --dump-state), or null.
    state: () => {
      const text = Module.ccall('silkloop_web_state', 'string', [], []);
      return text ? JSON.parse(text) : null;
    },
    audioStates: () => audioContexts.map((c) => c.state),
    onAbort: (what) => fail('The game stopped: ' + what),
  };
  window.Module = Module;
  window.addEventListener('resize', () => {
    // SDL follows the canvas's size; nothing to do but keep the page from scrolling.
    window.scrollTo(0, 0);
  });

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // The game is built with WebAssembly SIMD. A browser without it would fail inside the module;
  // say so plainly instead. The probe is a module of one function: i32.const 0, i32x4.splat.
  const simdProbe = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 5, 1, 0x60, 0, 1, 0x7b, 3, 2, 1, 0,
    10, 8, 1, 6, 0, 0x41, 0, 0xfd, 0x11, 0x0b]);
  if (typeof WebAssembly !== 'object' || !WebAssembly.validate(simdProbe)) {
    fail('This browser is too old for Silkloop (it needs Chrome 91, Firefox 89, Safari 16.4 or newer).');
    return;
  }

  download(['silkloop.wasm', 'silkloop.data']).then(([wasm, data]) => {
    Module.downloadMs = performance.now();
    Module.wasmBinary = wasm;
    Module.getPreloadedPackage = () => data;
    statusLine.textContent = 'Starting…';
    const script = document.createElement('script');
    script.src = 'silkloop.js';
    script.onerror = () => fail('Could not load silkloop.js');
    document.body.appendChild(script);
  }).catch((err) => fail('Could not load the game: ' + err.message));
})();

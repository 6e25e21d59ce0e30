// The page around the game module: the start screen, the data folder in IndexedDB, the
// settings from the address, the service worker, and a readable message when anything fails.
'use strict';

const DATA = '/data';

const NightSiegePage = {
  ready: false,
  started: false,
  storage: true,  // false when the browser keeps nothing for the page (private mode)
  syncing: false,
  dirty: false,
  errors: [],  // the game's last lines on its error stream, for the message when it stops

  // The game stopped with a failure: what it said last goes with the message.
  stopped(why) {
    const said = this.errors.length ? ' — it said: ' + this.errors.join(' / ') : '';
    this.failed(why + said);
  },

  el(id) { return document.getElementById(id); },

  failed(why) {
    const box = this.el('failure');
    box.innerHTML = '';
    const title = document.createElement('h2');
    title.textContent = this.started ? 'Night Siege stopped' : 'Night Siege could not start';
    const text = document.createElement('p');
    text.textContent = why;
    const hint = document.createElement('p');
    hint.className = 'small';
    hint.textContent = 'This game needs a current browser with WebAssembly, WebGL 2 and ' +
      'cross-origin isolation (served by ./dev serve). Reload to try again.';
    box.append(title, text, hint);
    box.hidden = false;
    this.el('start').hidden = true;
    console.error('Night Siege: ' + why);
  },

  notice(text) {
    const box = this.el('notice');
    box.textContent = text;
    box.hidden = false;
    setTimeout(() => { box.hidden = true; }, 8000);
  },

  // ?set=key=value (as often as wanted) becomes --set key=value, as on the command line.
  settings() {
    const args = [];
    for (const value of new URLSearchParams(location.search).getAll('set')) {
      if (value) args.push('--set', value);
    }
    return args;
  },

  // The data folder lives in IndexedDB: read before the game starts.
  mountData() {
    FS.mkdir(DATA);
    if (!self.indexedDB) {
      this.storage = false;
      console.warn('Night Siege: this browser has no IndexedDB; the data folder lives in memory');
      return;
    }
    FS.mount(IDBFS, {}, DATA);
    Module.addRunDependency('data-folder');
    FS.syncfs(true, (error) => {
      if (error) {
        this.storage = false;
        console.warn('Night Siege: IndexedDB is not available:', error);
      }
      Module.removeRunDependency('data-folder');
    });
  },

  // Called by the game after every store commit and file write; copies run one at a time,
  // and writes made during a copy are sent by the next.
  persist() {
    if (!this.storage) return;
    if (this.syncing) { this.dirty = true; return; }
    this.syncing = true;
    this.dirty = false;
    FS.syncfs(false, (error) => {
      this.syncing = false;
      if (error) {
        this.storage = false;
        this.notice('Your progress could not be kept in this browser: ' + error);
        return;
      }
      if (this.dirty) this.persist();
      document.documentElement.dataset.saved = String(Date.now());
    });
  },

  // extra: more of the command line after the game's, before: before it (tests and
  // measurements give them).
  start(game, extra = [], before = []) {
    if (!this.ready || this.started) return;
    this.started = true;
    this.el('start').hidden = true;
    const canvas = this.el('canvas');
    canvas.focus();
    if (!this.storage) this.notice('This browser keeps nothing for this page (private browsing?): ' +
                                   'the game plays, but nothing will be kept.');
    const size = Math.max(160, innerWidth) + 'x' + Math.max(120, innerHeight);
    const args = ['--data-dir', DATA, ...this.settings(), ...before, game];
    if (game === 'play') args.push('--size', size);
    args.push(...extra);
    // From here an error that escapes a frame (the page's build does not catch C++
    // exceptions: a throw ends the game) stops the game with a message, not a frozen picture.
    addEventListener('error', (event) => this.stopped('the game stopped on an error it could not handle (' + event.message + ')'));
    try {
      // The exit status, when main returned (the loop's "unwind" gives 0 and plays on).
      const status = Module.callMain(args);
      if (typeof status === 'number' && status !== 0) this.stopped('the game ended with an error (exit status ' + status + ')');
    } catch (e) {
      // The game's main loop goes on after "unwind"; an exit with a status is the game's own
      // end (a bad setting, say), and only 0 is a success.
      if (e === 'unwind' || (e && e.name === 'ExitStatus' && e.status === 0)) return;
      this.stopped(e && e.name === 'ExitStatus' ? 'the game ended with an error (exit status ' + e.status + ')'
                                                : 'the game stopped on an error it could not handle (' + e + ')');
    }
  },

  // "Download my save": the data folder as a tar file, which `tar xf` turns back into the
  // folder that `nightsiege data` and `--data-dir` open.
  downloadSave() {
    const files = [];
    const walk = (dir, rel) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) walk(path, rel + name + '/');
        else files.push([rel + name, FS.readFile(path)]);
      }
    };
    try { walk(DATA, 'nightsiege-data/'); } catch (e) { this.notice('No save to download yet.'); return; }
    const blob = new Blob([this.tar(files)], { type: 'application/x-tar' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'nightsiege-data.tar';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  },

  tar(files) {
    const blocks = [];
    const field = (header, offset, length, text) => {
      for (let i = 0; i < Math.min(length, text.length); i++) header[offset + i] = text.charCodeAt(i);
    };
    const octal = (n, length) => n.toString(8).padStart(length - 1, '0');
    for (const [name, bytes] of files) {
      const header = new Uint8Array(512);
      field(header, 0, 100, name);
      field(header, 100, 8, octal(0o644, 8));
      field(header, 108, 8, octal(0, 8));
      field(header, 116, 8, octal(0, 8));
      field(header, 124, 12, octal(bytes.length, 12));
      field(header, 136, 12, octal(Math.floor(Date.now() / 1000), 12));
      field(header, 148, 8, '        ');
      header[156] = 48;  // '0': a regular file
      field(header, 257, 6, 'ustar');
      field(header, 263, 2, '00');
      let sum = 0;
      for (const b of header) sum += b;
      field(header, 148, 8, octal(sum, 7) + '\0');
      blocks.push(header, bytes, new Uint8Array((512 - (bytes.length % 512)) % 512));
    }
    blocks.push(new Uint8Array(1024));
    return new Blob(blocks);
  },
};

var Module = {
  canvas: document.getElementById('canvas'),
  preRun: [() => {
    // The page is the game's display: what asks whether a window can open is told yes.
    ENV.DISPLAY = 'browser';
    NightSiegePage.mountData();
  }],
  print: (text) => console.log(text),
  printErr: (text) => {
    console.warn(text);
    const errors = NightSiegePage.errors;
    errors.push(text);
    if (errors.length > 3) errors.shift();
  },
  onRuntimeInitialized() {
    NightSiegePage.ready = true;
    NightSiegePage.el('status').textContent = 'Choose a game';
    NightSiegePage.el('games').hidden = false;
    document.documentElement.dataset.ready = '1';
  },
  onAbort(what) { NightSiegePage.failed('the game stopped: ' + what); },
  persistData() { NightSiegePage.persist(); },
  // Frames shown so far, for the tests and the time to the first frame.
  postMainLoop() {
    const root = document.documentElement;
    const frames = Number(root.dataset.frames || 0) + 1;
    root.dataset.frames = String(frames);
    if (frames === 1) root.dataset.firstFrameMs = String(Math.round(performance.now()));
  },
  onGameEnded(code) {
    NightSiegePage.persist();
    NightSiegePage.el('status').textContent = code === 0 ? 'The game is closed. Reload to play again.'
                                                         : 'The game ended with an error (' + code + ').';
    NightSiegePage.el('games').hidden = true;
    NightSiegePage.el('start').hidden = false;
  },
};

(() => {
  const page = NightSiegePage;
  if (typeof WebAssembly !== 'object') { page.failed('this browser has no WebAssembly'); return; }
  if (!self.crossOriginIsolated) {
    page.failed('the page is not cross-origin isolated, so the game\'s threads cannot run ' +
                '(the server must send Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy)');
    return;
  }
  for (const button of document.querySelectorAll('#games button')) {
    button.addEventListener('click', () => page.start(button.dataset.game));
  }
  page.el('download-save').addEventListener('click', (e) => { e.preventDefault(); if (page.ready) page.downloadSave(); });
  // Leaving the page, or hiding it, sends what is not yet in IndexedDB.
  document.addEventListener('visibilitychange', () => { if (document.hidden && page.ready) page.persist(); });
  addEventListener('pagehide', () => { if (page.ready) page.persist(); });
  addEventListener('unhandledrejection', (e) => {
    if (!page.ready) page.failed('the game module could not be loaded: ' + (e.reason && e.reason.message || e.reason));
  });
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Night Siege: no offline copy:', e));
  }
})();

// The page's tests: Debian's chromium, headless with WebGL 2 on SwiftShader, driven by
// playwright-core against the built site served by web/serve.py on the loopback.
//   node web/tests/run.mjs build-web/site [--shots DIR]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { decodePng, dayLit, luminance, nightLit } from './png.mjs';

// playwright-core is installed under the build folder (./dev test --web), which NODE_PATH names.
const { chromium } = createRequire(path.join(path.resolve(process.env.NODE_PATH || 'build-web/node_modules'), 'x.js'))('playwright-core');

const site = path.resolve(process.argv[2] || 'build-web/site');
const shotsAt = process.argv.indexOf('--shots');
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
const only = process.env.NIGHTSIEGE_WEB_TEST || '';
const serveScript = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'serve.py');
const figures = {};

// The portrait phone screen the game was made for; the HUD's places below are in its pixels.
const W = 540, H = 960;
const NEXT_NIGHT = { x0: 160, y0: 175, x1: 380, y1: 230, cx: 270, cy: 202 };
const DAY_TEXT = { x0: 395, y0: 25, x1: 485, y1: 58 };
const FIRE = { cx: 410, cy: 560 };
const STICK = { cx: 130, cy: 765 };
const AMMO_TEXT = { x0: 370, y0: 450, x1: 450, y1: 478 };
const GROUND = { x0: 0, y0: 300, x1: 540, y1: 470 };
const red = (c) => c[0] > 0.4 && c[0] > 3 * c[1];
const darkRed = (c) => c[0] > 0.2 && c[0] > 2.5 * c[1] && c[0] > 2.5 * c[2];
const white = (c) => luminance(c) > 0.92;

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => { const { port } = server.address(); server.close(() => resolve(port)); });
  });
}

async function startServer(port) {
  const child = spawn('python3', [serveScript, site, String(port), '-q'], { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((resolve, reject) => {
    child.stdout.once('data', resolve);
    child.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
  return child;
}

function check(ok, what) { if (!ok) throw new Error(what); }

async function shot(page, name) {
  const png = await page.screenshot();
  if (shots) fs.writeFileSync(path.join(shots, name + '.png'), png);
  return decodePng(png);
}

// Frames until one passes `test` (the game runs slower than real time when SwiftShader draws
// slowly, so waits are for what is shown, not for seconds); the last frame either way.
async function until(page, name, test, timeoutMs = 45000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const png = await shot(page, name);
    if (test(png) || Date.now() > end) return png;
    await page.waitForTimeout(300);
  }
}

async function ready(page) {
  await page.waitForSelector('html[data-ready="1"]', { timeout: 60000 });
}

async function startGame(page, button = '#play-game') {
  await ready(page);
  await page.click(button);
  await page.waitForFunction(() => Number(document.documentElement.dataset.frames || 0) >= 3, null, { timeout: 60000 });
}

// Game seconds pass at real time; SwiftShader draws a frame in tens of milliseconds.
const wait = (page, ms) => page.waitForTimeout(ms);

// Touches through the DevTools protocol: several fingers at once, as a phone sends them.
async function touches(page) {
  const cdp = await page.context().newCDPSession(page);
  return {
    async send(type, points) {
      await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
    },
    async tap(x, y) {
      await this.send('touchStart', [{ x, y }]);
      await wait(page, 120);
      await this.send('touchEnd', []);
    },
  };
}

async function dataFiles(page) {
  return page.evaluate(() => {
    const out = {};
    for (const name of FS.readdir('/data')) {
      // The lock and the log (which grows with every start) are not progress.
      if (name === '.' || name === '..' || name === 'lock' || name.endsWith('.log')) continue;
      const stat = FS.stat('/data/' + name);
      if (FS.isFile(stat.mode)) out[name] = Array.from(FS.readFile('/data/' + name)).join(',');
    }
    return out;
  });
}

const tests = {
  async 'the first frame is the tutorial\'s first day'({ page }) {
    await ready(page);
    const clicked = await page.evaluate(() => performance.now());
    await page.click('#play-game');
    await page.waitForFunction(() => Number(document.documentElement.dataset.frames || 0) >= 1, null, { timeout: 60000 });
    figures['time from page start to the start screen (ms)'] = await page.evaluate(() => Math.round(performance.now()));
    figures['time from the tap to the first frame (ms)'] =
      Math.round(await page.evaluate(() => Number(document.documentElement.dataset.firstFrameMs))) - Math.round(clicked);
    const png = await until(page, 'first-day', (p) => p.share(0, 0, W, H, dayLit) > 0.5 &&
      p.share(NEXT_NIGHT.x0, NEXT_NIGHT.y0, NEXT_NIGHT.x1, NEXT_NIGHT.y1, red) > 0.6, 20000);
    check(png.width === W && png.height === H, `a ${W}x${H} frame (${png.width}x${png.height})`);
    check(png.share(0, 0, W, H, dayLit) > 0.5, 'the day\'s light over most of the frame');
    check(png.share(NEXT_NIGHT.x0, NEXT_NIGHT.y0, NEXT_NIGHT.x1, NEXT_NIGHT.y1, red) > 0.6, 'the dark red next-night button');
    check(png.share(DAY_TEXT.x0, DAY_TEXT.y0, DAY_TEXT.x1, DAY_TEXT.y1, white) > 0.03, 'the white "DAY 1"');
  },

  async 'a tap on the next-night button brings the night'({ page }) {
    await startGame(page);
    await wait(page, 800);
    const finger = await touches(page);
    await finger.tap(NEXT_NIGHT.cx, NEXT_NIGHT.cy);
    const png = await until(page, 'night', (p) => p.share(GROUND.x0, GROUND.y0, GROUND.x1, GROUND.y1, nightLit) > 0.5);
    check(png.share(GROUND.x0, GROUND.y0, GROUND.x1, GROUND.y1, nightLit) > 0.5, 'the night\'s darker, bluer light');
    check(png.share(GROUND.x0, GROUND.y0, GROUND.x1, GROUND.y1, dayLit) < 0.1, 'no day light left');
  },

  async 'a finger on the stick while another holds FIRE moves and fires'({ page }) {
    await startGame(page);
    await wait(page, 800);
    const before = await shot(page, 'before-fire');
    // The ammo readout ("24/24"), whose pixels change with the count.
    const readout = (png) => {
      const values = [];
      for (let y = AMMO_TEXT.y0; y < AMMO_TEXT.y1; y++)
        for (let x = AMMO_TEXT.x0; x < AMMO_TEXT.x1; x++) values.push(white(png.at(x, y)) ? 1 : 0);
      return values;
    };
    check(readout(before).some((v) => v), 'the ammo readout is shown');
    const finger = await touches(page);
    await finger.send('touchStart', [{ x: FIRE.cx, y: FIRE.cy, id: 1 }]);
    await wait(page, 100);
    await finger.send('touchStart', [{ x: FIRE.cx, y: FIRE.cy, id: 1 }, { x: STICK.cx, y: STICK.cy, id: 2 }]);
    await wait(page, 100);
    for (let i = 1; i <= 6; i++) {
      await finger.send('touchMove', [{ x: FIRE.cx, y: FIRE.cy, id: 1 }, { x: STICK.cx, y: STICK.cy - 12 * i, id: 2 }]);
      await wait(page, 40);
    }
    await wait(page, 800);
    // The button fires as the finger on it lifts (a click), while the other still walks.
    // (The protocol's touchEnd names the fingers that lift.)
    await finger.send('touchEnd', [{ x: FIRE.cx, y: FIRE.cy, id: 1 }]);
    const changedFrom = (png) => { const a = readout(before), b = readout(png); return a.filter((v, i) => v !== b[i]).length; };
    const during = await until(page, 'fire-and-move', (p) => changedFrom(p) > 20, 15000);
    await finger.send('touchEnd', [{ x: STICK.cx, y: STICK.cy - 72, id: 2 }]);
    const changed = changedFrom(during);
    check(changed > 20, `the ammo count went down as FIRE was let go (${changed} readout pixels changed)`);
    // The camera follows the player: the ground under the HUD is not where it was.
    let moved = 0;
    for (let y = GROUND.y0; y < GROUND.y1; y += 2)
      for (let x = 0; x < W; x += 2) {
        const a = before.at(x, y), b = during.at(x, y);
        moved += Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) > 0.05 ? 1 : 0;
      }
    check(moved > 500, `the player walked (${moved} ground samples changed)`);
  },

  async 'Esc and a hidden tab pause the game'({ page }) {
    await startGame(page);
    await wait(page, 800);
    const open = await shot(page, 'unpaused');
    const dim = (png) => png.share(0, 0, W, H, (c) => luminance(c) < 0.3);
    await page.keyboard.press('Escape');
    const paused = await until(page, 'paused-by-esc', (p) => dim(p) > dim(open) + 0.3, 15000);
    check(dim(paused) > dim(open) + 0.3, 'the pause panel over the game after Esc');
    await page.keyboard.press('Escape');
    const resumed = await until(page, 'resumed', (p) => dim(p) < dim(open) + 0.1, 15000);
    check(dim(resumed) < dim(open) + 0.1, 'Esc again resumes');
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const hidden = await until(page, 'paused-by-hiding', (p) => dim(p) > dim(open) + 0.3, 15000);
    check(dim(hidden) > dim(open) + 0.3, 'the pause panel after the tab was hidden');
  },

  async 'the data folder survives a reload'({ page }) {
    await startGame(page);
    await wait(page, 800);
    const finger = await touches(page);
    await finger.tap(NEXT_NIGHT.cx, NEXT_NIGHT.cy);
    await until(page, 'night-before-reload', (p) => p.share(GROUND.x0, GROUND.y0, GROUND.x1, GROUND.y1, nightLit) > 0.5);
    // Everything the game wrote has reached IndexedDB: a copy has been made and none is due.
    await page.waitForFunction(() => document.documentElement.dataset.saved && !NightSiegePage.syncing && !NightSiegePage.dirty,
                               null, { timeout: 20000 });
    const before = await dataFiles(page);
    check(Object.keys(before).length >= 2, 'the game wrote its files: ' + Object.keys(before).join(', '));
    await page.reload();
    await ready(page);
    const after = await dataFiles(page);
    for (const [name, bytes] of Object.entries(before))
      check(after[name] === bytes, `${name} is the same after the reload`);
  },

  async 'the garage opens from the start screen'({ page }) {
    await startGame(page, '#play-garage');
    const png = await until(page, 'garage', (p) => p.share(120, 420, 480, 600, darkRed) > 0.25, 20000);
    check(png.share(120, 420, 480, 600, darkRed) > 0.25, 'the red car in the middle of the garage');
    check(png.share(NEXT_NIGHT.x0, NEXT_NIGHT.y0, NEXT_NIGHT.x1, NEXT_NIGHT.y1, red) < 0.1, 'no next-night button: not the zombie game');
  },

  async 'a sticker bought in the garage is still owned after a reload'({ page }) {
    const COINS = { x0: 430, y0: 22, x1: 530, y1: 62 };
    const lock = (png, item) => png.share(92 + 100 * item, 573, 114 + 100 * item, 593, (c) => c[0] > 0.8 && c[1] > 0.5 && c[2] < 0.3);
    const region = (png, r) => { const v = []; for (let y = r.y0; y < r.y1; y++) for (let x = r.x0; x < r.x1; x++) v.push(luminance(png.at(x, y)) > 0.5 ? 1 : 0); return v; };
    const differing = (a, b) => a.filter((v, i) => v !== b[i]).length;
    await startGame(page, '#play-garage');
    const finger = await touches(page);
    const taps = async (...points) => { for (const [x, y] of points) { await wait(page, 700); await finger.tap(x, y); } };
    await taps([344, 927], [82, 650], [270, 514]);  // the rewards, the first day's 5,000 coins, OK
    await wait(page, 700);
    const rich = region(await shot(page, 'garage-rich'), COINS);
    await taps([45, 870]);                            // the bonnet stickers
    const shop = await until(page, 'garage-stickers', (p) => lock(p, 0) > 0.1, 10000);
    check(lock(shop, 0) > 0.1, 'the first sticker is locked before it is bought');
    await taps([70, 611], [180, 524]);                // the first sticker, YES
    await wait(page, 700);
    const paid = region(await shot(page, 'garage-paid'), COINS);
    check(differing(rich, paid) > 30, 'the coins readout changed with the purchase');
    await page.waitForFunction(() => document.documentElement.dataset.saved && !NightSiegePage.syncing && !NightSiegePage.dirty,
                               null, { timeout: 20000 });
    await page.reload();
    await startGame(page, '#play-garage');
    await wait(page, 700);
    const again = region(await shot(page, 'garage-reloaded'), COINS);
    check(differing(again, paid) < 10, 'the same coins after the reload');
    await taps([360, 649], [45, 870]);                // LATER to the second start's follow-us card, the bonnet stickers
    const owned = await until(page, 'garage-stickers-reloaded', (p) => lock(p, 1) > 0.1, 10000);
    check(lock(owned, 1) > 0.1 && lock(owned, 0) < 0.03, 'the first sticker is owned after the reload, the second still locked');
  },

  async 'figures: the frame step with 100 zombies, the drawing at 540x960'({ page }) {
    await ready(page);
    await page.evaluate(() => NightSiegePage.start('play', ['--crowd', '100', '--frame-report', '/data/frames.json',
                                                            '--screenshot', '/tmp/end.png', '--after', '25']));
    await wait(page, 1500);
    const finger = await touches(page);
    await finger.tap(NEXT_NIGHT.cx, NEXT_NIGHT.cy);
    await page.waitForFunction(() => { try { FS.stat('/data/frames.json'); return true; } catch (e) { return false; } },
                               null, { timeout: 180000, polling: 1000 });
    const report = JSON.parse(await page.evaluate(() => FS.readFile('/data/frames.json', { encoding: 'utf8' })));
    check(report.zombies_max >= 100, 'the crowd was in: ' + JSON.stringify(report));
    figures['page: frames measured'] = report.frames;
    figures['page: 100-zombie step, median ms'] = report.step_ms_median.toFixed(2);
    figures['page: 100-zombie step, p99 ms'] = report.step_ms_p99.toFixed(2);
    figures['page: draw at 540x960, median ms (SwiftShader)'] = report.draw_ms_median.toFixed(2);
    figures['page: draw calls'] = `${report.draw_calls_min}..${report.draw_calls_max}`;
  },

  async 'a setting in the address reaches the game'({ page, log }) {
    await page.goto(page.url() + '?set=services.analytics=false');
    await startGame(page);
    await wait(page, 500);
    // The game's log: the console, and the log file in the data folder when there is one.
    const lines = log.concat(await page.evaluate(() => {
      try { return FS.readFile('/data/nightsiege.log', { encoding: 'utf8' }).split('\n'); } catch (e) { return []; }
    }));
    check(lines.some((l) => l.includes('Analytics off (services.analytics = false)')), 'the game read the setting');
    check(!lines.some((l) => l.includes('Firebase Analytics Enabled')), 'analytics stayed off');
  },

  async 'a page whose wasm fails to load says so'({ page }) {
    await page.waitForSelector('#failure:not([hidden])', { timeout: 30000 });
    const text = await page.textContent('#failure');
    check(/could not start/.test(text), 'a readable message: ' + text);
  },

  async 'a browser without IndexedDB plays and says nothing is kept'({ page }) {
    await startGame(page);
    const notice = await page.textContent('#notice');
    check(/nothing will be kept/.test(notice), 'the notice: ' + notice);
  },

  async 'the page starts offline under its service worker'({ page, server, restart }) {
    await ready(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();  // now under the worker, which keeps what it serves
    await ready(page);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller);
    server.kill();
    await new Promise((resolve) => server.once('exit', resolve));
    await page.reload();
    await startGame(page);
    const png = await until(page, 'offline', (p) => p.share(0, 0, W, H, dayLit) > 0.5, 20000);
    check(png.share(0, 0, W, H, dayLit) > 0.5, 'the game\'s first day, with the server stopped');
    await restart();
  },
};

// What a test needs in place before the page is first opened.
const setups = {
  'a page whose wasm fails to load says so': (page) =>
    page.route('**/nightsiege.wasm', (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: 'not wasm' })),
  'a browser without IndexedDB plays and says nothing is kept': (page) =>
    page.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined }); }),
};

// The page's own error (the abort) is what these show.
const expectsErrors = new Set(['a page whose wasm fails to load says so']);

const port = await freePort();
let server = await startServer(port);
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  if (only && !name.includes(only)) continue;
  const context = await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [], log = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => log.push(m.text()));
  if (setups[name]) await setups[name](page);
  const started = Date.now();
  try {
    await page.goto(`http://127.0.0.1:${port}/`);
    await test({ page, log, server, restart: async () => { server = await startServer(port); } });
    if (errors.length && !expectsErrors.has(name)) throw new Error('errors in the page: ' + errors.join('; '));
    console.log(`ok      ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAILED  ${name}: ${e.message.split('\n')[0]}`);
    if (process.env.NIGHTSIEGE_WEB_LOG) console.log(log.slice(-15).map((l) => '        | ' + l).join('\n'));
  }
  await context.close();
}
await browser.close();
server.kill();
for (const [what, value] of Object.entries(figures)) console.log(`figure  ${what}: ${value}`);
console.log(failed ? `dev: ${failed} web test(s) failed` : 'dev: every web test passed');
process.exit(failed ? 1 : 0);

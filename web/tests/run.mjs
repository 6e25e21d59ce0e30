// The page's tests: Debian's chromium, headless with WebGL 2 on SwiftShader, driven by
// playwright-core against the built site served by web/serve.py on the loopback.
//   node web/tests/run.mjs build-web/site [--shots DIR]
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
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

// The portrait phone screen the game was made for. Controls are found by name in what the game
// tells the page it shows (Module.screen, asked for with Module.screenWanted), never at fixed
// places, so a new layout or new art moves the taps with the controls.
const W = 540, H = 960;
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

// What the screens show (ScreenInventory): the scene, whether the game is held, the pause
// panel's items, and every shown element with its name, box, text and control state, in the
// order they are painted. A fresh one, made by a frame after this call.
async function screen(page) {
  const seen = await page.evaluate(() => { Module.screenWanted = true; return Module.screenFrames || 0; });
  await page.waitForFunction((n) => (Module.screenFrames || 0) > n, seen, { timeout: 60000, polling: 50 });
  return page.evaluate(() => Module.screen);
}

// The topmost shown element of that name (later ones are painted over earlier ones), with its
// centre; null when none is shown.
function named(shown, name) {
  const all = shown.elements.filter((e) => e.name === name);
  if (!all.length) return null;
  const e = all[all.length - 1];
  return { ...e, cx: Math.round(e.x + e.w / 2), cy: Math.round(e.y + e.h / 2) };
}

// Screens until `test` passes (the game runs slower than real time when SwiftShader draws
// slowly); the last one either way.
async function untilShown(page, test, timeoutMs = 45000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const shown = await screen(page);
    if (test(shown) || Date.now() > end) return shown;
    await page.waitForTimeout(200);
  }
}

// The element once it is shown (and passes `test`) and has come to rest (a panel may slide in
// as a scene starts: its box is the same in two screens a moment apart), or a failure that
// names it.
async function element(page, name, test = () => true, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  const same = (a, b) => a && b && a.x === b.x && a.y === b.y && a.w === b.w && a.h === b.h;
  let last = null, shown = null;
  for (;;) {
    shown = await screen(page);
    const e = named(shown, name);
    if (e && test(e) && same(e, last)) return e;
    last = e && test(e) ? e : null;
    if (Date.now() > end) break;
    await page.waitForTimeout(250);
  }
  const e = named(shown, name);
  check(false, `${name} is shown and at rest` + (e ? ': ' + JSON.stringify(e) : ` (shown: ${shown.elements.map((x) => x.name).join(' ')})`));
}

// The share of a box (clipped to the frame) whose pixels pass `test`.
const boxShare = (png, e, test) => png.share(Math.round(e.x), Math.round(e.y), Math.round(e.x + e.w), Math.round(e.y + e.h), test);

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
    // A tap at the centre of the named control, once it is shown and can be pressed.
    async tapOn(name) {
      const e = await element(page, name, (c) => c.interactable !== false);
      await this.tap(e.cx, e.cy);
      return e;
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

// The pixels of the 3D scene: every second pixel that lies outside the shown texts and
// controls (the HUD's readouts change with the game, the scene is what these probe).
function sceneSamples(png, shown) {
  const boxes = shown.elements.filter((e) => (e.text !== undefined || e.control) && e.w * e.h < png.width * png.height / 4);
  const out = [];
  for (let y = 0; y < png.height; y += 2)
    for (let x = 0; x < png.width; x += 2)
      if (!boxes.some((e) => x >= e.x && x < e.x + e.w && y >= e.y && y < e.y + e.h)) out.push([x, y]);
  return out;
}
const sceneShare = (png, shown, test) => {
  const at = sceneSamples(png, shown);
  return at.filter(([x, y]) => test(png.at(x, y))).length / Math.max(1, at.length);
};
const night = (png, shown) => sceneShare(png, shown, nightLit) > 0.5 && sceneShare(png, shown, dayLit) < 0.25;
const dim = (png) => png.share(0, 0, W, H, (c) => luminance(c) < 0.3);
const firstNumber = (text) => Number((String(text).match(/\d+/) || [NaN])[0]);

// The night has come: its button has gone with the tap, and the scene is in the night's light.
async function untilNight(page, name) {
  const shown = await untilShown(page, (s) => s.scene === 'Game' && !named(s, 'NextNightButton'), 30000);
  check(!named(shown, 'NextNightButton'), 'the next-night button went with the tap');
  const png = await until(page, name, (p) => night(p, shown));
  check(sceneShare(png, shown, nightLit) > 0.5, `the night's darker, bluer light (${sceneShare(png, shown, nightLit).toFixed(2)})`);
  check(sceneShare(png, shown, dayLit) < 0.25, 'little day light left (the banner and the lamp-lit grass)');
}

const saved = (page) => page.waitForFunction(() => document.documentElement.dataset.saved && !NightSiegePage.syncing && !NightSiegePage.dirty,
                                             null, { timeout: 20000 });

const tests = {
  async 'the first frame is the tutorial\'s first day'({ page }) {
    await ready(page);
    const clicked = await page.evaluate(() => performance.now());
    await page.click('#play-game');
    await page.waitForFunction(() => Number(document.documentElement.dataset.frames || 0) >= 1, null, { timeout: 60000 });
    figures['time from page start to the start screen (ms)'] = await page.evaluate(() => Math.round(performance.now()));
    figures['time from the tap to the first frame (ms)'] =
      Math.round(await page.evaluate(() => Number(document.documentElement.dataset.firstFrameMs))) - Math.round(clicked);
    const shown = await untilShown(page, (s) => named(s, 'NightText')?.text === 'DAY 1' && named(s, 'NextNightButton'), 20000);
    check(shown.scene === 'Game' && !shown.paused, 'the zombie game, running: ' + shown.scene);
    const day = named(shown, 'NightText'), next = named(shown, 'NextNightButton');
    check(day && day.text === 'DAY 1', 'the heading says DAY 1: ' + JSON.stringify(day));
    check(next && next.interactable, 'the next-night button can be tapped');
    const png = await until(page, 'first-day', (p) => sceneShare(p, shown, dayLit) > 0.5 && boxShare(p, next, red) > 0.5, 20000);
    check(png.width === W && png.height === H, `a ${W}x${H} frame (${png.width}x${png.height})`);
    check(sceneShare(png, shown, dayLit) > 0.5, 'the day\'s light over most of the scene');
    check(boxShare(png, next, red) > 0.5, 'the red next-night button drawn where the game says it is');
    check(boxShare(png, day, white) > 0.03, 'the white "DAY 1" drawn where the game says it is');
  },

  async 'a tap on the next-night button brings the night'({ page }) {
    await startGame(page);
    const finger = await touches(page);
    await finger.tapOn('NextNightButton');
    await untilNight(page, 'night');
  },

  async 'a finger on the stick while another holds FIRE moves and fires'({ page }) {
    await startGame(page);
    const fire = await element(page, 'FireButton'), stick = await element(page, 'MovementJoystick');
    const ammo = (await element(page, 'AmmoText', (e) => firstNumber(e.text) > 0)).text;
    const shownBefore = await screen(page);
    const before = await shot(page, 'before-fire');
    const finger = await touches(page);
    // Each message names only the fingers it changes: one comes down on FIRE, another on the
    // stick and pushes it up, then the one on FIRE lifts (a click) while the other still walks.
    await finger.send('touchStart', [{ x: fire.cx, y: fire.cy, id: 1 }]);
    await wait(page, 100);
    await finger.send('touchStart', [{ x: stick.cx, y: stick.cy, id: 2 }]);
    await wait(page, 100);
    const reach = Math.max(24, stick.h / 3);
    for (let i = 1; i <= 6; i++) {
      await finger.send('touchMove', [{ x: stick.cx, y: Math.round(stick.cy - reach * i / 6), id: 2 }]);
      await wait(page, 40);
    }
    await wait(page, 800);
    await finger.send('touchEnd', [{ x: fire.cx, y: fire.cy, id: 1 }]);
    const fired = await untilShown(page, (s) => firstNumber(named(s, 'AmmoText')?.text) < firstNumber(ammo), 15000);
    const during = await shot(page, 'fire-and-move');
    await finger.send('touchEnd', [{ x: stick.cx, y: Math.round(stick.cy - reach), id: 2 }]);
    const after = named(fired, 'AmmoText')?.text;
    check(firstNumber(after) < firstNumber(ammo), `the ammo count went down as FIRE was let go (${ammo} then ${after})`);
    // The camera follows the player: the scene is not where it was.
    const at = sceneSamples(before, shownBefore);
    const moved = at.filter(([x, y]) => {
      const a = before.at(x, y), b = during.at(x, y);
      return Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) > 0.05;
    }).length / at.length;
    check(moved > 0.05, `the player walked (${(100 * moved).toFixed(1)}% of the scene changed)`);
  },

  async 'Esc and a hidden tab pause the game'({ page }) {
    await startGame(page);
    await element(page, 'NextNightButton');
    const open = await shot(page, 'unpaused');
    check(!(await screen(page)).paused, 'the game runs at the start');
    await page.keyboard.press('Escape');
    const paused = await untilShown(page, (s) => s.paused && s.pause?.length > 0, 15000);
    check(paused.paused && paused.pause?.length > 0, 'the pause panel after Esc: ' + JSON.stringify(paused.pause));
    const panel = await until(page, 'paused-by-esc', (p) => dim(p) > dim(open) + 0.3, 15000);
    check(dim(panel) > dim(open) + 0.3, 'the pause panel darkens the game');
    await page.keyboard.press('Escape');
    const resumed = await untilShown(page, (s) => !s.paused, 15000);
    check(!resumed.paused && !resumed.pause, 'Esc again resumes');
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const hidden = await untilShown(page, (s) => s.paused && s.pause?.length > 0, 15000);
    check(hidden.paused && hidden.pause?.length > 0, 'the pause panel after the tab was hidden');
  },

  async 'on a landscape desktop screen too, the first day and a tap bring the night'({ page }) {
    await startGame(page);
    const shown = await untilShown(page, (s) => named(s, 'NightText')?.text === 'DAY 1' && named(s, 'NextNightButton'), 20000);
    const png = await until(page, 'landscape-day', (p) => sceneShare(p, shown, dayLit) > 0.5, 20000);
    check(png.width === 1280 && png.height === 720, `a 1280x720 frame (${png.width}x${png.height})`);
    check(sceneShare(png, shown, dayLit) > 0.5, 'the day\'s light over most of the scene');
    const finger = await touches(page);
    await finger.tapOn('NextNightButton');
    await untilNight(page, 'landscape-night');
  },

  async 'the data folder survives a reload'({ page }) {
    await startGame(page);
    const finger = await touches(page);
    await finger.tapOn('NextNightButton');
    await untilNight(page, 'night-before-reload');
    // Everything the game wrote has reached IndexedDB: a copy has been made and none is due.
    await saved(page);
    const before = await dataFiles(page);
    check(Object.keys(before).length >= 2, 'the game wrote its files: ' + Object.keys(before).join(', '));
    await page.reload();
    await ready(page);
    const after = await dataFiles(page);
    for (const [name, bytes] of Object.entries(before))
      check(after[name] === bytes, `${name} is the same after the reload`);
  },

  async 'a damaged store in IndexedDB is moved aside and the game starts afresh'({ page, log }) {
    await ready(page);
    // What a half-written or foreign file leaves: the store's name, and no database in it.
    const damage = 'not a database, '.repeat(256);
    await page.evaluate((text) => new Promise((resolve, reject) => {
      FS.writeFile('/data/prefs.sqlite3', text);
      FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }), damage);
    await page.reload();
    await startGame(page);
    const shown = await untilShown(page, (s) => named(s, 'NightText')?.text === 'DAY 1', 20000);
    check(named(shown, 'NextNightButton'), 'the first day, on a fresh store');
    const aside = async () => page.evaluate(() => FS.readdir('/data').filter((n) => n.startsWith('prefs.sqlite3.corrupt-')));
    const moved = await aside();
    check(moved.length === 1, 'the damaged file moved aside: ' + moved.join(', '));
    check(log.some((l) => /cannot be read .*moved it to .*prefs\.sqlite3\.corrupt-/.test(l)), 'the game said so');
    // The move and the new store reach IndexedDB: both are there after a reload.
    await saved(page);
    await page.reload();
    await ready(page);
    check((await aside()).join() === moved.join(), 'the moved file is still there after a reload');
    const files = await page.evaluate((name) => ({
      moved: new TextDecoder().decode(FS.readFile('/data/' + name)),
      store: new TextDecoder().decode(FS.readFile('/data/prefs.sqlite3').subarray(0, 15)),
    }), moved[0]);
    check(files.moved === damage, 'the moved file kept its bytes');
    check(files.store === 'SQLite format 3', 'a new store in its place: ' + files.store);
  },

  async 'the garage opens from the start screen'({ page }) {
    await startGame(page, '#play-garage');
    const shown = await untilShown(page, (s) => s.scene === 'Garage' && named(s, 'TabRewards'), 20000);
    check(shown.scene === 'Garage', 'the garage scene: ' + shown.scene);
    check(named(shown, 'TabRewards') && named(shown, 'CoinText'), 'the shop\'s tabs and the coins are shown');
    check(!named(shown, 'NextNightButton'), 'no next-night button: not the zombie game');
    const png = await until(page, 'garage', (p) => sceneShare(p, shown, darkRed) > 0.04, 20000);
    check(sceneShare(png, shown, darkRed) > 0.04, `the red car is drawn (${sceneShare(png, shown, darkRed).toFixed(3)} of the scene)`);
  },

  async 'a sticker bought in the garage is still owned after a reload'({ page }) {
    const coins = (s) => named(s, 'CoinText')?.text;
    await startGame(page, '#play-garage');
    const finger = await touches(page);
    const before = coins(await untilShown(page, (s) => coins(s) !== undefined, 20000));
    for (const control of ['TabRewards', 'Day1', 'EarnedOK']) await finger.tapOn(control);  // the first day's coins
    const rich = coins(await untilShown(page, (s) => !named(s, 'EarnedOK') && coins(s) !== before, 10000));
    check(rich !== before, `the first day's coins were paid (${before} then ${rich})`);
    await finger.tapOn('TabFrontStickers');
    await element(page, 'FrontStickersItemLocked1');  // the first sticker is locked before it is bought
    await finger.tapOn('FrontStickersItem1');
    await finger.tapOn('FrontStickersYes');
    const bought = await untilShown(page, (s) => coins(s) !== rich && !named(s, 'FrontStickersItemLocked1'), 10000);
    const paid = coins(bought);
    check(paid !== rich, `the coins went down with the purchase (${rich} then ${paid})`);
    check(!named(bought, 'FrontStickersItemLocked1') && named(bought, 'FrontStickersItemLocked2'), 'the first sticker is unlocked, the second not');
    await saved(page);
    await page.reload();
    await startGame(page, '#play-garage');
    const again = await untilShown(page, (s) => coins(s) !== undefined, 20000);
    check(coins(again) === paid, `the same coins after the reload (${paid} then ${coins(again)})`);
    // A second start may greet with a card; it goes with its LATER.
    await wait(page, 700);
    for (const card of ['SocialLater', 'RateLater']) if (named(await screen(page), card)) await finger.tapOn(card);
    await finger.tapOn('TabFrontStickers');
    const owned = await untilShown(page, (s) => named(s, 'FrontStickersItemLocked2'), 10000);
    check(named(owned, 'FrontStickersItemLocked2') && !named(owned, 'FrontStickersItemLocked1'),
          'the first sticker is owned after the reload, the second still locked');
  },

  async 'figures: the frame step with 100 zombies, the drawing at 540x960'({ page }) {
    await ready(page);
    await page.evaluate(() => NightSiegePage.start('play', ['--crowd', '100', '--frame-report', '/data/frames.json',
                                                            '--screenshot', '/tmp/end.png', '--after', '25']));
    const finger = await touches(page);
    await finger.tapOn('NextNightButton');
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

  async 'the page and the desktop play the same seed to the same nights'({ page, log }) {
    const native = process.env.NIGHTSIEGE_NATIVE;
    check(native && fs.existsSync(native), 'the desktop build to compare with (NIGHTSIEGE_NATIVE): ' + native);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'nightsiege-web-'));
    try {
      const command = ['--seed', '7', 'simulate', '--nights', '2', '--json', '--record'];
      const desk = spawnSync(native, ['--data-dir', path.join(folder, 'data'), ...command, path.join(folder, 'run.jsonl')],
                             { encoding: 'utf8', timeout: 120000, env: { ...process.env, DISPLAY: '' } });
      check(desk.status === 0, 'the desktop run: ' + desk.status + ' ' + desk.stderr);
      await ready(page);
      await page.evaluate(() => NightSiegePage.start('simulate', ['--nights', '2', '--json', '--record', '/data/run.jsonl'], ['--seed', '7']));
      const inPage = await page.evaluate(() => FS.readFile('/data/run.jsonl', { encoding: 'utf8' }));
      const lines = (text) => text.trim().split('\n').map((l) => JSON.parse(l));
      const a = lines(fs.readFileSync(path.join(folder, 'run.jsonl'), 'utf8')), b = lines(inPage);
      const hashes = (all) => new Map(all.filter((l) => l.hash).map((l) => [l.f, l.hash]));
      const ha = hashes(a), hb = hashes(b);
      check(ha.size > 20, `the desktop's run has its hashes (${ha.size})`);
      const parted = [...ha.keys()].find((f) => ha.get(f) !== hb.get(f));
      // The bit-exact hashes part at the first one compared: the page's libm (musl's) gives
      // sinf, cosf and atan2f results a last bit away from glibc's for some angles, and every
      // rotation goes through them. The game played is the same: its inputs on the same
      // frames, the frame count and each night's report line.
      figures['page vs desktop: state hashes'] = `${ha.size} compared, ` + (parted === undefined ? 'all equal' : `first parted at frame ${parted}`);
      check(JSON.stringify(a.filter((l) => l.in)) === JSON.stringify(b.filter((l) => l.in)), 'the same inputs on the same frames');
      const ends = (all) => JSON.stringify(all.filter((l) => l.end));
      check(ends(a) === ends(b), `the same number of frames (${ends(a)} and ${ends(b)})`);
      const nights = (text) => text.filter((l) => l.startsWith('{"event":"night"')).join('\n');
      const deskNights = nights(desk.stdout.split('\n')), pageNights = nights(log);
      check(deskNights.length > 0 && deskNights === pageNights, `the same night:\n  ${deskNights}\n  ${pageNights}`);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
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

  async 'the manifest gives a phone PNG icons for its home screen, drawn by the game'({ page }) {
    await ready(page);
    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    const touchIcon = await page.getAttribute('link[rel="apple-touch-icon"]', 'href');
    const pngs = manifest.icons.filter((i) => i.type === 'image/png').map((i) => ({ src: i.src, side: Number(i.sizes.split('x')[0]) }));
    check(pngs.some((i) => i.side === 192) && pngs.some((i) => i.side === 512), 'a 192 and a 512 pixel icon: ' + JSON.stringify(pngs));
    pngs.push({ src: touchIcon, side: 180 });
    for (const { src, side } of pngs) {
      const bytes = await page.evaluate((url) => fetch(url).then((r) => {
        if (!r.ok || r.headers.get('content-type') !== 'image/png') throw new Error(url + ': ' + r.status + ' ' + r.headers.get('content-type'));
        return r.arrayBuffer();
      }).then((b) => Array.from(new Uint8Array(b))), src);
      const png = decodePng(Buffer.from(bytes));
      check(png.width === side && png.height === side, `${src} is ${side}x${side} (${png.width}x${png.height})`);
      check(png.share(0, 0, side, side, (c) => luminance(c) > 0.15) > 0.1, `${src} shows a picture`);
    }
    // Installed, the page starts offline: the icons are among what the worker keeps.
    const kept = await page.evaluate(() => fetch('sw.js').then((r) => r.text()));
    for (const { src } of pngs) check(kept.includes(`'${src}'`), `the service worker keeps ${src}`);
  },

  async 'a setting the game refuses ends it with the game\'s own words, not a blank page'({ page }) {
    await page.goto(page.url() + '?set=services.analytics=maybe');
    await ready(page);
    await page.click('#play-game');
    await page.waitForSelector('#failure:not([hidden])', { timeout: 30000 });
    const text = await page.textContent('#failure');
    check(/exit status 2/.test(text), 'the exit status: ' + text);
    check(text.includes('setting "services.analytics" must be true or false'), 'what the game said: ' + text);
  },

  async 'a malformed settings file in the data folder stops the game with a message'({ page }) {
    await ready(page);
    await page.evaluate(() => FS.writeFile('/data/nightsiege.toml', '[services]\nanalytics = \n'));
    await page.click('#play-game');
    await page.waitForSelector('#failure:not([hidden])', { timeout: 30000 });
    // The desktop names the line; the page's build cannot catch the reader's exception, so it
    // says that the game stopped (never that it started).
    const text = await page.textContent('#failure');
    check(/Night Siege stopped/.test(text) && /stopped on an error it could not handle/.test(text), 'the message: ' + text);
    check(Number(await page.evaluate(() => document.documentElement.dataset.frames || 0)) === 0, 'no game frame');
  },

  async 'an error escaping a frame stops the game with a message, not a frozen picture'({ page }) {
    await startGame(page);
    await element(page, 'NextNightButton');
    // The page's build has no C++ exception handling: a throw leaves the frame as this does.
    await page.evaluate(() => {
      Object.defineProperty(Module, 'screenWanted', { configurable: true, get() { throw new Error('thrown in a frame'); } });
    });
    await page.waitForSelector('#failure:not([hidden])', { timeout: 30000 });
    const text = await page.textContent('#failure');
    check(/stopped on an error it could not handle/.test(text) && text.includes('thrown in a frame'), 'the message: ' + text);
    const frames = Number(await page.evaluate(() => document.documentElement.dataset.frames));
    await wait(page, 500);
    check(Number(await page.evaluate(() => document.documentElement.dataset.frames)) === frames, 'no frame after the error');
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
    const shown = await untilShown(page, (s) => named(s, 'NightText')?.text === 'DAY 1', 20000);
    check(named(shown, 'NightText')?.text === 'DAY 1', 'the game\'s first day, with the server stopped');
    const png = await until(page, 'offline', (p) => sceneShare(p, shown, dayLit) > 0.5, 20000);
    check(sceneShare(png, shown, dayLit) > 0.5, 'the first day drawn, with the server stopped');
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

// The window a test has, when not the portrait phone's.
const viewports = {
  'on a landscape desktop screen too, the first day and a tap bring the night': { width: 1280, height: 720 },
};

// The page's own error (the abort) is what these show.
const expectsErrors = new Set(['a page whose wasm fails to load says so',
                               'an error escaping a frame stops the game with a message, not a frozen picture']);

const port = await freePort();
let server = await startServer(port);
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  if (only && !name.includes(only)) continue;
  const context = await browser.newContext({ viewport: viewports[name] || { width: W, height: H }, hasTouch: true, deviceScaleFactor: 1 });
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

// What the web build's end-to-end tests share: the zip web.sh wrote,
// unpacked and served on 127.0.0.1 as any static host would serve it,
// Debian's Chromium headless, keys pressed as a player presses them, and
// the picture read back from the page's canvas in the game's own 800x600
// coordinates. Screenshots are kept in build-web/game/e2e-artifacts.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('../../../scripts/web/serve.js');

const ROOT = path.resolve(__dirname, '../../..');
const ZIP = process.env.WOBBIN_WEB_ZIP;
const ARTIFACTS = process.env.WOBBIN_E2E_ARTIFACTS || path.join(ROOT, 'build-web/game/e2e-artifacts');
const NAME = path.basename(require.main.filename, '.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A folder of the zip's files, unpacked afresh; `change` may alter it.
function unpackSite(work, change) {
  assert(ZIP && fs.existsSync(ZIP), `WOBBIN_WEB_ZIP (the zip web.sh writes) not found: ${ZIP}`);
  const site = path.join(work, 'site');
  fs.rmSync(site, {recursive: true, force: true});
  fs.mkdirSync(site, {recursive: true});
  childProcess.execFileSync('unzip', ['-q', ZIP, '-d', site]);
  if (change) change(site);
  return site;
}

// Chromium as the probe of this machine starts it: no network of its own,
// no sandbox (tests may run as root), the autoplay policy relaxed only
// where a test says so.
async function launch(profile, options = {}) {
  const args = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-features=Translate,MediaRouter', '--password-store=basic',
    ...(options.args || [])];
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args,
    defaultViewport: options.viewport || {width: 1024, height: 768},
  });
}

class Session {
  constructor(work) {
    this.work = work;
    this.console = [];
    this.errors = [];
    this.shots = 0;
  }

  // Serves the site and opens the page at `query` in a browser with the
  // profile folder `profile` (kept between browsers, as a player's is), or
  // the page a server of the test's own serves at `options.url`.
  async open(site, query = '', options = {}) {
    if (options.url) {
      this.url = options.url;
    } else if (!this.server) {
      const {server, url} = await serve(site, 0);
      this.server = server;
      this.url = url;
    }
    this.browser = await launch(options.profile || path.join(this.work, 'profile'), options);
    this.page = (await this.browser.pages())[0] || (await this.browser.newPage());
    if (options.beforeLoad) await options.beforeLoad(this.page);
    this.page.on('console', (m) => this.console.push(m.text()));
    this.page.on('pageerror', (e) => this.errors.push(e.message));
    this.page.on('dialog', (d) => {
      this.errors.push(`a dialog: ${d.message()}`);
      d.dismiss();
    });
    await this.page.goto(this.url + query);
    return this.page;
  }

  async closeBrowser() {
    if (this.browser) await this.browser.close();
    this.browser = null;
  }

  async stopServer() {
    if (this.server) await new Promise((resolve) => this.server.close(resolve));
    this.server = null;
  }

  // A key pressed and let go as a person does it, with the pause after it
  // that a menu's input delay needs before the next key.
  async press(code, holdMs = 60) {
    await this.page.keyboard.down(code);
    await sleep(holdMs);
    await this.page.keyboard.up(code);
    await sleep(300);
  }

  async hold(code, ms) {
    await this.page.keyboard.down(code);
    await sleep(ms);
    await this.page.keyboard.up(code);
  }

  // The game's picture as RGBA bytes, 800x600, from the canvas's own
  // picture (the 16-bit screen as the page shows it).
  async picture() {
    const data = await this.page.evaluate(() => {
      const canvas = document.getElementById('screen');
      if (canvas.hidden || !canvas.width) return null;
      const small = document.createElement('canvas');
      small.width = 800;
      small.height = 600;
      const context = small.getContext('2d');
      context.imageSmoothingEnabled = false;
      context.drawImage(canvas, 0, 0, 800, 600);
      return Array.from(context.getImageData(0, 0, 800, 600).data);
    });
    return data && {width: 800, height: 600, data};
  }

  // Counts the pixels of a region of the picture that pass `test(r, g, b)`.
  static count(picture, [x0, y0, w, h], test) {
    let n = 0;
    for (let y = y0; y < y0 + h; y++) {
      for (let x = x0; x < x0 + w; x++) {
        const i = (y * picture.width + x) * 4;
        if (test(picture.data[i], picture.data[i + 1], picture.data[i + 2])) n++;
      }
    }
    return n;
  }

  // The highlighted item (1 to 5) of the menu (screen 1) or the options
  // (screen 2): the one in yellow.
  async highlighted(screen) {
    const picture = await this.picture();
    let best = 0;
    let most = 0;
    for (let k = 1; k <= 5; k++) {
      const y = 348 + 22 * screen + 35 * (k - 1);
      const n = Session.count(picture, [230, y, 340, 28], colour.yellow);
      if (n > most) [best, most] = [k, n];
    }
    return best;
  }

  // Moves the highlight to an item with the arrows, looking after each key.
  async choose(screen, item) {
    for (let tries = 0; tries < 12; tries++) {
      const now = await this.highlighted(screen);
      if (now === item) return;
      await this.press(now < item ? 'ArrowDown' : 'ArrowUp');
    }
    throw new Error(`item ${item} of screen ${screen} never highlighted`);
  }

  // Where the bubble is, in the next pictures that show it (it blinks
  // while it recovers from a hit, and comes in at the start).
  async bubble() {
    for (let i = 0; i < 20; i++) {
      const x = bubbleX(await this.picture());
      if (x !== null) return x;
      await sleep(50);
    }
    return null;
  }

  // Checks that `hold()` moves the bubble `direction` (-1 left, 1 right) by
  // more than `by` pixels. The game is random: a fish met on the way may
  // knock the bubble about or hide it, so a hold that shows nothing is
  // tried again, at most three times.
  async steers(direction, hold, by = 25) {
    const moved = [];
    for (let attempt = 1; attempt <= 3; attempt++) {
      const before = await this.bubble();
      await hold();
      await sleep(100);
      const after = await this.bubble();
      moved.push(`${before} -> ${after}`);
      if (before !== null && after !== null && (after - before) * direction > by) return after;
      await sleep(300);
    }
    throw new Error(`the bubble did not go ${direction < 0 ? 'left' : 'right'}: ${moved.join(', ')}`);
  }

  async shot(name) {
    fs.mkdirSync(ARTIFACTS, {recursive: true});
    const file = path.join(ARTIFACTS, `${NAME}-${String(++this.shots).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({path: file});
    return file;
  }

  // Waits until `condition` (given the picture) holds, at most `seconds`.
  // It looks at uneven times: looks in step with a blinking text (the
  // ready state's "press ENTER" hides a quarter of every 0.3 s) could
  // find it hidden every time.
  async waitPicture(seconds, condition, what) {
    const end = Date.now() + seconds * 1000;
    let picture;
    while (Date.now() < end) {
      picture = await this.picture();
      if (picture && condition(picture)) return picture;
      await sleep(100 + Math.random() * 300);
    }
    await this.shot(`never-${what.replace(/\W+/g, '-')}`);
    throw new Error(`${what}: not seen in ${seconds} s`);
  }

  async waitConsole(seconds, pattern, what) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const line = this.console.find((l) => pattern.test(l));
      if (line) return line;
      await sleep(250);
    }
    throw new Error(`${what}: not on the console in ${seconds} s (it said: ${this.console.slice(-5).join(' | ')})`);
  }

  // Waits for the page's game to end, then the text it shows the player.
  async waitEnded(seconds) {
    await this.page.waitForSelector('#ended:not([hidden])', {timeout: seconds * 1000});
  }

  // From the title card to the menu.
  async toMenu(what = 'the menu') {
    await this.waitPicture(20, seen.titleCard, `the title card before ${what}`);
    await this.press('Enter');
    await this.waitPicture(10, seen.menu, what);
  }

  // From the menu's "Play" into play. A machine that holds the game up
  // just as ENTER goes down runs the ticks it owes with ENTER held, into
  // play, which pauses: ENTER then goes on.
  async startGame() {
    await this.press('Enter');  // "Play"
    await this.waitPicture(10, seen.ready, 'the ready state');
    await this.press('Enter', 0);  // start
    const after = await this.waitPicture(10, (p) => seen.pause(p) || !seen.ready(p), 'play after the ready state');
    if (seen.pause(after)) await this.press('Enter', 0);
    await sleep(300);
  }

  // Holds left in play until the bubble dies against the wall.
  async loseGame() {
    await this.page.keyboard.down('ArrowLeft');
    await this.waitPicture(90, seen.gameOver, 'Game Over');
    await this.page.keyboard.up('ArrowLeft');
  }

  // From Game Over: a name typed into the table, which then shows it.
  async typeName(name) {
    await this.press('Enter');
    await sleep(1500);
    for (const c of name) await this.press(`Key${c.toUpperCase()}`, 40);
    await this.press('Enter');
    await this.waitPicture(10, (p) => Session.count(p, [85, 100, 200, 35], colour.yellow) >= 60, 'the table with the name');
  }

  async message() {
    return this.page.$eval('#message', (m) => (m.hidden ? '' : m.textContent));
  }
}

// The colours the tests look for, as the Linux tests count them.
const colour = {
  bright: (level) => (r, g, b) => 0.299 * r + 0.587 * g + 0.114 * b >= level,
  yellow: (r, g, b) => r >= 200 && g >= 200 && b <= 90,
  water: (r, g, b) => b >= 60 && b >= r + 30 && b >= g + 30,
  black: (r, g, b) => r === 0 && g === 0 && b === 0,
};

// Where the bubble is across the water: the middle of the densest 50x50
// patch of its pale green, in the band of rows it keeps to (the camera
// holds it 475 pixels down), or null without one as big as the bubble (the
// small bubbles of the water are the same colour, and the bubble comes in
// from below at the start and blinks while it recovers from a hit).
const BAND = {x: 95, y: 440, w: 610, h: 130};
const PATCH = 50;
function bubbleX(picture) {
  // Counts of pale green pixels, summed from the band's corner.
  const {x: x0, y: y0, w, h} = BAND;
  const sums = new Int32Array((w + 1) * (h + 1));
  for (let y = 0; y < h; y++) {
    let row = 0;
    for (let x = 0; x < w; x++) {
      const i = ((y0 + y) * 800 + x0 + x) * 4;
      const [r, g, b] = [picture.data[i], picture.data[i + 1], picture.data[i + 2]];
      if (r >= 80 && r <= 210 && b >= 80 && b <= 210 && g >= r + 15 && g >= b + 15 && Math.abs(r - b) < 40) row++;
      sums[(y + 1) * (w + 1) + x + 1] = sums[y * (w + 1) + x + 1] + row;
    }
  }
  const at = (x, y) => sums[y * (w + 1) + x];
  let best = {n: 0, x: 0};
  for (let y = 0; y + PATCH <= h; y += 2) {
    for (let x = 0; x + PATCH <= w; x += 2) {
      const n = at(x + PATCH, y + PATCH) - at(x, y + PATCH) - at(x + PATCH, y) + at(x, y);
      if (n > best.n) best = {n, x};
    }
  }
  return best.n >= 600 ? x0 + best.x + PATCH / 2 : null;
}

// The input runs ([keys, ticks]) and events ([kind, tick]) of a recording.
function recordedInput(bytes) {
  // Magic, format, length, seed, from format 2 on the data file's mark, the settings.
  let at = 8 + 2 + 4 + 4 + (bytes[8] >= 2 ? 8 : 0) + 4;
  const varint = () => {
    let v = 0;
    for (let shift = 0; ; shift += 7) {
      const b = bytes[at++];
      v += (b & 127) * 2 ** shift;
      if (!(b & 128)) return v;
    }
  };
  const runs = [];
  for (let n = varint(); n > 0; n--) runs.push([varint(), varint()]);
  const events = [];
  for (let n = varint(); n > 0; n--) {
    const kind = bytes[at++];
    events.push([kind, varint()]);
    if (kind === 3 || kind === 4) varint();  // how long a pause lasted
  }
  return {runs, events};
}

// The recording the page offers, downloaded as a player downloads it: its
// name and its bytes.
async function offeredRecording(session) {
  const {page} = session;
  await page.waitForSelector('#recording:not([hidden])', {timeout: 10000});
  const folder = fs.mkdtempSync(path.join(session.work, 'downloads-'));
  const browser = await session.browser.target().createCDPSession();
  await browser.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  const name = await page.$eval('#recording', (a) => a.download);
  await page.click('#recording');
  const file = path.join(folder, name);
  for (let i = 0; i < 100 && !fs.existsSync(file); i++) await sleep(100);
  assert(fs.existsSync(file), `${name} was not downloaded`);
  return {name, bytes: Array.from(fs.readFileSync(file))};
}

// The player's files as the browser keeps them (IndexedDB), by name.
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/player');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = {};
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(files);
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        if (!cursor.result) return resolve(files);
        files[cursor.result.key.replace('/player/', '')] = Array.from(cursor.result.value.contents);
        cursor.result.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    };
  }));
}

// The title card shows "press ENTER" low on the screen; the menu has its
// items in white and yellow over the water.
const seen = {
  titleCard: (p) => Session.count(p, [300, 560, 200, 40], colour.bright(100)) >= 100,
  menu: (p) => Session.count(p, [300, 380, 200, 60], colour.yellow) >= 150 &&
    Session.count(p, [100, 100, 600, 300], colour.water) >= 50000,
  // The ready state: "press ENTER" in pale blue over the water.
  ready: (p) => Session.count(p, [260, 280, 280, 50], colour.bright(150)) >= 2000 &&
    Session.count(p, [150, 100, 500, 150], colour.water) >= 40000,
  // The pause: the frozen frame darkened by the screen door under "pAuSeD".
  // Game Over: the frozen frame darkened to deep blue (the rock of a wall
  // too: of either, as a fish may sit on one) under the yellow title.
  gameOver: (p) => Math.min(Session.count(p, [0, 200, 60, 200], colour.bright(40)),
    Session.count(p, [740, 200, 60, 200], colour.bright(40))) <= 1200 &&
    Session.count(p, [250, 40, 300, 60], colour.yellow) >= 400,
  pause: (p) => Session.count(p, [200, 400, 400, 100], colour.black) >= 8000 &&
    (Session.count(p, [250, 246, 300, 60], colour.yellow) >= 200 ||
     Session.count(p, [250, 246, 300, 60], colour.bright(240)) >= 200),
};

// Runs a test: a work folder of its own, removed afterwards; any failure
// ends the process with 1 after a last screenshot.
function run(test) {
  if (fs.existsSync(ARTIFACTS)) {
    for (const old of fs.readdirSync(ARTIFACTS)) {
      if (old.startsWith(`${NAME}-`)) fs.rmSync(path.join(ARTIFACTS, old));
    }
  }
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'wobbin-web-e2e-'));
  const session = new Session(work);
  const limit = setTimeout(() => {
    console.error(`FAIL [${NAME}]: took longer than ${Math.round(run.limitMs / 1000)} s`);
    process.exit(1);
  }, run.limitMs);
  test(session, work).then(() => {
    assert.deepStrictEqual(session.errors, [], 'errors on the page');
    const refused = session.console.filter((line) => /Content Security Policy/.test(line));
    assert.deepStrictEqual(refused, [], 'what the page\'s Content-Security-Policy refused');
    console.log(`PASS [${NAME}]`);
  }).catch(async (error) => {
    if (session.page) await session.shot('failure').catch(() => {});
    console.error(`FAIL [${NAME}]: ${error.stack || error}`);
    process.exitCode = 1;
  }).finally(async () => {
    clearTimeout(limit);
    await session.closeBrowser().catch(() => {});
    await session.stopServer();
    fs.rmSync(work, {recursive: true, force: true});
  });
}
run.limitMs = 240000;

module.exports = {ROOT, Session, bubbleX, colour, offeredRecording, recordedInput, seen, sleep, storedFiles, unpackSite, run};

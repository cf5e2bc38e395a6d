// The page once visited plays with no connection, from the zip unpacked in a
// folder of the host: the network switched off and the server stopped, a
// reload starts the game, which plays to Game Over and keeps a name. A
// second build put on the host later (two files changed, the service worker
// given the new list and version as web.sh gives it) takes over while half
// uploaded, says on the console why it cannot be kept, and the game of that
// visit plays on; the next visit, once the upload is whole, plays it and
// keeps it, downloading only what changed; the visit after is wholly the
// second build. A third build whose index.html the host altered plays from
// the host, saying why, and offline the second starts. A host that takes
// sw.js away retires the worker. Another folder's build is left alone, and
// the name saved before is still in the table and the browser's storage. A
// page whose loading a new version interrupts loads again, once; without
// service workers the game simply starts.
'use strict';
const assert = require('assert');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const {Session, colour, seen, sleep, storedFiles, unpackSite, run} = require('./harness.js');
const {serve} = require('../../../scripts/web/serve.js');

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

function filesUnder(folder, prefix = '') {
  return fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) => (entry.isDirectory()
    ? filesUnder(path.join(folder, entry.name), `${prefix}${entry.name}/`) : [`${prefix}${entry.name}`]));
}

const VERSION_LINE = /^const VERSION = '(.*)-[0-9a-f]{16}';$/m;
const FILES_LINE = /^const FILES = .*;$/m;

// sw.js given a folder's files as web.sh gives them: each file's SHA-256, and
// the game's version with the first 16 hex digits of the SHA-256 of the
// list as sha256sum prints it (the names in byte order).
function stamp(folder) {
  const sw = path.join(folder, 'sw.js');
  const text = fs.readFileSync(sw, 'utf8');
  const names = filesUnder(folder).filter((name) => name !== 'sw.js').sort();
  const hashes = names.map((name) => sha256(fs.readFileSync(path.join(folder, name))));
  const listing = names.map((name, i) => `${hashes[i]}  ${name}\n`).join('');
  const version = `${text.match(VERSION_LINE)[1]}-${sha256(listing).slice(0, 16)}`;
  const files = names.map((name, i) => `"${name}": "${hashes[i]}"`).join(', ');
  fs.writeFileSync(sw, text.replace(VERSION_LINE, `const VERSION = '${version}';`)
    .replace(FILES_LINE, `const FILES = {${files}};`));
  return {version, count: names.length};
}

// The second build: the game's script and module changed (the module by a
// custom section, which WebAssembly ignores), the worker stamped again.
const MARK = 'the second build';
function secondBuild(from, to) {
  fs.cpSync(from, to, {recursive: true});
  fs.appendFileSync(path.join(to, 'wobbin.js'), `\n// ${MARK}\n`);
  const name = Buffer.from('wobbin-build');
  const section = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(MARK)]);
  fs.appendFileSync(path.join(to, 'wobbin.wasm'), Buffer.concat([Buffer.from([0, section.length]), section]));
  return stamp(to);
}

// The version the folder's worker keeps for the page, once its cache holds
// every file; and every cache of the host.
async function kept(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const all = [];
    for (const key of await caches.keys()) all.push({key, count: (await (await caches.open(key)).keys()).length});
    return {
      active: registration && registration.active ? registration.active.state : null,
      waiting: Boolean(registration && registration.waiting),
      installing: Boolean(registration && registration.installing),
      mine: registration ? all.filter((c) => c.key.startsWith(`wobbin ${registration.scope} `)) : [],
      caches: all,
    };
  });
}

// With a page open Chromium may let the old version go only at its idle
// timeout, 30 s after its last request.
async function waitKept(page, build, what) {
  const end = Date.now() + 60000;
  let now;
  while (Date.now() < end) {
    now = await kept(page);
    if (now.active === 'activated' && now.mine.length === 1 &&
        now.mine[0].key.endsWith(` ${build.version}`) && now.mine[0].count === build.count + 1) return now;
    await sleep(250);
  }
  throw new Error(`${what}: the worker never kept version ${build.version}: ${JSON.stringify(now)}`);
}

async function waitFor(seconds, condition, what) {
  const end = Date.now() + seconds * 1000;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`${what}: not in ${seconds} s`);
    await sleep(250);
  }
}

// Whether the page was given the second build's script and module, as the
// last it was given of each.
function watchGameFiles(page, given) {
  page.on('response', (response) => {
    const name = new URL(response.url()).pathname.split('/').pop();
    if (name === 'wobbin.js' || name === 'wobbin.wasm') {
      given.push(response.buffer().then((bytes) => ({name, second: bytes.includes(MARK)})));
    }
  });
}

async function gameFiles(given) {
  const all = await Promise.all(given);
  const last = (name) => all.filter((g) => g.name === name).pop();
  return {js: last('wobbin.js').second, wasm: last('wobbin.wasm').second};
}

run(async (session, work) => {
  const host = path.join(work, 'host');
  const game = path.join(host, 'games/wobbin');
  const other = path.join(host, 'other');
  fs.mkdirSync(path.dirname(game), {recursive: true});
  fs.renameSync(unpackSite(work), game);
  fs.cpSync(game, other, {recursive: true});
  // The zip's files stamped again as a check of the stamping: the same sw.js.
  const restamped = path.join(work, 'restamped');
  fs.cpSync(game, restamped, {recursive: true});
  const first = stamp(restamped);
  assert.strictEqual(fs.readFileSync(path.join(restamped, 'sw.js'), 'utf8'), fs.readFileSync(path.join(game, 'sw.js'), 'utf8'),
    'stamping the zip\'s files again does not give the zip\'s sw.js');

  // A browser without service workers: the game starts as it did before.
  let page = await session.open(host, 'games/wobbin/', {
    profile: path.join(work, 'no-workers'),
    beforeLoad: (p) => p.evaluateOnNewDocument(() => { delete Navigator.prototype.serviceWorker; }),
  });
  await session.waitPicture(20, seen.titleCard, 'the title card without service workers');
  assert.deepStrictEqual(await page.evaluate(() => caches.keys()), [], 'a cache without service workers');
  await session.closeBrowser();

  // A new version taking over while the page loads, before the game has its
  // files or once its module is made: the page loads again, once, and
  // plays. The browser's event for that is sent here by the test.
  const takeOverWhen = {
    'the page is read': () => document.addEventListener('DOMContentLoaded', () => {
      navigator.serviceWorker.dispatchEvent(new Event('controllerchange'));
    }),
    'the module is made': () => {
      let make;
      Object.defineProperty(window, 'createWobbin', {
        configurable: true,
        set: (factory) => { make = factory; },
        get: () => make && ((module) => {
          const made = make(module);
          navigator.serviceWorker.dispatchEvent(new Event('controllerchange'));
          return made;
        }),
      });
    },
  };
  for (const [when, takeOver] of Object.entries(takeOverWhen)) {
    page = await session.open(host, 'games/wobbin/', {
      profile: path.join(work, `taken-over-${when.replace(/\W/g, '-')}`),
      beforeLoad: (p) => p.evaluateOnNewDocument((source) => {
        const loads = Number(sessionStorage.getItem('loads') || 0) + 1;
        sessionStorage.setItem('loads', loads);
        if (loads === 1) (0, eval)(`(${source})`)();
      }, takeOver.toString()),
    });
    await session.waitPicture(20, seen.titleCard, `the title card after a new version took over when ${when}`);
    assert.strictEqual(await page.evaluate(() => sessionStorage.getItem('loads')), '2', `loads when ${when}`);
    await session.closeBrowser();
  }

  // The first visits: a build in another folder of the host, then the game's.
  page = await session.open(host, 'other/');
  await session.waitPicture(20, seen.titleCard, 'the title card in the other folder');
  await waitKept(page, first, 'the other folder');
  const started = Date.now();
  await page.goto(`${session.url}games/wobbin/`);
  await session.waitPicture(20, seen.titleCard, 'the title card');
  console.log(`first visit: the title card in ${Date.now() - started} ms`);
  await waitKept(page, first, 'the first visit');

  // Offline, the server stopped: the game starts and plays.
  const port = new URL(session.url).port;
  await session.stopServer();
  await page.setOfflineMode(true);
  const reloaded = Date.now();
  await page.reload();
  await session.waitPicture(20, seen.titleCard, 'the title card offline');
  console.log(`offline: the title card in ${Date.now() - reloaded} ms`);
  await session.shot('offline-title-card');
  await session.press('Enter');
  await session.waitPicture(10, seen.menu, 'the menu offline');
  await session.startGame();
  assert(Session.count(await session.picture(), [100, 100, 600, 400], colour.water) >= 100000, 'no water in play');
  await session.shot('offline-play');
  await session.loseGame();
  await session.typeName('zed');
  await session.shot('offline-table');
  await session.press('Enter');
  await sleep(1500);
  const saved = (await storedFiles(page))['high.dat'];
  assert.strictEqual(String.fromCharCode(...saved.slice(0, 4)), 'zed\0', 'the name offline is not kept');

  // The host half way through uploading the second build: its worker and
  // script, but the first build's module. The worker of the second build
  // takes over, cannot keep it, and says why; the game of that visit, having
  // its files, plays on.
  const next = path.join(work, 'second');
  const second = secondBuild(game, next);
  fs.copyFileSync(path.join(next, 'sw.js'), path.join(game, 'sw.js'));
  fs.copyFileSync(path.join(next, 'wobbin.js'), path.join(game, 'wobbin.js'));
  const asked = [];
  session.server = (await serve(host, Number(port))).server;
  // What the worker downloads to keep (the pages' own fetches, and the
  // browser's for the worker itself, left out).
  session.server.on('request', (request) => {
    if (/\/sw\.js$/.test(request.headers.referer || '') && !/\/sw\.js$/.test(request.url)) asked.push(request.url);
  });
  await page.setOfflineMode(false);
  const given = [];
  watchGameFiles(page, given);
  await page.goto(`${session.url}games/wobbin/`);
  await session.waitPicture(20, seen.titleCard, 'the title card with half an upload');
  await page.evaluate(() => { window.stillTheSamePage = true; });
  await session.waitConsole(30, new RegExp(`wobbin\\.wasm is not the file of version ${second.version}`),
    'why half an upload is not kept');
  await waitFor(30, async () => (await kept(page)).mine.some((c) => c.key.endsWith(second.version)),
    'the second build\'s worker');
  assert.strictEqual(await page.evaluate(() => window.stillTheSamePage), true, 'the running game was reloaded');

  // The upload finished: the next visit is the second build, from the host,
  // and its worker keeps it whole, having downloaded only what changed.
  fs.copyFileSync(path.join(next, 'wobbin.wasm'), path.join(game, 'wobbin.wasm'));
  await page.goto(`${session.url}games/wobbin/`);
  await session.waitPicture(20, seen.titleCard, 'the title card at the visit after the upload');
  assert.deepStrictEqual(await gameFiles(given), {js: true, wasm: true}, 'the second build not played once whole');
  await waitKept(page, second, 'the update');
  const downloaded = [...new Set(asked.map((url) => url.replace(/\?.*/, '')))].sort();
  console.log(`the update downloaded ${downloaded.join(', ')}`);
  assert.deepStrictEqual(downloaded, ['/games/wobbin/wobbin.js', '/games/wobbin/wobbin.wasm'], 'the update\'s downloads');

  // The visit after is wholly the second build, from the worker.
  await page.goto(`${session.url}games/wobbin/`);
  await session.waitPicture(20, seen.titleCard, 'the title card of the second build');
  assert.deepStrictEqual(await gameFiles(given), {js: true, wasm: true}, 'the second build not served whole');
  const servedScript = () => page.evaluate(() => fetch('wobbin.js').then((r) => r.text()));
  assert((await servedScript()).endsWith(`// ${MARK}\n`), 'wobbin.js as served is not the second build\'s');
  const after = await kept(page);
  assert(after.caches.some((c) => c.key.startsWith(`wobbin ${session.url}other/ `)), 'the other folder\'s cache deleted');
  assert.strictEqual(after.caches.length, 2, `caches: ${JSON.stringify(after.caches)}`);
  await session.shot('second-build');

  // A third build (its page and script changed) whose index.html the host
  // altered by a byte, as hosts that inject a script do: never verified, it
  // plays from the host and the console says why; with no connection, the
  // second build starts.
  const third = path.join(work, 'third');
  fs.cpSync(next, third, {recursive: true});
  const index = path.join(third, 'index.html');
  fs.appendFileSync(index, '<!-- the third build -->\n');
  fs.appendFileSync(path.join(third, 'wobbin.js'), '\n// the third build\n');
  const thirdBuild = stamp(third);
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<title> '));
  fs.cpSync(third, game, {recursive: true});
  await page.goto(`${session.url}games/wobbin/`);
  await session.waitConsole(30, new RegExp(`index\\.html is not the file of version ${thirdBuild.version}`),
    'why an altered index.html is not kept');
  await page.goto(`${session.url}games/wobbin/`);
  await session.waitPicture(20, seen.titleCard, 'the title card of the altered build');
  assert((await servedScript()).endsWith('// the third build\n'), 'a player kept on the second build');
  await session.stopServer();
  await page.setOfflineMode(true);
  await page.reload();
  await session.waitPicture(20, seen.titleCard, 'the title card offline with an altered build on the host');
  assert((await servedScript()).endsWith(`// ${MARK}\n`), 'offline, not the last whole build');
  session.server = (await serve(host, Number(port))).server;
  await page.setOfflineMode(false);

  // The host took sw.js away: the worker goes, with its caches.
  fs.rmSync(path.join(game, 'sw.js'));
  await page.goto(`${session.url}games/wobbin/`);
  await session.waitPicture(20, seen.titleCard, 'the title card with sw.js gone');
  await waitFor(30, async () => {
    const now = await page.evaluate(async () => ({
      registered: Boolean(await navigator.serviceWorker.getRegistration()),
      caches: await caches.keys(),
    }));
    return !now.registered && now.caches.every((key) => !key.includes('/games/wobbin/'));
  }, 'the worker retired');

  // The saves as they were, in the table and in the browser's storage.
  assert.deepStrictEqual((await storedFiles(page))['high.dat'], saved, 'high.dat changed by the updates');
  await session.press('Enter');
  await session.waitPicture(10, seen.menu, 'the menu of the second build');
  await session.choose(1, 3);
  await session.press('Enter');  // "HiScores"
  await sleep(1500);
  assert(Session.count(await session.picture(), [85, 100, 200, 35], colour.yellow) >= 60, 'no name in place 1 after the update');
  await session.shot('table-after-update');
});

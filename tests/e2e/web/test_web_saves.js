// What the player keeps outlives the page: a name typed into the table and
// a changed sound setting are there after a reload and after the browser is
// started again, in the same 439-byte high.dat, kept in the browser's
// storage (IndexedDB). Quit ends the game and the page offers to play again.
'use strict';
const assert = require('assert');
const {Session, colour, seen, sleep, unpackSite, run} = require('./harness.js');

// The player's high.dat as the browser keeps it.
async function storedHighScores(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/player');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/player/high.dat');
      get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
      get.onerror = () => reject(get.error);
    };
  }));
}

const int32 = (bytes, at) => bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;

// The yellow of the highlighted options item, the sound line: shorter for
// "off" than for "music & sfx".
async function soundLineYellow(session) {
  const picture = await session.picture();
  return Session.count(picture, [150, 420, 500, 36], colour.yellow);
}

// From the menu's first item to the options' sound line.
async function openSoundOption(session) {
  await session.choose(1, 2);
  await session.press('Enter');  // "Options"
  await sleep(800);
  await session.choose(2, 2);  // the sound line
  await sleep(300);
}

// From the options back to the menu.
async function leaveOptions(session) {
  await session.press('Escape');
  await sleep(800);
}

// From the menu to the high-score table and back.
async function table(session, what) {
  await session.choose(1, 3);
  await session.press('Enter');  // "HiScores"
  await sleep(1500);
  const picture = await session.picture();
  await session.shot(what);
  // Place 1, in yellow, has a name after "1:".
  assert(Session.count(picture, [85, 100, 200, 35], colour.yellow) >= 60, `${what}: no name in place 1`);
  await session.press('Enter');
  await sleep(1200);
}

run(async (session, work) => {
  const site = unpackSite(work);
  let page = await session.open(site);
  await session.waitPicture(20, seen.titleCard, 'the title card');
  await session.press('Enter');
  await session.waitPicture(10, seen.menu, 'the menu');

  await openSoundOption(session);
  const musicAndEffects = await soundLineYellow(session);
  await session.press('ArrowLeft');  // music & sfx -> off
  await sleep(500);
  const off = await soundLineYellow(session);
  await session.shot('sound-off');
  assert(off > 100 && off < musicAndEffects * 0.8, `the sound line did not change: ${musicAndEffects} -> ${off}`);
  await leaveOptions(session);

  await session.choose(1, 1);
  await session.press('Enter');  // "Play"
  await session.waitPicture(10, seen.ready, 'the ready state');
  await session.press('Enter');  // start
  await page.keyboard.down('ArrowLeft');
  await session.waitPicture(90, seen.gameOver, 'Game Over');
  await page.keyboard.up('ArrowLeft');
  await session.press('Enter');
  await sleep(1500);
  for (const key of ['KeyZ', 'KeyE', 'KeyD']) await session.press(key, 40);
  await session.shot('name-typed');
  await session.press('Enter');
  await sleep(2000);
  await session.shot('table');
  await session.press('Enter');
  await sleep(1500);

  let stored = await storedHighScores(page);
  assert(stored, 'no high.dat in the browser\'s storage');
  assert.strictEqual(stored.length, 439);
  assert.strictEqual(String.fromCharCode(...stored.slice(0, 4)), 'zed\0');
  assert.strictEqual(int32(stored, 408), 0, 'the sound mode kept is not off');

  // The page loaded again: the table and the setting are still there.
  await page.reload();
  await session.waitPicture(20, seen.titleCard, 'the title card after a reload');
  await session.press('Enter');
  await session.waitPicture(10, seen.menu, 'the menu after a reload');
  await table(session, 'table-after-reload');
  await openSoundOption(session);
  const afterReload = await soundLineYellow(session);
  await session.shot('sound-after-reload');
  assert(Math.abs(afterReload - off) < off * 0.15, `the sound setting after a reload: ${off} -> ${afterReload}`);
  await leaveOptions(session);

  // The browser closed and started again with the player's profile.
  await session.closeBrowser();
  page = await session.open(site);
  await session.waitPicture(20, seen.titleCard, 'the title card after a restart');
  await session.press('Enter');
  await session.waitPicture(10, seen.menu, 'the menu after a restart');
  await table(session, 'table-after-restart');
  stored = await storedHighScores(page);
  assert.strictEqual(String.fromCharCode(...stored.slice(0, 4)), 'zed\0');
  assert.strictEqual(int32(stored, 408), 0);

  // ESC points at "Quit", a second ESC quits.
  await session.choose(1, 1);
  await session.press('Escape');
  await sleep(500);
  await session.press('Escape');
  await session.waitEnded(20);
  assert.strictEqual(await session.message(), '');
  await session.shot('ended');
  await page.click('#again');
  await session.waitPicture(20, seen.titleCard, 'the title card after playing again');
});

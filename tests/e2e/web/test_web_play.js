// The page as a player first meets it: the title card, ENTER, the menu, a
// game started and lost against the wall, the Game Over screen, and the
// picture where the page shows it: filling the window at 4:3, centred. The
// browser's storage is full here: the name entered is not kept, the page
// says so in one line, and the game goes on.
'use strict';
const assert = require('assert');
const {Session, colour, seen, sleep, unpackSite, run} = require('./harness.js');

run(async (session, work) => {
  const site = unpackSite(work);
  const page = await session.open(site, '', {
    beforeLoad: (p) => p.evaluateOnNewDocument(() => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('the storage is full', 'QuotaExceededError');
      };
    }),
  });
  await session.waitPicture(20, seen.titleCard, 'the title card');
  await session.shot('title-card');
  // The page has the keyboard from the start (no click was needed), and the
  // shortest tap a browser sends counts.
  await session.press('Enter', 0);
  await session.waitPicture(10, seen.menu, 'the menu');
  await session.shot('menu');

  // The canvas fills the page's height at 4:3, centred between black bars.
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return {x: r.x, y: r.y, w: r.width, h: r.height};
  });
  assert(Math.abs(box.h - 768) < 1 && Math.abs(box.w - 1024) < 1, `the canvas at ${JSON.stringify(box)}`);

  await session.press('Enter');  // "Play"
  await session.waitPicture(10, seen.ready, 'the ready state');
  await session.press('Enter');  // start
  await sleep(500);
  const playing = await session.picture();
  assert(Session.count(playing, [100, 100, 600, 400], colour.water) >= 100000, 'no water in play');
  await session.shot('play');
  // The arrows never scroll the page.
  await page.keyboard.down('ArrowLeft');
  await session.waitPicture(90, seen.gameOver, 'Game Over');
  await page.keyboard.up('ArrowLeft');
  assert.strictEqual(await page.evaluate(() => window.scrollY), 0, 'the page scrolled');
  await session.shot('game-over');

  await session.press('Enter');
  await sleep(1500);
  for (const key of ['KeyZ', 'KeyE', 'KeyD']) await session.press(key, 40);
  await session.press('Enter');
  const table = await session.waitPicture(10, (p) => Session.count(p, [85, 100, 200, 35], colour.yellow) >= 60,
                                          'the table with the name');
  assert(table);
  const said = await page.$eval('#status', (s) => s.textContent);
  assert.strictEqual(said, 'wobbin: cannot save the high scores to /player/high.dat: No space left on device');
  await session.shot('not-kept');
});

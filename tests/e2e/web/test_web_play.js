// The page as a player first meets it: the title card, ENTER, the menu, a
// game started and lost against the wall, the Game Over screen, and the
// picture where the page shows it: filling the window at 4:3, centred.
'use strict';
const assert = require('assert');
const {Session, colour, seen, sleep, unpackSite, run} = require('./harness.js');

run(async (session, work) => {
  const site = unpackSite(work);
  const page = await session.open(site);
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
  await sleep(1500);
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
});

// The picture fills the browser's window at 4:3, centred on black, in any
// window and on any display density: its canvas holds it at a whole scale
// of the game's 800x600 (every row and column the same number of times), at
// least as many pixels as the display shows it with, and at most one whole
// scale more, which the browser's smooth scaling brings down evenly.
'use strict';
const assert = require('assert');
const {seen, sleep, unpackSite, run} = require('./harness.js');

run(async (session, work) => {
  const site = unpackSite(work);
  const windows = [
    {width: 1024, height: 768, deviceScaleFactor: 1},
    {width: 1280, height: 720, deviceScaleFactor: 1.5},
    {width: 900, height: 700, deviceScaleFactor: 2},
    {width: 400, height: 800, deviceScaleFactor: 3},
  ];
  const page = await session.open(site, '', {viewport: windows[0]});
  await session.waitPicture(20, seen.titleCard, 'the title card');
  await session.press('Enter');
  await session.waitPicture(10, seen.menu, 'the menu');
  // The page's own window, not the browser's full screen.
  await page.keyboard.down('AltLeft');
  await session.press('Enter');
  await page.keyboard.up('AltLeft');
  await sleep(500);
  for (const view of windows) {
    const what = `${view.width}x${view.height} at ${view.deviceScaleFactor}`;
    await page.setViewport(view);
    await sleep(600);
    const box = await page.$eval('#screen', (c) => {
      const r = c.getBoundingClientRect();
      return {x: r.x, y: r.y, w: r.width, h: r.height, cw: c.width, ch: c.height};
    });
    const w = Math.min(view.width, view.height * 4 / 3);
    assert(Math.abs(box.w - w) < 1 && Math.abs(box.h - w * 3 / 4) < 1, `${what}: the picture is ${box.w}x${box.h}`);
    assert(Math.abs(box.x - (view.width - box.w) / 2) < 1 && Math.abs(box.y - (view.height - box.h) / 2) < 1,
           `${what}: not centred: ${JSON.stringify(box)}`);
    const shown = box.w * view.deviceScaleFactor;
    assert(box.cw % 800 === 0 && box.ch === box.cw * 3 / 4, `${what}: the canvas is ${box.cw}x${box.ch}`);
    assert(box.cw >= shown - 1 && box.cw < shown + 800, `${what}: ${box.cw} pixels for ${shown} on the display`);
    await session.shot(`${view.width}x${view.height}x${view.deviceScaleFactor}`);
  }
});

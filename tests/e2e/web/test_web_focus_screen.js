// The page's focus and its full screen: another tab brought to the front in
// play pauses the game ("pAuSeD", as a desktop's lost focus does), and the
// keys held then (Alt and left), let go in the other tab, are let go in the
// game too: ENTER goes on, and the game's recording holds no left after
// the pause. Alt+Enter and the page's button switch between the page and the
// browser's full screen, and the game's choice follows the browser's.
'use strict';
const assert = require('assert');
const {Session, colour, offeredRecording, recordedInput, seen, sleep, unpackSite, run} = require('./harness.js');

const fullScreen = (page) => page.evaluate(() => !!document.fullscreenElement);

async function waitFullScreen(page, wanted, what) {
  for (let i = 0; i < 40; i++) {
    if ((await fullScreen(page)) === wanted) return;
    await sleep(100);
  }
  throw new Error(`${what}: the browser's full screen is ${!wanted ? 'on' : 'off'}`);
}

run(async (session, work) => {
  const site = unpackSite(work);
  const page = await session.open(site, '?record');
  await session.waitPicture(20, seen.titleCard, 'the title card');
  // A new player's game is full screen: the browser's, from the first key.
  await session.press('Enter');
  await session.waitPicture(10, seen.menu, 'the menu');
  await waitFullScreen(page, true, 'the first key');

  // Alt+Enter: the page; again: full screen.
  await page.keyboard.down('AltLeft');
  await session.press('Enter');
  await page.keyboard.up('AltLeft');
  await waitFullScreen(page, false, 'Alt+Enter from full screen');
  await session.shot('page');
  await page.keyboard.down('AltLeft');
  await session.press('Enter');
  await page.keyboard.up('AltLeft');
  await waitFullScreen(page, true, 'Alt+Enter from the page');
  // Leaving the browser's full screen its own way takes the game to the page.
  await page.evaluate(() => document.exitFullscreen());
  await waitFullScreen(page, false, 'the browser leaving full screen');
  await sleep(500);
  assert.strictEqual(await page.evaluate(() => document.getElementById('full-screen').hidden), false);
  await page.click('#full-screen');
  await waitFullScreen(page, true, 'the full-screen button');
  await session.shot('full-screen');

  // In play, with Alt and left held, another tab in front, where they are
  // let go: the game pauses.
  await session.startGame();
  assert(!seen.pause(await session.picture()), 'paused before the focus went');
  // Pressed straight through the DevTools protocol: the releases happen in
  // the other tab, so the game's page never sees them.
  const keys = await page.createCDPSession();
  await keys.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'Alt', code: 'AltLeft', windowsVirtualKeyCode: 18, modifiers: 1});
  await keys.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'ArrowLeft', code: 'ArrowLeft', windowsVirtualKeyCode: 37, modifiers: 1});
  await sleep(300);
  const other = await session.browser.newPage();
  await other.bringToFront();
  await sleep(500);
  const hidden = await page.evaluate(() => document.visibilityState);
  assert.strictEqual(hidden, 'hidden', 'the game\'s tab is still shown');
  await page.bringToFront();
  await other.close();
  await session.waitPicture(5, seen.pause, 'the pause after the focus went');
  await session.shot('paused');
  await session.press('Enter');
  await sleep(800);
  assert(!seen.pause(await session.picture()), 'still paused after ENTER');
  const playing = await session.picture();
  assert(Session.count(playing, [100, 100, 600, 400], colour.water) >= 100000, 'no play after the pause');
  await sleep(700);

  // Left from a second pause: the recording holds no left after the first.
  await session.press('Escape');
  await sleep(500);
  await session.press('Escape');
  const {runs, events} = recordedInput((await offeredRecording(session)).bytes);
  const paused = events.find(([kind]) => kind === 3);
  assert(paused, `no pause when the focus went: ${JSON.stringify(events)}`);
  let tick = 0;
  const leftAfter = runs.filter(([bits, ticks]) => (tick += ticks) > paused[1] + 1 && (bits & 4));
  assert.deepStrictEqual(leftAfter, [], `left held after the pause at tick ${paused[1]}: ${JSON.stringify(runs)}`);
});

// The page on a phone: with touch the buttons appear (and not without),
// beside the picture in landscape and under it in portrait, none over it,
// all on the screen. Tapping start leaves the title card and starts a game;
// holding left steers the bubble left; left and fire held together both
// act, and a finger slid from left to right takes the press with it (the
// recording of the game holds its keys tick by tick); a name typed on the
// device's own keyboard (the page's text field) lands in the table.
'use strict';
const assert = require('assert');
const {KnownDevices} = require('puppeteer-core');
const {Session, colour, offeredRecording, recordedInput, seen, sleep, unpackSite, run} = require('./harness.js');

const NAMES = ['up', 'left', 'right', 'down', 'fire', 'start', 'leave'];

async function centre(page, name) {
  const box = await (await page.$(`.controls [aria-label="${name}"]`)).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

async function tap(page, name) {
  await page.touchscreen.tap(...(await centre(page, name)));
  await sleep(400);
}

// Every button on the screen, at least 48 pixels, none over the picture.
async function checkLayout(page, what, names = NAMES) {
  const view = page.viewport();
  const picture = await (await page.$('#screen')).boundingBox();
  for (const name of names) {
    const b = await (await page.$(`.controls [aria-label="${name}"]`)).boundingBox();
    assert(b && b.width >= 48 && b.height >= 48, `${what}: ${name} is ${JSON.stringify(b)}`);
    assert(b.x >= 0 && b.y >= 0 && b.x + b.width <= view.width && b.y + b.height <= view.height,
           `${what}: ${name} off the screen: ${JSON.stringify(b)}`);
    const apart = b.x + b.width <= picture.x || b.x >= picture.x + picture.width ||
      b.y + b.height <= picture.y || b.y >= picture.y + picture.height;
    assert(apart, `${what}: ${name} over the picture`);
  }
  // The whole picture, at 4:3, inside the screen.
  assert(picture.x >= 0 && picture.y >= 0 && picture.x + picture.width <= view.width + 0.5 &&
         picture.y + picture.height <= view.height + 0.5, `${what}: the picture is cut: ${JSON.stringify(picture)}`);
  assert(Math.abs(picture.width * 3 / 4 - picture.height) < 1, `${what}: the picture is not 4:3`);
}

run(async (session, work) => {
  const site = unpackSite(work);
  // Without touch, no buttons.
  let page = await session.open(site);
  await session.waitPicture(20, seen.titleCard, 'the title card');
  assert.strictEqual(await page.$eval('#steering', (e) => getComputedStyle(e).display), 'none');
  await session.closeBrowser();

  // A phone in landscape, recording the game.
  page = await session.open(site, '?record', {beforeLoad: (p) => p.emulate(KnownDevices['Pixel 5 landscape'])});
  await session.waitPicture(20, seen.titleCard, 'the title card on a phone');
  await checkLayout(page, 'landscape');
  await session.shot('landscape');
  await tap(page, 'start');
  await session.waitPicture(10, seen.menu, 'the menu after tapping start');
  await tap(page, 'start');  // "Play"
  await session.waitPicture(10, seen.ready, 'the ready state');
  await tap(page, 'start');  // start
  await sleep(700);
  await session.steers(-1, async () => {
    const left = await page.touchscreen.touchStart(...(await centre(page, 'left')));
    await sleep(100);
    const fire = await page.touchscreen.touchStart(...(await centre(page, 'fire')));
    await sleep(200);
    await fire.end();
    await left.end();
  }, 30);
  await session.shot('steered-left');
  // A finger sliding from left to right takes the press with it.
  const finger = await page.touchscreen.touchStart(...(await centre(page, 'left')));
  await sleep(300);
  await finger.move(...(await centre(page, 'right')));
  await sleep(300);
  await finger.end();

  // Leave the game from the pause: it is recorded.
  await tap(page, 'leave');
  await sleep(500);
  await tap(page, 'leave');
  await session.waitConsole(10, /^recorded /, 'the recording');
  const {runs} = recordedInput((await offeredRecording(session)).bytes);
  const together = runs.filter(([keys]) => (keys & 4) && (keys & 16));
  assert(together.length > 0, `left and fire never held together: ${JSON.stringify(runs)}`);
  const slide = runs.findIndex(([keys], i) => keys === 4 && i + 1 < runs.length && runs[i + 1][0] === 8);
  assert(slide >= 0, `no slide from left straight to right: ${JSON.stringify(runs)}`);
  await session.closeBrowser();

  // A phone in portrait: a game lost, a name typed on its keyboard.
  page = await session.open(site, '', {beforeLoad: (p) => p.emulate(KnownDevices['Pixel 5'])});
  await session.waitPicture(20, seen.titleCard, 'the title card in portrait');
  await checkLayout(page, 'portrait');
  await tap(page, 'start');
  await session.waitPicture(10, seen.menu, 'the menu in portrait');
  await checkLayout(page, 'portrait, full screen');
  await session.shot('portrait');
  await tap(page, 'start');
  await session.waitPicture(10, seen.ready, 'the ready state in portrait');
  await tap(page, 'start');
  const holding = await page.touchscreen.touchStart(...(await centre(page, 'left')));
  await session.waitPicture(90, seen.gameOver, 'Game Over');
  await holding.end();
  await tap(page, 'start');
  await sleep(1500);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'name-field', 'no keyboard for the name');
  for (const c of 'zed') {
    await page.keyboard.sendCharacter(c);
    await sleep(150);
  }
  await session.shot('name-typed');
  await tap(page, 'start');
  await session.waitPicture(10, (p) => Session.count(p, [85, 100, 200, 35], colour.yellow) >= 60, 'the name in the table');
  await session.shot('table');
  assert.notStrictEqual(await page.evaluate(() => document.activeElement.id), 'name-field');

  // Out of full screen, going back is one tap of a button among the others.
  await page.evaluate(() => document.exitFullscreen());
  await sleep(500);
  assert(!(await page.evaluate(() => !!document.fullscreenElement)), 'still full screen');
  await checkLayout(page, 'portrait, in the page', [...NAMES, 'full screen']);
  await page.touchscreen.tap(...(await centre(page, 'full screen')));
  await sleep(1000);
  assert(await page.evaluate(() => !!document.fullscreenElement), 'one tap did not go full screen');
});
run.limitMs = 280000;

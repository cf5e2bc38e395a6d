// A game pad, the game's joystick: one plugged in after the page started is
// found; its button 0 starts a game, its left stick and its d-pad steer,
// and unplugging it in play pauses the game, as a lost focus does (the
// recording of the game shows what reached it). The pad
// is a stand-in the page's navigator.getGamepads hands out, as a browser
// hands out a real one, and unplugged as a browser tells of it: gone from
// the list at once, the event a while later.
'use strict';
const assert = require('assert');
const {offeredRecording, recordedInput, seen, sleep, unpackSite, run} = require('./harness.js');

function standInPads() {
  window.testPads = [];
  navigator.getGamepads = () => window.testPads;
  window.plugPad = () => {
    const buttons = [];
    for (let i = 0; i < 17; i++) buttons.push({pressed: false, touched: false, value: 0});
    window.testPads = [{index: 0, id: 'Test pad', connected: true, mapping: 'standard', timestamp: 0,
                        axes: [0, 0, 0, 0], buttons}];
  };
  window.unplugPad = () => {
    const pad = window.testPads[0];
    window.testPads = [];
    setTimeout(() => {
      const e = new Event('gamepaddisconnected');
      e.gamepad = pad;
      window.dispatchEvent(e);
    }, 1000);
  };
}

run(async (session, work) => {
  const site = unpackSite(work);
  const page = await session.open(site, '?record', {beforeLoad: (p) => p.evaluateOnNewDocument(standInPads)});
  await session.waitPicture(20, seen.titleCard, 'the title card');
  await session.press('Enter');
  await session.waitPicture(10, seen.menu, 'the menu');
  await page.evaluate(() => window.plugPad());
  await session.press('Enter');  // "Play": the ready state
  await session.waitPicture(10, seen.ready, 'the ready state');

  const pad = (change) => page.evaluate(change);
  await pad(() => { window.testPads[0].buttons[0].pressed = true; });
  await sleep(150);
  await pad(() => { window.testPads[0].buttons[0].pressed = false; });
  await sleep(1000);
  const before = await session.bubble();
  assert(before !== null, 'button 0 did not start the game');
  await session.shot('started');

  await pad(() => { window.testPads[0].axes[0] = -1; });
  await sleep(250);
  await pad(() => { window.testPads[0].axes[0] = 0; });
  await sleep(100);
  const afterStick = await session.bubble();
  assert(afterStick !== null && afterStick < before - 25, `the stick did not steer left: ${before} -> ${afterStick}`);
  await pad(() => { window.testPads[0].buttons[15].pressed = true; });  // the d-pad's right
  await sleep(500);
  await pad(() => { window.testPads[0].buttons[15].pressed = false; });
  await sleep(100);
  const afterPad = await session.bubble();
  assert(afterPad !== null && afterPad > afterStick + 25, `the d-pad did not steer right: ${afterStick} -> ${afterPad}`);
  await session.shot('steered');

  assert(!seen.pause(await session.picture()), 'paused before the pad went');
  await page.evaluate(() => window.unplugPad());
  await session.waitPicture(5, seen.pause, 'the pause after the pad was unplugged');
  await session.shot('paused');
  // The keyboard goes on beside it.
  await session.press('Enter');
  await sleep(500);
  assert(!seen.pause(await session.picture()), 'still paused after ENTER');

  // Left from a second pause: the game's recording.
  await session.press('Escape');
  await sleep(500);
  await session.press('Escape');
  await session.waitConsole(10, /^recorded /, 'the recording');
  const {runs, events} = recordedInput((await offeredRecording(session)).bytes);
  const held = (bit) => runs.some(([keys]) => keys & bit);
  assert(held(256) && held(4) && held(8), `the pad's button 0, left and right: ${JSON.stringify(runs)}`);
  assert.strictEqual(events[0][0], 1, 'the game did not start in the ready state');
  assert(events.some(([kind]) => kind === 3), 'no pause when the pad went');
});

// The page as a player first meets it: at once a sign that the game is
// loading and how far, then the title card, ENTER, the menu, a game started
// and lost against the wall, the Game Over screen, and the picture where the
// page shows it: filling the window at 4:3, centred. The link is slowed to
// 10 Mbit/s with 40 ms of latency, and the browser's storage for the page
// holds 1,000 bytes (the DevTools protocol's quota): the name entered is not
// kept, the page says so in one line, and the game goes on.
'use strict';
const assert = require('assert');
const {Session, colour, seen, sleep, unpackSite, run} = require('./harness.js');

run(async (session, work) => {
  const site = unpackSite(work);
  const page = await session.open(site, '', {
    beforeLoad: async (p) => {
      const cdp = await p.createCDPSession();
      await cdp.send('Storage.overrideQuotaForOrigin', {origin: new URL(session.url).origin, quotaSize: 1000});
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
        {offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8});
    },
  });
  // The loading sign is the page's first picture, and counts the bytes.
  const loading = await page.evaluate(() => ({
    shown: !document.getElementById('loading').hidden,
    text: document.getElementById('loading').textContent,
    firstPaint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
  }));
  assert(loading.shown && /Loading Wobbin/.test(loading.text), `no loading sign: ${JSON.stringify(loading)}`);
  assert(loading.firstPaint < 2000, `the first picture after ${loading.firstPaint} ms`);
  await page.waitForFunction(() => / of [\d.]+ MB$/.test(document.getElementById('loading-text').textContent),
                             {timeout: 10000});
  await session.shot('loading');
  await session.waitPicture(20, seen.titleCard, 'the title card');
  const shownAfter = await page.evaluate(() => performance.now());
  assert(shownAfter < 15000, `the title card after ${shownAfter} ms`);
  assert(await page.$eval('#loading', (e) => e.hidden), 'the loading sign stays over the title card');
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

  await session.startGame();
  const playing = await session.picture();
  assert(Session.count(playing, [100, 100, 600, 400], colour.water) >= 100000, 'no water in play');
  await session.shot('play');
  // The arrows never scroll the page.
  await session.loseGame();
  assert.strictEqual(await page.evaluate(() => window.scrollY), 0, 'the page scrolled');
  await session.shot('game-over');

  await session.typeName('zed');
  const said = await page.$eval('#status', (s) => s.textContent);
  assert.strictEqual(said, 'wobbin: cannot save the high scores to /player/high.dat: No space left on device');
  await session.shot('not-kept');
});

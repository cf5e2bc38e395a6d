// What the player keeps outlives the page: a sound setting changed is there
// after a reload with no Quit, and names typed into the table and the
// setting after the browser is started again, in the same 439-byte high.dat
// kept in the browser's storage (IndexedDB). One tab plays at a time: a
// second tab says the game is open elsewhere and offers to play there,
// which stops the first tab's game and keeps both tabs' scores. Quit ends
// the game and the page's "Play again" works from the keyboard.
'use strict';
const assert = require('assert');
const {Session, colour, seen, sleep, storedFiles, unpackSite, run} = require('./harness.js');

const int32 = (bytes, at) => bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
const name = (bytes, place) => String.fromCharCode(...bytes.slice(40 * place, 40 * place + 16)).replace(/\0.*$/s, '');

// The yellow of the highlighted options item, the sound line: shorter for
// "off" than for "music & sfx".
async function soundLineYellow(session) {
  return Session.count(await session.picture(), [150, 420, 500, 36], colour.yellow);
}

// From the menu's first item to the options' sound line, and back.
async function openSoundOption(session) {
  await session.choose(1, 2);
  await session.press('Enter');  // "Options"
  await sleep(800);
  await session.choose(2, 2);  // the sound line
  await sleep(300);
}

async function leaveOptions(session) {
  await session.press('Escape');
  await sleep(800);
}

// The notice of the other tab, once shown, and its button.
async function notice(page, text) {
  await page.waitForFunction((t) => {
    const e = document.getElementById('elsewhere');
    return !e.hidden && e.textContent.includes(t);
  }, {timeout: 20000}, text);
}

run(async (session, work) => {
  const site = unpackSite(work);
  let page = await session.open(site);
  await session.toMenu();
  await openSoundOption(session);
  const musicAndEffects = await soundLineYellow(session);
  await session.press('ArrowLeft');  // music & sfx -> off
  await sleep(500);
  const off = await soundLineYellow(session);
  await session.shot('sound-off');
  assert(off > 100 && off < musicAndEffects * 0.8, `the sound line did not change: ${musicAndEffects} -> ${off}`);

  // The tab reloaded straight from the options: the setting is kept.
  await page.reload();
  await session.toMenu('the menu after a reload');
  await openSoundOption(session);
  const afterReload = await soundLineYellow(session);
  await session.shot('sound-after-reload');
  assert(Math.abs(afterReload - off) < off * 0.15, `the sound setting after a reload: ${off} -> ${afterReload}`);
  await leaveOptions(session);

  // A game in this tab, kept.
  await session.choose(1, 1);
  await session.startGame();
  await session.loseGame();
  await session.typeName('aaa');
  await session.shot('table-first-tab');

  // A second tab: the game is open elsewhere. Playing there stops the first.
  const first = page;
  page = session.page = await session.browser.newPage();
  page.on('console', (m) => session.console.push(m.text()));
  page.on('pageerror', (e) => session.errors.push(e.message));
  await page.goto(session.url);
  await notice(page, 'Wobbin is open in another tab.');
  await session.shot('open-elsewhere');
  await page.keyboard.press('Enter');  // "Play here", which has the focus
  await notice(first, 'Wobbin moved to another tab.');
  await session.toMenu('the menu in the second tab');
  await session.startGame();
  await session.loseGame();
  await session.typeName('bbb');
  await session.shot('table-second-tab');
  await first.close();

  // The browser closed and started again with the player's profile: both
  // names, and the sound still off.
  await session.closeBrowser();
  page = await session.open(site);
  await session.toMenu('the menu after a restart');
  const stored = (await storedFiles(page))['high.dat'];
  assert.strictEqual(stored.length, 439);
  assert.deepStrictEqual([name(stored, 0), name(stored, 1)].sort(), ['aaa', 'bbb'], 'the two tabs\' names');
  assert.strictEqual(int32(stored, 408), 0, 'the sound mode kept is not off');

  // ESC points at "Quit", a second ESC quits; ENTER plays again.
  await session.press('Escape');
  await sleep(500);
  await session.press('Escape');
  await session.waitEnded(20);
  assert.strictEqual(await session.message(), '');
  await session.shot('ended');
  await session.press('Enter');
  await session.waitPicture(20, seen.titleCard, 'the title card after playing again');
});

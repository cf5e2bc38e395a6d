// The page as the world table's client, served by the Linux build's
// wobbin-board itself (--site), as a host runs it: the page finds its host's
// board, a game played on a ticket is sent once its name is typed and
// counts, and its world rank shows under the table; a game played while the
// board is down waits in the outbox and goes once the board is back; and a
// run on the table plays in the page from its "watch" link.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const path = require('path');
const {Session, colour, seen, sleep, storedFiles, unpackSite, run} = require('./harness.js');

const BOARD = path.join(process.env.WOBBIN_LINUX_BUILD || '', 'wobbin-board');

// The board on 127.0.0.1 (the system's port, or the one it had), serving
// the site; resolves to its address.
function startBoard(work, site, port = 0) {
  const board = childProcess.spawn(BOARD, ['--db', path.join(work, 'board'), '--site', site, '--listen',
    `127.0.0.1:${port}`], {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let said = '';
    board.stdout.on('data', (chunk) => {
      said += chunk;
      const found = said.match(/the table is at (http:\/\/[0-9.:]+)\/table/);
      if (found) resolve({process: board, url: `${found[1]}/`});
    });
    board.on('exit', (code) => reject(new Error(`the board ended (${code}): ${said}`)));
  });
}

// The player's runs at the board, with the key the page keeps.
async function playersRuns(page, url) {
  const key = String.fromCharCode(...(await storedFiles(page))['board/key']).trim();
  const answer = await fetch(`${url}api/players/me/runs`, {headers: {Authorization: `Bearer ${key}`}});
  return (await answer.json()).runs;
}

async function until(seconds, what, check) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s`);
    await sleep(500);
  }
}

// The line under the table, in yellow.
const footLine = (p) => Session.count(p, [150, 537, 500, 18], colour.yellow) >= 150;

run(async (session, work) => {
  const site = unpackSite(work);
  let board = await startBoard(work, site);
  const port = new URL(board.url).port;
  try {
    const page = await session.open(null, '', {url: board.url});
    await session.toMenu();
    await session.startGame();
    await session.loseGame();
    await session.typeName('zed');
    const first = await until(20, 'the run counted', async () => {
      const runs = await playersRuns(page, board.url);
      return runs.length === 1 && runs[0].state === 'verified' && runs[0];
    });
    assert.strictEqual(first.name, 'zed');
    await session.waitPicture(10, footLine, 'the world rank under the table');
    await session.shot('rank');

    // The board goes down: a game played on the ticket held waits.
    board.process.kill();
    await session.press('Enter');
    await session.waitPicture(10, seen.menu, 'the menu');
    await session.startGame();
    await session.press('Escape');
    await sleep(500);
    await session.press('Escape');
    await session.waitPicture(10, seen.menu, 'the menu after the game');
    const waiting = await until(10, 'the run in the outbox', async () =>
      Object.keys(await storedFiles(page)).filter((name) => name.startsWith('board/outbox/')).length === 1);
    assert(waiting);
    board = await startBoard(work, site, port);
    await until(90, 'the waiting run sent', async () => {
      const runs = await playersRuns(page, board.url);
      return runs.length === 2 && runs.every((r) => r.state === 'verified');
    });
    await until(10, 'the outbox emptied', async () =>
      !Object.keys(await storedFiles(page)).some((name) => name.startsWith('board/outbox/')));
    await session.closeBrowser();

    // The table's first run, watched in the page from its link.
    await session.open(null, 'table', {url: board.url, profile: path.join(work, 'watcher')});
    const table = await session.page.$$eval('section#normal td', (cells) => cells.map((c) => c.textContent));
    assert.deepStrictEqual(table[1].replace(/ #.*/, ''), 'zed', `the table: ${table.join(' | ')}`);
    await session.page.click('section#normal a');
    await session.page.waitForSelector('#screen:not([hidden])', {timeout: 30000});
    await sleep(2000);
    await session.shot('watching');
    const line = await session.waitConsole(60, /^replayed \/api\/runs\/[0-9a-f]{32}\/recording: score /, 'the replay');
    assert.strictEqual(Number(line.match(/score (-?\d+)/)[1]), first.score, line);
  } finally {
    board.process.kill();
  }
});

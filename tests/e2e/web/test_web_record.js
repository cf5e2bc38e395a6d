// A game recorded in the page (?record) is offered as a download when it
// ends, and replays on Linux to the same end: one game on every platform.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {ROOT, seen, sleep, unpackSite, run} = require('./harness.js');

run(async (session, work) => {
  const site = unpackSite(work);
  const page = await session.open(site, '?record');
  await session.waitPicture(20, seen.titleCard, 'the title card');
  await session.press('Enter');
  await session.waitPicture(10, seen.menu, 'the menu');
  await session.press('Enter');  // "Play"
  await session.waitPicture(10, seen.ready, 'the ready state');
  await session.press('Enter');  // start
  await session.hold('ArrowRight', 1200);
  await session.press('Enter');  // a pause ...
  await sleep(800);
  await session.press('Enter');  // ... and on
  await page.keyboard.down('ArrowLeft');
  const line = await session.waitConsole(120, /^recorded /, 'the recording');
  await page.keyboard.up('ArrowLeft');
  const match = /^recorded \/recordings\/wobbin\.wbr: score (-?\d+), (\d+) ticks$/.exec(line);
  assert(match, `recorded as: ${line}`);
  await page.waitForSelector('#recording:not([hidden])', {timeout: 5000});
  await session.shot('offered');
  const name = await page.$eval('#recording', (a) => a.download);
  assert.match(name, /^wobbin-\d{8}T\d{6}\.wbr$/);
  const bytes = await page.$eval('#recording', (a) =>
    fetch(a.href).then((r) => r.arrayBuffer()).then((b) => Array.from(new Uint8Array(b))));
  const file = path.join(work, name);
  fs.writeFileSync(file, Buffer.from(bytes));

  // The Linux program replays it, in a window of a private X server.
  const linux = path.join(process.env.WOBBIN_LINUX_BUILD || path.join(ROOT, 'build'), 'wobbin');
  const home = path.join(work, 'home');
  fs.mkdirSync(home);
  const out = childProcess.spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1024x768x24', linux, '--replay', file], {
    env: {...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'), XDG_DATA_HOME: path.join(home, 'data')},
    cwd: path.dirname(linux), encoding: 'utf8', timeout: 200000,
  });
  assert.strictEqual(out.status, 0, `the Linux replay failed: ${out.stdout} ${out.stderr}`);
  assert.strictEqual(out.stdout.trim().split('\n').pop(),
                     `replayed ${file}: score ${match[1]}, ${match[2]} ticks`);
});
run.limitMs = 280000;

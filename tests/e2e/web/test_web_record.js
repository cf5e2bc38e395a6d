// A game recorded in the page (?record) is offered as a download when it
// ends, under the picture and not over it, and replays on Linux to the same
// end: one game on every platform.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {ROOT, offeredRecording, seen, sleep, unpackSite, run} = require('./harness.js');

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
  const {name, bytes} = await offeredRecording(session);
  await session.shot('offered');
  assert.match(name, /^wobbin-\d{8}T\d{6}\.wbr$/);
  const [link, picture] = await Promise.all(['#recording', '#screen'].map(async (s) => (await page.$(s)).boundingBox()));
  assert(link.y >= picture.y + picture.height || link.y + link.height <= picture.y ||
         link.x >= picture.x + picture.width || link.x + link.width <= picture.x,
         `the download lies over the picture: ${JSON.stringify({link, picture})}`);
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

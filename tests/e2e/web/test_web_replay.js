// A game recorded on Linux (tests/replays/) replays in the page, at its
// normal speed, to its recorded end: the page prints the same line as the
// desktop, "replayed FILE: score S, N ticks", with the recorded score and
// ticks, and the game then ends.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {ROOT, unpackSite, run} = require('./harness.js');

// Read from the file's own ending, as the desktop's replay checks it.
function recorded(file) {
  const bytes = fs.readFileSync(file);
  const end = bytes.subarray(bytes.length - 29);
  return {ticks: end.readUInt32LE(1), score: end.readInt32LE(5)};
}

run(async (session, work) => {
  const replay = path.join(ROOT, 'tests/replays/normal.wbr');
  const site = unpackSite(work, (s) => {
    fs.mkdirSync(path.join(s, 'replays'));
    fs.copyFileSync(replay, path.join(s, 'replays/normal.wbr'));
  });
  const {ticks, score} = recorded(replay);
  const started = Date.now();
  await session.open(site, '?replay=replays/normal.wbr');
  await session.waitPicture(20, (p) => p !== null, 'the replay\'s picture');
  await new Promise((resolve) => setTimeout(resolve, 20000));
  await session.shot('replaying');
  const line = await session.waitConsole(ticks / 330 + 60, /^replayed /, 'the replay\'s end');
  assert.strictEqual(line, `replayed replays/normal.wbr: score ${score}, ${ticks} ticks`);
  // At its normal speed: no faster than the ticks it holds.
  assert((Date.now() - started) / 1000 >= ticks / 330, 'the replay ran faster than 330 ticks a second');
  await session.waitEnded(20);
  assert.strictEqual(await session.message(), '');
});
run.limitMs = 280000;

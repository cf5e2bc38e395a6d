// The game's sound reaches the page's audio output after the player's first
// key (the title card's ENTER), and stops when the options turn the sound
// off. The output is watched from outside the game:
// an analyser joins every connection made to the audio output.
'use strict';
const assert = require('assert');
const {seen, sleep, unpackSite, run} = require('./harness.js');

function watchAudioOutput() {
  const analysers = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const analyser = target.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      analysers.push(analyser);
    }
    return connect.call(this, target, ...rest);
  };
  // The loudest sample now at the output, and whether it is running.
  window.audioOutput = () => {
    let loudest = 0;
    let running = false;
    for (const analyser of analysers) {
      const samples = new Float32Array(analyser.fftSize);
      analyser.getFloatTimeDomainData(samples);
      for (const s of samples) loudest = Math.max(loudest, Math.abs(s));
      running = running || analyser.context.state === 'running';
    }
    return {outputs: analysers.length, loudest, running};
  };
}

// The loudest sample over a second.
async function loudness(page) {
  let loudest = 0;
  let state;
  for (let i = 0; i < 10; i++) {
    state = await page.evaluate(() => window.audioOutput());
    loudest = Math.max(loudest, state.loudest);
    await sleep(100);
  }
  return {...state, loudest};
}

run(async (session, work) => {
  const site = unpackSite(work);
  const page = await session.open(site, '', {beforeLoad: (p) => p.evaluateOnNewDocument(watchAudioOutput)});
  await session.waitPicture(20, seen.titleCard, 'the title card');
  // Headless Chromium lets a page play without a gesture; a browser does
  // not, and the game has nothing to play before the first key anyway.
  const before = await loudness(page);
  assert.strictEqual(before.loudest, 0, 'sound before the first key');

  await session.press('Enter');
  await session.waitPicture(10, seen.menu, 'the menu');
  await sleep(1000);
  const music = await loudness(page);
  assert.strictEqual(music.outputs, 1, 'the game has no audio output');
  assert(music.running, 'the audio output never started');
  assert(music.loudest > 0.05, `no music at the output: ${music.loudest}`);

  // Options, the sound line, turned off.
  await session.choose(1, 2);
  await session.press('Enter');
  await sleep(800);
  await session.choose(2, 2);
  await session.press('ArrowLeft');  // music & sfx -> off
  await sleep(1000);
  const off = await loudness(page);
  assert.strictEqual(off.loudest, 0, `sound with the sound off: ${off.loudest}`);
  await session.press('ArrowLeft');  // off -> sfx: effects, no music
  await sleep(1000);
  const effects = await loudness(page);
  assert(effects.loudest < music.loudest, 'the music plays with effects only');
  await session.press('ArrowLeft');  // sfx -> music & sfx: the music again
  await sleep(1000);
  const again = await loudness(page);
  assert(again.loudest > 0.05, `no music once turned on again: ${again.loudest}`);
});

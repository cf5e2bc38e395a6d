// What can go wrong before a game starts is told on the page, as text:
// a missing or damaged data file, a browser without WebAssembly, and links
// whose replay parameter is markup, names a file that is not a recording,
// one that is not there, or one on another host (never fetched). No script
// from a link runs, no dialog opens, and the canvas is never left blank
// without a word. ENTER then plays again, without the bad link. An error
// inside the running game stops it with a word too.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {seen, sleep, unpackSite, run} = require('./harness.js');

// Opens the page at `query` and returns the message it shows once the game
// has ended (or, without WebAssembly, at once).
async function messageFor(session, site, query, options = {}) {
  const page = await session.open(site, query, options);
  if (options.then) await options.then(page);
  if (!options.noWasm) await session.waitEnded(30);
  else await page.waitForSelector('#message:not([hidden])', {timeout: 10000});
  await sleep(300);
  const text = await session.message();
  const markup = await page.evaluate(() => ({
    images: document.querySelectorAll('img').length,
    scripts: document.querySelectorAll('script').length,
    hacked: window.hacked === true,
  }));
  await session.shot(query ? 'link' : 'message');
  if (options.playAgain) {
    await session.press('Enter');
    await session.waitPicture(20, seen.titleCard, 'the title card after playing again');
    assert.strictEqual(new URL(page.url()).search, '', 'played again with the link\'s parameters');
  }
  await session.closeBrowser();
  return {text, markup};
}

run(async (session, work) => {
  const profile = (n) => path.join(work, `profile-${n}`);
  const missing = unpackSite(work, (site) => fs.rmSync(path.join(site, 'data/wobbin.dat')));
  let result = await messageFor(session, missing, '', {profile: profile(1)});
  assert.match(result.text, /the data file data\/wobbin\.dat is missing/, result.text);
  await session.stopServer();

  const damaged = unpackSite(work, (site) => {
    const file = path.join(site, 'data/wobbin.dat');
    fs.writeFileSync(file, fs.readFileSync(file).subarray(0, 5000));
  });
  result = await messageFor(session, damaged, '', {profile: profile(2)});
  assert.match(result.text, /cannot be used/, result.text);
  await session.stopServer();

  const site = unpackSite(work);
  result = await messageFor(session, site, '', {
    profile: profile(3), noWasm: true,
    beforeLoad: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
  });
  assert.match(result.text, /needs WebAssembly/, result.text);

  // The game running, and the page's canvas refusing its picture.
  result = await messageFor(session, site, '', {
    profile: profile(8),
    then: async (page) => {
      await session.waitPicture(20, seen.titleCard, 'the title card');
      await page.evaluate(() => {
        CanvasRenderingContext2D.prototype.putImageData = () => { throw new Error('the canvas broke'); };
      });
      await session.press('Enter');
    },
  });
  assert.strictEqual(result.text, 'Wobbin stopped: the canvas broke');

  const hostile = '<img src=x onerror="window.hacked=true;alert(1)"><script>window.hacked=true</script>';
  const links = [
    [hostile, /No such file or directory/],
    ['index.html', /not a Wobbin recording/],
    ['gone.wbr', /gone\.wbr: No such file or directory/],
    ['http://example.invalid/x.wbr', /No such file or directory/],
  ];
  let n = 4;
  for (const [file, expected] of links) {
    result = await messageFor(session, site, `?replay=${encodeURIComponent(file)}`, {profile: profile(n++), playAgain: file === hostile});
    assert.match(result.text, expected, `${file}: ${result.text}`);
    assert(result.text.includes(file), `the message does not name ${file}: ${result.text}`);
    assert.deepStrictEqual(result.markup, {images: 0, scripts: 2, hacked: false}, `${file}: markup ran`);
  }
});

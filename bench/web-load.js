// How soon a new player sees the game: the zip served gzipped from
// 127.0.0.1 by scripts/web/serve.js (as hosts send it), opened in headless
// Chromium with a fresh profile each time, over the plain loopback and over
// a link slowed by the DevTools protocol to 10 Mbit/s down with 40 ms of
// latency. Prints, the median of the runs with the fastest and slowest:
// when the page first showed something (its first contentful paint), when
// the title card's first picture reached the canvas, when the module and
// the data file were fetched, and the bytes that came over the network
// until then.
//
//   node bench/web-load.js [--runs N] [ZIP]
//
// ZIP is the zip web.sh writes (else WOBBIN_WEB_ZIP names it).
'use strict';
const fs = require('fs');
const path = require('path');

function usage(problem) {
  console.error(`web-load: ${problem}\nusage: node bench/web-load.js [--runs N] [ZIP]`);
  process.exit(2);
}

const options = {runs: 5, zip: process.env.WOBBIN_WEB_ZIP};
for (let i = 2; i < process.argv.length; i++) {
  const arg = process.argv[i];
  if (arg === '--runs') {
    options.runs = Number(process.argv[++i]);
    if (!(Number.isInteger(options.runs) && options.runs >= 1 && options.runs <= 50)) usage('--runs wants 1 to 50');
  } else if (arg.startsWith('-')) {
    usage(`unknown option ${arg}`);
  } else {
    options.zip = arg;
  }
}
if (!options.zip || !fs.existsSync(options.zip)) usage(`no zip: ${options.zip || 'none named'}`);
process.env.WOBBIN_WEB_ZIP = path.resolve(options.zip);
const {Session, unpackSite} = require('../tests/e2e/web/harness.js');

const LINKS = {
  'localhost': null,
  '10 Mbit/s, 40 ms': {offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8},
};

// Notes, in the page, when the title card's first picture is drawn on the
// page's canvas: its two lines of text are the first bright pixels there.
function watchTitleCard() {
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (source, ...rest) {
    draw.call(this, source, ...rest);
    if (window.titleCardAt !== undefined || this.canvas.id !== 'screen' || source.width !== 800) return;
    const rows = source.getContext('2d').getImageData(150, 280, 500, 40).data;
    let bright = 0;
    for (let i = 0; i < rows.length; i += 4) if (rows[i] > 100) bright++;
    if (bright >= 200) window.titleCardAt = performance.now();
  };
}

async function once(session, site, work, name, link, n) {
  let bytes = 0;
  const page = await session.open(site, '', {
    profile: path.join(work, `profile-${n}`),
    beforeLoad: async (p) => {
      const cdp = await p.createCDPSession();
      await cdp.send('Network.enable');
      if (link) await cdp.send('Network.emulateNetworkConditions', link);
      cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
      await p.evaluateOnNewDocument(watchTitleCard);
    },
  });
  await page.waitForFunction(() => window.titleCardAt !== undefined, {timeout: 60000, polling: 50});
  const sent = bytes;
  const times = await page.evaluate(() => {
    const fetched = (name) => {
      const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith(name));
      return entry ? [entry.startTime, entry.responseEnd] : [NaN, NaN];
    };
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    return {paint: paint ? paint.startTime : NaN, titleCard: window.titleCardAt,
      wasm: fetched('wobbin.wasm'), data: fetched('wobbin.dat')};
  });
  await session.closeBrowser();
  return {...times, bytes: sent};
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const seconds = (ms) => (ms / 1000).toFixed(2);

async function main() {
  const work = fs.mkdtempSync(path.join(require('os').tmpdir(), 'wobbin-web-load-'));
  const session = new Session(work);
  const site = unpackSite(work);
  let n = 0;
  try {
    for (const [name, link] of Object.entries(LINKS)) {
      const runs = [];
      for (let i = 0; i < options.runs; i++) runs.push(await once(session, site, work, name, link, n++));
      const column = (pick) => {
        const values = runs.map(pick);
        return `${seconds(median(values))} (${seconds(Math.min(...values))} to ${seconds(Math.max(...values))})`;
      };
      console.log(`${name}, ${options.runs} runs, seconds from navigation:`);
      console.log(`  first paint          ${column((r) => r.paint)}`);
      console.log(`  title card           ${column((r) => r.titleCard)}`);
      console.log(`  wobbin.wasm fetched  ${column((r) => r.wasm[0])} to ${column((r) => r.wasm[1])}`);
      console.log(`  wobbin.dat fetched   ${column((r) => r.data[0])} to ${column((r) => r.data[1])}`);
      console.log(`  bytes until then     ${(median(runs.map((r) => r.bytes)) / 1e6).toFixed(2)} MB`);
    }
  } finally {
    await session.closeBrowser();
    await session.stopServer();
    fs.rmSync(work, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(`web-load: ${error.stack || error}`);
  process.exit(1);
});

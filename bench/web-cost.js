// What showing the game in a page costs beside what showing any picture
// there costs: the floor page (bench/web/floor.html: an unchanging picture
// of the game's size, put and drawn into the same kind of canvas every
// refresh of the display) and the game, one after the other in the same
// headless Chromium, fresh profile each, in a 1024x768 window: the floor,
// the game in the menu, and the game in busy play (a recorded game). Prints
// each one's share of a core (every process of Chromium's, from /proc),
// frames a second and, for the game, ticks a second, then the game / floor
// ratios.
//
//   node bench/web-cost.js [--seconds S] [--smoke] [--load] [ZIP]
//
// ZIP is the zip web.sh writes (else WOBBIN_WEB_ZIP names it). --load keeps
// one core busy with `yes` meanwhile. --smoke (for CI) measures briefly and
// fails only outside generous bounds.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const ROOT = path.resolve(__dirname, '..');
const REPLAY = path.join(ROOT, 'tests/replays/hard.wbr');

function usage(problem) {
  console.error(`web-cost: ${problem}\nusage: node bench/web-cost.js [--seconds S] [--smoke] [--load] [ZIP]`);
  process.exit(2);
}

const options = {seconds: 10, smoke: false, load: false, zip: process.env.WOBBIN_WEB_ZIP};
let secondsGiven = false;
for (let i = 2; i < process.argv.length; i++) {
  const arg = process.argv[i];
  if (arg === '--seconds') {
    options.seconds = Number(process.argv[++i]);
    // The recorded game lasts a little over two minutes.
    if (!(options.seconds >= 1 && options.seconds <= 120)) usage('--seconds wants 1 to 120');
    secondsGiven = true;
  } else if (arg === '--smoke') {
    options.smoke = true;
  } else if (arg === '--load') {
    options.load = true;
  } else if (arg.startsWith('-')) {
    usage(`unknown option ${arg}`);
  } else {
    options.zip = arg;
  }
}
if (options.smoke && !secondsGiven) options.seconds = 3;
if (!options.zip || !fs.existsSync(options.zip)) usage(`no zip: ${options.zip || 'none named'}`);
// The end-to-end tests' harness unpacks, serves and drives the page in the
// very Chromium setup they use.
process.env.WOBBIN_WEB_ZIP = path.resolve(options.zip);
const {Session, seen, sleep, unpackSite} = require('../tests/e2e/web/harness.js');

const TICKS_PER_SECOND = Number(childProcess.execFileSync('getconf', ['CLK_TCK']).toString());

// Every process's parent, kind (Chromium's --type: renderer, gpu-process,
// zygote, or a utility's own kind, such as audio or network; the browser
// itself has none) and processor time in clock ticks, its reaped
// children's included, so a process that ends meanwhile still counts.
function processTable() {
  const table = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    let command;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      command = fs.readFileSync(`/proc/${name}/cmdline`, 'utf8');
    } catch (e) {
      continue;  // gone meanwhile
    }
    // The fields after the command's name, which may hold spaces and ')'.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const time = Number(fields[11]) + Number(fields[12]) + Number(fields[13]) + Number(fields[14]);
    // Chromium writes its processes' command lines back as one string.
    const option = (name) => (new RegExp(`[\\0 ]--${name}=([^\\0 ]+)`).exec(command) || [])[1];
    let kind = option('type') || 'browser';
    if (kind === 'utility') kind = (option('utility-sub-type') || kind).split('.')[0];
    table.set(Number(name), {parent: Number(fields[1]), kind, time});
  }
  return table;
}

// The processor time, in clock ticks, of a process and all its descendants,
// in all and by kind.
function treeTime(root) {
  const table = processTable();
  const children = new Map();
  for (const [pid, {parent}] of table) {
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(pid);
  }
  const times = {all: 0};
  const todo = [root];
  while (todo.length) {
    const pid = todo.pop();
    if (!table.has(pid)) continue;
    const {kind, time} = table.get(pid);
    times.all += time;
    times[kind] = (times[kind] || 0) + time;
    todo.push(...(children.get(pid) || []));
  }
  return times;
}

// The share of one core (percent) Chromium used over the next `seconds`, in
// all and by kind of process, with what `during` reads from the page at the
// start and the end.
async function measure(session, seconds, during = {}) {
  const pid = session.browser.process().pid;
  const before = during.start ? await during.start() : null;
  const t0 = process.hrtime.bigint();
  const cpu0 = treeTime(pid);
  await sleep(seconds * 1000);
  const cpu1 = treeTime(pid);
  const elapsed = Number(process.hrtime.bigint() - t0) / 1e9;
  const after = during.end ? await during.end() : null;
  const share = (kind) => (((cpu1[kind] || 0) - (cpu0[kind] || 0)) * 100) / (TICKS_PER_SECOND * elapsed);
  const kinds = Object.keys(cpu1).filter((kind) => kind !== 'all' && share(kind) >= 0.05).sort();
  return {share: share('all'), kinds: kinds.map((kind) => `${kind} ${share(kind).toFixed(1)}`).join(', '),
    elapsed, before, after};
}

// How the page shows its canvas: its picture's size, its size on the page,
// and whether the page is in the browser's full screen.
function canvasLayout(page) {
  return page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return `${c.width}x${c.height} shown at ${Math.round(r.width)}x${Math.round(r.height)}` +
      (document.fullscreenElement ? ', full screen' : ', window');
  });
}

// The game enters the browser's full screen with the first key a player
// presses (ENTER on the title card); here each page is given a key that
// does nothing else (SHIFT) before it is measured, so all three are
// measured full screen, and the game's frame counts, which leave out the
// time the switch holds the page up but not its ticks, do not take it in.
async function fullScreen(session) {
  if (!(await session.page.evaluate(() => !!document.fullscreenElement))) await session.press('ShiftLeft');
  await session.page.waitForFunction(() => !!document.fullscreenElement, {timeout: 5000})
    .catch(() => { throw new Error('the page did not enter full screen'); });
}

// The rates of the game's frame-count line, "N frames in S s: F frames per
// second, T ticks per second", which covers the whole time the menu or play
// was shown: {fps, tps}, once S says that it was shown all the while
// measured.
function rates(line, what) {
  const m = / in ([\d.]+) s: ([\d.]+) frames per second, ([\d.]+) ticks per second/.exec(line);
  if (!m || !(Number(m[1]) >= options.seconds)) {
    throw new Error(`${what} was not shown all the ${options.seconds} s measured: ${line}`);
  }
  return {fps: Number(m[2]), tps: Number(m[3])};
}

// Each run's browser with a fresh profile, the autoplay policy relaxed so
// the game plays its sound as for a player who has pressed a key.
function browserOptions(session, work, name) {
  session.console = [];
  return {profile: path.join(work, `profile-${name}`), args: ['--autoplay-policy=no-user-gesture-required']};
}

async function floor(session, site, work) {
  const page = await session.open(site, 'floor.html', browserOptions(session, work, 'floor'));
  await page.waitForFunction(() => window.floorFrames > 0, {timeout: 20000});
  await fullScreen(session);
  await sleep(1500);
  const frames = () => page.evaluate(() => window.floorFrames);
  const m = await measure(session, options.seconds, {start: frames, end: frames});
  const layout = await canvasLayout(page);
  await session.closeBrowser();
  return {share: m.share, kinds: m.kinds, fps: (m.after - m.before) / m.elapsed, tps: NaN, layout};
}

async function menu(session, site, work) {
  const page = await session.open(site, '?frame-stats', browserOptions(session, work, 'menu'));
  await session.waitPicture(30, seen.titleCard, 'the title card');
  await fullScreen(session);
  await session.press('Enter');
  // The menu is not looked at: reading the canvas back holds the page up
  // for longer than the frame counts take for waiting, and they would count
  // the ticks caught up afterwards without their time. Its frame counts,
  // printed when it is left, say that it was there.
  await sleep(1500);
  const m = await measure(session, options.seconds);
  const layout = await canvasLayout(page);
  await session.press('Escape');
  await session.press('Escape');
  const line = await session.waitConsole(15, /^menu: /, "the menu's frame counts");
  await session.closeBrowser();
  return {share: m.share, kinds: m.kinds, ...rates(line, 'the menu'), layout};
}

async function play(session, site, work) {
  const page = await session.open(site, '?replay=hard.wbr&frame-stats', browserOptions(session, work, 'play'));
  await page.waitForSelector('#screen:not([hidden])', {timeout: 30000});
  await fullScreen(session);
  // Past the title card and the ready state, into the thick of the climb.
  await sleep(4500);
  const m = await measure(session, options.seconds);
  const layout = await canvasLayout(page);
  await session.press('Escape');
  const line = await session.waitConsole(15, /^\d+ frames in /, "the replay's frame counts");
  await session.closeBrowser();
  return {share: m.share, kinds: m.kinds, ...rates(line, 'play'), layout};
}

// `yes` on a core of its own for as long as this script lives: bash reads
// its input (this script's pipe) to the end, then kills `yes`.
function startLoad() {
  return childProcess.spawn('bash', ['-c', 'yes >/dev/null & trap "kill $!; wait" EXIT; cat >/dev/null'],
    {stdio: ['pipe', 'ignore', 'inherit']});
}

const fixed = (x, digits) => (Number.isFinite(x) ? x.toFixed(digits) : '-');

function report(results) {
  const rows = [['', 'share of a core', 'frames/s', 'ticks/s', 'canvas', 'by process (%)']];
  for (const [name, r] of Object.entries(results)) {
    rows.push([name, `${fixed(r.share, 1)}%`, fixed(r.fps, 0), fixed(r.tps, 0), r.layout, r.kinds]);
  }
  const widths = rows[0].map((_, c) => Math.max(...rows.map((row) => row[c].length)));
  for (const row of rows) console.log(row.map((cell, c) => cell.padEnd(widths[c])).join(' | ').trimEnd());
  const ratio = (r) => fixed(r.share / results.floor.share, 2);
  console.log(`game / floor: menu ${ratio(results.menu)}, busy play ${ratio(results['busy play'])} (goal: at most 1.5)`);
}

// Generous bounds: a machine far slower or busier than ours passes, a game
// that stalls, drops ticks or spins does not. The floor alone takes a third
// of a core here, so the game may take two and a half times it; one thread
// of the page kept busy takes more.
function outOfBounds(results) {
  const problems = [];
  const want = (what, value, ok, limit) => {
    if (!(Number.isFinite(value) && ok)) problems.push(`${what} is ${fixed(value, 1)}, wanted ${limit}`);
  };
  const most = results.floor.share * 2.5;
  for (const [name, r] of Object.entries(results)) {
    want(`${name} frames a second`, r.fps, r.fps >= 40, 'at least 40');
    // Showing 40 frames a second or more is never free: none is a share
    // that was not measured.
    want(`${name} share of a core`, r.share, r.share >= 1, 'at least 1');
    if (name === 'floor') continue;
    want(`${name} ticks a second`, r.tps, r.tps >= 300, 'at least 300');
    want(`${name} share of a core`, r.share, r.share <= most, `at most ${fixed(most, 1)}`);
    if (r.layout !== results.floor.layout) problems.push(`${name} canvas ${r.layout}, the floor's ${results.floor.layout}`);
  }
  return problems;
}

async function main() {
  const work = fs.mkdtempSync(path.join(require('os').tmpdir(), 'wobbin-web-cost-'));
  const session = new Session(work);
  const load = options.load ? startLoad() : null;
  try {
    const site = unpackSite(work, (folder) => {
      for (const file of ['floor.html', 'floor.js']) fs.copyFileSync(path.join(__dirname, 'web', file), path.join(folder, file));
      fs.copyFileSync(REPLAY, path.join(folder, 'hard.wbr'));
    });
    const results = {};
    results.floor = await floor(session, site, work);
    results.menu = await menu(session, site, work);
    results['busy play'] = await play(session, site, work);
    console.log(`${options.seconds} s each${options.load ? ', one core kept busy by yes' : ''}:`);
    report(results);
    if (session.errors.length) throw new Error(`errors on the page: ${session.errors.join(' | ')}`);
    if (options.smoke) {
      const problems = outOfBounds(results);
      for (const problem of problems) console.error(`out of bounds: ${problem}`);
      if (problems.length) throw new Error(`${problems.length} figures out of bounds`);
      console.log('PASS [web-cost]');
    }
  } finally {
    await session.closeBrowser().catch(() => {});
    await session.stopServer();
    if (load) {
      const ended = load.exitCode !== null || load.signalCode !== null;
      load.stdin.end();
      if (!ended) await new Promise((resolve) => load.on('exit', resolve));
    }
    fs.rmSync(work, {recursive: true, force: true});
  }
}

// A stalled browser fails the run rather than hanging it.
const limit = setTimeout(() => {
  console.error('FAIL [web-cost]: took longer than its time limit');
  process.exit(1);
}, (options.seconds * 3 + 150) * 1000);

main().then(() => clearTimeout(limit), (error) => {
  clearTimeout(limit);
  console.error(`FAIL [web-cost]: ${error.message || error}`);
  process.exitCode = 1;
});

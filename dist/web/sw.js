// Keeps every file of this build in the browser, so that a page visited once
// starts and plays with no connection. web.sh writes in below the build's
// files with their SHA-256, and its version: the game's own and a hash of
// them all, so that any file changed makes a new sw.js, which the browser
// finds at a visit. A new version takes over at once and fills a cache of
// its own, each file checked against its hash; once the cache is whole the
// pages are served from it. Until then, and for good when the host's files
// are not the build's (half an upload, or a host that alters a file), the
// pages come from the network as if there were no worker, the last whole
// version only when there is no network, and the page's console says why.
// Nothing ever keeps a player on an old version. A host retires the worker
// by taking sw.js away (page.js).
'use strict';

const VERSION = 'unbuilt';
const FILES = {};

// Caches belong to the whole host: the folder's address in their names keeps
// builds in two folders of one host from deleting each other's.
const SCOPE = self.registration.scope;
const PREFIX = `wobbin ${SCOPE} `;
const CACHE = PREFIX + VERSION;
// Stands in a version's cache once it holds every file, checked.
const WHOLE = new URL('.wobbin-whole', SCOPE).href;

const urlOf = (name) => new URL(name, SCOPE).href;
const ours = (name) => Object.prototype.hasOwnProperty.call(FILES, name);

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// The bytes as a response of their own: neither a redirect the host made
// (which a page's navigation refuses) nor the encoding and length of its
// transfer come along. The game starts faster from a wasm of the right type,
// which some hosts do not give.
function keepable(name, bytes, type) {
  if (name.endsWith('.wasm')) type = 'application/wasm';
  return new Response(bytes, {headers: type ? {'Content-Type': type} : {}});
}

// A file of this version: from a cache of this folder that already holds
// those bytes (an earlier version's, or this one's filling cut short), so an
// update downloads only the files that changed; else from the host.
async function fetchChecked(name, hash) {
  const url = urlOf(name);
  for (const key of await caches.keys()) {
    if (!key.startsWith(PREFIX)) continue;
    const kept = await (await caches.open(key)).match(url);
    if (!kept) continue;
    const bytes = await kept.arrayBuffer();
    if (await sha256(bytes) === hash) return keepable(name, bytes, kept.headers.get('Content-Type'));
  }
  const response = await fetch(url, {cache: 'no-cache'});
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const bytes = await response.arrayBuffer();
  if (await sha256(bytes) !== hash) throw new Error(`${name} is not the file of version ${VERSION}`);
  return keepable(name, bytes, response.headers.get('Content-Type'));
}

async function isWhole(key) {
  return Boolean(await (await caches.open(key)).match(WHOLE));
}

// Deletes this folder's caches but this version's and, while this one is
// not whole, the last whole one.
async function tidy() {
  const keepOld = !(await isWhole(CACHE));
  for (const key of await caches.keys()) {
    if (key.startsWith(PREFIX) && key !== CACHE && !(keepOld && await isWhole(key))) await caches.delete(key);
  }
}

// Fills this version's cache with the files it lacks. Once it holds them
// all, it is whole and the older ones go; else the open pages are told why.
let filling = null;
function fill() {
  filling = filling || (async () => {
    const problems = [];
    try {
      const cache = await caches.open(CACHE);
      await Promise.all(Object.keys(FILES).map(async (name) => {
        if (await cache.match(urlOf(name))) return;
        try {
          await cache.put(urlOf(name), await fetchChecked(name, FILES[name]));
        } catch (error) {
          problems.push(error.message);
        }
      }));
      if (!problems.length) await cache.put(WHOLE, new Response(VERSION));
      await tidy();
    } catch (error) {
      problems.push(error.message);  // the browser's storage refused
    }
    if (problems.length) await tell(`${problems.sort().join('; ')}: this page comes from the network`);
  })().finally(() => { filling = null; });
  return filling;
}

async function tell(why) {
  console.warn(why);
  for (const client of await self.clients.matchAll({type: 'window', includeUncontrolled: true})) {
    client.postMessage({notKept: why});
  }
}

// Takes over at once, whatever the host gave: never does an older version
// stay in charge of the pages.
self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(tidy()));

// A page visited (page.js says so): a version not yet whole is filled
// again, the host's files having maybe become whole.
self.addEventListener('message', (event) => {
  if (event.data === 'visit') event.waitUntil(isWhole(CACHE).then((whole) => whole || fill()));
});

// The build's own files from a whole cache: the folder's address and
// index.html with any query are the page. Else from the network, and with
// no network from the last whole version. Anything else (a replay file
// from the address, say) goes to the network as if there were no worker.
async function answer(request, name) {
  if (await isWhole(CACHE)) {
    return (await (await caches.open(CACHE)).match(urlOf(name))) || fetch(request);
  }
  try {
    return await fetch(request);
  } catch (offline) {
    for (const key of await caches.keys()) {
      if (!key.startsWith(PREFIX) || !(await isWhole(key))) continue;
      const kept = await (await caches.open(key)).match(urlOf(name));
      if (kept) return kept;
    }
    throw offline;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  const url = new URL(request.url);
  const name = url.pathname.slice(new URL(SCOPE).pathname.length) || 'index.html';
  if (ours(name)) event.respondWith(answer(request, name));
});

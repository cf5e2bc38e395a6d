// Keeps every file of this build in the browser, so that a page visited once
// starts and plays with no connection. web.sh writes in below the build's
// files with their SHA-256, and its version: the game's own and a hash of
// them all, so that any file changed makes a new sw.js, which the browser
// finds at a visit. A new version fills a cache of its own, each file
// checked against its hash, before it takes over: a host caught half way
// through an upload gives no version at all, and page.js keeps a page from
// playing files of two.
'use strict';

const VERSION = 'unbuilt';
const FILES = {};

// Caches belong to the whole host: the folder's address in their names keeps
// builds in two folders of one host from deleting each other's.
const SCOPE = self.registration.scope;
const PREFIX = `wobbin ${SCOPE} `;
const CACHE = PREFIX + VERSION;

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
// those bytes (an earlier version's, or this one's install cut short), so an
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

// A file missing or not this version's fails the install: the version
// before stays, and the next visit tries again. Once every file is in, the
// new version takes over at once: pages whose game runs have all their
// files, and page.js loads again a page that has not.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(Object.keys(FILES).map(async (name) => {
    if (!(await cache.match(urlOf(name)))) await cache.put(urlOf(name), await fetchChecked(name, FILES[name]));
  }))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((key) => key.startsWith(PREFIX) && key !== CACHE).map((key) => caches.delete(key)))));
});

// The build's own files from the cache: the folder's address and
// index.html with any query are the page. Anything else (a replay file
// from the address, say) goes to the network as if there were no worker.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(SCOPE)) return;
  const url = new URL(request.url);
  const name = url.pathname.slice(new URL(SCOPE).pathname.length) || 'index.html';
  if (!ours(name)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(urlOf(name)))
    .then((kept) => kept || fetch(request)));
});

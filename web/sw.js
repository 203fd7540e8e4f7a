// The page's service worker. It keeps the app shell in a cache named after the build's
// content, so the game starts without a network. A new build fills a cache of its own and
// then waits until the page asks for it (the player taps the "Updated" notice): the old
// cache goes only then, never under a running game. Nothing else is cached, so the
// promotion feed and its pictures always come from the network.
//
// A damaged copy is never served: only OK answers whose bytes match the build's hashes
// go into the cache, each file is checked again before it is served from there, and a
// file that fails the check is fetched from the network (and put back when that one is
// sound). The page asks which files were replaced, to tell the player.
'use strict';

const CACHE = '@CORRIDORS_CACHE@';
const SHELL = @CORRIDORS_SHELL@;
const HASHES = @CORRIDORS_HASHES@;
const PREFIX = 'corridors-';

const scope = self.registration.scope;
const indexUrl = new URL('index.html', scope).href;
const shellUrls = new Set(SHELL.map((p) => new URL(p, scope).href));
const hashOf = new Map(SHELL.map((p, i) => [new URL(p, scope).href, HASHES[i]]));
const repaired = [];

async function sound(url, response) {
  if (!response || !response.ok || response.type === 'opaque') return false;
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  const hex = Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
  return hex === hashOf.get(url);
}

// no-cache: revalidated with the server, so a stale HTTP copy never lands in a new cache.
async function fill() {
  const cache = await caches.open(CACHE);
  await Promise.all([...shellUrls].map(async (url) => {
    const response = await fetch(new Request(url, { cache: 'no-cache' }));
    if (!(await sound(url, response))) throw new Error(`${url}: not the file of this build`);
    await cache.put(url, response);
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().catch((e) => caches.delete(CACHE).then(() => { throw e; })));
});

// Older builds of this page only: another page of the same origin may keep its own.
async function dropOldCaches() {
  for (const name of await caches.keys()) {
    if (name === CACHE || !name.startsWith(PREFIX)) continue;
    const keys = await (await caches.open(name)).keys();
    if (keys.every((r) => r.url.startsWith(scope))) await caches.delete(name);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil(dropOldCaches().then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'corridors-update') self.skipWaiting();
  if (event.data === 'corridors-repairs' && event.source) {
    event.source.postMessage({ repaired: repaired.splice(0) });
  }
});

function shellKey(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const bare = url.origin + url.pathname;
  // The page itself, with or without settings in its address.
  if (request.mode === 'navigate') return bare === scope || bare === indexUrl ? indexUrl : null;
  return !url.search && shellUrls.has(bare) ? bare : null;
}

async function serveShell(request, key) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(key);
  if (hit && (await sound(key, hit))) return hit;
  if (hit) {
    await cache.delete(key);
    repaired.push(key);
  }
  const response = await fetch(request);
  if (await sound(key, response)) await cache.put(key, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const key = shellKey(event.request);
  if (!key) return;  // left to the network, untouched
  event.respondWith(serveShell(event.request, key));
});

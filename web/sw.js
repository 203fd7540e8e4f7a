// The page's service worker. It keeps the app shell in a cache named after the build's
// content, so the game starts without a network. A new build fills a cache of its own and
// then waits until the page asks for it (the player taps the "Updated" notice): the old
// cache goes only then, never under a running game. Nothing else is cached, so the
// promotion feed and its pictures always come from the network.
'use strict';

const CACHE = '@CORRIDORS_CACHE@';
const SHELL = @CORRIDORS_SHELL@;
const PREFIX = 'corridors-';

const scope = self.registration.scope;
const indexUrl = new URL('index.html', scope).href;
const shellUrls = new Set(SHELL.map((p) => new URL(p, scope).href));

self.addEventListener('install', (event) => {
  // no-cache: revalidated with the server, so a stale HTTP copy never lands in a new cache.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(SHELL.map((p) => new Request(p, { cache: 'no-cache' }))))
      .catch((e) => caches.delete(CACHE).then(() => { throw e; })));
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
});

function shellKey(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const bare = url.origin + url.pathname;
  // The page itself, with or without settings in its address.
  if (request.mode === 'navigate') return bare === scope || bare === indexUrl ? indexUrl : null;
  return !url.search && shellUrls.has(bare) ? bare : null;
}

self.addEventListener('fetch', (event) => {
  const key = shellKey(event.request);
  if (!key) return;  // left to the network, untouched
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(key))
      .then((hit) => hit || fetch(event.request)));
});

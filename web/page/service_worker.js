// The page's service worker: it keeps the page's files, and the computer's
// once a game against it has fetched them, so that after one visit the page
// plays offline. Its cache is named by the build (the build writes the
// version and a hash of the files in place of the marks below), so a new
// build's worker fills a cache of its own and, once it takes over, removes
// the old one.
'use strict';

const kBuild = '@BUILD@';
const kPageFiles = ['./', ...'@FILES@'.split(' ')];
const kCache = `kanji-duel-${kBuild}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kPageFiles)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((name) => name.startsWith('kanji-duel-') && name !== kCache).map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The page asks for files it fetched before this worker took it over (the
// computer's, on a first visit against it) to be kept as well.
self.addEventListener('message', (event) => {
  const files = event.data?.keep;
  if (!Array.isArray(files)) return;
  event.waitUntil(
    caches.open(kCache).then((cache) =>
      Promise.all(
        files.map(async (file) => {
          if (!(await cache.match(file))) await cache.add(file);
        }),
      ),
    ),
  );
});

// From the cache first; what is not there yet (the computer's files) from
// the network, and kept. A page's address is the page whatever its query.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const navigation = request.mode === 'navigate';
  event.respondWith(
    caches.open(kCache).then(async (cache) => {
      const kept = await cache.match(navigation ? './' : request, { ignoreSearch: navigation });
      if (kept) return kept;
      const response = await fetch(request);
      if (response.ok && !navigation) await cache.put(request, response.clone());
      return response;
    }),
  );
});

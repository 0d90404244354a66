// The page's service worker: the site's files kept under a name that changes with them and
// served from there first, so that a visit without a network plays. The site's build fills in
// the name and the files (site.cmake). The files are fetched past the browser's own cache, which
// may still hold an earlier build's (a 304 keeps what it has unchanged). A new build's worker
// keeps the cache of the build before it, whose pages may still be open and load their worker;
// the names of a build's scripts and modules carry their content's hash, so no page mixes two.
const cacheName = 'parvenna-@SITE_VERSION@';
const files = [@SITE_FILES@];

self.addEventListener('install', (event) => {
  const fresh = files.map((file) => new Request(file, {cache: 'no-cache'}));
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(fresh))
    .then(() => self.skipWaiting()));
});

// Cache names come back in the order they were made.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => {
    const others = names.filter((name) => name.startsWith('parvenna-') && name !== cacheName);
    return Promise.all(others.slice(0, -1).map((name) => caches.delete(name)));
  }).then(() => self.clients.claim()));
});

// ?deal=N is the same page for every N. A file of the build before is one its open pages need.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || caches.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});

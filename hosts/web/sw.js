// The page's service worker: the site's files kept under a name that changes with them and
// served from there first, so that a visit without a network plays. The site's build fills in
// the name and the files (site.cmake). The files are fetched past the browser's own cache, which
// may still hold an earlier build's (a 304 keeps what it has unchanged). A new build's worker
// keeps the caches of the builds whose pages are still open, however many builds ago, so that
// they go on loading their worker until they reload; the names of a build's scripts and modules
// carry their content's hash, so no page mixes two.
const cacheName = 'parvenna-@SITE_VERSION@';
const files = [@SITE_FILES@];
// Each open page's script, by the page's client id: the pages tell it as they load.
const pagesName = 'parvenna:pages';
const pageEntry = (id) => new Request(`parvenna-page?id=${encodeURIComponent(id)}`);

self.addEventListener('install', (event) => {
  const fresh = files.map((file) => new Request(file, {cache: 'no-cache'}));
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(fresh))
    .then(() => self.skipWaiting()));
});

self.addEventListener('message', (event) => {
  const script = event.data && event.data.pageScript;
  if (typeof script !== 'string' || !event.source || !event.source.id) return;
  event.waitUntil(caches.open(pagesName).then((pages) => pages.put(pageEntry(event.source.id), new Response(script))));
});

// The caches holding an open page's script; the entries of pages since closed go.
async function cachesInUse(names) {
  const pages = await caches.open(pagesName);
  const open = new Set((await self.clients.matchAll({type: 'window', includeUncontrolled: true})).map((c) => c.id));
  const used = new Set();
  for (const entry of await pages.keys()) {
    if (!open.has(new URL(entry.url).searchParams.get('id'))) {
      await pages.delete(entry);
      continue;
    }
    const script = await (await pages.match(entry)).text();
    for (const name of names) {
      if (await (await caches.open(name)).match(script)) used.add(name);
    }
  }
  return used;
}

// Cache names come back in the order they were made. The build just before is kept too, for a
// page of a build that did not yet say which script it runs.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then(async (names) => {
    const others = names.filter((name) => name.startsWith('parvenna-') && name !== cacheName);
    const used = await cachesInUse(others);
    const unused = others.slice(0, -1).filter((name) => !used.has(name));
    await Promise.all(unused.map((name) => caches.delete(name)));
  }).then(() => self.clients.claim()));
});

// ?deal=N is the same page for every N. A file of an earlier build is one its open pages need.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || caches.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});

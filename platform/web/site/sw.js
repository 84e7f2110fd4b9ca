// Keeps the program working offline, each build whole: every file of one build is cached at
// installation in a cache of that build's own, and the program's script and module have names
// of their contents, so that a page never takes one file from one build and another from the
// next. The browser looks for a new worker at every start; a new build's worker caches all its
// files first, then takes over and deletes the caches of the builds before it. The build writes
// the version and the list of files in.
const VERSION = '@VERSION@';
const CACHE = `leontief-${VERSION}`;
const FILES = [/* @FILES@ */];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page from the network while there is one, so a new build starts at once; the rest by
// the names in the page, which change with their contents: from this build's cache, or from the
// network if the page is of a newer build. Without the network, this build's page and files.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const cached = () => caches.open(CACHE).then((cache) => cache.match(event.request, { ignoreSearch: true }));
  if (event.request.mode === 'navigate') {
    event.respondWith(fetch(event.request).catch(() => cached().then((page) => page ||
      caches.open(CACHE).then((cache) => cache.match('./')))));
    return;
  }
  event.respondWith(cached().then((file) => file || fetch(event.request)));
});

// Keeps the program working offline: every file of the folder is cached at installation, and
// each request goes to the network first, so an updated program is taken as soon as it can be,
// and to the cache when there is no network.
const CACHE = 'leontief';
const FILES = ['./', 'index.html', 'leontief.js', 'leontief.wasm', 'icon.png', 'icon-512.png',
               'icon-maskable.png', 'splash.png', 'manifest.webmanifest', 'liberationsans-regular.woff2', 'liberationsans-bold.woff2',
               'liberationserif-regular.woff2', 'liberationserif-bold.woff2'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(event.request, copy));
        }
        return response;
      })
      .catch(() => caches.match(event.request, { ignoreSearch: true })
        .then((cached) => cached || Promise.reject(new Error('offline')))));
});

// Makes the page playable offline after the first visit: the site's files are kept in a cache of their
// own version and answered from it; a new version (a changed list below) replaces the old cache.
'use strict';
const version = 'sixfold-1';
const files = ['./', 'index.html', 'sixfold-page.js', 'sixfold.js', 'sixfold.wasm', 'sixfold.data',
               'manifest.webmanifest', 'icon.svg', 'fonts-nanum-copyright.txt'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(version).then(cache => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name !== version).map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The network first, so that a new build is seen at once when online; the cache when it fails.
self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request)
    .then(response => {
      if (response.ok && new URL(event.request.url).origin === self.location.origin) {
        const copy = response.clone();
        caches.open(version).then(cache => cache.put(event.request, copy));
      }
      return response;
    })
    .catch(() => caches.match(event.request).then(kept => kept || Response.error())));
});

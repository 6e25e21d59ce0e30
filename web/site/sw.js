// Keeps a copy of the page and the game, so it starts again without a network. The network
// comes first, so a new build reaches the player at once; the copy answers when it is away.
'use strict';

const CACHE = 'nightsiege';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon.svg',
               'icon-180.png', 'icon-192.png', 'icon-512.png',
               'nightsiege.js', 'nightsiege.wasm', 'nightsiege.data', 'nightsiege.worker.js'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((hit) => hit || Response.error())));
});

// The installed page's worker: every file of one build in a cache of that build, so the game starts
// and plays with the network gone. A new build is fetched whole beside the old one and takes over
// at the next start, when no page of the old one is open: never a mix of old and new files.
// tools/web/deploy.js fills in the build and its files.
'use strict';
const kBuild = '@BUILD@';
const kFiles = @FILES@;
const kCache = 'makeover-' + kBuild;

self.addEventListener('install', event => {
  // The content-named files never change, so the browser's cached copies serve; the rest is asked
  // of the server again. One missing file fails the install and keeps the old build.
  const requests = kFiles.map(f => new Request(f, {cache: /\.[0-9a-f]{12}\./.test(f) ? 'default' : 'no-cache'}));
  event.waitUntil(caches.open(kCache).then(cache => cache.addAll(requests)));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('makeover-') && k !== kCache).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const cached = request.mode === 'navigate'
    ? caches.open(kCache).then(cache => cache.match('index.html'))
    : caches.open(kCache).then(cache => cache.match(request, {ignoreSearch: true}));
  event.respondWith(cached.then(response => response || fetch(request)));
});

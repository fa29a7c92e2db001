// The page kept by the browser, so that after one visit it starts with no network (from the home
// screen too). The build writes this file with a hash of the page's files in it, so that every new
// build is a new service worker, which the browser installs on the next visit: it keeps the new
// files and throws the old ones away. The network comes first while there is one, so that a new
// build is what a visit gets; the kept files answer only when the network does not. Each page
// (each folder a build was copied to) keeps its own files under its own name.
'use strict';

const BUILD = '@WREN_BUILD@';
const FILES = [@WREN_FILES@];
const PREFIX = 'wren-golf ' + self.registration.scope + ' ';
const KEPT = PREFIX + BUILD;

self.addEventListener('install', (event) => {
  // Asked of the server, not taken from the browser's cache, which may still hold another build's.
  event.waitUntil(caches.open(KEPT)
                      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'no-cache'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== KEPT)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

async function kept(request) {
  const cache = await caches.open(KEPT);
  // The page's address may carry "?fast" and the like; a visit with no network gets the page.
  const answer = await cache.match(request, {ignoreSearch: true}) ||
                 (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
  return answer || Response.error();
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  // Each file asked of the server (which answers "not modified" for a file the browser holds), never
  // guessed fresh from the browser's cache: a page of one build with a script of another would not run.
  event.respondWith(fetch(request, {cache: 'no-cache'}).catch(() => kept(request)));
});

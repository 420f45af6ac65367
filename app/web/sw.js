// The page's offline copy: every file of one build in a cache named after the build, so the game
// starts and plays with no network after the first visit. Rules it keeps:
// - A build answers only from its own cache; a new build's worker fetches all of its files into
//   its own cache first, then waits until a page starting up tells it to take over (before that
//   page fetches anything), and removes the older caches; no page mixes files of two builds.
// - What is not one of the build's files goes to the network as it would without a worker.
// Written by cmake/web_site.cmake, which fills in the build's id and its files.
"use strict";

const BUILD = "@NIGHTWALL_BUILD@";
const FILES = [@NIGHTWALL_FILES@];
const PREFIX = "nightwall-";
const CACHE = PREFIX + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    // Past the browser's HTTP cache: a file kept there from the previous build must not come in.
    cache.addAll(FILES.map((name) => new Request(name, { cache: "reload" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (request.mode === "navigate" && (name === "" || name === null)) name = "index.html";
  if (!FILES.includes(name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(name);
    return kept || fetch(request);
  })());
});

// The game's service worker: the files of one version, kept together in one cache, serve the
// page with or without a network. A new version is fetched whole beside the old one and takes
// over when no page of the old one is open any more, so no start mixes files of both.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "zentrove-" + VERSION;
const SCOPE = new URL("./", self.location).pathname;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("zentrove-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  const request = event.request;
  const url = new URL(request.url);
  // The rankings and everything else of the server go to the network as they are.
  if (request.method !== "GET" || url.origin !== self.location.origin || url.pathname.indexOf(SCOPE) !== 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page answers for every query of its address (?class=CODE).
    return cache.match(request, {ignoreSearch: request.mode === "navigate"}).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});

'use strict';
// Keeps the page's files so that it opens again without a network: every request goes to the
// server first and its answer is kept; when the server cannot be reached, the kept answer is
// served. So a page that is online is never stale.

const ALMACEN = 'grafo';
const ARCHIVOS = ['./', 'index.html', 'estilo.css', 'pagina.js', 'ejemplos.js', 'grafo.js',
                  'grafo.wasm', 'comparar.js', 'trabajador.js', 'comparador.js', 'comparador.wasm',
                  'ritmo.wasm'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(ALMACEN).then((almacen) => almacen.addAll(ARCHIVOS)));
  self.skipWaiting();
});

self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (e) => {
  const pedido = e.request;
  if (pedido.method !== 'GET' || new URL(pedido.url).origin !== self.location.origin) {
    return;
  }
  e.respondWith(fetch(pedido).then((respuesta) => {
    if (respuesta.ok) {
      const copia = respuesta.clone();
      e.waitUntil(caches.open(ALMACEN).then((almacen) => almacen.put(pedido, copia)));
    }
    return respuesta;
  }, () => caches.match(pedido, {ignoreSearch: true}).then((guardada) => {
    return guardada || Response.error();
  })));
});

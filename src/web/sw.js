'use strict';
// Keeps the page's files so that it opens again at once, with or without a network: a request
// is answered from what was kept when there is something, and the server's answer replaces it
// behind, for the next opening; only what was never kept waits for the server. A server that
// accepts and never answers so delays nothing that was kept.

const ALMACEN = 'grafo';
const ARCHIVOS = ['./', 'index.html', 'estilo.css', 'constantes.js', 'pagina.js', 'ejemplos.js',
                  'grafo.js', 'grafo.wasm', 'comparar.js', 'sorteos.js', 'edicion.js', 'enlace.js',
                  'linea.js', 'trabajador.js', 'comparador.js', 'comparador.wasm', 'ritmo.wasm',
                  'relato.js', 'diagrama.js', 'prediccion.js', 'presentador.js',
                  'vista_ejercicios.js', 'trabajador_ejercicios.js', 'ejercicios.js',
                  'ejercicios.wasm', 'idioma.js', 'pasadas.js', 'rejilla.js', 'movimiento.js',
                  'incrustar.js',
                  // The catalogues of po/LINGUAS, written in at build time.
                  ...'@LENGUAS@'.split(' ').filter((l) => /^[a-z]{2,3}$/.test(l))
                      .map((l) => `catalogo-${l}.js`)];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(ALMACEN).then((almacen) => almacen.addAll(ARCHIVOS)));
  self.skipWaiting();
});

self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));

// The server's answer, kept when it is good.
function renovar(pedido) {
  return fetch(pedido).then(async (respuesta) => {
    if (respuesta.ok) {
      const almacen = await caches.open(ALMACEN);
      await almacen.put(pedido, respuesta.clone());
    }
    return respuesta;
  });
}

self.addEventListener('fetch', (e) => {
  const pedido = e.request;
  if (pedido.method !== 'GET' || new URL(pedido.url).origin !== self.location.origin) {
    return;
  }
  const nueva = renovar(pedido);
  e.waitUntil(nueva.catch(() => {}));
  e.respondWith(caches.match(pedido, {ignoreSearch: true}).then((guardada) => {
    return guardada || nueva.catch(() => Response.error());
  }));
});

'use strict';
// The worker of the "Comparar" view: runs the comparisons' program (comparador.js and
// comparador.wasm) apart from the page, so that the dialogue goes on while a race or the maps
// are made. The page sends one order at a time and gets one answer for each, in order:
//
//   {orden: 'carrera', red, origen, destino, saltos, reloj}  the race recorded, its first frame
//   {orden: 'cuadro', k}                                     frame k of that race
//   {orden: 'grafica'}                                       the chart of that race's load
//   {orden: 'gif'}                                           that race as an animated GIF
//   {orden: 'partes'}                                        how many parts the maps are made in
//   {orden: 'parte', red, saltos, reloj, parte}              the results of one part of the maps
//   {orden: 'mapa', red, saltos, reloj, resultados}          the maps of every pair, drawn
//   {orden: 'cuantos-sorteos', texto}                        the runs a text asks for
//   {orden: 'parte-sorteos', red, origen, destino, saltos, reloj, desde, cuantos}
//                                                            the results of some of method 4's
//   {orden: 'sorteos', red, reloj, resultados}               their histogram and distribution
//   {orden: 'sorteo', i}                                     run i of those, as inundar's JSON
//   {orden: 'sorteo-de-la-barra', x}                         the first run of the bar at x
//   {orden: 'diagrama', clave, red, metodo, origen, destino, reloj}
//                                                            one run over time, as inundar
//                                                            --diagrama draws it; the answer
//                                                            carries `clave` back
//
// `red` is the network file's bytes. Every answer is {descripcion, zonas, pixeles}: what the
// program says of the picture (its size, frames and the runs' results; not for a frame), and
// what to paint: the rectangles and their RGBA pixels, for a frame only what changed from the
// one before; for the GIF, {gif}, a Blob; for the parts, {partes}; for a part, {resultados}, an
// ArrayBuffer that the order of the maps takes back, every part's one after another; or
// {error}. Several workers make the parts of the same maps, and one of them draws them.

let listo = false;
const pendientes = [];
// Why the program cannot answer, once it cannot: every order waiting and every later one gets it.
let fallo = null;

function fallar(que) {
  fallo = fallo || que;
  pendientes.splice(0).forEach(() => postMessage({error: fallo}));
}

var Module = {
  onRuntimeInitialized: () => {
    listo = true;
    pendientes.splice(0).forEach(atender);
  },
  print: (texto) => console.log(texto),
  printErr: (texto) => console.warn(texto),
  // Stopped during an order, the order's own error answers it.
  onAbort: (que) => fallar(tr('el programa de las comparaciones se ha detenido ({})', que)),
};
// A program that could not be fetched (the page opened offline before it was ever kept, a server
// without it) ends in a promise nobody waits for.
self.addEventListener('unhandledrejection', (e) => {
  e.preventDefault();
  fallar(tr('no se pudo cargar el programa de las comparaciones ({})', e.reason));
});
importScripts('idioma.js', 'comparador.js');

// Bytes (the network's, the maps' results) into the program's memory, for the call; freed
// after it.
function enLaMemoria(bytes, llamada) {
  const p = Module._malloc(Math.max(1, bytes.length));
  Module.HEAPU8.set(bytes, p);
  try {
    return llamada(p, bytes.length);
  } finally {
    Module._free(p);
  }
}

// What the program has to paint, copied out of its memory to be handed over: the rectangles as
// [x, y, width, height] and their RGBA pixels one after another.
function responder(respuesta) {
  const n = Module._comparar_numero_de_zonas();
  const z = Module._comparar_zonas() >> 2;
  const zonas = [];
  let tamano = 0;
  for (let i = 0; i < n; ++i) {
    const zona = Array.from(Module.HEAP32.subarray(z + 4 * i, z + 4 * i + 4));
    zonas.push(zona);
    tamano += zona[2] * zona[3] * 4;
  }
  const p = Module._comparar_pixeles();
  const pixeles = Module.HEAPU8.slice(p, p + tamano).buffer;
  postMessage({...respuesta, zonas, pixeles}, [pixeles]);
}

// The race's GIF, coded by the program as inundar --carrera codes it.
function gifDeLaCarrera() {
  const p = Module._comparar_gif();
  if (!p) {
    return null;
  }
  const bytes = Module.HEAPU8.slice(p, p + Module._comparar_tamano_gif());
  return new Blob([bytes], {type: 'image/gif'});
}

// The results of one part of the maps, as the program's bytes.
function parteDelMapa(m) {
  const p = enLaMemoria(m.red, (r, n) => Module._comparar_parte_del_mapa(r, n, m.saltos, m.reloj,
                                                                     m.parte));
  if (!p) {
    postMessage({error: Module.UTF8ToString(Module._comparar_motivo())});
    return;
  }
  const resultados = Module.HEAPU8.slice(p, p + Module._comparar_tamano_parte()).buffer;
  postMessage({resultados}, [resultados]);
}

// Method 4's orders: how many runs a text asks for ({sorteos}), a part of them ({resultados}),
// one run of the distribution drawn last ({sorteo}), the first run of a bar of its histogram
// ({i}); or {error}.
function sorteos(m) {
  let respuesta = null;
  if (m.orden === 'cuantos-sorteos') {
    const n = enLaMemoria(new TextEncoder().encode(m.texto + '\0'),
                          (p) => Module._comparar_leer_sorteos(p));
    respuesta = n > 0 ? {sorteos: n} : null;
  } else if (m.orden === 'parte-sorteos') {
    const p = enLaMemoria(m.red, (r, n) => Module._comparar_parte_de_sorteos(
        r, n, m.origen, m.destino, m.saltos, m.reloj, m.desde, m.cuantos));
    if (p) {
      const resultados = Module.HEAPU8.slice(p, p + Module._comparar_tamano_parte()).buffer;
      postMessage({resultados}, [resultados]);
      return;
    }
  } else if (m.orden === 'sorteo-de-la-barra') {
    const i = Module._comparar_sorteo_de_la_barra(m.x);
    respuesta = i >= 0 ? {i} : null;
  } else {
    const p = Module._comparar_sorteo(m.i);
    respuesta = p ? {sorteo: JSON.parse(Module.UTF8ToString(p))} : null;
  }
  postMessage(respuesta ?? {error: Module.UTF8ToString(Module._comparar_motivo())});
}

// The maps from every part's results, both the network and the results in the program's memory.
function mapa(m) {
  return enLaMemoria(m.resultados, (p, tamano) => enLaMemoria(
      m.red, (r, n) => Module._comparar_mapa(r, n, m.saltos, m.reloj, p, tamano)));
}

function atender(m) {
  if (['cuantos-sorteos', 'parte-sorteos', 'sorteo', 'sorteo-de-la-barra'].includes(m.orden)) {
    sorteos(m);
    return;
  }
  if (m.orden === 'partes') {
    postMessage({partes: Module._comparar_partes_del_mapa()});
    return;
  }
  if (m.orden === 'parte') {
    parteDelMapa(m);
    return;
  }
  if (m.orden === 'gif') {
    const gif = gifDeLaCarrera();
    postMessage(gif ? {gif} : {error: tr('no hay carrera')});
    return;
  }
  if (m.orden === 'cuadro') {
    Module._comparar_cuadro(m.k);
    responder({});
    return;
  }
  let texto = 0;
  if (m.orden === 'carrera') {
    texto = enLaMemoria(m.red, (p, n) => Module._comparar_carrera(p, n, m.origen, m.destino,
                                                                m.saltos, m.reloj));
  } else if (m.orden === 'grafica') {
    texto = Module._comparar_grafica();
  } else if (m.orden === 'mapa') {
    texto = mapa(m);
  } else if (m.orden === 'sorteos') {
    texto = enLaMemoria(m.resultados, (p, tamano) => enLaMemoria(
        m.red, (r, n) => Module._comparar_sorteos(r, n, m.reloj, p, tamano)));
  } else if (m.orden === 'diagrama') {
    texto = enLaMemoria(m.red, (p, n) => Module._comparar_diagrama(p, n, m.metodo, m.origen,
                                                                 m.destino, m.reloj));
  }
  if (!texto) {
    postMessage({error: Module.UTF8ToString(Module._comparar_motivo())});
    return;
  }
  responder({descripcion: JSON.parse(Module.UTF8ToString(texto)), clave: m.clave});
}

onmessage = (e) => {
  if (fallo) {
    postMessage({error: fallo});
  } else if (listo) {
    atender(e.data);
  } else {
    pendientes.push(e.data);
  }
};

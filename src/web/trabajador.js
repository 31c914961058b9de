'use strict';
// The worker of the "Comparar" view: runs the comparisons' program (comparador.js and
// comparador.wasm) apart from the page, so that the dialogue goes on while a race or the maps
// are made. The page sends one order at a time and gets one answer for each, in order:
//
//   {orden: 'carrera', red, origen, destino, saltos, reloj}  the race recorded, its first frame
//   {orden: 'cuadro', k}                                     frame k of that race
//   {orden: 'grafica'}                                       the chart of that race's load
//   {orden: 'mapa', red, saltos, reloj}                      the maps of every pair
//
// `red` is the network file's bytes. Every answer is {descripcion, pixeles}: what the program
// says of the picture (its size, frames and the runs' results) and its RGBA pixels; or {error}.

let listo = false;
const pendientes = [];
// The race recorded last, whose frames 'cuadro' asks for.
let carrera = null;

var Module = {
  onRuntimeInitialized: () => {
    listo = true;
    pendientes.splice(0).forEach(atender);
  },
  print: (texto) => console.log(texto),
  printErr: (texto) => console.warn(texto),
  onAbort: (que) => postMessage({error: String(que)}),
};
importScripts('comparador.js');

// The network's bytes into the program's memory, for the call; freed after it.
function conLaRed(red, llamada) {
  const p = Module._malloc(Math.max(1, red.length));
  Module.HEAPU8.set(red, p);
  try {
    return llamada(p, red.length);
  } finally {
    Module._free(p);
  }
}

// The picture of `p`, copied out of the program's memory to be handed over.
function responder(descripcion, p) {
  const tamano = descripcion.ancho * descripcion.alto * 4;
  const pixeles = Module.HEAPU8.slice(p, p + tamano).buffer;
  postMessage({descripcion, pixeles}, [pixeles]);
}

function atender(m) {
  let texto = 0;
  if (m.orden === 'cuadro') {
    responder(carrera, Module._comparar_cuadro(m.k));
    return;
  }
  if (m.orden === 'carrera') {
    texto = conLaRed(m.red, (p, n) => Module._comparar_carrera(p, n, m.origen, m.destino,
                                                                m.saltos, m.reloj));
  } else if (m.orden === 'grafica') {
    texto = Module._comparar_grafica();
  } else if (m.orden === 'mapa') {
    texto = conLaRed(m.red, (p, n) => Module._comparar_mapa(p, n, m.saltos, m.reloj));
  }
  if (!texto) {
    postMessage({error: 'la red no se pudo leer'});
    return;
  }
  const descripcion = JSON.parse(Module.UTF8ToString(texto));
  if (m.orden === 'carrera') {
    carrera = descripcion;
    responder(descripcion, Module._comparar_cuadro(0));
  } else {
    responder(descripcion, Module._comparar_imagen());
  }
}

onmessage = (e) => {
  if (listo) {
    atender(e.data);
  } else {
    pendientes.push(e.data);
  }
};

'use strict';
// The worker of the "Ejercicios" view: the exercise core (ejercicios.js and ejercicios.wasm)
// apart from the page, so that an exercise whose runs take seconds (method 1 on the grid with
// diagonals) leaves the page and its dialogue going. One order at a time, one answer each:
//
//   {orden: 'ejercicio', semilla}  {ejercicio, pixeles, posiciones} (the exercise as inundar
//                                  --ejercicio --json writes it, its picture as RGBA at the
//                                  program's size (constantes.js), each node's centre in it
//                                  as x, y) or {motivo}
//   {orden: 'ejercicio', conjunto: {texto, nombre}, indice}  the same of exercise `indice` of a
//                                  teacher's set (read again only when its text changes)
//   {orden: 'conjunto', texto, nombre}  {ejercicios} (each as for a seed, without its picture)
//                                  or {motivo}: the reader's messages, one a line
//   {orden: 'veredicto', respuesta}  {leida, bien, motivo} against the last exercise

importScripts('idioma.js', 'constantes.js', 'ejercicios.js');

const {ANCHO, ALTO, NODOS} = CONSTANTES;

const nucleo = ModuloEjercicios();
let leido = null; // the text of the set last read without faults

function leerConjunto(m, texto, nombre) {
  const json = m.ccall('ejercicios_de_conjunto', 'number', ['string', 'string'], [texto, nombre]);
  leido = json ? texto : null;
  return json ? m.UTF8ToString(json) : null;
}

function abrirEjercicio(m, pedido) {
  if (!pedido.conjunto) {
    return m.ccall('ejercicio_de_semilla', 'number', ['number'], [pedido.semilla]);
  }
  if (leido !== pedido.conjunto.texto &&
      leerConjunto(m, pedido.conjunto.texto, pedido.conjunto.nombre) === null) {
    return 0;
  }
  return m.ccall('ejercicio_del_conjunto', 'number', ['number'], [pedido.indice]);
}

function atender(m, pedido) {
  if (pedido.orden === 'conjunto') {
    const lineas = leerConjunto(m, pedido.texto, pedido.nombre);
    if (lineas === null) {
      return {motivo: m.UTF8ToString(m._ejercicio_motivo()).trimEnd()};
    }
    return {ejercicios: lineas.trimEnd().split('\n').map((l) => JSON.parse(l))};
  }
  if (pedido.orden === 'ejercicio') {
    const json = abrirEjercicio(m, pedido);
    if (!json) {
      return {motivo: m.UTF8ToString(m._ejercicio_motivo())};
    }
    const ejercicio = JSON.parse(m.UTF8ToString(json));
    const p = m._ejercicio_dibujo();
    const pixeles = p ? m.HEAPU8.slice(p, p + ANCHO * ALTO * 4).buffer : null;
    const q = m._ejercicio_posiciones() >> 2;
    const posiciones = Array.from(m.HEAP32.subarray(q, q + 2 * NODOS));
    return {ejercicio, pixeles, posiciones};
  }
  return JSON.parse(m.UTF8ToString(m.ccall('ejercicio_veredicto', 'number', ['string'],
                                           [pedido.respuesta])));
}

onmessage = async (e) => {
  let respuesta;
  try {
    respuesta = atender(await nucleo, e.data);
  } catch (fallo) {
    respuesta = {motivo: tr('el programa de los ejercicios se ha detenido ({})', fallo)};
  }
  postMessage(respuesta, respuesta.pixeles ? [respuesta.pixeles] : []);
};

'use strict';
// The worker of the "Ejercicios" view: the exercise core (ejercicios.js and ejercicios.wasm)
// apart from the page, so that an exercise whose runs take seconds (method 1 on the grid with
// diagonals) leaves the page and its dialogue going. One order at a time, one answer each:
//
//   {orden: 'ejercicio', semilla}  {ejercicio, pixeles, posiciones} (the exercise as inundar
//                                  --ejercicio --json writes it, its picture as 640 x 480 RGBA,
//                                  each node's centre in it as x, y) or {motivo}
//   {orden: 'veredicto', respuesta}  {leida, bien, motivo} against the last exercise

importScripts('ejercicios.js');

const nucleo = ModuloEjercicios();

function atender(m, pedido) {
  if (pedido.orden === 'ejercicio') {
    const json = m.ccall('ejercicio_de_semilla', 'number', ['number'], [pedido.semilla]);
    if (!json) {
      return {motivo: m.UTF8ToString(m._ejercicio_motivo())};
    }
    const ejercicio = JSON.parse(m.UTF8ToString(json));
    const p = m._ejercicio_dibujo();
    const pixeles = p ? m.HEAPU8.slice(p, p + 640 * 480 * 4).buffer : null;
    const q = m._ejercicio_posiciones() >> 2;
    const posiciones = Array.from(m.HEAP32.subarray(q, q + 40));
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
    respuesta = {motivo: 'el programa de los ejercicios se ha detenido (' + fallo + ')'};
  }
  postMessage(respuesta, respuesta.pixeles ? [respuesta.pixeles] : []);
};

'use strict';
// The run of Simular over time, under its picture: the diagram inundar --diagrama draws for the
// same method, pair and clock, made by the comparisons' program in a worker of its own, with a
// line at the pass the picture shows. Clicking the diagram asks for that pass, when the page's
// run controls can go to one (Module.teclado.pasada); otherwise the line only follows the run.

(function () {
  const $ = (id) => document.getElementById(id);
  const Module = window.Module;
  const figura = $('diagrama');
  const lienzo = $('lienzo-diagrama');
  const linea = $('diagrama-linea');
  const pie = $('diagrama-pie');
  if (!Module || !figura || !lienzo || typeof Worker !== 'function') {
    return;
  }
  const {ANCHO} = CONSTANTES;

  let red = null;
  let trabajador = null;
  // The run whose diagram is shown or asked for ("metodo origen destino reloj"), and what the
  // program said of it: the column of every pass and the pass of every column.
  let pedida = '';
  let descripcion = null;
  let pasadaActual = 0;

  // The network of the dialogue going on, by the file it came from.
  let nombre = null;
  // The links edited on the picture are the next run's; another network chosen is not the run's
  // going on, which is of the old one until its dialogue ends and the new one starts.
  document.addEventListener('grafo:red', (e) => {
    red = e.detail.nombre === nombre ? e.detail.bytes : null;
    pedida = '';
    descripcion = null;
    figura.hidden = true;
  });
  // A new dialogue: no diagram asked for before it is of its runs.
  document.addEventListener('grafo:dialogo', (e) => {
    red = e.detail.bytes;
    nombre = e.detail.nombre;
    pedida = '';
    descripcion = null;
    figura.hidden = true;
  });

  function pintar(m) {
    const contexto = lienzo.getContext('2d');
    const pixeles = new Uint8ClampedArray(m.pixeles);
    let desde = 0;
    for (const [x, y, ancho, alto] of m.zonas) {
      const n = ancho * alto * 4;
      contexto.putImageData(new ImageData(pixeles.slice(desde, desde + n), ancho, alto), x, y);
      desde += n;
    }
  }

  function alResponder(e) {
    const m = e.data;
    if (m.error || m.clave !== pedida) {
      return;
    }
    descripcion = m.descripcion;
    pintar(m);
    figura.hidden = false;
    situar();
  }

  function pedir(clave, metodo, origen, destino, reloj) {
    if (!trabajador) {
      trabajador = grafoIdioma.trabajador('trabajador.js');
      trabajador.onmessage = alResponder;
    }
    pedida = clave;
    descripcion = null;
    // The program's clock starts at a whole second; a method other than 4 draws nothing.
    trabajador.postMessage({orden: 'diagrama', clave, red, metodo, origen, destino,
                            reloj: Math.max(reloj, 0)});
  }

  // The line at the pass shown, the last one drawn for a run that went on past the diagram.
  function situar() {
    if (!descripcion) {
      return;
    }
    const columnas = descripcion.columnas;
    const x = columnas[Math.min(pasadaActual, columnas.length - 1)];
    // Told at every figures' line of a run: what has not changed is not written again.
    const izquierda = (100 * (x + 0.5) / ANCHO) + '%';
    if (linea.style.left !== izquierda) {
      linea.style.left = izquierda;
    }
    // A run past the comparisons' minute of animation goes on beyond the diagram's end.
    const texto = pasadaActual <= descripcion.ultima
        ? tr('Pasada {} de {}', pasadaActual, descripcion.ultima)
        : tr('Pasada {}; el diagrama llega a la {}', pasadaActual, descripcion.ultima);
    if (pie.textContent !== texto) {
      pie.textContent = texto;
    }
  }

  Module.alEjecutar = (metodo, origen, destino, pasada, reloj) => {
    // A frame of another page (incrustar.js) shows no diagram.
    if (metodo === 0 || !red || (window.grafoIncrustar && window.grafoIncrustar.activa)) {
      return;
    }
    const clave = [metodo, origen, destino, metodo === 4 ? reloj : 0].join(' ');
    if (clave !== pedida) {
      pedir(clave, metodo, origen, destino, reloj);
    }
    pasadaActual = pasada;
    situar();
  };

  // The pass under the pointer, from the program's own table of the columns.
  // The run's controls go to a pass, held there, when the program takes that key.
  const irA = () => Module.teclado && typeof Module.teclado.pasada === 'function';
  lienzo.addEventListener('click', (e) => {
    if (!descripcion || !irA()) {
      return;
    }
    const caja = lienzo.getBoundingClientRect();
    const x = Math.floor((e.clientX - caja.left) * ANCHO / caja.width);
    Module.teclado.pasada(descripcion.pasadas[Math.max(0, Math.min(ANCHO - 1, x))]);
  });
})();

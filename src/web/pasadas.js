'use strict';
// The run as a table in numbers, beside its telling in words: a row per pass shown (the copies
// in flight as it ends, and those transmitted and the deliveries up to it), filled as the run
// goes; «Descargar CSV» downloads the rows shown as `inundar --pasadas --csv` writes them.
//
// The program hands the rows over through Module.pasadas (backend_web.js), each pass once and
// in order, and takes back those of the passes after the one a replay shows.

(function () {
  const $ = (id) => document.getElementById(id);
  const marco = $('pasadas-marco');
  const cuerpo = $('pasadas-filas');
  const descargar = $('descargar-pasadas');
  // The table keeps the latest rows only, as the log its lines; the CSV has every one.
  const MAXIMO_FILAS = 2000;

  let nuevas = [];
  let cuadro = 0;
  // The table follows the run unless the reader has scrolled back.
  let siguiendo = true;
  marco.addEventListener('scroll', () => {
    siguiendo = marco.scrollHeight - marco.scrollTop - marco.clientHeight < 4;
  });

  function anadir() {
    cuadro = 0;
    const grupo = document.createDocumentFragment();
    for (const tr of nuevas) {
      grupo.appendChild(tr);
    }
    nuevas = [];
    cuerpo.appendChild(grupo);
    while (cuerpo.children.length > MAXIMO_FILAS) {
      cuerpo.firstElementChild.remove();
    }
    descargar.disabled = cuerpo.children.length === 0;
    if (siguiendo && cerca && cuerpo.lastElementChild) {
      alFinal.observe(cuerpo.lastElementChild);
    }
  }

  // Scrolling a box costs the browser as much again as the rest of a pass: the table is kept
  // at its end while it is in view or within half a window of it, and brought there as it
  // comes that near.
  let cerca = false;
  new IntersectionObserver((entradas) => {
    cerca = entradas[entradas.length - 1].isIntersecting;
    if (cerca && siguiendo) {
      marco.scrollTop = marco.scrollHeight;
    }
  }, {rootMargin: '50% 0px'}).observe(marco);

  // Following the run, the box goes to its end once the browser has laid the new rows out (a
  // new element observed is told its size after the next layout): asked for its height as they
  // are added, it would lay the page out a second time at every pass.
  const alFinal = new ResizeObserver(() => {
    alFinal.disconnect();
    if (siguiendo) {
      marco.scrollTop = marco.scrollHeight;
    }
  });

  function fila(pasada, enVuelo, transmitidos, entregas) {
    const tr = document.createElement('tr');
    tr.dataset.pasada = String(pasada);
    const th = document.createElement('th');
    th.scope = 'row';
    th.textContent = String(pasada);
    tr.appendChild(th);
    for (const cifra of [enVuelo, transmitidos, entregas]) {
      const td = document.createElement('td');
      td.textContent = String(cifra);
      tr.appendChild(td);
    }
    nuevas.push(tr);
    if (!cuadro) {
      cuadro = requestAnimationFrame(anadir);
    }
  }

  // The rows of the passes after `pasada` are no longer those of a pass shown; 0, a new run.
  function hasta(pasada) {
    nuevas = nuevas.filter((tr) => Number(tr.dataset.pasada) <= pasada);
    while (cuerpo.lastElementChild && Number(cuerpo.lastElementChild.dataset.pasada) > pasada) {
      cuerpo.lastElementChild.remove();
    }
    if (pasada === 0) {
      siguiendo = true;
    }
    descargar.disabled = cuerpo.children.length === 0 && nuevas.length === 0;
  }

  descargar.addEventListener('click', () => {
    if (window.Module && window.Module._grafo_descargar_pasadas) {
      window.Module._grafo_descargar_pasadas();
    }
  });

  if (window.Module) {
    window.Module.pasadas = {fila, hasta};
  }
})();

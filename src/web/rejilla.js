'use strict';
// The network without the picture: its nodes as a grid of cells laid out as the picture lays
// them, each telling its number, its links (the one-way ones said) and, during and after a run,
// the copies it received, forwarded and dropped, with why (the program's words, those of
// explain mode's panel). The arrows move from node to node, Home and End to the ends of a row,
// Ctrl+Home and Ctrl+End to the first and the last node; Enter shows only that node's lines in
// the log of the run, and Enter again all of them.

(function () {
  const $ = (id) => document.getElementById(id);
  const rejilla = $('rejilla-nodos');
  const filtro = $('relato-nodo');
  const {NODOS, COLUMNAS_RED} = CONSTANTES;
  const FILAS = Math.ceil(NODOS / COLUMNAS_RED);
  rejilla.style.setProperty('--columnas', String(COLUMNAS_RED));

  const celdas = [];
  for (let f = 0; f < FILAS; ++f) {
    const fila = document.createElement('div');
    fila.setAttribute('role', 'row');
    for (let c = 0; c < COLUMNAS_RED && f * COLUMNAS_RED + c < NODOS; ++c) {
      const nodo = f * COLUMNAS_RED + c;
      const celda = document.createElement('div');
      celda.setAttribute('role', 'gridcell');
      celda.dataset.nodo = String(nodo);
      celda.tabIndex = nodo === 0 ? 0 : -1;
      celda.textContent = tr('Nodo {}', nodo);
      fila.appendChild(celda);
      celdas.push(celda);
    }
    rejilla.appendChild(fila);
  }

  // --- One cell in the tab order, the one the arrows moved to last.

  let actual = 0;

  function ir(nodo) {
    celdas[actual].tabIndex = -1;
    actual = nodo;
    celdas[actual].tabIndex = 0;
    celdas[actual].focus();
  }

  // The node a key moves to from `nodo`, or -1 for a key that is not the grid's.
  function destino(e, nodo) {
    const fila = Math.floor(nodo / COLUMNAS_RED);
    const primera = fila * COLUMNAS_RED;
    const ultima = Math.min(NODOS, primera + COLUMNAS_RED) - 1;
    switch (e.key) {
      case 'ArrowRight':
        return Math.min(ultima, nodo + 1);
      case 'ArrowLeft':
        return Math.max(primera, nodo - 1);
      case 'ArrowDown':
        return nodo + COLUMNAS_RED < NODOS ? nodo + COLUMNAS_RED : nodo;
      case 'ArrowUp':
        return nodo - COLUMNAS_RED >= 0 ? nodo - COLUMNAS_RED : nodo;
      case 'Home':
        return e.ctrlKey ? 0 : primera;
      case 'End':
        return e.ctrlKey ? NODOS - 1 : ultima;
      default:
        return -1;
    }
  }

  function filtrar(nodo) {
    filtro.value = filtro.value === String(nodo) ? '' : String(nodo);
    filtro.dispatchEvent(new Event('change'));
  }

  rejilla.addEventListener('keydown', (e) => {
    const celda = e.target.closest('[role="gridcell"]');
    if (!celda) {
      return;
    }
    const nodo = Number(celda.dataset.nodo);
    const otro = destino(e, nodo);
    if (otro >= 0) {
      ir(otro);
    } else if (e.key === 'Enter') {
      filtrar(nodo);
    } else {
      // Every other key is the program's, as anywhere on the page.
      return;
    }
    e.preventDefault();
    e.stopPropagation();
  });

  rejilla.addEventListener('click', (e) => {
    const celda = e.target.closest('[role="gridcell"]');
    if (celda) {
      ir(Number(celda.dataset.nodo));
    }
  });

  // --- The cells' words, from the program, read again once it waits after a change of its
  // figures (every pass, a run's end, an edit of the network).

  let cuadro = 0;

  function leer() {
    cuadro = 0;
    // Called straight, not through ccall, which gives a promise while the program sleeps.
    const textos = window.Module.UTF8ToString(window.Module._grafo_celdas()).split('\n');
    celdas.forEach((celda, nodo) => {
      if (textos[nodo] && celda.textContent !== textos[nodo]) {
        celda.textContent = textos[nodo];
      }
    });
  }

  const programa = window.Module;
  if (programa) {
    const marcar = programa.alMarcar;
    programa.alMarcar = (...argumentos) => {
      marcar(...argumentos);
      if (!cuadro) {
        cuadro = requestAnimationFrame(leer);
      }
    };
  }
})();

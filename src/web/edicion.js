// Editing the network on the picture, in the page as in the window: a tap or click on a node
// and then on another links them or takes their link away (Shift: one way only); Ctrl+Z, Ctrl+Y
// undo and redo, Ctrl+S downloads the network; Shift+Enter picks one way with F4's keyboard
// editing. The program decides what each means; this only hands the pointer and these keys over.

(function () {
  'use strict';

  const lienzo = document.getElementById('pantalla');
  const simular = document.getElementById('simular');

  // The canvas's own pixel under the pointer: the canvas is shown at its size in CSS pixels.
  lienzo.addEventListener('pointerdown', (e) => {
    if (!Module.teclado || e.button !== 0) {
      return;
    }
    const caja = lienzo.getBoundingClientRect();
    const x = (e.clientX - caja.left) * lienzo.width / caja.width;
    const y = (e.clientY - caja.top) * lienzo.height / caja.height;
    if (Module.teclado.clic(x, y, e.shiftKey)) {
      e.preventDefault();
      lienzo.focus({preventScroll: true});
    }
  });

  const CONTROL = new Set(['z', 'y', 's']);

  // A focused button takes Enter for itself, but not Ctrl and a letter.
  function paraElPrograma(e) {
    const destino = e.target;
    return Module.teclado && !simular.hidden && !e.isComposing &&
           !(destino instanceof HTMLInputElement || destino instanceof HTMLTextAreaElement ||
             destino instanceof HTMLSelectElement ||
             (destino instanceof HTMLButtonElement && e.key === 'Enter'));
  }

  // Before the page's own keys: these would be the browser's shortcuts, or Enter without Shift.
  document.addEventListener('keydown', (e) => {
    if (!paraElPrograma(e)) {
      return;
    }
    const letra = e.key.length === 1 ? e.key.toLowerCase() : '';
    if ((e.ctrlKey || e.metaKey) && !e.altKey && CONTROL.has(letra)) {
      Module.teclado.control(letra, e.shiftKey);
      e.preventDefault();
      e.stopImmediatePropagation();
    } else if (e.key === 'Enter' && e.shiftKey && !e.ctrlKey && !e.altKey) {
      Module.teclado.caracter('\n', true);
      e.preventDefault();
      e.stopImmediatePropagation();
    }
  }, true);

  // A whole network from the list: Ctrl and the generator's letter, at any question.
  const generar = document.getElementById('generar');
  generar.addEventListener('change', () => {
    if (generar.value && Module.teclado) {
      Module.teclado.control(generar.value);
    }
    generar.value = '';
    lienzo.focus({preventScroll: true});
  });

  // The buttons of editing: Ctrl and its letter, for a page without a keyboard.
  document.getElementById('edicion').addEventListener('click', (e) => {
    const boton = e.target.closest('button[data-control]');
    if (boton && Module.teclado) {
      Module.teclado.control(boton.dataset.control);
      lienzo.focus({preventScroll: true});
    }
  });
})();

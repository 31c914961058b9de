'use strict';
// "Predecir antes de ver": the box beside the picture turns on and off the program's own
// question before each run, the guess it shows beside the result and the count's breakdown.
// F3 does the same in the program, and the box follows it.

(function () {
  const caja = document.getElementById('predecir');
  const lienzo = document.getElementById('pantalla');
  const programa = window.Module;
  if (!caja || !programa) {
    return;
  }

  // The program keeps the choice from one network to the next; before it has loaded, it is
  // given the box's state as it starts.
  const listo = () => typeof programa._grafo_predecir === 'function' && programa.calledRun;
  const decir = () => {
    if (listo()) {
      programa._grafo_predecir(caja.checked ? 1 : 0);
    }
  };
  const arrancar = programa.onRuntimeInitialized;
  programa.onRuntimeInitialized = () => {
    decir();
    if (arrancar) {
      arrancar();
    }
  };

  programa.alPredecir = (si) => {
    caja.checked = si;
  };

  caja.addEventListener('change', () => {
    decir();
    // The keys go on to the program, as after the page's other buttons.
    lienzo.focus({preventScroll: true});
  });
})();

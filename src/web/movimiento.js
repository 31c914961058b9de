'use strict';
// Less motion, when the system asks for it (prefers-reduced-motion: reduce): nothing moves
// before the user asks. Every run opens held on its first pass, the pause button showing it
// held; → and ← step, Space or the button plays it. The race in Comparar opens held on its
// first frame in the same way. A change of the setting counts from the next run on.

(function () {
  const consulta = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)')
                                     : null;
  const reducido = () => !!(consulta && consulta.matches);
  window.grafoMovimiento = {reducido};

  const programa = window.Module;
  if (!programa) {
    return;
  }
  // The program keeps the choice from one network to the next; before it has loaded, it is
  // given the setting as it starts.
  const decir = () => {
    if (typeof programa._grafo_abrir_retenidas === 'function' && programa.calledRun) {
      programa._grafo_abrir_retenidas(reducido() ? 1 : 0);
    }
  };
  const arrancar = programa.onRuntimeInitialized;
  programa.onRuntimeInitialized = () => {
    decir();
    if (arrancar) {
      arrancar();
    }
  };
  if (consulta) {
    consulta.addEventListener('change', decir);
  }
})();

// A link for the state shown: "Copiar enlace" copies a link whose fragment holds the network (as
// loaded or edited) and the view, and a page opened with such a fragment shows that state, and
// the run the link holds (inundar --enlace -m -o -d) with its hop counter and clock. The
// program makes and reads the fragment; a fragment it refuses shows its reason, and the page
// opens on the first example.

(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const utf8 = new TextEncoder();

  function motivo() {
    return Module.UTF8ToString(Module._grafo_motivo_enlace());
  }

  // The link of the page's network and view, or null with the reason shown.
  function enlaceActual() {
    const pagina = window.grafoPagina;
    const bytes = pagina.red();
    if (!bytes) {
      return null;
    }
    const vista = $('comparar').hidden ? 's' : 'c';
    const base = location.href.split('#')[0];
    const texto = pagina.copiar(bytes);
    const cadena = pagina.copiar(utf8.encode(base + '\0'));
    try {
      const enlace = Module._grafo_enlace(cadena, texto, bytes.length, vista.charCodeAt(0));
      if (!enlace) {
        pagina.mostrarError(tr('No se pudo hacer el enlace: {}.', motivo()));
        return null;
      }
      return Module.UTF8ToString(enlace);
    } finally {
      Module._free(cadena);
      Module._free(texto);
    }
  }

  // The network and the view of the page's fragment: false when it has none, or only names
  // the Comparar view (comparar.js). A fragment the program refuses opens the first example,
  // with the reason.
  function abrir() {
    let fragmento = location.hash.slice(1);
    // A link passed on by a program that escapes "&" and "=" reads as the one made.
    try {
      fragmento = decodeURIComponent(fragmento);
    } catch (e) {
      // Not an escaped text: the program refuses it with its reason.
    }
    if (!fragmento || fragmento === 'comparar') {
      return false;
    }
    const pagina = window.grafoPagina;
    const bytes = utf8.encode(fragmento);
    const copia = pagina.copiar(bytes);
    let red = 0;
    try {
      red = Module._grafo_abrir_enlace(copia, bytes.length);
    } finally {
      Module._free(copia);
    }
    if (!red) {
      const porque = motivo();
      pagina.ejemploElegido();
      pagina.mostrarError(tr('El enlace no se puede abrir: {}. Se abre la malla.', porque));
      return true;
    }
    pagina.propia(utf8.encode(Module.UTF8ToString(red)), 'enlace.txt', tr('la red del enlace'));
    // The run is asked for as the user would answer the dialogue's questions.
    const metodo = Module._grafo_recorrido_del_enlace(0);
    if (metodo > 0) {
      const respuestas = [0, 1, 2].map((i) => Module._grafo_recorrido_del_enlace(i) + '\n');
      for (const c of respuestas.join('')) {
        Module.teclado.caracter(c);
      }
      // Held at its pass, as a line of the run's log holds it.
      const pasada = Module._grafo_recorrido_del_enlace(3);
      if (pasada >= 0) {
        Module.teclado.pasada(pasada);
      }
    }
    // A frame of another page (incrustar.js) has no views but Simular.
    const incrustada = window.grafoIncrustar && window.grafoIncrustar.activa;
    if (String.fromCharCode(Module._grafo_vista_del_enlace()) === 'c' && !incrustada) {
      $('ver-comparar').click();
    }
    return true;
  }

  window.grafoEnlace = {abrir, enlaceActual};

  // A link pasted into the address bar of an open page opens as in a fresh one: the dialogue in
  // progress would take the keys of the link's run.
  window.addEventListener('hashchange', () => {
    if (location.hash.length > 1 && location.hash !== '#comparar') {
      location.reload();
    }
  });

  async function copiarEnlace(e) {
    const enlace = enlaceActual();
    if (!enlace) {
      return;
    }
    const boton = e.currentTarget;
    boton.dataset.enlace = enlace;
    try {
      await navigator.clipboard.writeText(enlace);
      boton.textContent = tr('Enlace copiado');
    } catch (e) {
      // Without the clipboard (an insecure page, a refusal), the link is shown to copy by hand.
      window.prompt(tr('El enlace de este estado:'), enlace);
    }
    setTimeout(() => (boton.textContent = tr('Copiar enlace')), 2000);
  }
  for (const boton of document.querySelectorAll('.copiar-enlace')) {
    boton.addEventListener('click', copiarEnlace);
  }
})();

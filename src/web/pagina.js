'use strict';
// The page around grafo: loads the program (grafo.js and grafo.wasm), hands it the network the
// user chooses, turns the keyboard and the on-page keypad into its keys, and sizes the screen,
// telling the program how many device pixels its canvas has.

(function () {
  const $ = (id) => document.getElementById(id);
  const lienzo = $('pantalla');
  const escenario = $('escenario');
  const aviso = $('aviso');
  const estado = $('estado');
  const error = $('error');
  const ejemplo = $('ejemplo');
  // The picture's size and the nodes, the program's own (constantes.js).
  const {ANCHO, ALTO, NODOS, PAUSA_MS} = CONSTANTES;
  // A whole-number scale keeps every pixel of the picture the same size; it is taken while it
  // fills at least this share of the largest picture that fits.
  const LLENO_MINIMO = 0.85;
  // Beside the picture, the figures, the buttons and the keypad need this much width (rem).
  const ANCHO_LADO_REM = 13;
  // What is left under what the page must show, so that it does not touch the window's edge.
  const MARGEN_REM = 0.5;

  // The scale of a picture of `ancho` x `alto` into `espacioAncho` x `espacioAlto` device
  // pixels: a whole number when that fills at least LLENO_MINIMO of the largest that fits,
  // otherwise that largest, fractional (the picture is then drawn nearest-neighbour).
  function escalaNitida(espacioAncho, espacioAlto, ancho, alto) {
    const cabe = Math.min(espacioAncho / ancho, espacioAlto / alto);
    const entera = Math.floor(cabe);
    return entera >= 1 && entera >= LLENO_MINIMO * cabe ? entera : cabe;
  }
  // The race and the maps of "Comparar" are scaled by the same rule.
  window.escalaNitida = escalaNitida;

  const rem = () => parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;

  // The height left in the window under the top of `elemento`, with the page scrolled to its
  // start, in CSS pixels.
  function altoDisponible(elemento) {
    const arriba = elemento.getBoundingClientRect().top + window.scrollY;
    return window.innerHeight - arriba - MARGEN_REM * rem();
  }

  // --- The screen: a 4:3 space as large as the window allows with the page's controls in view,
  // the figures and keypad beside it when that gives it more room, otherwise under it. The
  // program draws into the canvas at one pixel for each pixel of the device, so it is told the
  // canvas's size in device pixels and the scale of the picture in it.

  const juego = $('juego');
  const barra = $('barra');

  // The width of a 4:3 space `alto` high at most, `ancho` wide at most.
  const anchoDelEspacio = (ancho, alto) => Math.max(0, Math.min(ancho, alto * ANCHO / ALTO));

  // The height the picture leaves under it: the bar's, or in a frame (incrustar.js) that of
  // every control the frame keeps, so that they are all in view.
  function bajoLaImagen() {
    if (window.grafoIncrustar && window.grafoIncrustar.activa) {
      const lado = $('lado');
      return lado.getBoundingClientRect().height + (parseFloat(getComputedStyle(juego).rowGap) || 0);
    }
    return barra.getBoundingClientRect().height + parseFloat(getComputedStyle(barra).marginTop);
  }

  function ajustarEscenario() {
    // Hidden while the other view is shown: sized again when shown.
    if (juego.clientWidth === 0) {
      return;
    }
    // In full screen, and in presenter mode, the style sizes it.
    if (document.fullscreenElement || juego.classList.contains('presentando')) {
      escenario.style.width = escenario.style.height = '';
      return;
    }
    const dpr = window.devicePixelRatio || 1;
    const ancho = juego.clientWidth;
    const alto = altoDisponible(escenario);
    const hueco = parseFloat(getComputedStyle(juego).columnGap) || 0;
    // Explain mode's panel, when shown, goes between the picture and the bar.
    const panel = $('panel-explicar');
    const anchoPanel = panel.hidden ? 0 : panel.getBoundingClientRect().width + hueco;
    const alLado = anchoDelEspacio(ancho - hueco - anchoPanel - ANCHO_LADO_REM * rem(), alto);
    juego.classList.remove('al-lado');
    // In a frame, the panel goes beside the picture or over it (incrustar.js).
    const incrustada = window.grafoIncrustar && window.grafoIncrustar.activa;
    const libre = incrustada ?
        window.grafoIncrustar.anchoDeLaImagen(ancho, alto - bajoLaImagen(), hueco, dpr) : ancho;
    const debajo = anchoDelEspacio(libre, alto - bajoLaImagen());
    // Beside it only with room for the least picture too: on a narrow window, or text made
    // large, the rest would stand out of the page.
    juego.classList.toggle('al-lado', alLado > debajo && alLado * dpr >= ANCHO);
    // In whole device pixels, and never less than one a pixel of the picture.
    const anchoDispositivo = Math.max(ANCHO, Math.floor(Math.max(alLado, debajo) * dpr));
    escenario.style.width = anchoDispositivo / dpr + 'px';
    escenario.style.height = Math.floor(anchoDispositivo * ALTO / ANCHO) / dpr + 'px';
  }

  let tamano = null;
  function tamanoDelLienzo(entrada) {
    const dpr = window.devicePixelRatio || 1;
    const aprox = {ancho: Math.round(entrada.contentRect.width * dpr),
                   alto: Math.round(entrada.contentRect.height * dpr)};
    // The browser's own count of the device pixels is exact; a browser that does not give it,
    // or gives one far from the CSS size (an emulated device), gets the nearest whole number.
    const caja = entrada.devicePixelContentBoxSize && entrada.devicePixelContentBoxSize[0];
    if (caja && Math.abs(caja.inlineSize - aprox.ancho) <= 1 &&
        Math.abs(caja.blockSize - aprox.alto) <= 1) {
      return {ancho: caja.inlineSize, alto: caja.blockSize};
    }
    return aprox;
  }
  function pasarTamano() {
    const programa = window.Module;
    if (tamano && programa && programa.pantalla) {
      programa.pantalla.ajustar(tamano.ancho, tamano.alto,
                                escalaNitida(tamano.ancho, tamano.alto, ANCHO, ALTO));
    }
  }

  // The page's width changes with a scroll bar that comes or goes; its height with the figures
  // of a run, which must not move the picture.
  let anchoVisto = 0;
  const observador = new ResizeObserver((entradas) => {
    for (const entrada of entradas) {
      if (entrada.target === lienzo) {
        // A hidden screen (the other view is shown) keeps the size it had.
        if (entrada.contentRect.width === 0) {
          continue;
        }
        tamano = tamanoDelLienzo(entrada);
        pasarTamano();
      } else if (document.documentElement.clientWidth !== anchoVisto) {
        anchoVisto = document.documentElement.clientWidth;
        ajustarEscenario();
      }
    }
  });
  try {
    observador.observe(lienzo, {box: 'device-pixel-content-box'});
  } catch (e) {
    observador.observe(lienzo);
  }
  observador.observe(document.documentElement);
  window.addEventListener('resize', ajustarEscenario);
  document.addEventListener('fullscreenchange', ajustarEscenario);
  ajustarEscenario();

  // Full screen keeps Esc for the program where the browser allows it (holding Esc leaves).
  const completa = $('completa');
  completa.hidden = !document.fullscreenEnabled;
  document.addEventListener('fullscreenchange', () => {
    completa.textContent = document.fullscreenElement ? tr('Salir de la pantalla completa (F11)') :
                                                        tr('Pantalla completa (F11)');
  });
  completa.addEventListener('click', alternarPantallaCompleta);
  async function alternarPantallaCompleta() {
    try {
      if (document.fullscreenElement) {
        await document.exitFullscreen();
        return;
      }
      await $('juego').requestFullscreen();
      if (navigator.keyboard && navigator.keyboard.lock) {
        await navigator.keyboard.lock(['Escape']);
      }
    } catch (e) {
      // Refused by the browser: the page stays as it is.
    }
    lienzo.focus({preventScroll: true});
  }

  // --- Messages.

  function avisar(texto, boton) {
    aviso.textContent = texto;
    if (boton) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = boton.texto;
      b.addEventListener('click', boton.accion);
      aviso.appendChild(b);
    }
    aviso.hidden = false;
  }

  // The figures of the run in progress, and a notice for a few seconds after them. The line is
  // written about twice a second, always with the last figures: each writing costs the
  // browser a layout and a paint, and at every pass of 120 ms that was a core's 1.5 %.
  const marcador = $('marcador');
  const DURACION_AVISO_MS = 4000;
  const INTERVALO_MARCADOR_MS = 500;
  let figuras = '';
  let noticia = null;
  let escrito = -Infinity;
  let pendiente = 0;
  let relojAviso = 0;

  // The program writes its seconds with a point, as the window's title shows them; the page
  // writes its decimals with a comma.
  const conComa = (texto) => texto.replace(/(\d)\.(\d)/g, '$1,$2');

  function escribirMarcador() {
    pendiente = 0;
    escrito = performance.now();
    marcador.textContent = conComa(noticia ? figuras + ' — ' + noticia : figuras);
  }

  // A toggle button of the page says what pressing it does now. The pause button is told at
  // every pass of a run: rewriting its unchanged text would cost the browser a layout and a
  // paint each time.
  function alternar(boton, pulsado, texto) {
    if (boton.textContent === texto) {
      return;
    }
    boton.setAttribute('aria-pressed', String(pulsado));
    boton.textContent = texto;
  }
  const pausa = document.querySelector('#teclado button[data-tecla=" "]');
  const grabar = $('grabar');
  const marcarPausa = (retenida) =>
    alternar(pausa, retenida, retenida ? tr('Reanudar ␣') : tr('Pausa ␣'));
  const marcarGrabacion = (grabando) =>
    alternar(grabar, grabando,
             grabando ? tr('Detener la grabación (F9)') : tr('Grabar un GIF (F9)'));

  // Another network: nothing of the old run stays in the line.
  function borrarMarcador() {
    figuras = '';
    noticia = null;
    clearTimeout(relojAviso);
    clearTimeout(pendiente);
    escribirMarcador();
    marcarPausa(false);
  }

  function marcar(texto, nuevoAviso, enPausa) {
    marcarPausa(!!enPausa);
    figuras = texto;
    if (nuevoAviso) {
      noticia = nuevoAviso;
      clearTimeout(relojAviso);
      relojAviso = setTimeout(() => {
        noticia = null;
        escribirMarcador();
      }, DURACION_AVISO_MS);
    }
    const falta = escrito + INTERVALO_MARCADOR_MS - performance.now();
    // Due within a pause, the line is written now, in the frame the pass draws anyway: written
    // by the timer, between two passes, it would cost the browser a frame of its own. The timer
    // writes the last figures of a run that has stopped.
    if (nuevoAviso || falta <= PAUSA_MS) {
      clearTimeout(pendiente);
      escribirMarcador();
    } else if (!pendiente) {
      pendiente = setTimeout(escribirMarcador, falta);
    }
  }

  function mostrarError(texto) {
    error.textContent = texto;
    error.hidden = false;
  }

  // --- The program.

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    estado.textContent = '';
    avisar(tr('Este navegador no puede ejecutar WebAssembly, que grafo necesita. Abra la ' +
              'página con un navegador actual: Firefox, Chrome, Edge o Safari.'));
    return;
  }

  let salida = '';
  const Module = (window.Module = {
    canvas: lienzo,
    panel: $('panel-explicar'),
    print: (texto) => {
      salida = texto;
      console.log(texto);
    },
    printErr: (texto) => console.warn(texto),
    onAbort: (que) => fallar(String(que)),
    onRuntimeInitialized: arrancar,
    alMarcar: marcar,
    alGrabar: marcarGrabacion,
    // Read once the program waits again: it is not called back while it runs.
    alEditar: (texto) => {
      const red = actual;
      setTimeout(() => red === actual && editada(texto));
    },
    alExplicar: (si) => {
      $('explicar').setAttribute('aria-pressed', String(si));
      requestAnimationFrame(ajustarEscenario);
    },
  });

  function fallar(que) {
    estado.textContent = '';
    avisar(tr('grafo se ha detenido: {}. Vuelva a cargar la página.', salida || que));
  }

  const guion = document.createElement('script');
  guion.src = 'grafo.js';
  guion.onerror = () => fallar(tr('no se pudo cargar grafo.js'));
  // A sandboxed frame may not fetch grafo.wasm: incrustar.js hands its bytes over.
  const binario = window.grafoIncrustar ? window.grafoIncrustar.binario() : Promise.resolve(null);
  binario.then((bytes) => {
    if (bytes) {
      Module.wasmBinary = bytes;
    }
    document.head.appendChild(guion);
  }, () => fallar(tr('no se pudo cargar grafo_wasm.js')));

  const utf8 = new TextEncoder();

  // Bytes into the program's memory; the caller frees them.
  function copiar(bytes) {
    const p = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, p);
    return p;
  }

  // The reader's message for the first fault of the network, or null when it is accepted.
  function comprobar(bytes, nombre) {
    const texto = copiar(bytes);
    const cadena = copiar(utf8.encode(nombre + '\0'));
    try {
      const mensaje = Module._grafo_comprobar(texto, bytes.length, cadena);
      return mensaje ? Module.UTF8ToString(mensaje) : null;
    } finally {
      Module._free(cadena);
      Module._free(texto);
    }
  }

  // What the links of an accepted network say of it, and its nodes with links.
  function resumir(bytes) {
    const texto = copiar(bytes);
    const bits = Module._malloc(4);
    try {
      const resumen = Module.UTF8ToString(Module._grafo_resumen(texto, bytes.length, bits));
      const mascara = Module.HEAP32[bits >> 2];
      const enlazados = [];
      for (let i = 0; i < NODOS; ++i) {
        if (mascara & (1 << i)) {
          enlazados.push(i);
        }
      }
      return {resumen, enlazados};
    } finally {
      Module._free(bits);
      Module._free(texto);
    }
  }

  // The network as edited on the picture: its summary, and the Comparar view on it.
  function editada(texto) {
    const bytes = utf8.encode(texto);
    bytesEditados = bytes;
    const {resumen, enlazados} = resumir(bytes);
    $('resumen').textContent = resumen.trimEnd();
    document.dispatchEvent(new CustomEvent('grafo:red', {detail: {...actual, bytes, enlazados}}));
  }

  // The dialogue in progress (a promise), and the network to start once it has ended.
  let enCurso = null;
  let pedida = null;
  let actual = null;
  // The network's text once edited on the picture; null while it is as loaded.
  let bytesEditados = null;

  // Starts a dialogue on the network, after the one in progress has ended (its input is ended
  // as closing the window ends it). A refused network only shows the reader's message: false.
  function elegir(red) {
    const mensaje = comprobar(red.bytes, red.nombre);
    if (mensaje !== null) {
      mostrarError(mensaje);
      return false;
    }
    error.hidden = true;
    const {resumen, enlazados} = resumir(red.bytes);
    $('resumen').textContent = resumen.trimEnd();
    red = {...red, enlazados};
    pedida = red;
    // The "Comparar" view works on the same network.
    document.dispatchEvent(new CustomEvent('grafo:red', {detail: red}));
    if (enCurso) {
      Module.teclado.terminar();
    } else {
      enCurso = dialogos();
    }
    lienzo.focus({preventScroll: true});
    return true;
  }

  async function dialogos() {
    while (pedida) {
      actual = pedida;
      pedida = null;
      bytesEditados = null;
      aviso.hidden = true;
      borrarMarcador();
      lienzo.classList.remove('terminada');
      const reloj =
          actual.reloj >= 0 ? tr(' · el reloj de cada simulación: {}', actual.reloj) : '';
      estado.textContent = tr('Red: {}', actual.titulo) + reloj;
      // The views of the runs learn the network they are made on.
      document.dispatchEvent(new CustomEvent('grafo:dialogo', {detail: actual}));
      const texto = copiar(actual.bytes);
      Module.ccall('grafo_nombrar', null, ['string'], [actual.nombre]);
      let estadoSalida;
      try {
        const dialogo = Module.ccall('grafo_dialogo', 'number', ['number', 'number', 'number'],
                                     [texto, actual.bytes.length, actual.reloj ?? -1],
                                     {async: true});
        // The dialogue has started and waits for its first key.
        [...(actual.teclas ?? '')].forEach((c) => Module.teclado.caracter(c));
        estadoSalida = await dialogo;
      } catch (e) {
        estadoSalida = String(e);
      } finally {
        Module._free(texto);
      }
      // The picture could not be drawn: what the program wrote says why.
      if (estadoSalida !== 0) {
        fallar(String(estadoSalida));
        return;
      }
    }
    enCurso = null;
    terminado();
  }

  // A run of method 4 chosen in Comparar: the dialogue again on the same network, every run's
  // clock starting at `reloj`, with `teclas` typed; Comparar keeps what it shows.
  window.grafoSimularConReloj = (reloj, teclas) => {
    if (!actual && !pedida) {
      return;
    }
    pedida = {...(pedida ?? actual), reloj, teclas};
    if (enCurso) {
      Module.teclado.terminar();
    } else {
      enCurso = dialogos();
    }
  };

  function terminado() {
    lienzo.classList.add('terminada');
    estado.textContent = tr('Red: {}. La sesión ha terminado.', actual.titulo);
    const red = {...actual, reloj: undefined, teclas: undefined};
    avisar(tr('Fin de la sesión.'), {texto: tr('Empezar de nuevo'), accion: () => elegir(red)});
  }

  function ejemploElegido() {
    const nombre = ejemplo.value;
    const opcion = ejemplo.selectedOptions[0];
    elegir({bytes: utf8.encode(EJEMPLOS[nombre]), nombre: nombre,
            titulo: opcion.textContent + ' (' + nombre + ')', par: opcion.dataset.par});
  }

  // The user's own network, shown in the list while it is in use.
  function propia(bytes, nombre, titulo, reloj) {
    if (!elegir({bytes: bytes, nombre: nombre, titulo: titulo, reloj})) {
      return;
    }
    let opcion = $('propia');
    if (!opcion) {
      opcion = document.createElement('option');
      opcion.id = 'propia';
      opcion.value = '';
      opcion.disabled = true;
      ejemplo.prepend(opcion);
    }
    opcion.textContent = titulo;
    ejemplo.value = '';
  }

  // Another view (the exercises' solution) hands a network over to be simulated here.
  document.addEventListener('grafo:usar-red', (e) => {
    if (Module.teclado) {
      propia(e.detail.bytes, e.detail.nombre, e.detail.titulo, e.detail.reloj);
    }
  });

  // The arrows of the closed list change its choice at every press: a network chosen that way
  // starts once confirmed, with Enter or on leaving the list, so that going through the list
  // neither ends the run nor takes the focus. A choice in the open list starts at once.
  let conTeclas = false;
  let sinConfirmar = false;
  function confirmarEjemplo() {
    if (sinConfirmar) {
      sinConfirmar = false;
      ejemploElegido();
    }
  }
  function escucharLista() {
    ejemplo.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        confirmarEjemplo();
      } else {
        conTeclas = true;
        setTimeout(() => (conTeclas = false));
      }
    });
    ejemplo.addEventListener('change', () => {
      if (conTeclas) {
        sinConfirmar = true;
      } else {
        ejemploElegido();
      }
    });
    ejemplo.addEventListener('blur', confirmarEjemplo);
  }

  function arrancar() {
    estado.textContent = '';
    pasarTamano();
    escucharLista();
    // A link's state (enlace.js) opens in place of the first example.
    if (!(window.grafoEnlace && window.grafoEnlace.abrir())) {
      ejemploElegido();
    }
  }

  // What the page's other scripts use of it: the network shown, and opening another.
  window.grafoPagina = {
    red: () => (actual ? bytesEditados || actual.bytes : null),
    titulo: () => (!actual ? '' : bytesEditados ? tr('{} (editada)', actual.titulo) : actual.titulo),
    copiar,
    propia,
    ejemploElegido,
    mostrarError,
  };

  $('fichero').addEventListener('change', async (e) => {
    const fichero = e.target.files[0];
    e.target.value = '';
    if (fichero && Module.teclado) {
      const bytes = new Uint8Array(await fichero.arrayBuffer());
      propia(bytes, fichero.name, tr('su fichero {}', fichero.name));
    }
  });

  $('pegar').addEventListener('click', (e) => {
    const panel = $('pegado');
    panel.hidden = !panel.hidden;
    e.currentTarget.setAttribute('aria-expanded', String(!panel.hidden));
    if (!panel.hidden) {
      $('texto').focus();
    }
  });

  $('usar').addEventListener('click', () => {
    if (Module.teclado) {
      propia(utf8.encode($('texto').value), tr('pegado en la página'),
             tr('la red pegada en la página'));
    }
  });

  // "Guardar la pantalla", "Grabar" and "Explicar" are F12, F9 and F2, which the program
  // answers as in the window: a PNG of the picture and the recording as a GIF, both
  // downloaded, and explain mode's marks on the picture.
  for (const id of ['guardar', 'grabar', 'explicar']) {
    $(id).addEventListener('click', (e) => {
      enviar(e.currentTarget.dataset.tecla);
      lienzo.focus({preventScroll: true});
    });
  }

  // --- Keys: the keyboard wherever the page is not taking text, and the keypad.

  // Keys that are no key of the program: modifiers and Tab (the page's focus).
  const APARTE = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'CapsLock',
                          'NumLock', 'ScrollLock', 'Fn', 'Tab', 'Dead', 'Compose', 'Process',
                          'Unidentified']);

  // Sends the key of this KeyboardEvent.key; false when the key is none of the program's.
  function enviar(tecla) {
    const teclado = Module.teclado;
    if (!teclado || APARTE.has(tecla)) {
      return false;
    }
    if (tecla === 'F11') {
      alternarPantallaCompleta();
    } else if (tecla === '?') {
      // The page's way to the help, for keyboards where F1 is the browser's.
      teclado.tecla('F1');
    } else if (tecla === 'Enter') {
      teclado.caracter('\n');
    } else if ([...tecla].length === 1) {
      teclado.caracter(tecla);
    } else {
      return teclado.tecla(tecla);
    }
    return true;
  }

  const DEL_PROGRAMA = '#pantalla, #teclado, #relato-lineas, #aviso, #linea';
  document.addEventListener('keydown', (e) => {
    const destino = e.target;
    // The timeline's slider takes the keys that move it; a character or Enter typed there (an
    // answer after going back through the run) is the program's.
    const texto = destino instanceof HTMLInputElement &&
                  !(destino.type === 'range' && ([...e.key].length === 1 || e.key === 'Enter'));
    // The keys of the other view are its own.
    if ($('simular').hidden || e.isComposing || texto ||
        destino instanceof HTMLTextAreaElement || destino instanceof HTMLSelectElement) {
      return;
    }
    // Enter and the space bar press a focused button, but Enter on a key of the keypad is the
    // answer's Enter.
    const enElTeclado = destino instanceof Element && destino.closest('#teclado');
    if (destino instanceof HTMLButtonElement && (e.key === ' ' || e.key === 'Enter') &&
        !(e.key === 'Enter' && enElTeclado)) {
      return;
    }
    // A key of one character is the program's only with the focus on its screen, its keypad or
    // its log, or on nothing: on another control it may be a word said to a speech program.
    if ([...e.key].length === 1 && destino !== document.body &&
        !(destino instanceof Element && destino.closest(DEL_PROGRAMA))) {
      return;
    }
    // The browser's own shortcuts, but a character typed with AltGr is a character.
    if ((e.ctrlKey || e.altKey || e.metaKey) && !e.getModifierState('AltGraph')) {
      return;
    }
    if (enviar(e.key)) {
      e.preventDefault();
    }
  });

  const teclado = $('teclado');
  // The keypad leaves the focus where it was.
  teclado.addEventListener('pointerdown', (e) => {
    if (e.target.closest('button')) {
      e.preventDefault();
    }
  });
  // Its keys are typed on the screen: the keyboard goes on there.
  teclado.addEventListener('click', (e) => {
    const boton = e.target.closest('button[data-tecla]');
    if (boton) {
      enviar(boton.dataset.tecla);
      lienzo.focus({preventScroll: true});
    }
  });

  // Once loaded, the page opens again without a network. A sandboxed frame has no service
  // worker: reading navigator.serviceWorker there throws.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      try {
        navigator.serviceWorker.register('sw.js').catch(() => {});
      } catch (e) {
        // The frame opens from the server each time.
      }
    });
  }
})();

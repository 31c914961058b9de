'use strict';
// The "Comparar" view of the page: the race of the four methods between two nodes, animated
// frame by frame, with their figures and the chart of their load, and the maps of every pair.
// They are made by inundar's runs in a worker (trabajador.js), on the network chosen in the
// page, while the dialogue of the other view goes on where it was.

(function () {
  const $ = (id) => document.getElementById(id);
  const {NODOS, SALTOS_POR_OMISION, SALTOS_MAXIMO} = CONSTANTES;
  // What is left under a picture's buttons, so that it does not touch the window's edge (rem).
  const MARGEN_REM = 1;

  const vistaSimular = $('simular');
  const vistaComparar = $('comparar');
  const pestanas = [$('ver-simular'), $('ver-comparar')];
  const estado = $('estado-comparar');
  const origen = $('origen');
  const destino = $('destino');
  const saltos = $('saltos');

  // The network chosen in the page: {bytes, nombre, titulo}.
  let red = null;

  // --- The two views.

  function ver(comparar) {
    vistaSimular.hidden = comparar;
    vistaComparar.hidden = !comparar;
    pestanas.forEach((p, i) => {
      const elegida = (i === 1) === comparar;
      p.setAttribute('aria-selected', String(elegida));
      p.tabIndex = elegida ? 0 : -1;
    });
    ajustarLienzos();
    // A third view, the exercises, hides itself.
    document.dispatchEvent(new CustomEvent('grafo:vista', {detail: comparar ? 'comparar' : 'simular'}));
    if (!comparar) {
      // The screen is sized again for the room it has now.
      window.dispatchEvent(new Event('resize'));
      $('pantalla').focus({preventScroll: true});
    }
  }
  // The address names the view shown, so that a link can open the page on Comparar.
  function verYNombrar(comparar) {
    ver(comparar);
    history.replaceState(null, '', comparar ? '#comparar' : location.pathname + location.search);
  }
  pestanas[0].addEventListener('click', () => verYNombrar(false));
  pestanas[1].addEventListener('click', () => verYNombrar(true));
  if (location.hash === '#comparar') {
    ver(true);
  }
  $('vistas').addEventListener('keydown', (e) => {
    if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      const otra = pestanas[e.key === 'ArrowRight' ? 1 : 0];
      verYNombrar(otra === pestanas[1]);
      otra.focus();
      e.preventDefault();
    }
  });

  function opciones(select, desde, hasta, elegido) {
    for (let n = desde; n <= hasta; ++n) {
      select.add(new Option(String(n), String(n), false, n === elegido));
    }
  }
  // Without WebAssembly nothing can be compared: the view says so instead of waiting.
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    estado.textContent = tr('Este navegador no puede ejecutar WebAssembly, que las ' +
                            'comparaciones necesitan. Abra la página con un navegador actual: ' +
                            'Firefox, Chrome, Edge o Safari.');
    $('correr').disabled = $('mapas').disabled = true;
  }

  opciones(origen, 0, NODOS - 1, 0);
  opciones(destino, 0, NODOS - 1, NODOS - 1);
  opciones(saltos, 1, SALTOS_MAXIMO, SALTOS_POR_OMISION);

  // --- The workers: each takes one order at a time, and answers them in the order of the
  // orders. One makes the races; the maps are shared among others.

  function trabajadorNuevo() {
    const trabajador = grafoIdioma.trabajador('trabajador.js');
    const esperando = [];
    // A program that stops answers the order in progress, and its error event the rest.
    trabajador.onmessage = (e) => esperando.shift()?.(e.data);
    trabajador.onerror = (e) => {
      e.preventDefault();
      esperando.splice(0).forEach((responder) => responder({error: e.message}));
    };
    return (orden, transferir = []) => new Promise((responder) => {
      esperando.push(responder);
      trabajador.postMessage(orden, transferir);
    });
  }

  let deLaCarrera = null;
  function pedir(orden) {
    deLaCarrera ??= trabajadorNuevo();
    return deLaCarrera(orden);
  }

  // The maps' runs over as many workers as the machine has cores, within these bounds: two keep
  // the maps apart from the race's worker on any machine, and each loads a program of its own,
  // so no more than inundar's threads.
  const TRABAJADORES_MAPAS_MIN = 2;
  const TRABAJADORES_MAPAS_MAX = 16;
  const deLosMapas = [];
  // How many parts the maps are made in, asked once: the program's number.
  let partesDelMapa = null;

  function trabajadoresDeLosMapas() {
    const nucleos = navigator.hardwareConcurrency || TRABAJADORES_MAPAS_MIN;
    const n = Math.min(Math.max(nucleos, TRABAJADORES_MAPAS_MIN), TRABAJADORES_MAPAS_MAX);
    while (deLosMapas.length < n) {
      deLosMapas.push(trabajadorNuevo());
    }
    return deLosMapas;
  }

  // Parts 0..partes-1, each to the next worker free (two orders at a time for each, so the next
  // is there as soon as one is done) through `pedirParte(pedirA, parte)`: every part's results
  // in their order as one array, {error} of the first that failed, or null once `vigente()` is
  // false. `avance(hechas, partes)` after each part.
  async function repartir(partes, pedirParte, vigente, avance) {
    const trabajadores = trabajadoresDeLosMapas();
    const resultados = [];
    let siguiente = 0;
    let hechas = 0;
    let error = null;
    await Promise.all([...trabajadores, ...trabajadores].map(async (pedirA) => {
      while (error === null && vigente() && siguiente < partes) {
        const parte = siguiente++;
        const respuesta = await pedirParte(pedirA, parte);
        error ??= respuesta.error ?? null;
        resultados[parte] = new Uint8Array(respuesta.resultados ?? 0);
        avance(++hechas, partes);
      }
    }));
    if (error !== null) {
      return {error};
    }
    if (!vigente()) {
      return null;
    }
    const todos = new Uint8Array(resultados.reduce((n, r) => n + r.length, 0));
    resultados.reduce((desde, r) => (todos.set(r, desde), desde + r.length), 0);
    return todos;
  }

  // The maps of `orden`: its parts, each to the next worker free, so that a part of long runs
  // holds back only its own worker; then, every part's results in their order, drawn by the
  // first worker. `avance(hechas, partes)` after each part; null once `vigente()` is false.
  async function hacerMapas(orden, vigente, avance) {
    const trabajadores = trabajadoresDeLosMapas();
    if (partesDelMapa === null) {
      const {partes, error} = await trabajadores[0]({orden: 'partes'});
      if (error) {
        return {error};
      }
      partesDelMapa = partes;
    }
    const pedirParte = (pedirA, parte) => pedirA({...orden, orden: 'parte', parte});
    const todos = await repartir(partesDelMapa, pedirParte, vigente, avance);
    if (!(todos instanceof Uint8Array)) {
      return todos;
    }
    return trabajadores[0]({...orden, orden: 'mapa', resultados: todos}, [todos.buffer]);
  }

  // A picture as large as the view's width and the window's height allow with its buttons in
  // view, scaled as the screen of the other view.
  function ajustarLienzo(lienzo) {
    const controles = [lienzo.previousElementSibling, lienzo.nextElementSibling].find(
        (e) => e && e.classList.contains('mandos'));
    const dpr = window.devicePixelRatio || 1;
    const rem = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
    const ancho = vistaComparar.clientWidth;
    const alto = window.innerHeight - (controles ? controles.offsetHeight : 0) - MARGEN_REM * rem;
    const escala = window.escalaNitida(ancho * dpr, alto * dpr, lienzo.width, lienzo.height);
    lienzo.style.width = Math.floor(lienzo.width * escala) / dpr + 'px';
    lienzo.style.height = Math.floor(lienzo.height * escala) / dpr + 'px';
  }

  function ajustarLienzos() {
    if (!vistaComparar.hidden) {
      for (const lienzo of vistaComparar.querySelectorAll('canvas')) {
        ajustarLienzo(lienzo);
      }
    }
  }
  window.addEventListener('resize', ajustarLienzos);

  // A new picture, its size in the description, or a frame's changes over the one shown.
  function pintar(lienzo, respuesta) {
    if (respuesta.descripcion) {
      const {ancho, alto} = respuesta.descripcion;
      if (lienzo.width !== ancho || lienzo.height !== alto) {
        lienzo.width = ancho;
        lienzo.height = alto;
      }
      ajustarLienzo(lienzo);
    }
    const contexto = lienzo.getContext('2d', {alpha: false});
    let desde = 0;
    for (const [x, y, ancho, alto] of respuesta.zonas) {
      const pixeles = new Uint8ClampedArray(respuesta.pixeles, desde, ancho * alto * 4);
      contexto.putImageData(new ImageData(pixeles, ancho, alto), x, y);
      desde += pixeles.length;
    }
  }

  function descargar(blob, nombre) {
    const enlace = document.createElement('a');
    enlace.href = URL.createObjectURL(blob);
    enlace.download = nombre;
    enlace.click();
    setTimeout(() => URL.revokeObjectURL(enlace.href), 10000);
  }

  function guardar(lienzo, nombre) {
    lienzo.toBlob((png) => descargar(png, nombre), 'image/png');
  }

  // What every order of the network carries. The clock is the current second, as in grafo:
  // method 4's draws depend on it.
  function pedido(orden) {
    return {orden, red: red.bytes, origen: Number(origen.value), destino: Number(destino.value),
            saltos: Number(saltos.value), reloj: Math.floor(Date.now() / 1000)};
  }

  // What method 4's draws of sorteos.js share with the race and the maps.
  window.grafoComparar = {pedido, pintar, repartir, ajustarLienzos, guardar,
                          trabajadores: trabajadoresDeLosMapas};

  // Bumped by every new order of the network: the answers to older ones are dropped.
  let vez = 0;

  // --- The race.

  // {cuadros, ancho, alto, pausaMs, mostrado, objetivo, origen, destino} of the race shown, or
  // null.
  let carrera = null;
  let corriendo = false;
  let ocupado = false;
  let reloj = 0;
  // When the next frame is due, and whether that deadline counts (not once the race is set
  // going or its speed changed).
  let proximo = 0;
  let contado = false;
  let potencia = 0;

  // Every frame lasts one pause of a run, which the program gives with the race; its pace keys
  // and its deadlines are a run's, from the program's own rule (ritmo.wasm), fetched once.
  let cargaDelRitmo = null;
  let reglas = null; // its functions, once loaded
  function cargarRitmo() {
    if (!cargaDelRitmo) {
      cargaDelRitmo = fetch('ritmo.wasm')
                          .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(r.statusText)))
                          .then((bytes) => WebAssembly.instantiate(bytes))
                          .then((m) => m.instance.exports);
      // A failed fetch is tried again at the next race.
      cargaDelRitmo.catch(() => (cargaDelRitmo = null));
    }
    return cargaDelRitmo;
  }

  // The pause of a frame now: the program's times 2 to the power chosen.
  function pausa() {
    return reglas.ritmo_pausa(carrera.pausaMs, potencia);
  }

  // While the race plays, the frame's number is written twice a second at most: each writing
  // costs the browser a layout and a paint, a core's 1.5 % at every frame. Held, stepped or at
  // its end, it is the frame shown.
  const INTERVALO_PASADA_MS = 500;
  let pasadaEscrita = -Infinity;

  function escribirPasada() {
    const ahora = performance.now();
    const ultimo = carrera.mostrado + 1 >= carrera.cuadros;
    if (corriendo && !ultimo && ahora - pasadaEscrita < INTERVALO_PASADA_MS) {
      return;
    }
    pasadaEscrita = ahora;
    const velocidad = potencia === 0 ? '' : tr(' · {} ms por cuadro', pausa());
    $('pasada').textContent = tr('cuadro {} de {}', carrera.mostrado + 1, carrera.cuadros) +
                              velocidad;
    window.grafoCarrera?.alMostrar?.(carrera.mostrado, carrera.cuadros);
  }

  // Shows frame `k`; while a frame is on its way, the last one asked for is shown after it.
  async function irA(k) {
    if (!carrera) {
      return;
    }
    carrera.objetivo = Math.max(0, Math.min(k, carrera.cuadros - 1));
    if (ocupado) {
      return;
    }
    ocupado = true;
    while (carrera && carrera.mostrado !== carrera.objetivo) {
      const actual = carrera;
      const k = actual.objetivo;
      const respuesta = await pedir({orden: 'cuadro', k});
      if (respuesta.error) {
        break;
      }
      if (carrera === actual) {
        pintar($('lienzo-carrera'), respuesta);
        actual.mostrado = k;
        escribirPasada();
      }
    }
    ocupado = false;
  }

  // A toggle: pressed while the race is held, and it says what pressing it does now.
  function mostrarPausa() {
    const boton = $('carrera-pausa');
    boton.textContent = corriendo ? tr('Pausa ␣') : tr('Seguir ␣');
    boton.setAttribute('aria-pressed', String(!corriendo));
  }

  // Each frame at the race's start plus its pauses, however long the last one took to come;
  // once more than a pause behind (a hidden tab, a busy machine), counted again from now, as a
  // run's passes are, rather than shown in a rush.
  function programar() {
    clearTimeout(reloj);
    if (!corriendo) {
      return;
    }
    proximo = reglas.ritmo_plazo(contado, proximo, pausa(), performance.now());
    contado = true;
    // The frame asked for last, which a frame on its way may not have shown yet.
    reloj = setTimeout(async () => {
      if (carrera.objetivo + 1 >= carrera.cuadros) {
        detener();
        return;
      }
      await irA(carrera.objetivo + 1);
      programar();
    }, Math.max(0, proximo - performance.now()));
  }

  function seguir() {
    if (!carrera) {
      return;
    }
    // At the end, it starts again.
    if (carrera.objetivo + 1 >= carrera.cuadros) {
      irA(0);
    }
    corriendo = true;
    contado = false;
    mostrarPausa();
    programar();
  }

  function detener() {
    corriendo = false;
    clearTimeout(reloj);
    if (carrera) {
      mostrarPausa();
      escribirPasada();
    }
  }

  // How a run ended, in the words of the runs' JSON, as the tables show it.
  const fin = (palabra) =>
    ({'fin': tr('fin'), 'cola llena': tr('cola llena'), 'límite': tr('límite')})[palabra] ??
    palabra;
  window.grafoFin = fin;

  function numero(valor) {
    return valor === null ? '-' : String(valor).replace('.', ',');
  }

  function escribirResultados(descripcion, o, d, s) {
    const tabla = $('resultados');
    tabla.caption.textContent = tr('De {} a {}, contador de saltos {}', o, d, s);
    const cuerpo = tabla.tBodies[0];
    cuerpo.replaceChildren();
    descripcion.resultados.forEach((r, i) => {
      const fila = cuerpo.insertRow();
      for (const celda of [`${r.metodo} ${descripcion.nombres[i]}`, r.paquetes_transmitidos,
                           r.paquetes_enviados, r.entregas, numero(r.primera_entrega_s),
                           r.max_en_vuelo, r.pasadas, numero(r.duracion_s), fin(r.fin)]) {
        fila.insertCell().textContent = String(celda);
      }
    });
  }

  async function correr() {
    if (!red) {
      return;
    }
    const esta = ++vez;
    const orden = pedido('carrera');
    if (orden.origen === orden.destino) {
      estado.textContent = tr('El origen y el destino han de ser nodos distintos.');
      return;
    }
    detener();
    carrera = null;
    estado.textContent = tr('Simulando los cuatro métodos de {} a {}…', orden.origen,
                            orden.destino);
    const cargando = cargarRitmo();
    const respuesta = await pedir(orden);
    if (esta !== vez) {
      return;
    }
    const grafica = respuesta.error ? respuesta : await pedir({orden: 'grafica'});
    let error = grafica.error;
    try {
      reglas = await cargando;
    } catch (e) {
      error ??= tr('no se pudo cargar ritmo.wasm ({})', e);
    }
    if (esta !== vez) {
      return;
    }
    if (error) {
      estado.textContent = tr('No se pudo simular: {}', error);
      return;
    }
    const {cuadros} = respuesta.descripcion;
    const {ancho, alto} = respuesta.descripcion;
    carrera = {cuadros, ancho, alto, pausaMs: respuesta.descripcion.pausa_ms, mostrado: 0,
               objetivo: 0, origen: orden.origen, destino: orden.destino};
    pintar($('lienzo-carrera'), respuesta);
    pintar($('lienzo-grafica'), grafica);
    escribirResultados(respuesta.descripcion, orden.origen, orden.destino, orden.saltos);
    window.grafoCarrera.alCorrer?.(respuesta.descripcion);
    escribirPasada();
    estado.textContent = '';
    $('carrera').hidden = false;
    ajustarLienzos();
    // The race's keys work at once, and it is seen whole with its buttons.
    $('lienzo-carrera').focus({preventScroll: true});
    $('lienzo-carrera').scrollIntoView({block: 'nearest'});
    // Asked for less motion, it opens held on its first frame.
    if (window.grafoMovimiento?.reducido()) {
      detener();
    } else {
      seguir();
    }
  }

  const progreso = $('progreso-mapas');
  // The maps being made last: only they hide the bar once done.
  let mapasEnCurso = 0;

  async function mapas() {
    if (!red) {
      return;
    }
    const esta = ++vez;
    mapasEnCurso = esta;
    const pares = NODOS * (NODOS - 1);
    estado.textContent = tr('Simulando los {} pares de nodos con los cuatro métodos…', pares);
    progreso.value = 0;
    progreso.hidden = false;
    const respuesta = await hacerMapas(pedido('mapa'), () => esta === vez, (hechas, partes) => {
      progreso.max = partes;
      progreso.value = hechas;
    });
    if (mapasEnCurso === esta) {
      progreso.hidden = true;
    }
    if (esta !== vez) {
      return;
    }
    if (respuesta.error) {
      estado.textContent = tr('No se pudo simular: {}', respuesta.error);
      return;
    }
    pintar($('lienzo-mapa'), respuesta);
    estado.textContent = '';
    $('mapa').hidden = false;
    ajustarLienzos();
  }

  $('par').addEventListener('submit', (e) => {
    e.preventDefault();
    correr();
  });
  $('mapas').addEventListener('click', mapas);
  $('carrera-pausa').addEventListener('click', () => (corriendo ? detener() : seguir()));
  const paso = (cuanto) => () => {
    detener();
    if (carrera) {
      irA(cuanto === 0 ? 0 : carrera.objetivo + cuanto);
    }
  };
  $('carrera-inicio').addEventListener('click', paso(0));
  $('carrera-atras').addEventListener('click', paso(-1));
  $('carrera-adelante').addEventListener('click', paso(1));
  $('guardar-carrera').addEventListener('click', () => {
    guardar($('lienzo-carrera'),
            `grafo-carrera-${carrera.origen}-${carrera.destino}-${carrera.mostrado + 1}.png`);
  });
  // The whole race as inundar --carrera writes it, made in the worker.
  $('gif-carrera').addEventListener('click', async () => {
    const esta = carrera;
    if (!esta) {
      return;
    }
    estado.textContent = tr('Haciendo el GIF de la carrera…');
    const respuesta = await pedir({orden: 'gif'});
    if (carrera !== esta) {
      return;
    }
    estado.textContent = respuesta.error ? tr('No se pudo hacer el GIF: {}', respuesta.error) : '';
    if (respuesta.gif) {
      descargar(respuesta.gif, `grafo-carrera-${esta.origen}-${esta.destino}.gif`);
    }
  });
  $('guardar-grafica').addEventListener('click', () => {
    guardar($('lienzo-grafica'), `grafo-carga-${carrera.origen}-${carrera.destino}.png`);
  });
  $('guardar-mapa').addEventListener('click', () => guardar($('lienzo-mapa'), 'grafo-mapas.png'));

  // The next frame comes one new pause from now.
  const ritmo = (nueva) => () => {
    if (!carrera) {
      return;
    }
    potencia = reglas.ritmo_potencia(nueva());
    contado = false;
    programar();
    pasadaEscrita = -Infinity;
    escribirPasada();
  };
  const masRapida = ritmo(() => potencia - 1);
  const masLenta = ritmo(() => potencia + 1);
  $('carrera-rapida').addEventListener('click', masRapida);
  $('carrera-lenta').addEventListener('click', masLenta);

  // Held at frame k, as the timeline under the race asks (linea.js).
  const irAlCuadro = (k) => {
    detener();
    irA(k);
  };
  window.grafoCarrera = {irA: irAlCuadro, alMostrar: null, alCorrer: null};

  // The race's keys are the run's keys of the dialogue.
  const TECLAS = {' ': () => (corriendo ? detener() : seguir()), 'Home': paso(0),
                  'ArrowLeft': paso(-1), 'ArrowRight': paso(1), 'PageUp': paso(-10),
                  'PageDown': paso(10), 'End': () => irAlCuadro(carrera.cuadros - 1),
                  '+': masRapida, '-': masLenta, '0': ritmo(() => 0)};
  document.addEventListener('keydown', (e) => {
    const destino = e.target;
    if (vistaComparar.hidden || !carrera || !TECLAS[e.key] || e.ctrlKey || e.altKey ||
        e.metaKey || destino instanceof HTMLSelectElement ||
        destino instanceof HTMLInputElement || destino instanceof HTMLButtonElement ||
        destino.getAttribute('role') === 'tab') {
      return;
    }
    TECLAS[e.key]();
    e.preventDefault();
  });

  // --- Another network: what was shown was of the old one. A worked example's pair ("0 2")
  // sets it.
  document.addEventListener('grafo:red', (e) => {
    red = e.detail;
    ++vez;
    detener();
    carrera = null;
    $('carrera').hidden = true;
    $('mapa').hidden = true;
    estado.textContent = tr('Red: {}', red.titulo);
    const par = red.par?.split(' ');
    if (par) {
      [origen.value, destino.value] = par;
    } else if (!red.enlazados.includes(Number(origen.value)) ||
               !red.enlazados.includes(Number(destino.value))) {
      // A pair of nodes that this network leaves without links: its first nodes with links.
      const [primero, segundo] = red.enlazados;
      origen.value = String(primero ?? 0);
      destino.value = String(segundo ?? primero ?? NODOS - 1);
    }
  });
})();

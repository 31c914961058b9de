'use strict';
// "¿Y si se sortea otra vez?" of the "Comparar" view: method 4 between the chosen pair on N
// consecutive clocks, as inundar -m 4 --sorteos N makes them, shared part by part among the
// maps' workers; then its distribution and histogram, drawn by the program, and each run's
// figures with the inundar command that makes it again.

(function () {
  const $ = (id) => document.getElementById(id);
  const comparar = window.grafoComparar;
  if (!comparar) {
    return;
  }
  // Runs a part: small enough for the progress bar and a cancel to answer within a fraction of
  // a second even when every walk goes on to the limit.
  const SORTEOS_POR_PARTE = 250;
  // The page stops a run after this much animation, as inundar --limite does.
  const LIMITE_S = CONSTANTES.LIMITE_COMPARACION_S;

  const vista = $('sorteos');
  const estado = $('estado-sorteos');
  const marcha = $('marcha-sorteos');
  const progreso = $('progreso-sorteos');
  const hechos = $('hechos-sorteos');
  const relojSorteo = $('reloj-sorteo');

  // The network chosen in the page: {bytes, nombre, titulo}.
  let red = null;
  // Bumped by every new request and by a cancel: the answers to older ones are dropped.
  let vez = 0;
  // {orden, distribucion, nombre} of the runs shown, or null.
  let hecho = null;

  const numero = (valor) => (valor === null ? '-' : String(valor).replace('.', ','));
  const porcentaje = (parte, total) => (100 * parte / total).toFixed(1).replace('.', ',') + ' %';

  // The runs from `desde` on, shared among the maps' workers, and their results in clock order;
  // null once cancelled.
  async function hacerSorteos(orden, cuantos, vigente, avance) {
    const trabajadores = comparar.trabajadores();
    const pedirParte = (pedirA, parte) => {
      const desde = parte * SORTEOS_POR_PARTE;
      return pedirA({...orden, orden: 'parte-sorteos', desde,
                     cuantos: Math.min(SORTEOS_POR_PARTE, cuantos - desde)});
    };
    const todos = await comparar.repartir(Math.ceil(cuantos / SORTEOS_POR_PARTE), pedirParte,
                                          vigente, avance);
    if (!(todos instanceof Uint8Array)) {
      return todos;
    }
    return trabajadores[0]({orden: 'sorteos', red: orden.red, reloj: orden.reloj,
                            resultados: todos}, [todos.buffer]);
  }

  function escribirDistribucion(d) {
    const tabla = $('distribucion');
    tabla.caption.textContent = tr('Paquetes del método 4 de {} a {}, relojes {} a {}', d.origen,
                                   d.destino, d.reloj_inicial, d.reloj_inicial + d.sorteos - 1);
    const fila = tabla.tBodies[0].insertRow();
    tabla.tBodies[0].replaceChildren(fila);
    for (const celda of [d.sorteos, numero(d.media), numero(d.mediana), numero(d.cuartil_inferior),
                         numero(d.cuartil_superior), d.minimo, d.maximo, d.reloj_del_maximo,
                         `${d.sin_terminar} (${porcentaje(d.sin_terminar, d.sorteos)})`]) {
      fila.insertCell().textContent = String(celda);
    }
  }

  async function sortear() {
    if (!red) {
      return;
    }
    const esta = ++vez;
    const orden = comparar.pedido('parte-sorteos');
    vista.hidden = false;
    hechos.hidden = true;
    hecho = null;
    if (orden.origen === orden.destino) {
      estado.textContent = tr('El origen y el destino han de ser nodos distintos.');
      return;
    }
    const trabajadores = comparar.trabajadores();
    const leidos = await trabajadores[0]({orden: 'cuantos-sorteos',
                                          texto: $('cuantos-sorteos').value.trim()});
    if (esta !== vez) {
      return;
    }
    if (leidos.error) {
      estado.textContent = tr('No se pudo sortear: {}', leidos.error);
      return;
    }
    const n = leidos.sorteos;
    estado.textContent = tr('Sorteando {} veces el método 4 de {} a {}…', n, orden.origen,
                            orden.destino);
    progreso.value = 0;
    progreso.max = 1;
    marcha.hidden = false;
    const inicio = performance.now();
    const respuesta = await hacerSorteos(orden, n, () => esta === vez, (hechas, partes) => {
      progreso.max = partes;
      progreso.value = hechas;
    });
    if (esta !== vez) {
      return;
    }
    marcha.hidden = true;
    if (respuesta.error) {
      estado.textContent = tr('No se pudo sortear: {}', respuesta.error);
      return;
    }
    const segundos = ((performance.now() - inicio) / 1000).toFixed(1).replace('.', ',');
    const d = respuesta.descripcion.distribucion;
    hecho = {orden, distribucion: d, nombre: red.nombre};
    estado.textContent = tr('{} sorteos en {} s.', d.sorteos, segundos);
    hechos.hidden = false;
    escribirDistribucion(d);
    comparar.pintar($('lienzo-sorteos'), respuesta);
    relojSorteo.min = String(d.reloj_inicial);
    relojSorteo.max = String(d.reloj_inicial + d.sorteos - 1);
    comparar.ajustarLienzos();
    verSorteo(d.reloj_del_maximo);
  }

  function cancelar() {
    ++vez;
    marcha.hidden = true;
    estado.textContent = tr('Sorteos cancelados.');
  }

  // The run of clock `reloj` of those shown: its figures, as inundar writes it alone, and the
  // command that makes it again; false when there is no such run.
  async function verSorteo(reloj) {
    const esto = hecho;
    if (!esto) {
      return;
    }
    const d = esto.distribucion;
    relojSorteo.value = String(reloj);
    const i = Number(reloj) - d.reloj_inicial;
    if (!Number.isInteger(i) || i < 0 || i >= d.sorteos) {
      estado.textContent = tr('El reloj de un sorteo va de {} a {}.', relojSorteo.min,
                              relojSorteo.max);
      return false;
    }
    const {sorteo, error} = await comparar.trabajadores()[0]({orden: 'sorteo', i});
    if (hecho !== esto || error) {
      return false;
    }
    const fila = $('un-sorteo').tBodies[0].rows[0];
    fila.replaceChildren();
    for (const celda of [reloj, sorteo.paquetes_transmitidos, sorteo.entregas,
                         numero(sorteo.primera_entrega_s), sorteo.pasadas,
                         numero(sorteo.duracion_s), window.grafoFin(sorteo.fin)]) {
      fila.insertCell().textContent = String(celda);
    }
    $('un-sorteo').hidden = false;
    $('orden-sorteo').textContent = `inundar -m 4 -o ${d.origen} -d ${d.destino} --reloj ` +
                                    `${reloj} --limite ${LIMITE_S} ${esto.nombre}`;
    $('repetir-sorteo').hidden = false;
    return true;
  }

  $('pedir-sorteos').addEventListener('submit', (e) => {
    e.preventDefault();
    sortear();
  });
  $('cancelar-sorteos').addEventListener('click', cancelar);
  $('elegir-sorteo').addEventListener('submit', (e) => {
    e.preventDefault();
    verSorteo(relojSorteo.value);
  });
  $('sorteo-maximo').addEventListener('click', () => {
    if (hecho) {
      verSorteo(hecho.distribucion.reloj_del_maximo);
    }
  });
  // The run chosen, animated in the other view: the dialogue again, its clock fixed to the
  // run's, and the method and the pair typed.
  $('simular-sorteo').addEventListener('click', async () => {
    const reloj = Number(relojSorteo.value);
    if (!hecho || !(await verSorteo(reloj)) || !window.grafoSimularConReloj) {
      return;
    }
    const {origen, destino} = hecho.distribucion;
    window.grafoSimularConReloj(reloj, `4\n${origen}\n${destino}\n`);
    $('ver-simular').click();
  });
  // A bar of the histogram clicked: its first run.
  $('lienzo-sorteos').addEventListener('click', async (e) => {
    const esto = hecho;
    const lienzo = e.currentTarget;
    if (!esto || lienzo.clientWidth === 0) {
      return;
    }
    const x = Math.floor(e.offsetX * lienzo.width / lienzo.clientWidth);
    const {i, error} = await comparar.trabajadores()[0]({orden: 'sorteo-de-la-barra', x});
    if (hecho !== esto) {
      return;
    }
    if (error) {
      estado.textContent = tr('En el histograma, {}.', error);
      return;
    }
    verSorteo(esto.distribucion.reloj_inicial + i);
  });
  $('guardar-sorteos').addEventListener('click', () => {
    if (hecho) {
      comparar.guardar($('lienzo-sorteos'),
                       `grafo-sorteos-${hecho.distribucion.origen}-${hecho.distribucion.destino}.png`);
    }
  });

  // Another network: what was shown was of the old one.
  document.addEventListener('grafo:red', (e) => {
    red = e.detail;
    ++vez;
    hecho = null;
    vista.hidden = true;
  });
})();

'use strict';
// The "Ejercicios" view of the page: an exercise made from a seed, its network's picture with
// the pair marked, an answer checked at once, the solution, the next seed, and the answers given
// since the page was opened as a CSV file. The exercise, its picture and the check of an answer
// come from the exercise core in WebAssembly (ejercicios.js, in trabajador_ejercicios.js),
// started when the view is first opened: the page never works an answer out by itself.

(function () {
  const $ = (id) => document.getElementById(id);
  const vista = $('ejercicios');
  const pestana = $('ver-ejercicios');
  if (!vista || !pestana) {
    return;
  }
  const SEMILLA_MAXIMA = 4294967295;
  const {ANCHO, ALTO} = CONSTANTES;
  const estado = $('estado-ejercicio');
  const semilla = $('semilla');
  const respuesta = $('respuesta');
  const veredicto = $('veredicto');
  const solucion = $('solucion');
  const puntuacion = $('puntuacion');
  const descargar = $('descargar-puntuacion');

  // --- The view, beside Simular and Comparar (comparar.js shows those two and says so).

  function ver() {
    for (const id of ['simular', 'comparar']) {
      $(id).hidden = true;
    }
    vista.hidden = false;
    for (const p of document.querySelectorAll('#vistas [role="tab"]')) {
      const elegida = p === pestana;
      p.setAttribute('aria-selected', String(elegida));
      p.tabIndex = elegida ? 0 : -1;
    }
    if (actual) {
      nombrarActual();
    } else {
      abrir(semillaPedida() ?? Math.floor(Math.random() * 10000));
    }
  }
  pestana.addEventListener('click', ver);
  document.addEventListener('grafo:vista', () => {
    vista.hidden = true;
    pestana.setAttribute('aria-selected', 'false');
    pestana.tabIndex = -1;
  });

  // The arrows go along the three tabs: comparar.js takes them between its two, and this view
  // comes after Comparar.
  $('vistas').addEventListener('keydown', (e) => {
    const comparar = $('ver-comparar');
    if (e.key === 'ArrowRight' && e.target === comparar) {
      ver();
      pestana.focus();
    } else if (e.key === 'ArrowLeft' && e.target === pestana) {
      comparar.click();
      comparar.focus();
    }
  });

  // "#ejercicio=4127" opens that exercise.
  function semillaPedida() {
    const m = /^#ejercicio=(\d{1,10})$/.exec(location.hash);
    return m && Number(m[1]) <= SEMILLA_MAXIMA ? Number(m[1]) : null;
  }
  const nombrar = (n) => history.replaceState(null, '', '#ejercicio=' + n);
  // An exercise of a teacher's set has no seed of its own to put in the address.
  function nombrarActual() {
    if (actual.semilla !== null) {
      nombrar(actual.semilla);
    }
  }

  // --- The exercise core, in a worker started when the view is first opened. One order at a
  // time; an exercise asked for while another is being made ends that one's worker: the last
  // number typed wins, however long the one before would have taken.

  let trabajador = null;
  let enCurso = null; // {resolver, rechazar} of the order in progress
  function empezar() {
    const este = grafoIdioma.trabajador('trabajador_ejercicios.js');
    trabajador = este;
    // An answer the worker had sent before it was ended can still arrive: it belongs to the order
    // given up, never to the one now in progress.
    este.onmessage = (e) => {
      if (este !== trabajador) {
        return;
      }
      const orden = enCurso;
      enCurso = null;
      orden.resolver(e.data);
    };
    este.onerror = (e) => {
      if (este !== trabajador) {
        return;
      }
      const orden = enCurso;
      enCurso = null;
      trabajador.terminate();
      trabajador = null;
      if (orden) {
        orden.rechazar(
            new Error(e.message || tr('no se pudo cargar el programa de los ejercicios')));
      }
    };
  }
  function pedir(orden) {
    if (enCurso && orden.orden !== 'veredicto') {
      trabajador.terminate();
      trabajador = null;
      enCurso.rechazar(null);
      enCurso = null;
    }
    if (enCurso) {
      return Promise.reject(null);
    }
    if (!trabajador) {
      empezar();
    }
    return new Promise((resolver, rechazar) => {
      enCurso = {resolver, rechazar};
      trabajador.postMessage(orden);
    });
  }

  // --- One exercise: {semilla, tipo, pregunta, respuesta, ...} as inundar --ejercicio --json.

  let actual = null;
  let contestado = false;
  // The teacher's set last opened, {texto, nombre, ejercicios}, and the place of the exercise
  // shown in it (null for a seed's).
  let conjunto = null;
  let indice = null;

  const abrir = (n) => preparar({orden: 'ejercicio', semilla: n}, tr('ejercicio {}', n));
  function abrirDelConjunto(i) {
    preparar({orden: 'ejercicio', conjunto: {texto: conjunto.texto, nombre: conjunto.nombre},
              indice: i},
             tr('ejercicio {} de {}', i + 1, conjunto.nombre));
  }

  async function preparar(orden, etiqueta) {
    estado.textContent = tr('Preparando el {}…', etiqueta);
    let r;
    try {
      r = await pedir(orden);
    } catch (e) {
      // null: another exercise was asked for meanwhile.
      if (e) {
        estado.textContent = tr('Los ejercicios no se pueden cargar: {}.', e.message);
      }
      return;
    }
    if (!r.ejercicio) {
      estado.textContent = tr('No hay {}: {}.', etiqueta, r.motivo);
      return;
    }
    actual = r.ejercicio;
    indice = orden.indice ?? null;
    marcarEnLista();
    contestado = false;
    // A number being typed meanwhile is left as it is.
    if (document.activeElement !== semilla && actual.semilla !== null) {
      semilla.value = String(actual.semilla);
    }
    estado.textContent = '';
    $('pregunta-ejercicio').textContent = actual.pregunta;
    respuesta.value = '';
    veredicto.textContent = '';
    veredicto.className = '';
    solucion.hidden = true;
    dibujar(r.pixeles);
    posiciones = r.posiciones;
    // Where the nodes are, for whoever reads the page: the tests click on them.
    $('lienzo-ejercicio').dataset.posiciones = posiciones.join(',');
    $('ejercicio').hidden = false;
    if (!vista.hidden) {
      nombrarActual();
    }
  }

  function dibujar(pixeles) {
    const lienzo = $('lienzo-ejercicio');
    lienzo.hidden = !pixeles;
    if (pixeles) {
      const imagen = new ImageData(new Uint8ClampedArray(pixeles), ANCHO, ALTO);
      lienzo.getContext('2d').putImageData(imagen, 0, 0);
    }
  }

  // "¿Por qué enlaces la reenvía?": a click or a tap on a node of the picture puts its number in
  // the answer, or takes it out; typing the numbers does the same.
  let posiciones = null;
  const RADIO_NODO = 24; // pixels of the picture around a node's centre that pick it
  $('lienzo-ejercicio').addEventListener('click', (e) => {
    if (!actual || actual.tipo !== 2 || !posiciones) {
      return;
    }
    const caja = e.currentTarget.getBoundingClientRect();
    const x = (e.clientX - caja.left) * ANCHO / caja.width;
    const y = (e.clientY - caja.top) * ALTO / caja.height;
    for (let nodo = 0; nodo < posiciones.length / 2; ++nodo) {
      if (Math.hypot(posiciones[2 * nodo] - x, posiciones[2 * nodo + 1] - y) <= RADIO_NODO) {
        const dichos = respuesta.value.match(/\d+/g) || [];
        const otros = dichos.filter((n) => Number(n) !== nodo);
        respuesta.value = (otros.length < dichos.length ? otros : [...dichos, String(nodo)])
                              .join(', ');
        return;
      }
    }
  });

  // --- Answers, checked by the core; the first that reads counts for the score.

  const dadas = [];
  $('responder').addEventListener('submit', async (e) => {
    e.preventDefault();
    if (!actual) {
      return;
    }
    const dada = respuesta.value;
    const esta = actual;
    let v;
    try {
      v = await pedir({orden: 'veredicto', respuesta: dada});
    } catch (e) {
      return;
    }
    if (esta !== actual) {
      return;
    }
    if (!v.leida) {
      veredicto.className = 'ilegible';
      veredicto.textContent = v.motivo;
      return;
    }
    veredicto.className = v.bien ? 'bien' : 'mal';
    veredicto.textContent = v.bien ? tr('¡Bien! {}', actual.respuesta) :
                                     tr('No. La respuesta es: {}', actual.respuesta);
    if (!contestado) {
      contestado = true;
      const cual = actual.semilla ?? tr('{}, línea {}', conjunto.nombre, actual.linea);
      dadas.push({semilla: cual, pregunta: actual.pregunta, dada,
                  correcta: actual.respuesta, bien: v.bien});
      puntuar();
    }
  });

  // "Ver la solución": the answer, and the run played in Simular on the exercise's network with
  // explain mode on, held at the pass the question is about. Method 4 draws on the exercise's
  // clock, as inundar's run of it does. The order of the four methods is given in words and
  // played as method 4's run, the one a student cannot work out by hand.
  $('ver-solucion').addEventListener('click', () => {
    if (!actual) {
      return;
    }
    solucion.textContent = tr('Solución: {}', actual.respuesta);
    solucion.hidden = false;
    const metodo = {4: 4, 5: 1}[actual.tipo] ?? actual.metodo;
    const programa = window.Module;
    if (!metodo || (actual.tipo === 5 && actual.valor === null) || !programa ||
        !programa._grafo_solucion || !programa.teclado) {
      return;
    }
    const saltos = actual.tipo === 5 ? actual.valor : metodo === 4 ? 0 : actual.saltos || 0;
    // The event's pass is the one after the passes drawn up to it.
    programa._grafo_solucion(saltos, actual.pasada ? actual.pasada - 1 : 0);
    teclear(programa, metodo + '\n' + actual.origen + '\n' + actual.destino + '\n');
    $('ver-simular').click();
    const cual = actual.semilla ?? tr('{} de {}', indice + 1, conjunto.nombre);
    document.dispatchEvent(new CustomEvent('grafo:usar-red', {detail: {
      bytes: new TextEncoder().encode(actual.red),
      nombre: actual.nombre_red || 'ejercicio_' + actual.semilla + '.txt',
      titulo: tr('la red del ejercicio {}', cual),
      reloj: metodo === 4 ? actual.reloj : undefined,
    }}));
  });

  // The keys of the run, typed once the new dialogue asks for the method: its first figures
  // line is the empty one of the menu.
  let pendientes = null;
  let envuelto = false;
  function teclear(programa, teclas) {
    pendientes = teclas;
    if (envuelto) {
      return;
    }
    envuelto = true;
    const marcar = programa.alMarcar;
    programa.alMarcar = (texto, aviso, enPausa) => {
      marcar(texto, aviso, enPausa);
      if (pendientes && texto === '') {
        const t = pendientes;
        pendientes = null;
        for (const c of t) {
          programa.teclado.caracter(c);
        }
      }
    };
  }

  $('ejercicio-semilla').addEventListener('submit', (e) => {
    e.preventDefault();
    const texto = semilla.value.trim();
    if (!/^\d{1,10}$/.test(texto) || Number(texto) > SEMILLA_MAXIMA) {
      estado.textContent = tr('El número de un ejercicio va del 0 al {}.', SEMILLA_MAXIMA);
      return;
    }
    abrir(Number(texto));
  });

  // "Otro": the next seed, or in a set the next of its exercises.
  $('otro-ejercicio').addEventListener('click', () => {
    if (indice !== null) {
      abrirDelConjunto((indice + 1) % conjunto.ejercicios.length);
    } else {
      abrir(actual && actual.semilla !== null ? (actual.semilla + 1) % (SEMILLA_MAXIMA + 1) : 0);
    }
  });

  // --- "Abrir ejercicios…": a teacher's set file, read by the exercise core. Its exercises are
  // listed, each opened as a seed's is; a set with faults shows the reader's messages and the
  // exercise in the view stays.

  const lista = $('lista-conjunto');
  $('abrir-conjunto').addEventListener('click', () => $('fichero-conjunto').click());
  $('fichero-conjunto').addEventListener('change', async (e) => {
    const fichero = e.target.files[0];
    e.target.value = '';
    if (!fichero) {
      return;
    }
    const texto = await fichero.text();
    estado.textContent = tr('Leyendo {}…', fichero.name);
    let r;
    try {
      r = await pedir({orden: 'conjunto', texto, nombre: fichero.name});
    } catch (x) {
      if (x) {
        estado.textContent = tr('Los ejercicios no se pueden cargar: {}.', x.message);
      }
      return;
    }
    if (!r.ejercicios) {
      estado.textContent = r.motivo;
      return;
    }
    conjunto = {texto, nombre: fichero.name, ejercicios: r.ejercicios};
    const nombre = $('nombre-conjunto');
    nombre.textContent = r.ejercicios.length === 1 ?
        tr('{}: 1 ejercicio', fichero.name) :
        tr('{}: {} ejercicios', fichero.name, r.ejercicios.length);
    nombre.hidden = false;
    listar();
  });

  function listar() {
    lista.replaceChildren(...conjunto.ejercicios.map((e, i) => {
      const boton = document.createElement('button');
      boton.type = 'button';
      boton.textContent = e.pregunta;
      boton.addEventListener('click', () => abrirDelConjunto(i));
      const elemento = document.createElement('li');
      elemento.append(boton);
      return elemento;
    }));
    lista.hidden = false;
    indice = null;
    abrirDelConjunto(0);
  }

  function marcarEnLista() {
    lista.querySelectorAll('button').forEach((b, i) => {
      if (i === indice) {
        b.setAttribute('aria-current', 'true');
      } else {
        b.removeAttribute('aria-current');
      }
    });
  }

  // --- The score, and the answers as a spreadsheet's file.

  function puntuar() {
    const bien = dadas.filter((d) => d.bien).length;
    puntuacion.textContent = tr('{} de {} bien', bien, dadas.length);
    descargar.disabled = dadas.length === 0;
  }

  const campo = (v) => '"' + String(v).replaceAll('"', '""') + '"';
  function csv() {
    const filas = [[tr('semilla'), tr('pregunta'), tr('respuesta'), tr('correcta'), tr('bien')]];
    for (const d of dadas) {
      filas.push([d.semilla, d.pregunta, d.dada, d.correcta, d.bien ? tr('sí') : tr('no')]);
    }
    return filas.map((f) => f.map(campo).join(',')).join('\r\n') + '\r\n';
  }

  descargar.addEventListener('click', () => {
    const enlace = document.createElement('a');
    enlace.href = URL.createObjectURL(new Blob([csv()], {type: 'text/csv'}));
    enlace.download = 'ejercicios.csv';
    enlace.click();
    setTimeout(() => URL.revokeObjectURL(enlace.href), 10000);
  });

  if (semillaPedida() !== null) {
    ver();
  }
})();

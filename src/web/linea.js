'use strict';
// The timeline of a run, under the picture: a slider over the drawing passes made so far, on
// the pass shown, with marks at the first delivery, the pass with the most packets in flight
// and the end (or where the run stopped). Dragging it, or its keys (the arrows by one pass,
// Page Up and Page Down by ten, Home and End), holds the run at that pass: the page asks the
// program for it with Module.teclado.pasada, the one way to go to a pass. While the run is
// still being made the slider covers what has been made; with no run on it is hidden. The race
// of Comparar has the same slider, over its frames, with the marks of its four runs.

(function () {
  const Module = window.Module;
  const lado = document.getElementById('lado');
  if (!Module || !lado) {
    return;
  }
  const SALTO = 10;

  // A slider from 1 to `hechas`, with its marks and their names under it. `pedir(n)` is called
  // with the pass (or frame) asked for, by dragging or by the keys; `desde()` is the one the
  // keys count from.
  function barra(id, etiqueta, pedir, desde, hechas) {
    const caja = document.createElement('div');
    caja.className = 'linea';
    caja.hidden = true;
    const control = document.createElement('input');
    control.type = 'range';
    control.id = id;
    control.min = '1';
    control.step = '1';
    control.setAttribute('aria-label', etiqueta);
    const marcas = document.createElement('div');
    marcas.className = 'linea-marcas';
    marcas.setAttribute('aria-hidden', 'true');
    const leyenda = document.createElement('p');
    leyenda.className = 'linea-leyenda';
    caja.append(control, marcas, leyenda);
    control.addEventListener('input', () => pedir(Number(control.value)));
    control.addEventListener('keydown', (e) => {
      const n = desde();
      const destino = {
        ArrowLeft: n - 1, ArrowDown: n - 1, ArrowRight: n + 1, ArrowUp: n + 1,
        PageUp: n - SALTO, PageDown: n + SALTO, Home: 1, End: hechas(),
      }[e.key];
      if (destino === undefined) {
        return;
      }
      e.preventDefault();
      pedir(Math.min(Math.max(1, destino), Math.max(1, hechas())));
    });
    return {caja, control, marcas, leyenda};
  }

  // --- The run's timeline, under the picture.

  // What the program last told: the pass shown and the passes made.
  let hechas = 0;
  let mostrada = 0;
  // The pass asked for and not shown yet: the slider stays there meanwhile.
  let pedida = 0;

  function pedirPasada(pasada) {
    const n = Math.min(Math.max(1, Math.round(pasada)), Math.max(1, hechas));
    linea.control.value = String(n);
    if (n === pedida || (pedida === 0 && n === mostrada)) {
      return;
    }
    pedida = n;
    if (Module.teclado) {
      Module.teclado.pasada(n);
    }
  }

  const linea = barra('linea-pasada', tr('Pasada de la simulación'), pedirPasada,
                      () => pedida || mostrada, () => hechas);
  linea.caja.id = 'linea';
  lado.prepend(linea.caja);

  // A mark at `valor` of a slider from 1 to `de`, named by `titulo`.
  function ponerMarca(b, valor, de, clase, titulo) {
    const m = document.createElement('span');
    m.className = 'linea-marca ' + clase;
    situarMarca(m, valor, de, titulo);
    b.marcas.appendChild(m);
  }

  // Only what differs is written: a mark told its unchanged place costs the page a layout.
  function situarMarca(m, valor, de, titulo) {
    const parte = de > 1 ? (valor - 1) / (de - 1) : 0;
    const izquierda = 'calc(' + (100 * parte).toFixed(3) + '% - 1px)';
    if (m.title !== titulo) {
      m.title = titulo;
    }
    if (m.dataset.valor !== String(valor)) {
      m.dataset.valor = String(valor);
    }
    if (m.style.left !== izquierda) {
      m.style.left = izquierda;
    }
  }

  // The names of the marks, each `[clase, texto]` after the shape of its mark, so that the kind
  // of a mark is told by its shape as well as its colour.
  function escribirLeyenda(b, partes) {
    b.leyenda.replaceChildren();
    partes.forEach(([clase, texto], i) => {
      if (i > 0) {
        b.leyenda.append(' · ');
      }
      const parte = document.createElement('span');
      parte.className = 'linea-clave ' + clase;
      parte.textContent = texto;
      b.leyenda.append(parte);
    });
  }

  // The legend as last written: at every pass of a run the marks move, as the slider covers
  // one more pass, but their names seldom change.
  let leyendaEscrita = '';

  // The delivery's mark sits at the pass whose picture shows it, `entregaEn`, and names the
  // delivery's own pass, the one its events and exercises give: past the last drawn pass when the
  // copy arrives in the final pause, which draws nothing. Each mark is [at, class, name, pass
  // named].
  function dibujarMarcas(terminada, entrega, pico, entregaEn) {
    const marcas = [];
    if (entregaEn > 0 && entregaEn <= hechas) {
      marcas.push([entregaEn, 'entrega', tr('primera entrega'), entrega]);
    }
    if (pico > 0 && pico <= hechas) {
      marcas.push([pico, 'pico', tr('más en vuelo'), pico]);
    }
    if (terminada) {
      marcas.push([hechas, 'fin', tr('fin'), hechas]);
    }
    const hijos = linea.marcas.children;
    const iguales = hijos.length === marcas.length &&
                    marcas.every(([, clase], i) => hijos[i].classList.contains(clase));
    if (!iguales) {
      linea.marcas.replaceChildren();
    }
    marcas.forEach(([en, clase, texto, dicha], i) => {
      const titulo = tr('{}: pasada {}', texto, dicha);
      if (iguales) {
        situarMarca(hijos[i], en, hechas, titulo);
      } else {
        ponerMarca(linea, en, hechas, clase, titulo);
      }
    });
    const partes = marcas.map(([, clase, texto, dicha]) => [clase, texto + ' ' + dicha]);
    const leyenda = JSON.stringify(partes);
    if (leyenda !== leyendaEscrita) {
      leyendaEscrita = leyenda;
      escribirLeyenda(linea, partes);
    }
  }

  // A property of the slider written only when it changes.
  function poner(nombre, valor) {
    if (linea.control[nombre] !== valor) {
      linea.control[nombre] = valor;
    }
  }

  Module.alLinea = (pasada, nuevas, terminada, entrega, pico, entregaEn) => {
    if (linea.caja.hidden !== nuevas <= 0) {
      linea.caja.hidden = nuevas <= 0;
    }
    if (linea.caja.hidden) {
      hechas = mostrada = pedida = 0;
      return;
    }
    const cambio = nuevas !== hechas;
    hechas = nuevas;
    mostrada = pasada;
    poner('max', String(Math.max(1, hechas)));
    if (pedida === 0 || pedida === pasada || pedida > hechas) {
      pedida = 0;
      poner('value', String(Math.max(1, pasada)));
    }
    const texto = tr('pasada {} de {}', pasada, hechas);
    if (linea.control.getAttribute('aria-valuetext') !== texto) {
      linea.control.setAttribute('aria-valuetext', texto);
    }
    if (cambio || terminada) {
      dibujarMarcas(terminada, entrega, pico, entregaEn);
    }
  };

  // --- The race's timeline in Comparar, over its frames (those of the longest of the four
  // runs), under its picture.

  const lienzoCarrera = document.getElementById('lienzo-carrera');
  if (!window.grafoCarrera || !lienzoCarrera) {
    return;
  }
  let cuadros = 0;
  let cuadro = 1;
  const carrera = barra('linea-carrera', tr('Cuadro de la carrera'), (n) => {
    carrera.control.value = String(n);
    window.grafoCarrera.irA(n - 1);
  }, () => cuadro, () => cuadros);
  carrera.caja.hidden = false;
  lienzoCarrera.after(carrera.caja);
  window.grafoCarrera.alMostrar = (mostrado, total) => {
    cuadros = total;
    cuadro = mostrado + 1;
    carrera.control.max = String(Math.max(1, total));
    carrera.control.value = String(cuadro);
    carrera.control.setAttribute('aria-valuetext', tr('cuadro {} de {}', cuadro, total));
  };

  // The landmarks of the four runs, as the race's program gives them: every method's first
  // delivery and end, and the peak of the run with the most packets in flight, each at the
  // frame that shows it. The names say the drawing pass, as inundar counts them, and the method.
  window.grafoCarrera.alCorrer = ({cuadros: total, marcas, nombres}) => {
    carrera.marcas.replaceChildren();
    const entregas = [];
    const fines = [];
    marcas.forEach((m, i) => {
      const metodo = (i + 1) + ' ' + nombres[i];
      if (m.cuadro_entrega > 0) {
        ponerMarca(carrera, m.cuadro_entrega, total, 'entrega',
                   tr('primera entrega del {}: pasada {}', metodo, m.pasada_entrega));
        entregas.push(metodo + ' ' + m.pasada_entrega);
      }
      ponerMarca(carrera, m.cuadro_fin, total, 'fin',
                 tr('fin del {}: pasada {}', metodo, m.pasadas));
      fines.push(metodo + ' ' + m.pasadas);
    });
    const partes = [];
    if (entregas.length > 0) {
      partes.push(['entrega', tr('primera entrega: {}', entregas.join(', '))]);
    }
    const mayor = marcas.reduce((j, m, i) => (m.en_vuelo > marcas[j].en_vuelo ? i : j), 0);
    const pico = marcas[mayor];
    if (pico && pico.cuadro_pico > 0) {
      const metodo = (mayor + 1) + ' ' + nombres[mayor];
      ponerMarca(carrera, pico.cuadro_pico, total, 'pico',
                 tr('más en vuelo ({}, {}): pasada {}', pico.en_vuelo, metodo, pico.pasada_pico));
      partes.push(['pico', tr('más en vuelo: {} {}', metodo, pico.pasada_pico)]);
    }
    partes.push(['fin', tr('fin: {}', fines.join(', '))]);
    escribirLeyenda(carrera, partes);
  };
})();

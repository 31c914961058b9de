'use strict';
// The timeline of a run, under the picture: a slider over the drawing passes made so far, on
// the pass shown, with marks at the first delivery, the pass with the most packets in flight
// and the end (or where the run stopped). Dragging it, or its keys (the arrows by one pass,
// Page Up and Page Down by ten, Home and End), holds the run at that pass: the page asks the
// program for it with Module.teclado.pasada, the one way to go to a pass. While the run is
// still being made the slider covers what has been made; with no run on it is hidden.

(function () {
  const Module = window.Module;
  const lado = document.getElementById('lado');
  if (!Module || !lado) {
    return;
  }
  const SALTO = 10;

  const linea = document.createElement('div');
  linea.id = 'linea';
  linea.hidden = true;
  const control = document.createElement('input');
  control.type = 'range';
  control.id = 'linea-pasada';
  control.min = '1';
  control.step = '1';
  control.setAttribute('aria-label', 'Pasada de la simulación');
  const marcas = document.createElement('div');
  marcas.className = 'linea-marcas';
  marcas.setAttribute('aria-hidden', 'true');
  const leyenda = document.createElement('p');
  leyenda.className = 'linea-leyenda';
  linea.append(control, marcas, leyenda);
  lado.prepend(linea);

  // What the program last told: the pass shown and the passes made.
  let hechas = 0;
  let mostrada = 0;
  // The pass asked for and not shown yet: the slider stays there meanwhile.
  let pedida = 0;

  function marca(pasada, clase, texto) {
    const m = document.createElement('span');
    m.className = 'linea-marca ' + clase;
    m.title = texto + ': pasada ' + pasada;
    const parte = hechas > 1 ? (pasada - 1) / (hechas - 1) : 0;
    m.style.left = 'calc(' + (100 * parte).toFixed(3) + '% - 1px)';
    marcas.appendChild(m);
    return texto + ' ' + pasada;
  }

  function dibujarMarcas(terminada, entrega, pico) {
    marcas.replaceChildren();
    const textos = [];
    if (entrega > 0 && entrega <= hechas) {
      textos.push(marca(entrega, 'entrega', 'primera entrega'));
    }
    if (pico > 0 && pico <= hechas) {
      textos.push(marca(pico, 'pico', 'más en vuelo'));
    }
    if (terminada) {
      textos.push(marca(hechas, 'fin', 'fin'));
    }
    leyenda.textContent = textos.join(' · ');
  }

  Module.alLinea = (pasada, nuevas, terminada, entrega, pico) => {
    linea.hidden = nuevas <= 0;
    if (linea.hidden) {
      hechas = mostrada = pedida = 0;
      return;
    }
    const cambio = nuevas !== hechas;
    hechas = nuevas;
    mostrada = pasada;
    control.max = String(Math.max(1, hechas));
    if (pedida === 0 || pedida === pasada || pedida > hechas) {
      pedida = 0;
      control.value = String(Math.max(1, pasada));
    }
    control.setAttribute('aria-valuetext', 'pasada ' + pasada + ' de ' + hechas);
    if (cambio || terminada) {
      dibujarMarcas(terminada, entrega, pico);
    }
  };

  function pedir(pasada) {
    const n = Math.min(Math.max(1, Math.round(pasada)), Math.max(1, hechas));
    control.value = String(n);
    if (n === pedida || (pedida === 0 && n === mostrada)) {
      return;
    }
    pedida = n;
    if (Module.teclado) {
      Module.teclado.pasada(n);
    }
  }

  control.addEventListener('input', () => pedir(Number(control.value)));
  control.addEventListener('keydown', (e) => {
    const desde = pedida || mostrada;
    const destino = {
      ArrowLeft: desde - 1, ArrowDown: desde - 1, ArrowRight: desde + 1, ArrowUp: desde + 1,
      PageUp: desde - SALTO, PageDown: desde + SALTO, Home: 1, End: hechas,
    }[e.key];
    if (destino === undefined) {
      return;
    }
    e.preventDefault();
    pedir(destino);
  });
})();

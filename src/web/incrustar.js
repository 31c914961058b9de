'use strict';
// The page inside another page (a course page, a wiki, slides). With "?incrustar" in its
// address it shows only the picture and the run's controls, with the run's figures and the
// question asked, sized to its frame; «Insertar» gives the <iframe> that shows the state on
// screen so. A frame sandboxed without an origin of its own (sandbox="allow-scripts") may fetch
// nothing from the page's server, grafo.wasm included: the program's bytes then come in a
// script, grafo_wasm.js, which a page of any origin may run.
//
// Loaded before the page's other scripts, so that the frame's layout is the first one drawn.

(function () {
  const activa = new URLSearchParams(location.search).has('incrustar');
  if (activa) {
    document.documentElement.classList.add('incrustada');
  }

  // The height «Insertar» gives the frame under the picture, in CSS pixels, for the controls the
  // frame keeps: they take 193 in Chromium at 640 wide, and a larger font needs a little more.
  // The frame is the picture's width, so that it is drawn at one pixel each, crisp.
  const ALTO_DE_LOS_MANDOS = 200;

  // The program's bytes, or null when grafo.js may fetch them itself.
  const binario = self.origin !== 'null' ? Promise.resolve(null) : new Promise((resolver, rechazar) => {
    const guion = document.createElement('script');
    guion.src = 'grafo_wasm.js';
    guion.onload = () => {
      const bytes = Uint8Array.from(atob(self.GRAFO_WASM), (c) => c.charCodeAt(0));
      delete self.GRAFO_WASM;
      resolver(bytes);
    };
    guion.onerror = rechazar;
    document.head.appendChild(guion);
  });

  // The page's address without its fragment, with "incrustar" in its query.
  function direccionIncrustada() {
    const url = new URL(location.href);
    url.hash = '';
    const consulta = url.search.slice(1);
    return url.origin + url.pathname + '?' + (consulta ? consulta + '&' : '') + 'incrustar';
  }

  const escapar = (texto) => texto.replace(/&/g, '&amp;').replace(/</g, '&lt;')
                                  .replace(/>/g, '&gt;').replace(/"/g, '&quot;');

  // What the frame shows, for its title: the network and the run of the link's fragment.
  function tituloDe(fragmento) {
    const campos = new URLSearchParams(fragmento.replace(/^[^&]*&/, ''));
    const red = window.grafoPagina.titulo();
    const [m, o, d, p] = ['m', 'o', 'd', 'p'].map((clave) => campos.get(clave));
    if (m === null) {
      return tr('grafo: {}', red);
    }
    return p === null ? tr('grafo: {}, método {} del nodo {} al {}', red, m, o, d) :
                        tr('grafo: {}, método {} del nodo {} al {}, pasada {}', red, m, o, d, p);
  }

  // The <iframe> of the state shown, or null (the page says why).
  function codigo() {
    const enlace = window.grafoEnlace.enlaceActual();
    if (!enlace) {
      return null;
    }
    const fragmento = enlace.slice(enlace.indexOf('#') + 1);
    const src = direccionIncrustada() + '#' + fragmento;
    const {ANCHO, ALTO} = CONSTANTES;
    return `<iframe src="${escapar(src)}" width="${ANCHO}" height="${ALTO + ALTO_DE_LOS_MANDOS}" ` +
           `sandbox="allow-scripts" title="${escapar(tituloDe(fragmento))}" loading="lazy">` +
           '</iframe>';
  }

  async function insertar(e) {
    const boton = e.currentTarget;
    const panel = document.getElementById('insertado');
    const texto = document.getElementById('codigo-insertar');
    const hecho = codigo();
    if (!hecho) {
      return;
    }
    boton.dataset.codigo = hecho;
    texto.value = hecho;
    panel.hidden = false;
    boton.setAttribute('aria-expanded', 'true');
    texto.focus();
    texto.select();
    // The code is in view, selected, whether the clipboard takes it or not.
    try {
      await navigator.clipboard.writeText(hecho);
      boton.textContent = tr('Código copiado');
      setTimeout(() => (boton.textContent = tr('Insertar')), 2000);
    } catch (error) {
      // No clipboard here (an insecure page, a refusal): it is copied by hand.
    }
  }

  // The full page, in a tab of its own, on the state the frame shows.
  function aLaPagina(e) {
    const enlace = window.grafoEnlace && window.grafoEnlace.enlaceActual();
    const url = new URL(enlace || location.href);
    url.searchParams.delete('incrustar');
    e.currentTarget.href = url.href;
  }

  // --- Explain mode's panel in the frame: beside the picture where both fit (the picture at one
  // device pixel a pixel at least, the panel whole, the controls under both); elsewhere over the
  // picture's right side, with a button in the bar that puts it away and brings it back.

  let conPanel = false;
  let plegar = null;

  function ponerPlegar(juego) {
    plegar = document.createElement('button');
    plegar.type = 'button';
    plegar.id = 'plegar-panel';
    plegar.setAttribute('aria-controls', 'panel-explicar');
    plegar.addEventListener('click', () => {
      juego.classList.toggle('panel-plegado');
      rotularPlegar(juego);
      // The keys go on to the program, as after the keypad.
      document.getElementById('pantalla').focus({preventScroll: true});
    });
    document.getElementById('a-la-pagina').before(plegar);
  }

  function rotularPlegar(juego) {
    const plegado = juego.classList.contains('panel-plegado');
    plegar.textContent = plegado ? tr('Ver la explicación') : tr('Ocultar la explicación');
    plegar.setAttribute('aria-expanded', String(!plegado));
  }

  // Lays the panel out for a space `ancho` wide and `alto` high above the controls, `hueco`
  // between the picture and the panel; the width it leaves the picture.
  function anchoDeLaImagen(ancho, alto, hueco, dpr) {
    const juego = document.getElementById('juego');
    const panel = document.getElementById('panel-explicar');
    const antes = conPanel;
    conPanel = !panel.hidden;
    const libre = ancho - hueco - panel.width;
    const alLado = conPanel && libre * dpr >= CONSTANTES.ANCHO && alto >= panel.height;
    juego.classList.toggle('panel-al-lado', alLado);
    juego.classList.toggle('panel-encima', conPanel && !alLado);
    if (conPanel && !antes) {
      // The mode turned on again shows its panel.
      juego.classList.remove('panel-plegado');
    }
    if (!plegar) {
      ponerPlegar(juego);
    }
    rotularPlegar(juego);
    return alLado ? libre : ancho;
  }

  document.addEventListener('DOMContentLoaded', () => {
    document.getElementById('insertar').addEventListener('click', insertar);
    document.getElementById('cerrar-insertado').addEventListener('click', () => {
      document.getElementById('insertado').hidden = true;
      document.getElementById('insertar').setAttribute('aria-expanded', 'false');
    });
    document.getElementById('a-la-pagina').addEventListener('click', aLaPagina);
    // In a frame the picture takes what its controls leave, and they take their height only once
    // laid out (the timeline comes from its script, the question with the dialogue): the page
    // sizes the picture again, as for a window resized, whenever their height changes.
    if (activa) {
      let alto = 0;
      new ResizeObserver((entradas) => {
        const nuevo = entradas[0].contentRect.height;
        if (nuevo !== alto) {
          alto = nuevo;
          window.dispatchEvent(new Event('resize'));
        }
      }).observe(document.getElementById('lado'));
    }
  });

  window.grafoIncrustar = {activa, binario: () => binario, anchoDeLaImagen};
})();

'use strict';
// The page's language. Its texts are written in Spanish, and the Spanish is the key of every
// translation: `tr(s)` gives the chosen language's text for a script's Spanish `s`, the program's
// texts ask `grafoIdioma.traducir(s)`, and index.html's texts are translated in place once it is
// parsed, before the page's other scripts run. With Spanish chosen, or no catalogue for the
// language, nothing is loaded and nothing changes.
//
// The language is the one chosen with the page's switch (kept in localStorage, or in the address
// as ?idioma=LL where the page has no storage), else the first of the browser's languages that
// grafo has, else Spanish. A catalogue is catalogo-LL.js, made at build time from po/LL.po; the
// page loads it before its other scripts, and a worker, told the language in its name
// (`grafoIdioma.trabajador`), imports it before its program. Not in its address: a worker served
// by the offline copy (sw.js) has the address kept there, without the query.

(function () {
  // The languages with a catalogue, from po/LINGUAS at build time; Spanish needs none.
  const LENGUAS = ['es', ...'@LENGUAS@'.split(' ').filter((l) => /^[a-z]{2,3}$/.test(l))];
  // Each language's name in itself, for the switch.
  const NOMBRES = {es: 'español', en: 'English'};
  const CLAVE = 'grafo.idioma';
  const enPagina = typeof document !== 'undefined';

  let catalogo = {};

  const conocida = (l) => (LENGUAS.includes(l) ? l : null);
  // The pseudo-language of the layout tests, every text longer and accented: only when the
  // address asks for it, and not in the switch.
  const PSEUDO = 'qps';
  const pedida = (l) => (l === PSEUDO ? l : conocida(l));
  const primaria = (etiqueta) => String(etiqueta).toLowerCase().split('-')[0];

  // localStorage, or null where the page may not use it (a sandboxed frame throws on reading it).
  function almacen() {
    try {
      return enPagina ? window.localStorage : null;
    } catch (e) {
      return null;
    }
  }

  const deLaDireccion = () => pedida(new URLSearchParams(self.location.search).get('idioma'));

  function guardada() {
    try {
      return conocida(almacen()?.getItem(CLAVE));
    } catch (e) {
      return null;
    }
  }

  function delNavegador() {
    const preferidas = self.navigator.languages?.length ? self.navigator.languages :
                                                          [self.navigator.language];
    for (const etiqueta of preferidas) {
      const l = conocida(primaria(etiqueta));
      if (l) {
        return l;
      }
    }
    return 'es';
  }

  // The language chosen; `lengua` is the one in use, Spanish when the chosen one's catalogue
  // could not be loaded.
  const elegida = enPagina ? deLaDireccion() || guardada() || delNavegador() :
                             pedida(self.name) || 'es';
  let lengua = elegida;

  const traducir = (s) => (Object.prototype.hasOwnProperty.call(catalogo, s) ? catalogo[s] : s);

  // The text of `s` in the page's language, with each {} replaced by the next of `valores`, so
  // that a translation may put them in its own order of words.
  function tr(s, ...valores) {
    let i = 0;
    return valores.length ? traducir(s).replace(/\{\}/g, () => String(valores[i++])) : traducir(s);
  }

  // --- index.html's texts. An element whose content is text with inline markup only (as a
  // paragraph of help with its <kbd>) is translated whole, markup included, so that a
  // translation may order its words; elsewhere each text is translated alone. The key is the
  // Spanish as written, its runs of white space made one space; tools/textos_pagina.py finds
  // the same keys for the check that the catalogue has them all.
  const EN_LINEA =
      new Set(['B', 'STRONG', 'I', 'EM', 'KBD', 'CODE', 'SPAN', 'ABBR', 'SMALL', 'BR']);
  const ATRIBUTOS = ['aria-label', 'title', 'placeholder', 'alt'];
  const APARTE = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEXTAREA']);
  // The texts seen that the catalogue lacks: the page's tests ask for none.
  const faltan = [];

  const espacios = (s) => s.replace(/\s+/g, ' ').trim();
  const conLetras = (s) => /\p{L}.*\p{L}/su.test(s);
  const escapar = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

  // Whether `nodo` is text, or an inline element without attributes holding only such nodes.
  function soloEnLinea(nodo) {
    if (nodo.nodeType === Node.TEXT_NODE) {
      return true;
    }
    return nodo.nodeType === Node.ELEMENT_NODE && EN_LINEA.has(nodo.tagName) &&
           nodo.attributes.length === 0 && [...nodo.childNodes].every(soloEnLinea);
  }

  function marcado(nodo) {
    if (nodo.nodeType === Node.TEXT_NODE) {
      return escapar(nodo.data);
    }
    const nombre = nodo.tagName.toLowerCase();
    const dentro = [...nodo.childNodes].map(marcado).join('');
    return nombre === 'br' ? '<br>' : `<${nombre}>${dentro}</${nombre}>`;
  }

  function buscar(clave) {
    if (!conLetras(clave)) {
      return null;
    }
    if (Object.prototype.hasOwnProperty.call(catalogo, clave)) {
      return catalogo[clave];
    }
    faltan.push(clave);
    return null;
  }

  function traducirTexto(nodo) {
    const dicho = buscar(espacios(nodo.data));
    if (dicho !== null) {
      const [, antes, , despues] = /^(\s*)([\s\S]*?)(\s*)$/.exec(nodo.data);
      nodo.data = antes + dicho + despues;
    }
  }

  function traducirElemento(elemento) {
    for (const atributo of ATRIBUTOS) {
      if (elemento.hasAttribute(atributo)) {
        const dicho = buscar(espacios(elemento.getAttribute(atributo)));
        if (dicho !== null) {
          elemento.setAttribute(atributo, dicho);
        }
      }
    }
    if (APARTE.has(elemento.tagName)) {
      return;
    }
    const hijos = [...elemento.childNodes];
    const conElementos = hijos.some((h) => h.nodeType === Node.ELEMENT_NODE);
    if (conElementos && hijos.every(soloEnLinea)) {
      const dicho = buscar(espacios(hijos.map(marcado).join('')));
      if (dicho !== null) {
        elemento.innerHTML = dicho;
      }
      return;
    }
    for (const hijo of hijos) {
      if (hijo.nodeType === Node.TEXT_NODE) {
        traducirTexto(hijo);
      } else if (hijo.nodeType === Node.ELEMENT_NODE) {
        traducirElemento(hijo);
      }
    }
  }

  function traducirPagina() {
    const descripcion = document.querySelector('meta[name="description"]');
    const dicha = descripcion && buscar(espacios(descripcion.content));
    if (dicha) {
      descripcion.content = dicha;
    }
    traducirElemento(document.head.querySelector('title'));
    traducirElemento(document.body);
  }

  // --- The switch: one button a language, the one in use pressed; another reloads the page in
  // it, remembered for the next visit. The chosen language whose catalogue did not load is not
  // the one in use: its button tries it again.
  function elegir(otra) {
    if (otra === lengua && otra === elegida) {
      return;
    }
    const direccion = new URL(location.href);
    try {
      almacen().setItem(CLAVE, otra);
      direccion.searchParams.delete('idioma');
    } catch (e) {
      // No storage (a sandboxed frame): the address keeps the choice.
      direccion.searchParams.set('idioma', otra);
    }
    if (direccion.href === location.href) {
      location.reload();
    } else {
      location.replace(direccion.href);
    }
  }

  function ponerSelector() {
    const grupo = document.getElementById('idioma');
    if (!grupo || LENGUAS.length < 2) {
      return;
    }
    for (const l of LENGUAS) {
      const boton = document.createElement('button');
      boton.type = 'button';
      boton.lang = l;
      boton.textContent = l;
      boton.title = NOMBRES[l] || l;
      // The name says the code the button shows, so that a speech program's "es" presses it.
      boton.setAttribute('aria-label', NOMBRES[l] ? `${l} (${NOMBRES[l]})` : l);
      boton.setAttribute('aria-pressed', String(l === lengua));
      boton.addEventListener('click', () => elegir(l));
      grupo.appendChild(boton);
    }
    grupo.hidden = false;
  }

  // Why the page is not in the language chosen, under the title; the choice is kept, so the next
  // load tries its catalogue again.
  function avisarSinCatalogo() {
    const aviso = document.createElement('p');
    aviso.id = 'idioma-aviso';
    aviso.setAttribute('role', 'status');
    aviso.textContent = tr('No se pudo cargar el catálogo de {}, y la página sigue en español. ' +
                           'Se intentará otra vez al volver a cargarla.',
                           NOMBRES[elegida] || elegida);
    document.querySelector('header')?.appendChild(aviso);
  }

  // A catalogue is its texts by their Spanish, every one a string: anything else is a damaged
  // file, and leaves the page Spanish.
  const esCatalogo = (textos) => textos !== null && typeof textos === 'object' &&
                                 !Array.isArray(textos) &&
                                 Object.values(textos).every((t) => typeof t === 'string');

  const grafoIdioma = {
    lengua,
    elegida,
    lenguas: LENGUAS,
    traducir,
    tr,
    faltan,
    elegir,
    // Called by catalogo-LL.js with its texts.
    catalogo: (textos) => {
      catalogo = esCatalogo(textos) ? textos : {};
    },
    // A worker of the script at `direccion`, told the page's language (Spanish, its own, needs
    // no telling).
    trabajador: (direccion) =>
      lengua === 'es' ? new Worker(direccion) : new Worker(direccion, {name: lengua}),
  };
  self.grafoIdioma = grafoIdioma;
  self.tr = tr;

  if (!enPagina) {
    if (lengua !== 'es') {
      importScripts(`catalogo-${lengua}.js`);
    }
    return;
  }

  document.documentElement.lang = lengua;
  if (lengua !== 'es') {
    // Before the page's other scripts and its body: the texts are in place before they run.
    document.write(`<script src="catalogo-${lengua}.js"><\/script>`);
  }
  // Once parsed, and before the deferred scripts run.
  document.addEventListener('readystatechange', function alLeer() {
    if (document.readyState !== 'interactive') {
      return;
    }
    document.removeEventListener('readystatechange', alLeer);
    // A catalogue that could not be loaded (offline, never kept, or damaged) leaves the page
    // Spanish, and its workers too.
    const sinCatalogo = lengua !== 'es' && Object.keys(catalogo).length === 0;
    if (sinCatalogo) {
      lengua = grafoIdioma.lengua = 'es';
      document.documentElement.lang = 'es';
    } else if (lengua !== 'es') {
      traducirPagina();
    }
    ponerSelector();
    if (sinCatalogo) {
      avisarSinCatalogo();
    }
  });
})();

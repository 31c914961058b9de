// The page in the pseudo-language qps (every text a third longer and accented), which only the
// address asks for: in each view, on a wide screen and on a small one, no text runs out of its
// box or is cut, the page is no wider than the window, and no two controls overlap. The canvas's
// own texts are the program's, checked in C++.
//
// Run by tests/web/probar_web.sh, which sets GRAFO_PAGINA.

import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {LIMITE_MS, paginaYNavegador} from './comun.mjs';

const entorno = paginaYNavegador();

async function abrir(enlace, viewport, locale = 'es-ES') {
  const contexto = await entorno.navegador.newContext({viewport, locale});
  const pagina = await contexto.newPage();
  pagina.errores = [];
  pagina.on('pageerror', (e) => pagina.errores.push(e.message));
  await pagina.goto(enlace);
  await pagina.locator('#estado', {hasText: 'malla.txt'})
      .waitFor({state: 'attached', timeout: LIMITE_MS});
  return pagina;
}

// The faults of the layout in sight, in words: a text out of its box (the nearest control, cell,
// paragraph, or box with a border, a background or its own overflow), a cut text (an ellipsis,
// or a list's choice wider than its box), a page wider than its window, two controls one over
// the other.
function fallosDeLaDisposicion() {
  const fallos = [];
  const nombre = (e) => e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') +
                        (e.className && typeof e.className === 'string' ?
                             '.' + e.className.trim().split(/\s+/).join('.') : '');
  const rect = (e) => e.getBoundingClientRect();
  const seVe = (e) => {
    const r = rect(e);
    return r.width > 1 && r.height > 1 && getComputedStyle(e).visibility === 'visible';
  };
  const CAJA = 'button, label, select, input, textarea, summary, [role="tab"], td, th, li, p, ' +
               'h1, h2, h3, legend, figcaption, caption, dt, dd, output';
  function cajaDe(e) {
    for (let a = e; a && a !== document.body; a = a.parentElement) {
      const s = getComputedStyle(a);
      if (a.matches(CAJA) || s.overflowX !== 'visible' || s.borderLeftWidth !== '0px' ||
          s.backgroundColor !== 'rgba(0, 0, 0, 0)') {
        return a;
      }
    }
    return document.body;
  }
  const desplaza = (e) => /auto|scroll/.test(getComputedStyle(e).overflowX + getComputedStyle(e).overflowY);

  if (document.documentElement.scrollWidth > innerWidth + 1) {
    fallos.push(`la página mide ${document.documentElement.scrollWidth} px de ancho, ` +
                `la ventana ${innerWidth}`);
  }
  const recorrido = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let nodo = recorrido.nextNode(); nodo; nodo = recorrido.nextNode()) {
    const padre = nodo.parentElement;
    if (!nodo.data.trim() || !padre || !seVe(padre) || padre.closest('script, style, canvas')) {
      continue;
    }
    const caja = cajaDe(padre);
    const c = rect(caja);
    // A box of a pixel hides its text for all but speech programs; a scrolled one shows it all.
    if (c.width <= 1 || c.height <= 1 || desplaza(caja)) {
      continue;
    }
    const rango = document.createRange();
    rango.selectNodeContents(nodo);
    for (const r of rango.getClientRects()) {
      if (r.width > 0 && (r.left < c.left - 1 || r.right > c.right + 1 || r.top < c.top - 1 ||
                          r.bottom > c.bottom + 1)) {
        fallos.push(`«${nodo.data.trim().slice(0, 60)}» sale de ${nombre(caja)}`);
        break;
      }
    }
  }
  for (const e of document.body.querySelectorAll('*')) {
    if (seVe(e) && getComputedStyle(e).textOverflow === 'ellipsis' &&
        e.scrollWidth > e.clientWidth + 1) {
      fallos.push(`${nombre(e)} corta «${e.textContent.trim().slice(0, 60)}»`);
    }
  }
  const lienzo = document.createElement('canvas').getContext('2d');
  for (const lista of document.querySelectorAll('select')) {
    const elegida = lista.selectedOptions[0];
    if (!seVe(lista) || !elegida) {
      continue;
    }
    const s = getComputedStyle(lista);
    lienzo.font = s.font;
    // The arrow takes some 16 pixels of the list's inside.
    const sitio = lista.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight) - 16;
    if (lienzo.measureText(elegida.text).width > sitio + 1) {
      fallos.push(`${nombre(lista)} corta «${elegida.text.slice(0, 60)}»`);
    }
  }
  const controles = [...document.querySelectorAll(
                         'button, input, select, textarea, a[href], summary, [role="tab"]')]
                        .filter(seVe);
  for (let i = 0; i < controles.length; ++i) {
    for (let j = i + 1; j < controles.length; ++j) {
      const [a, b] = [controles[i], controles[j]];
      if (a.contains(b) || b.contains(a)) {
        continue;
      }
      const [ra, rb] = [rect(a), rect(b)];
      const ancho = Math.min(ra.right, rb.right) - Math.max(ra.left, rb.left);
      const alto = Math.min(ra.bottom, rb.bottom) - Math.max(ra.top, rb.top);
      if (ancho > 1 && alto > 1) {
        fallos.push(`${nombre(a)} y ${nombre(b)} se tapan`);
      }
    }
  }
  return fallos;
}

// Each view as a user first sees it at work: a run's figures under the picture, the race of the
// four methods with its controls, an exercise open.
const VISTAS = [
  {nombre: 'Simular', preparar: async (pagina) => {
    for (const tecla of ['2', 'Enter', '0', 'Enter', '2', 'Enter']) {
      await pagina.keyboard.press(tecla);
    }
    await pagina.locator('#marcador', {hasText: '→'}).waitFor({timeout: LIMITE_MS});
  }},
  {nombre: 'Comparar', preparar: async (pagina) => {
    await pagina.click('#ver-comparar');
    await pagina.click('#correr');
    await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
  }},
  {nombre: 'Ejercicios', preparar: async (pagina) => {
    await pagina.click('#ver-ejercicios');
    await pagina.fill('#semilla', '12');
    await pagina.press('#semilla', 'Enter');
    await pagina.locator('#ejercicio').waitFor({timeout: LIMITE_MS});
    await pagina.locator('#pregunta-ejercicio', {hasText: /\S/}).waitFor({timeout: LIMITE_MS});
  }},
];
const PANTALLAS = [{width: 1280, height: 800}, {width: 640, height: 480}];

describe('la página en el pseudoidioma qps', () => {
  test('solo la dirección lo pide, y no está en el selector', async () => {
    const pagina = await abrir(entorno.direccion + '?idioma=qps', PANTALLAS[0]);
    assert.equal(await pagina.evaluate(() => document.documentElement.lang), 'qps');
    // Every text of index.html has its pseudo-translation, made from the catalogue's template.
    assert.deepEqual(await pagina.evaluate(() => grafoIdioma.faltan), []);
    assert.match(await pagina.innerText('#ver-comparar'), /^\[Çómpárár ?~*\]$/);
    assert.deepEqual(await pagina.$$eval('#idioma button', (b) => b.map((x) => x.lang)),
                     ['es', 'en']);
    assert.deepEqual(pagina.errores, []);
    await pagina.context().close();
    // A browser that asks for it gets Spanish.
    const otra = await abrir(entorno.direccion, PANTALLAS[0], 'qps-ploc');
    assert.equal(await otra.evaluate(() => document.documentElement.lang), 'es');
    await otra.context().close();
  });

  for (const viewport of PANTALLAS) {
    for (const vista of VISTAS) {
      test(`${vista.nombre} a ${viewport.width} × ${viewport.height}: nada se corta ni se tapa`,
           async () => {
        const pagina = await abrir(entorno.direccion + '?idioma=qps', viewport);
        await vista.preparar(pagina);
        assert.deepEqual(await pagina.evaluate(fallosDeLaDisposicion), []);
        assert.deepEqual(pagina.errores, []);
        await pagina.context().close();
      });
    }
  }
});

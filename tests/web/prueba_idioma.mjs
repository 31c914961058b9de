// The page's languages in headless Chromium: a browser that asks for English gets every text of
// the page in English and the canvas's dialogue as the scripted back end draws it under
// LANGUAGE=en, pixel for pixel; the switch changes the language, by keyboard too, and the page
// remembers it, in the address where it has no storage; a language grafo does not have leaves the
// page as the Spanish one, without fetching a catalogue; a catalogue that cannot be loaded, or is
// damaged, leaves the page Spanish and says so, the choice kept for the next load; the exercises'
// worker speaks the page's language, as inundar does under LANGUAGE=en.
//
// Run by tests/web/probar_web.sh, which sets GRAFO_PAGINA, GRAFO_PANTALLA_GUION, GRAFO_INUNDAR
// and GRAFO_EJEMPLOS.

import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {ALTO, ANCHO, LIMITE_MS, debeVerse, lanzarChromium, servir} from './comun.mjs';

const PAGINA = process.env.GRAFO_PAGINA;
const PANTALLA_GUION = process.env.GRAFO_PANTALLA_GUION;
const INUNDAR = process.env.GRAFO_INUNDAR;
const EJEMPLOS = process.env.GRAFO_EJEMPLOS;
const INGLES = {...process.env, LC_ALL: 'C.UTF-8', LANGUAGE: 'en'};
const ESPANOL = {...process.env, LC_ALL: 'C.UTF-8', LANGUAGE: ''};

let servidor;
let direccion;
let navegador;
let trabajo;

before(async () => {
  assert.ok(PAGINA && PANTALLA_GUION && INUNDAR && EJEMPLOS, 'faltan las variables GRAFO_*');
  trabajo = mkdtempSync(join(tmpdir(), 'prueba_idioma-'));
  ({direccion, proceso: servidor} = await servir(PAGINA));
  navegador = await lanzarChromium();
});

after(async () => {
  await navegador?.close();
  servidor?.kill();
  if (trabajo) {
    rmSync(trabajo, {recursive: true, force: true});
  }
});

// The screen pantalla_guion leaves for `teclas` on the full grid, in the environment's language.
function esperada(teclas, entorno) {
  const archivo = join(trabajo, 'esperada.ppm');
  execFileSync(PANTALLA_GUION, [join(EJEMPLOS, 'malla.txt'), teclas, archivo], {env: entorno});
  const ppm = readFileSync(archivo);
  return ppm.subarray(ppm.length - ANCHO * ALTO * 3);
}

// A page of a browser whose languages are `locale`'s, its catalogue's fetches noted; `antes`
// runs in the page before its scripts.
async function abrir(locale, antes = null, enlace = direccion) {
  const contexto = await navegador.newContext({locale, viewport: {width: 1280, height: 900}});
  if (antes) {
    await contexto.addInitScript(antes);
  }
  const pagina = await contexto.newPage();
  pagina.errores = [];
  pagina.catalogos = [];
  pagina.on('pageerror', (e) => pagina.errores.push(e.message));
  pagina.on('request', (r) => /catalogo-/.test(r.url()) && pagina.catalogos.push(r.url()));
  await pagina.goto(enlace);
  await pagina.locator('#estado', {hasText: '(malla.txt)'})
      .waitFor({state: 'attached', timeout: LIMITE_MS});
  return pagina;
}

async function cerrar(pagina) {
  assert.deepEqual(pagina.errores, [], 'errores de JavaScript en la página');
  await pagina.context().close();
}

const estadoDe = (pagina) => pagina.evaluate(() => ({
  lengua: document.documentElement.lang,
  titulo: document.title,
  pulsado: document.querySelector('#idioma [aria-pressed="true"]')?.lang,
}));

describe('los idiomas de la página', () => {
  test('con el navegador en inglés, los textos y el diálogo del lienzo salen en inglés',
       async () => {
    const pagina = await abrir('en-US');
    assert.deepEqual(await estadoDe(pagina), {lengua: 'en', pulsado: 'en',
                                              titulo: 'grafo: flooding on a network of 20 nodes'});
    // Every text of index.html had its English, markup and all.
    assert.deepEqual(await pagina.evaluate(() => grafoIdioma.faltan), []);
    assert.equal(await pagina.innerText('#ver-comparar'), 'Compare');
    assert.equal(await pagina.getAttribute('#teclado [data-tecla="Backspace"]', 'aria-label'),
                 'Delete');
    assert.match(await pagina.innerText('#estado'), /^Network: Full grid \(malla\.txt\)$/);
    assert.match(await pagina.innerHTML('#descripcion'), /^In <strong>flooding<\/strong>, /);
    assert.match(await pagina.innerText('#ejemplo option[value="inundacion_ejemplo.txt"]'),
                 /^Example of simple and improved flooding \(from 0 to 2\)$/);
    // The program's dialogue on the canvas, at the menu and at two of its prompts.
    for (const teclas of ['', '1\n', '1\n0\n']) {
      const ingles = esperada(teclas, INGLES);
      assert.ok(!ingles.equals(esperada(teclas, ESPANOL)), 'la pantalla en inglés es otra');
      if (teclas) {
        await pagina.keyboard.press(teclas.at(-2));
        await pagina.keyboard.press('Enter');
      }
      await debeVerse(pagina, ingles, `el diálogo en inglés tras ${JSON.stringify(teclas)}`);
    }
    // A script's text, and Comparar takes the worked example's pair from the list.
    await pagina.selectOption('#ejemplo', 'selectiva_ejemplo.txt');
    await pagina.click('#ver-comparar');
    assert.equal(await pagina.innerText('#estado-comparar'),
                 'Network: Example of selective flooding (from 0 to 7) (selectiva_ejemplo.txt)');
    assert.deepEqual([await pagina.inputValue('#origen'), await pagina.inputValue('#destino')],
                     ['0', '7']);
    await cerrar(pagina);
  });

  test('el selector cambia de idioma, por teclado también, y la página lo recuerda', async () => {
    const pagina = await abrir('en-US');
    await pagina.focus('#idioma button[lang="es"]');
    await Promise.all([pagina.waitForEvent('load'), pagina.keyboard.press('Enter')]);
    await pagina.locator('#estado', {hasText: '(malla.txt)'}).waitFor({timeout: LIMITE_MS});
    assert.deepEqual(await estadoDe(pagina), {lengua: 'es', pulsado: 'es',
                                              titulo: 'grafo: la inundación en una red de 20 nodos'});
    assert.equal(await pagina.innerText('#ver-comparar'), 'Comparar');
    // Another visit of the same browser keeps the choice.
    const otra = await pagina.context().newPage();
    await otra.goto(direccion);
    assert.equal((await estadoDe(otra)).lengua, 'es');
    await otra.close();
    await Promise.all([pagina.waitForEvent('load'), pagina.click('#idioma button[lang="en"]')]);
    assert.equal((await estadoDe(pagina)).lengua, 'en');
    await cerrar(pagina);

    // A page without storage (as in a sandboxed frame) keeps the language in its address.
    const sinAlmacen = await abrir('en-US', () => Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('sin almacenamiento', 'SecurityError');
      },
    }));
    await Promise.all([sinAlmacen.waitForEvent('load'),
                       sinAlmacen.click('#idioma button[lang="es"]')]);
    assert.equal(new URL(sinAlmacen.url()).searchParams.get('idioma'), 'es');
    assert.equal((await estadoDe(sinAlmacen)).lengua, 'es');
    await cerrar(sinAlmacen);
  });

  test('un idioma que grafo no tiene deja la página como en español, sin catálogo', async () => {
    const textoDe = (pagina) => pagina.evaluate(() => document.body.innerText);
    const espanol = await abrir('es-ES');
    for (const locale of ['fr-FR', 'es-MX']) {
      const pagina = await abrir(locale);
      assert.deepEqual(await estadoDe(pagina), await estadoDe(espanol), locale);
      assert.equal(await textoDe(pagina), await textoDe(espanol), locale);
      assert.deepEqual(pagina.catalogos, [], locale);
      await debeVerse(pagina, esperada('', ESPANOL), `el menú en español (${locale})`);
      await cerrar(pagina);
    }
    assert.deepEqual(espanol.catalogos, []);
    await cerrar(espanol);
  });

  test('un catálogo que no llega, o llega dañado, deja la página en español y lo dice; ' +
       'la elección queda y la siguiente carga lo intenta de nuevo', async () => {
    // No offline copy: each load asks the server, as the routes below answer it.
    const contexto = await navegador.newContext({locale: 'es-ES', serviceWorkers: 'block',
                                                 viewport: {width: 1280, height: 900}});
    const pagina = await contexto.newPage();
    pagina.errores = [];
    pagina.on('pageerror', (e) => pagina.errores.push(e.message));
    const cargada = () => pagina.locator('#estado', {hasText: '(malla.txt)'})
                              .waitFor({state: 'attached', timeout: LIMITE_MS});
    await pagina.goto(direccion);
    await cargada();
    const bueno = readFileSync(join(PAGINA, 'catalogo-en.js'), 'utf8');
    const casos = [
      {que: 'sin red', responder: (r) => r.abort('internetdisconnected')},
      {que: 'no encontrado', responder: (r) => r.fulfill({status: 404, body: 'no'})},
      {que: 'cortado', error: /SyntaxError|Unexpected|Invalid/,
       responder: (r) => r.fulfill({contentType: 'text/javascript',
                                   body: bueno.slice(0, bueno.length / 2)})},
      {que: 'sin textos', responder: (r) => r.fulfill({contentType: 'text/javascript',
                                                       body: 'grafoIdioma.catalogo([1, 2]);'})},
    ];
    for (const [i, caso] of casos.entries()) {
      await contexto.route('**/catalogo-en.js', caso.responder);
      // The first load asks for English with the switch, the others keep that choice.
      await Promise.all([pagina.waitForEvent('load'),
                         i === 0 ? pagina.click('#idioma button[lang="en"]') : pagina.reload()]);
      await cargada();
      assert.deepEqual(await estadoDe(pagina), {lengua: 'es', pulsado: 'es',
                                                titulo: 'grafo: la inundación en una red de 20 nodos'},
                       caso.que);
      assert.match(await pagina.innerText('#idioma-aviso'),
                   /^No se pudo cargar el catálogo de English, y la página sigue en español\./,
                   caso.que);
      assert.equal(await pagina.getAttribute('#idioma-aviso', 'role'), 'status');
      assert.deepEqual(await pagina.evaluate(() => [grafoIdioma.lengua,
                                                    localStorage.getItem('grafo.idioma')]),
                       ['es', 'en'], caso.que);
      assert.equal(await pagina.innerText('#ver-comparar'), 'Comparar', caso.que);
      await debeVerse(pagina, esperada('', ESPANOL), `el menú en español (${caso.que})`);
      const errores = pagina.errores.splice(0);
      assert.ok(caso.error ? errores.length === 1 && caso.error.test(errores[0]) :
                             errores.length === 0, `${caso.que}: ${errores}`);
      await contexto.unroute('**/catalogo-en.js');
    }
    // Once the catalogue comes, the same choice gives English, and nothing to tell.
    await pagina.reload();
    await cargada();
    assert.equal((await estadoDe(pagina)).pulsado, 'en');
    assert.equal(await pagina.locator('#idioma-aviso').count(), 0);
    await debeVerse(pagina, esperada('', INGLES), 'el menú en inglés, con su catálogo');
    // And the switch's Spanish, pressed after a failed load, is a choice like any other.
    await contexto.route('**/catalogo-en.js', (r) => r.abort('internetdisconnected'));
    await pagina.reload();
    await cargada();
    await Promise.all([pagina.waitForEvent('load'), pagina.click('#idioma button[lang="es"]')]);
    await cargada();
    assert.equal(await pagina.evaluate(() => localStorage.getItem('grafo.idioma')), 'es');
    assert.equal(await pagina.locator('#idioma-aviso').count(), 0);
    assert.deepEqual(pagina.errores, []);
    await contexto.close();
  });

  test('el ejercicio sale del trabajador en el idioma de la página, como el de inundar',
       async () => {
    const e = JSON.parse(execFileSync(INUNDAR, ['--ejercicio', '4127', '--json'],
                                      {encoding: 'utf8', env: INGLES}));
    assert.match(e.pregunta, /^With /);
    // Its worker served by the page's offline copy, as on every visit after the first.
    const pagina = await abrir('en-US');
    await pagina.evaluate(() => navigator.serviceWorker.ready);
    await pagina.reload();
    assert.ok(await pagina.evaluate(() => navigator.serviceWorker.controller !== null));
    await pagina.click('#ver-ejercicios');
    await pagina.fill('#semilla', '4127');
    await pagina.press('#semilla', 'Enter');
    await pagina.locator('#pregunta-ejercicio', {hasText: e.pregunta}).waitFor({timeout: LIMITE_MS});
    assert.equal(await pagina.innerText('#pregunta-ejercicio'), e.pregunta);
    await pagina.fill('#respuesta', String(e.valor));
    await pagina.press('#respuesta', 'Enter');
    await pagina.locator('#veredicto.bien').waitFor({timeout: LIMITE_MS});
    assert.equal(await pagina.innerText('#veredicto'), 'Right! ' + e.respuesta);
    await cerrar(pagina);
  });
});

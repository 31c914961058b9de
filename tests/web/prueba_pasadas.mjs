// The run without the picture, in headless Chromium: the table of the run pass by pass holds the
// very rows `inundar --pasadas --csv` writes for the same run and clock, and its CSV download is
// that text byte for byte; held and taken back, it has the rows up to the pass shown.
//
// Run by tests/web/probar_web.sh, which sets GRAFO_PAGINA, GRAFO_INUNDAR and GRAFO_EJEMPLOS.

import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {chromium} from 'playwright-core';

const PAGINA = process.env.GRAFO_PAGINA;
const INUNDAR = process.env.GRAFO_INUNDAR;
const EJEMPLOS = process.env.GRAFO_EJEMPLOS;
// Generous, for a slow and busy machine: nothing here is a measure of speed.
const LIMITE_MS = 60000;
// The page's clock, paused on a second's start: method 4 then draws as inundar --reloj does.
const RELOJ = 1700000000;
const PAUSA_MS = 120;

let servidor;
let direccion;
let navegador;

function servir(carpeta) {
  return new Promise((resolver, rechazar) => {
    servidor = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                 '--directory', carpeta], {stdio: ['ignore', 'pipe', 'pipe']});
    let visto = '';
    servidor.stdout.on('data', (datos) => {
      visto += datos;
      const puerto = /port (\d+)/.exec(visto);
      if (puerto) {
        resolver(`http://127.0.0.1:${puerto[1]}/`);
      }
    });
    servidor.stderr.resume();
    servidor.on('exit', (codigo) => rechazar(new Error(`http.server terminó (${codigo})`)));
  });
}

before(async () => {
  assert.ok(PAGINA && INUNDAR && EJEMPLOS, 'faltan las variables GRAFO_*');
  direccion = await servir(PAGINA);
  navegador = await chromium.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim(),
    // Chromium's sandbox cannot run as root; Playwright then adds --no-sandbox.
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await navegador?.close();
  servidor?.kill();
});

// The page on network `red`, its clock paused at the start of second RELOJ + 1, and every
// announcement of the log noted with the clock's time.
async function abrir(red) {
  const contexto = await navegador.newContext({viewport: {width: 1366, height: 768}});
  const pagina = await contexto.newPage();
  pagina.errores = [];
  pagina.on('pageerror', (e) => pagina.errores.push(e.message));
  await pagina.goto(direccion);
  await pagina.selectOption('#ejemplo', red);
  await pagina.locator('#estado', {hasText: `(${red})`}).waitFor({timeout: LIMITE_MS});
  await pagina.clock.install({time: RELOJ * 1000});
  await pagina.clock.pauseAt((RELOJ + 1) * 1000);
  await pagina.evaluate(() => {
    window.anuncios = [];
    new MutationObserver(() => {
      const texto = document.getElementById('relato-anuncio').textContent;
      if (texto) {
        window.anuncios.push({ms: performance.now(), texto});
      }
    }).observe(document.getElementById('relato-anuncio'), {childList: true, characterData: true,
                                                            subtree: true});
  });
  await pagina.locator('#pantalla').focus();
  return pagina;
}

async function cerrar(pagina) {
  assert.deepEqual(pagina.errores, [], 'errores de JavaScript en la página');
  await pagina.context().close();
}

async function teclear(pagina, teclas) {
  for (const c of teclas) {
    await pagina.keyboard.press(c === '\n' ? 'Enter' : c);
  }
}

// The clock moves on `ms`: the run's passes, the log's frames and its announcements with it.
async function pasar(pagina, ms) {
  await pagina.clock.runFor(ms);
}

async function lineas(pagina) {
  return pagina.$$eval('#relato-lineas li', (l) => l.map((li) => ({
    pasada: Number(li.dataset.pasada), nodo: Number(li.dataset.nodo), texto: li.textContent,
    visible: !li.hidden})));
}

// The run to its end, the repeat question asked: its last figures say so, and the log's last
// announcement has had its time.
async function hastaElFin(pagina) {
  const limite = Date.now() + LIMITE_MS;
  while (!/ · 0 en vuelo · pasada [1-9]/.test(await pagina.textContent('#marcador'))) {
    assert.ok(Date.now() < limite, 'la simulación no acaba');
    await pasar(pagina, 10 * PAUSA_MS);
  }
  await pasar(pagina, 3000);
}

// The figures held: the pass the marker shows, once it says "pausa".
async function retenidaEn(pagina) {
  await pasar(pagina, 600);
  const texto = await pagina.textContent('#marcador');
  assert.match(texto, / · pausa$/);
  return Number(/ · pasada (\d+)(?: de \d+)? · /.exec(texto)[1]);
}

// What `inundar --pasadas --csv` writes for the run: its whole text.
function csvDeInundar(red, metodo, origen, destino, reloj) {
  return execFileSync(INUNDAR, ['-m', String(metodo), '-o', String(origen), '-d', String(destino),
                                '--pasadas', '--csv', '--reloj', String(reloj),
                                join(EJEMPLOS, red)], {encoding: 'utf8'});
}

// The rows of the page's table, each as a CSV line.
async function filas(pagina) {
  return pagina.$$eval('#pasadas-filas tr', (trs) => trs.map(
    (tr) => [...tr.children].map((celda) => celda.textContent).join(',')));
}

// The CSV «Descargar CSV» gives.
async function descargado(pagina) {
  const [descarga] = await Promise.all([pagina.waitForEvent('download'),
                                        pagina.click('#descargar-pasadas')]);
  assert.equal(descarga.suggestedFilename(), 'pasadas.csv');
  return readFileSync(await descarga.path(), 'utf8');
}

describe('la simulación pasada a pasada', () => {
  test('la tabla tiene las filas de inundar --pasadas, y su CSV es el mismo', async () => {
    for (const [red, metodo, origen, destino] of [['inundacion_ejemplo.txt', 1, 0, 2],
                                                  ['inundacion_ejemplo.txt', 4, 0, 2],
                                                  ['malla.txt', 3, 5, 13]]) {
      const pagina = await abrir(red);
      assert.equal(await pagina.textContent('#pasadas-tabla caption'),
                   'La simulación pasada a pasada');
      assert.deepEqual(await pagina.$$eval('#pasadas-tabla thead th', (th) => th.map(
        (t) => `${t.scope}:${t.textContent}`)),
                       ['col:Pasada', 'col:En vuelo', 'col:Transmitidos', 'col:Entregas']);
      assert.ok(await pagina.isDisabled('#descargar-pasadas'), 'sin simulación, nada que descargar');
      await teclear(pagina, `${metodo}\n${origen}\n${destino}\n`);
      await hastaElFin(pagina);
      const csv = csvDeInundar(red, metodo, origen, destino, RELOJ + 1);
      assert.deepEqual(await filas(pagina), csv.trimEnd().split('\n').slice(1),
                       `${red}, método ${metodo}`);
      assert.ok(await pagina.$$eval('#pasadas-filas tr', (trs) => trs.every(
        (tr) => tr.firstElementChild.tagName === 'TH' && tr.firstElementChild.scope === 'row')));
      assert.equal(await descargado(pagina), csv);
      await cerrar(pagina);
    }
  });

  test('retenida y vuelta atrás, la tabla llega a la pasada que se ve', async () => {
    const red = 'inundacion_ejemplo.txt';
    const csv = csvDeInundar(red, 1, 0, 2, RELOJ + 1);
    const todas = csv.trimEnd().split('\n').slice(1);
    const pagina = await abrir(red);
    await teclear(pagina, '1\n0\n2\n');
    await pasar(pagina, 45 * PAUSA_MS);
    await pagina.locator('#pantalla').press(' ');
    for (const tecla of ['', 'Home', 'ArrowRight', 'PageDown', 'ArrowLeft']) {
      if (tecla) {
        await pagina.locator('#pantalla').press(tecla);
      }
      const pasada = await retenidaEn(pagina);
      assert.deepEqual(await filas(pagina), todas.slice(0, pasada), `${tecla}: pasada ${pasada}`);
    }
    const pasada = await retenidaEn(pagina);
    assert.equal(await descargado(pagina),
                 csv.split('\n').slice(0, pasada + 1).join('\n') + '\n');
    await pagina.locator('#pantalla').press(' ');
    await hastaElFin(pagina);
    assert.deepEqual(await filas(pagina), todas);
    await cerrar(pagina);
  });
});

// A page of the run told in words on a clock of the test's own: the page opened on an example
// network with its clock paused, moved on by the test, and what the log and the figures show.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {join} from 'node:path';
import {LIMITE_MS} from './comun.mjs';

// The page's clock, paused on a second's start: method 4 then draws as inundar --reloj does.
export const RELOJ = 1700000000;
export const PAUSA_MS = 120;

// The page on network `red`, its clock paused at the start of second RELOJ + 1, and every
// announcement of the log noted with the clock's time.
export async function abrirEnReloj(navegador, direccion, red) {
  const contexto = await navegador.newContext({viewport: {width: 1366, height: 768},
                                                locale: 'es-ES'});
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

export async function cerrar(pagina) {
  assert.deepEqual(pagina.errores, [], 'errores de JavaScript en la página');
  await pagina.context().close();
}

export async function teclear(pagina, teclas) {
  for (const c of teclas) {
    await pagina.keyboard.press(c === '\n' ? 'Enter' : c);
  }
}

// The clock moves on `ms`: the run's passes, the log's frames and its announcements with it.
export async function pasar(pagina, ms) {
  await pagina.clock.runFor(ms);
}

export async function lineas(pagina) {
  return pagina.$$eval('#relato-lineas li', (l) => l.map((li) => ({
    pasada: Number(li.dataset.pasada), nodo: Number(li.dataset.nodo), texto: li.textContent,
    visible: !li.hidden})));
}

// The run to its end, the repeat question asked: its last figures say so, and the log's last
// announcement has had its time.
export async function hastaElFin(pagina) {
  const limite = Date.now() + LIMITE_MS;
  while (!/ · 0 en vuelo · pasada [1-9]/.test(await pagina.textContent('#marcador'))) {
    assert.ok(Date.now() < limite, 'la simulación no acaba');
    await pasar(pagina, 10 * PAUSA_MS);
  }
  await pasar(pagina, 3000);
}

// The figures held: the pass the marker shows, once it says "pausa".
export async function retenidaEn(pagina) {
  await pasar(pagina, 600);
  const texto = await pagina.textContent('#marcador');
  assert.match(texto, / · pausa$/);
  return Number(/ · pasada (\d+)(?: de \d+)? · /.exec(texto)[1]);
}

// What inundar writes for method `metodo` from `origen` to `destino` on the example network `red`
// at clock `reloj`, with the options `salida` that say what (GRAFO_INUNDAR, GRAFO_EJEMPLOS).
export function deInundar(red, metodo, origen, destino, reloj, ...salida) {
  return execFileSync(process.env.GRAFO_INUNDAR,
                      ['-m', String(metodo), '-o', String(origen), '-d', String(destino), ...salida,
                       '--reloj', String(reloj), join(process.env.GRAFO_EJEMPLOS, red)],
                      {encoding: 'utf8'});
}

// What inundar tells of that run on the page's clock (RELOJ + 1), line by line.
export function relatoDeInundar(red, metodo, origen, destino) {
  return deInundar(red, metodo, origen, destino, RELOJ + 1, '--eventos', '-', '--texto')
      .trimEnd().split('\n');
}

// The processor time the page takes while a run animates, in Debian's headless Chromium (the
// page tests' browser, software rendering) on a local server: runs of method 1 played one after
// another (the same run repeated with «s»), each measured from its first drawing pass to its
// end, until SEGUNDOS of animation are summed. For each process of the browser, from /proc, the
// share of one core: the page's renderer, the GPU process (which composites the page's frames
// even without a GPU), the browser's own process and the rest; and the page's main thread as
// Chromium counts it (CDP's Performance.getMetrics): its tasks, scripts, style and layout, in
// ms a second of animation, and the number of style and layout passes a second.
//
// Two cases a network: the page as it opens (explain mode off), and with explain mode's panel
// (F2) and the log in view. The worked example (0 → 2, 71 passes) and the grid with diagonals
// (7 → 15, the largest run).
//
//   node bench/cpu_pagina.mjs CARPETA_DE_LA_PAGINA [SEGUNDOS] [OTRA_CARPETA]
//
// With OTRA_CARPETA (another build of the page, say main's), both are measured in turn, case by
// case, so that the machine's load falls on both alike.

import {execFileSync} from 'node:child_process';
import {basename, resolve} from 'node:path';

import {lanzarChromium, servir} from '../tests/web/comun.mjs';
import {ticksPorTipo} from './procesos_chromium.mjs';

const [carpeta, segundosTexto = '30', otra] = process.argv.slice(2);
if (!carpeta) {
  console.error('uso: node bench/cpu_pagina.mjs CARPETA_DE_LA_PAGINA [SEGUNDOS] [OTRA_CARPETA]');
  process.exit(2);
}
const SEGUNDOS = Number(segundosTexto);
const TICKS_POR_SEGUNDO = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));
// As on a large screen: two device pixels a pixel of the picture, the log beside it in view.
const VENTANA = {width: 1400, height: 1300};

const CASOS = [
  {red: 'inundacion_ejemplo.txt', teclas: ['1', 'Enter', '0', 'Enter', '2', 'Enter']},
  {red: 'malla_diagonales.txt', teclas: ['1', 'Enter', '7', 'Enter', '1', '5', 'Enter']},
].flatMap((c) => [{...c, explicar: false}, {...c, explicar: true}]);

async function metricas(cdp) {
  const {metrics} = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}

// One sample of everything measured.
async function muestra(cdp) {
  const m = await metricas(cdp);
  return {reloj: performance.now(), ticks: ticksPorTipo(), m};
}

// The page's hooks: a promise for the run's first drawing pass and one for its end, made anew
// before each run.
function vigilarLinea() {
  const original = window.Module.alLinea;
  window.__preparar = () => {
    let empezo, acabo;
    window.__empieza = new Promise((r) => (empezo = r));
    window.__acaba = new Promise((r) => (acabo = r));
    window.__aviso = {empezo, acabo, empezada: false};
  };
  window.Module.alLinea = (pasada, hechas, terminada, ...resto) => {
    original(pasada, hechas, terminada, ...resto);
    const a = window.__aviso;
    if (!a) {
      return;
    }
    if (hechas > 0 && !a.empezada) {
      a.empezada = true;
      a.empezo();
    }
    if (terminada && a.empezada) {
      window.__aviso = null;
      a.acabo();
    }
  };
}

// Runs the case's run again and again until SEGUNDOS of animation are measured: the shares of
// a core by kind of process and the main thread's figures, a second of animation.
async function medir(navegador, direccion, caso) {
  const contexto = await navegador.newContext({viewport: VENTANA, serviceWorkers: 'block'});
  const pagina = await contexto.newPage();
  const cdp = await contexto.newCDPSession(pagina);
  await cdp.send('Performance.enable');
  await pagina.goto(direccion);
  await pagina.waitForFunction(() => window.Module && window.Module.teclado &&
                               window.Module.alLinea && window.Module.calledRun);
  await pagina.selectOption('#ejemplo', caso.red);
  await pagina.waitForTimeout(500);
  await pagina.evaluate(vigilarLinea);
  await pagina.locator('#pantalla').focus();
  if (caso.explicar) {
    await pagina.keyboard.press('F2');
    await pagina.locator('#panel-explicar').waitFor();
    await pagina.evaluate(() => document.getElementById('relato').scrollIntoView());
  }
  const total = {segundos: 0, ticks: {}, m: {}};
  for (let vez = 0; total.segundos < SEGUNDOS; ++vez) {
    if (vez > 0) {
      await pagina.keyboard.press('s');
      await pagina.keyboard.press('Enter');
    }
    await pagina.evaluate(() => window.__preparar());
    for (const t of caso.teclas) {
      await pagina.keyboard.press(t);
    }
    await pagina.evaluate(() => window.__empieza);
    const antes = await muestra(cdp);
    await pagina.evaluate(() => window.__acaba);
    const despues = await muestra(cdp);
    total.segundos += (despues.reloj - antes.reloj) / 1000;
    for (const [tipo, t] of Object.entries(despues.ticks)) {
      total.ticks[tipo] = (total.ticks[tipo] ?? 0) + t - (antes.ticks[tipo] ?? 0);
    }
    for (const [nombre, v] of Object.entries(despues.m)) {
      total.m[nombre] = (total.m[nombre] ?? 0) + v - (antes.m[nombre] ?? 0);
    }
  }
  await contexto.close();
  return total;
}

function informe(que, t) {
  const cuota = (tipo) => (100 * (t.ticks[tipo] ?? 0) / TICKS_POR_SEGUNDO / t.segundos);
  const todo = Object.keys(t.ticks).reduce((s, k) => s + cuota(k), 0);
  const ms = (nombre) => (1000 * (t.m[nombre] ?? 0) / t.segundos).toFixed(1);
  const veces = (nombre) => ((t.m[nombre] ?? 0) / t.segundos).toFixed(1);
  console.log(`${que}: ${t.segundos.toFixed(1)} s de animación; % de un núcleo: renderer ` +
              `${cuota('renderer').toFixed(2)}, GPU ${cuota('gpu-process').toFixed(2)}, ` +
              `navegador ${cuota('browser').toFixed(2)}, otros ${cuota('otros').toFixed(2)}, ` +
              `todos ${todo.toFixed(2)}`);
  console.log(`    hilo de la página, ms por segundo: tareas ${ms('TaskDuration')}, guion ` +
              `${ms('ScriptDuration')}, estilo ${ms('RecalcStyleDuration')} ` +
              `(${veces('RecalcStyleCount')}/s), maquetación ${ms('LayoutDuration')} ` +
              `(${veces('LayoutCount')}/s)`);
}

const paginas = [carpeta, otra].filter(Boolean).map((c) => resolve(c));
const servidores = [];
for (const c of paginas) {
  servidores.push({carpeta: c, ...(await servir(c))});
}
const navegador = await lanzarChromium();
try {
  for (const caso of CASOS) {
    const nombre = `${caso.red}, ${caso.explicar ? 'explicación y relato a la vista' : 'como se abre'}`;
    for (const s of servidores) {
      const que = servidores.length > 1 ? `${basename(s.carpeta)}: ${nombre}` : nombre;
      informe(que, await medir(navegador, s.direccion, caso));
    }
  }
} finally {
  await navegador.close();
  for (const s of servidores) {
    s.proceso.kill();
  }
}

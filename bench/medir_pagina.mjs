// The performance figures of the web page, in Debian's headless Chromium on a local server:
//   1. from navigation to the first picture (the network and the menu drawn), cold, each time in
//      a fresh browser context;
//   2. what the page transfers, each file compressed with gzip (level 6) and with brotli, as a
//      web server would send it; 1 and 2 again with the browser in English, the page's
//      catalogue with it;
//   3. how long a run of 71 pauses lasts (method 1 from 0 to 2 on the worked example), from the
//      frame before its first pause to the frame after its last, against 71 x 120 ms;
//   4. the processor time of all Chromium's processes while a run animates (method 1 from 0 to
//      19 on the full grid, the picture doubled), as a share of one core;
//   5. the pace of Comparar's race: the mean time between frames, and the frames shown in the
//      600 ms after the page's thread was busy for 2 s (a pause after each, not a rush);
//   6. Comparar's maps of the grid with diagonals against `inundar --todos --mapa` natively, the
//      whole process, both measured here one after the other; and so 100,000 walks of method 4
//      ("¿Y si se sortea otra vez?") against `inundar --sorteos 100000`.
//   7. the time to reach a pass of the largest run (method 1 from 7 to 15 on the grid with
//      diagonals): from the page's asking for it (Module.teclado.pasada, as the timeline asks)
//      to the timeline told that the pass is shown, its frame drawn into the canvas, over 100
//      passes drawn at random; MEDIR_SOLO_SALTOS=1 measures this alone, MEDIR_SOLO_CARGA=1
//      only 1 and 2.
// The browser asks for Spanish, the page's own language, unless a figure says otherwise.
//
//   node bench/medir_pagina.mjs CARPETA_DE_LA_PAGINA [VECES] [INUNDAR]
// (bench/medir_web.sh builds the page and a native inundar and runs it.)

import {execFileSync, spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {createRequire} from 'node:module';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

import {ticksDeChromium} from './procesos_chromium.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const {chromium} = require('playwright-core');

const [carpeta, veces = '20', inundar] = process.argv.slice(2);
const TICKS_POR_SEGUNDO = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));
if (!carpeta) {
  console.error('uso: node bench/medir_pagina.mjs CARPETA_DE_LA_PAGINA [VECES] [INUNDAR]');
  process.exit(2);
}

function servir() {
  return new Promise((resolver, rechazar) => {
    const servidor = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                       '--directory', carpeta],
                           {stdio: ['ignore', 'pipe', 'pipe']});
    let visto = '';
    servidor.stdout.on('data', (datos) => {
      visto += datos;
      const puerto = /port (\d+)/.exec(visto);
      if (puerto) {
        resolver({servidor, direccion: `http://127.0.0.1:${puerto[1]}/`});
      }
    });
    servidor.stderr.resume();
    servidor.on('exit', (codigo) => rechazar(new Error(`http.server terminó (${codigo})`)));
  });
}

// Marks, in the page, the moment the canvas first shows the picture: the first drawing into it
// after which the white line of the frame (320, 90) is there, and the browser's next frame.
function marcarPrimerDibujo() {
  // The picture is drawn into the canvas scaled by the browser at a whole-number scale, put
  // into it pixel by pixel, scaled by the page, at a fractional one.
  const cuadros = (window.__cuadros = []);
  const vigilar = (metodo) => {
    const original = CanvasRenderingContext2D.prototype[metodo];
    CanvasRenderingContext2D.prototype[metodo] = function (...args) {
      const r = original.apply(this, args);
      if (this.canvas.id === 'pantalla') {
        dibujado(this);
      }
      return r;
    };
  };
  function dibujado(contexto) {
    cuadros.push(performance.now());
    if (window.__primerDibujo === undefined) {
      const c = contexto.canvas;
      const e = Number(c.dataset.escala);
      const p = contexto.getImageData(Number(c.dataset.x) + Math.floor(320 * e),
                                      Number(c.dataset.y) + Math.floor(90 * e), 1, 1).data;
      if (p[0] === 255 && p[1] === 255 && p[2] === 255) {
        window.__primerDibujo = performance.now();
        requestAnimationFrame(() => {
          window.__primerCuadro = performance.now();
        });
      }
    }
  }
  vigilar('putImageData');
  vigilar('drawImage');
}

function mediana(v) {
  const s = [...v].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

async function primeraImagen(navegador, direccion, n, locale) {
  const tiempos = [];
  for (let i = 0; i < n; ++i) {
    const contexto = await navegador.newContext({viewport: {width: 1280, height: 1100}, locale});
    await contexto.addInitScript(marcarPrimerDibujo);
    const pagina = await contexto.newPage();
    await pagina.goto(direccion);
    await pagina.waitForFunction(() => window.__primerCuadro !== undefined);
    tiempos.push(await pagina.evaluate(() => window.__primerCuadro));
    await contexto.close();
  }
  return tiempos;
}

async function transferencia(navegador, direccion, locale) {
  const contexto = await navegador.newContext({locale});
  const pagina = await contexto.newPage();
  const pedidos = [];
  pagina.on('requestfinished', (r) => pedidos.push(r));
  await pagina.goto(direccion, {waitUntil: 'load'});
  await pagina.waitForTimeout(1000);
  const filas = [];
  for (const pedido of pedidos) {
    const respuesta = await pedido.response();
    if (!respuesta || !pedido.url().startsWith(direccion)) {
      continue;
    }
    const cuerpo = await respuesta.body();
    filas.push({
      archivo: pedido.url().slice(direccion.length) || 'index.html',
      bytes: cuerpo.length,
      gzip: gzipSync(cuerpo, {level: 6}).length,
      brotli: brotliCompressSync(cuerpo, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length,
    });
  }
  await contexto.close();
  return filas;
}

// Types the keys, then gives the times of the frames drawn until the canvas has stood still
// for `quieto` ms.
async function correr(pagina, red, teclas, quieto) {
  await pagina.selectOption('#ejemplo', red);
  await pagina.waitForTimeout(300);
  await pagina.evaluate(() => {
    window.__cuadros.length = 0;
  });
  for (const t of teclas) {
    await pagina.keyboard.press(t);
  }
  let antes = -1;
  for (;;) {
    await pagina.waitForTimeout(quieto);
    const n = await pagina.evaluate(() => window.__cuadros.length);
    if (n === antes) {
      break;
    }
    antes = n;
  }
  return pagina.evaluate(() => window.__cuadros.slice());
}

// Drawings a few milliseconds apart belong to one frame (a frame sends its changed squares
// one by one).
function agrupar(tiempos) {
  const cuadros = [];
  for (const t of tiempos) {
    if (cuadros.length === 0 || t - cuadros[cuadros.length - 1].fin > 5) {
      cuadros.push({inicio: t, fin: t});
    } else {
      cuadros[cuadros.length - 1].fin = t;
    }
  }
  return cuadros;
}

async function setentaYUnaPausas(navegador, direccion) {
  const contexto = await navegador.newContext({viewport: {width: 1280, height: 1100}});
  await contexto.addInitScript(marcarPrimerDibujo);
  const pagina = await contexto.newPage();
  await pagina.goto(direccion);
  await pagina.waitForFunction(() => window.__primerCuadro !== undefined);
  const duraciones = [];
  for (let i = 0; i < 5; ++i) {
    const tiempos = await correr(pagina, 'inundacion_ejemplo.txt',
                                 ['1', 'Enter', '0', 'Enter', '2', 'Enter'], 1000);
    // The frame before the first pause, one after each of the 71 pauses (the last is the
    // result line); the prompts drew the frames before them.
    const cuadros = agrupar(tiempos).slice(-72);
    if (cuadros.length !== 72) {
      throw new Error(`se esperaban 72 cuadros y hay ${cuadros.length}`);
    }
    duraciones.push(cuadros[71].inicio - cuadros[0].inicio);
    await pagina.keyboard.press('n');
    await pagina.keyboard.press('Enter');
  }
  await contexto.close();
  return duraciones;
}

// The largest run played at the fastest speed, then 100 passes of it asked for at random from
// the result and while held: the milliseconds each took, and the passes of the run.
async function saltos(navegador, direccion) {
  const contexto = await navegador.newContext({viewport: {width: 1280, height: 1100},
                                               serviceWorkers: 'block'});
  const pagina = await contexto.newPage();
  await pagina.goto(direccion);
  await pagina.waitForFunction(() => window.Module && window.Module.teclado && window.Module.alLinea);
  await pagina.waitForTimeout(500);
  await pagina.selectOption('#ejemplo', 'malla_diagonales.txt');
  await pagina.waitForTimeout(500);
  await pagina.evaluate(() => {
    const original = window.Module.alLinea;
    window.__linea = {terminada: false, hechas: 0, esperando: null};
    window.Module.alLinea = (pasada, hechas, terminada, ...resto) => {
      original(pasada, hechas, terminada, ...resto);
      const l = window.__linea;
      l.terminada = terminada;
      l.hechas = hechas;
      if (l.esperando && pasada === l.esperando.pasada) {
        l.esperando.listo();
      }
    };
  });
  for (const t of ['1', 'Enter', '7', 'Enter', '1', '5', 'Enter', '+', '+', '+']) {
    await pagina.keyboard.press(t);
  }
  await pagina.waitForFunction(() => window.__linea.terminada, null, {timeout: 120000});
  const r = await pagina.evaluate(async () => {
    const total = window.__linea.hechas;
    let semilla = 2026;
    const azar = () => {
      semilla = (semilla * 1103515245 + 12345) % 2147483648;
      return semilla / 2147483648;
    };
    const tiempos = [];
    for (let i = 0; i < 100; ++i) {
      const pasada = 1 + Math.floor(azar() * total);
      const desde = performance.now();
      await new Promise((listo) => {
        window.__linea.esperando = {pasada, listo};
        window.Module.teclado.pasada(pasada);
      });
      tiempos.push(performance.now() - desde);
    }
    window.__linea.esperando = null;
    return {tiempos, total};
  });
  await contexto.close();
  return r;
}

// At 2 device pixels a pixel of the picture, as on a large screen.
async function procesador(navegador, direccion) {
  const contexto = await navegador.newContext({viewport: {width: 1400, height: 1300}});
  const pagina = await contexto.newPage();
  await pagina.goto(direccion);
  await pagina.waitForTimeout(1000);
  for (const t of ['1', 'Enter', '0', 'Enter', '1', '9', 'Enter']) {
    await pagina.keyboard.press(t);
  }
  // Within the run of 8.5 s: from its first second to its seventh.
  await pagina.waitForTimeout(1000);
  const antes = ticksDeChromium();
  const inicio = performance.now();
  await pagina.waitForTimeout(6000);
  const despues = ticksDeChromium();
  const segundos = (performance.now() - inicio) / 1000;
  await contexto.close();
  return (despues - antes) / TICKS_POR_SEGUNDO / segundos;
}

// The "Comparar" view: how long the worker takes to make a race and the maps (from the click to
// the picture shown, its first use included in the first), and Chromium's processor time while a
// race plays, from its first second to its seventh (72 frames on the grid from 0 to 19).
// The race on the worked example, 0 to 2, in three fresh contexts: {media, tras} of each, the
// mean milliseconds between its frames 2 to 31 and the frames in the 600 ms after a stall.
async function pasoDeLaCarrera(navegador, direccion) {
  const PARON_MS = 2000;
  const TRAS_MS = 600;
  const medidas = [];
  for (let vez = 0; vez < 3; ++vez) {
    const contexto = await navegador.newContext({serviceWorkers: 'block'});
    const pagina = await contexto.newPage();
    // A frame is painted as several rectangles: those within 5 ms are one frame.
    await pagina.addInitScript(() => {
      const pintar = CanvasRenderingContext2D.prototype.putImageData;
      const cuadros = (window.__cuadros = []);
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        const ahora = performance.now();
        if (this.canvas.id === 'lienzo-carrera' && !(ahora - cuadros.at(-1) <= 5)) {
          cuadros.push(ahora);
        }
        return pintar.apply(this, args);
      };
    });
    await pagina.goto(direccion + '#comparar');
    await pagina.selectOption('#ejemplo', 'inundacion_ejemplo.txt');
    await pagina.locator('#estado-comparar', {hasText: '(inundacion_ejemplo.txt)'}).waitFor();
    await pagina.locator('#correr').click();
    await pagina.waitForFunction(() => window.__cuadros.length >= 31, null, {timeout: 120000});
    medidas.push(await pagina.evaluate(async ([paron, tras]) => {
      const c = window.__cuadros.slice(1, 31);
      const media = (c.at(-1) - c[0]) / (c.length - 1);
      const fin = performance.now() + paron;
      while (performance.now() < fin) {
        // The page's thread busy, as a hidden tab or a loaded machine leaves it.
      }
      const desde = performance.now();
      await new Promise((listo) => setTimeout(listo, tras));
      return {media, tras: window.__cuadros.filter((t) => t >= desde && t < desde + tras).length};
    }, [PARON_MS, TRAS_MS]));
    await contexto.close();
  }
  return medidas;
}

async function comparar(navegador, direccion) {
  const contexto = await navegador.newContext({viewport: {width: 1400, height: 1300}});
  const pagina = await contexto.newPage();
  await pagina.goto(direccion);
  await pagina.waitForTimeout(1000);
  await pagina.locator('#ver-comparar').click();
  const hecho = async (boton, seccion, red, origen, destino) => {
    await pagina.locator('#ver-simular').click();
    await pagina.selectOption('#ejemplo', red);
    await pagina.locator('#ver-comparar').click();
    await pagina.selectOption('#origen', String(origen));
    await pagina.selectOption('#destino', String(destino));
    const inicio = performance.now();
    await pagina.locator(boton).click();
    await pagina.locator(seccion).waitFor({timeout: 120000});
    return performance.now() - inicio;
  };
  const tiempos = [];
  for (const [red, origen, destino] of [['malla.txt', 0, 19], ['malla_diagonales.txt', 7, 15],
                                        ['aleatoria_creciente.txt', 5, 1],
                                        ['aleatoria_sin_fin.txt', 6, 2]]) {
    tiempos.push([`carrera ${red} ${origen}→${destino}`,
                  await hecho('#correr', '#carrera', red, origen, destino)]);
  }
  for (const red of ['malla.txt', 'malla_diagonales.txt']) {
    tiempos.push([`mapas ${red}`, await hecho('#mapas', '#mapa', red, 0, 19)]);
  }
  await hecho('#correr', '#carrera', 'malla.txt', 0, 19);
  await pagina.waitForTimeout(1000);
  const antes = ticksDeChromium();
  const inicio = performance.now();
  await pagina.waitForTimeout(6000);
  const cuota = (ticksDeChromium() - antes) / TICKS_POR_SEGUNDO / ((performance.now() - inicio) / 1000);
  await contexto.close();
  return {tiempos, cuota};
}

// The maps of the grid with diagonals, `veces` times each way: in the page, from the click to the
// frame after the picture is shown, as the page's clock tells it (its workers started by the
// maps of the grid before), and inundar's whole process with the same clock. The medians, in
// ms, and the cores the page sees.
async function mapasFrenteAInundar(navegador, direccion, veces) {
  const RELOJ = 1700000000;
  const contexto = await navegador.newContext({viewport: {width: 1400, height: 1300}});
  await contexto.addInitScript((reloj) => {
    Date.now = () => reloj * 1000;
    addEventListener('click', (e) => {
      if (e.target.id === 'mapas') {
        window.__clic = performance.now();
      }
    }, true);
    addEventListener('DOMContentLoaded', () => {
      const mapa = document.getElementById('mapa');
      new MutationObserver(() => {
        if (!mapa.hidden) {
          requestAnimationFrame(() => (window.__mapas = performance.now() - window.__clic));
        }
      }).observe(mapa, {attributes: true});
    });
  }, RELOJ);
  const pagina = await contexto.newPage();
  await pagina.goto(direccion + '#comparar');
  const hacer = async (red) => {
    await pagina.selectOption('#ejemplo', red);
    await pagina.locator('#estado-comparar', {hasText: `(${red})`}).waitFor();
    await pagina.evaluate(() => (window.__mapas = undefined));
    await pagina.locator('#mapas').click();
    await pagina.waitForFunction(() => window.__mapas !== undefined, null, {timeout: 120000});
    return pagina.evaluate(() => window.__mapas);
  };
  await hacer('malla.txt');
  const enLaPagina = [];
  for (let i = 0; i < veces; ++i) {
    await hacer('malla.txt');
    enLaPagina.push(await hacer('malla_diagonales.txt'));
  }
  const nucleos = await pagina.evaluate(() => navigator.hardwareConcurrency);
  await contexto.close();
  const trabajo = mkdtempSync(join(tmpdir(), 'mapas-'));
  const nativos = [];
  try {
    for (let i = 0; i < veces; ++i) {
      const inicio = performance.now();
      execFileSync(inundar, ['--todos', '--mapa', join(trabajo, 'mapa.png'), '--reloj',
                             String(RELOJ), new URL('../examples/malla_diagonales.txt',
                                                    import.meta.url).pathname]);
      nativos.push(performance.now() - inicio);
    }
  } finally {
    rmSync(trabajo, {recursive: true});
  }
  return {pagina: mediana(enLaPagina), nativo: mediana(nativos), nucleos};
}

// Method 4's 100,000 walks of "¿Y si se sortea otra vez?", `veces` times each way: in the page,
// from the click to the frame after the distribution is shown (its workers started by a first
// request), and inundar --sorteos's whole process with the same clocks. The medians, in ms.
async function sorteosFrenteAInundar(navegador, direccion, red, origen, destino, veces) {
  const RELOJ = 1700000000;
  const N = '100000';
  const contexto = await navegador.newContext({viewport: {width: 1400, height: 1300}});
  await contexto.addInitScript((reloj) => {
    Date.now = () => reloj * 1000;
    addEventListener('click', (e) => {
      if (e.target.id === 'sortear') {
        window.__clic = performance.now();
      }
    }, true);
    addEventListener('DOMContentLoaded', () => {
      const hechos = document.getElementById('hechos-sorteos');
      new MutationObserver(() => {
        if (!hechos.hidden) {
          requestAnimationFrame(() => (window.__sorteos = performance.now() - window.__clic));
        }
      }).observe(hechos, {attributes: true});
    });
  }, RELOJ);
  const pagina = await contexto.newPage();
  await pagina.goto(direccion + '#comparar');
  await pagina.selectOption('#ejemplo', red);
  await pagina.locator('#estado-comparar', {hasText: `(${red})`}).waitFor();
  await pagina.selectOption('#origen', String(origen));
  await pagina.selectOption('#destino', String(destino));
  const hacer = async (cuantos) => {
    await pagina.fill('#cuantos-sorteos', cuantos);
    await pagina.evaluate(() => (window.__sorteos = undefined));
    await pagina.locator('#sortear').click();
    await pagina.waitForFunction(() => window.__sorteos !== undefined, null, {timeout: 300000});
    return pagina.evaluate(() => window.__sorteos);
  };
  await hacer('1000');
  const enLaPagina = [];
  for (let i = 0; i < veces; ++i) {
    enLaPagina.push(await hacer(N));
  }
  await contexto.close();
  const nativos = [];
  for (let i = 0; i < veces; ++i) {
    const inicio = performance.now();
    execFileSync(inundar, ['-m', '4', '-o', String(origen), '-d', String(destino), '--sorteos', N,
                           '--limite', '60', '--reloj', String(RELOJ),
                           new URL(`../examples/${red}`, import.meta.url).pathname],
                 {stdio: ['ignore', 'ignore', 'inherit']});
    nativos.push(performance.now() - inicio);
  }
  return {pagina: mediana(enLaPagina), nativo: mediana(nativos)};
}

const {servidor, direccion} = await servir();
const navegador = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim(),
  chromiumSandbox: process.getuid() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const nuevoContexto = navegador.newContext.bind(navegador);
navegador.newContext = (opciones = {}) => nuevoContexto({locale: 'es-ES', ...opciones});

async function carga(locale, idioma) {
  const tiempos = await primeraImagen(navegador, direccion, Number(veces), locale);
  console.log(`Primera imagen, ${idioma} (${tiempos.length} cargas en frío): mediana ` +
              `${mediana(tiempos).toFixed(0)} ms, mínimo ${Math.min(...tiempos).toFixed(0)} ms, ` +
              `máximo ${Math.max(...tiempos).toFixed(0)} ms (objetivo: 300 ms como mucho)`);

  const filas = await transferencia(navegador, direccion, locale);
  console.log(`\nLo que transfiere la página, ${idioma} (bytes):`);
  console.log('archivo          tal cual     gzip   brotli');
  const suma = {bytes: 0, gzip: 0, brotli: 0};
  for (const f of filas) {
    console.log(`${f.archivo.padEnd(14)} ${String(f.bytes).padStart(10)} ${String(f.gzip)
        .padStart(8)} ${String(f.brotli).padStart(8)}`);
    for (const k of Object.keys(suma)) {
      suma[k] += f[k];
    }
  }
  console.log(`${'total'.padEnd(14)} ${String(suma.bytes).padStart(10)} ${String(suma.gzip)
      .padStart(8)} ${String(suma.brotli).padStart(8)}  (objetivo: 400 KB como mucho)\n`);
}

try {
  // eslint-disable-next-line no-labels
  medidas: {
  if (process.env.MEDIR_SOLO_CARGA) {
    await carga('es-ES', 'en español');
    await carga('en-US', 'en inglés');
    break medidas;
  }
  const {tiempos: saltados, total} = await saltos(navegador, direccion);
  const p95 = [...saltados].sort((a, b) => a - b)[Math.round(0.95 * (saltados.length - 1))];
  console.log(`Ir a una pasada de la ejecución mayor (método 1 de 7 a 15 en la malla con ` +
              `diagonales, ${total} pasadas), 100 al azar: mediana ${mediana(saltados).toFixed(1)} ` +
              `ms, p95 ${p95.toFixed(1)} ms, máximo ${Math.max(...saltados).toFixed(1)} ms ` +
              '(objetivo: 100 ms como mucho en el p95)');
  if (process.env.MEDIR_SOLO_SALTOS) {
    break medidas;
  }

  await carga('es-ES', 'en español');
  await carga('en-US', 'en inglés');

  const duraciones = await setentaYUnaPausas(navegador, direccion);
  const error = duraciones.map((d) => (d / (71 * 120) - 1) * 100);
  console.log(`\n71 pausas: ${duraciones.map((d) => d.toFixed(1)).join(', ')} ms frente a ` +
              `${71 * 120} ms: ${Math.min(...error).toFixed(2)} % a ${Math.max(...error)
                  .toFixed(2)} % (objetivo: 1 % como mucho)`);

  const cuota = [];
  for (let i = 0; i < 5; ++i) {
    cuota.push(await procesador(navegador, direccion));
  }
  console.log(`\nProcesador de Chromium mientras anima (método 1 de 0 a 19 en la malla): ` +
              `${cuota.map((c) => (c * 100).toFixed(1)).join(', ')} % de un núcleo ` +
              '(objetivo: 5 % como mucho)');

  const {tiempos: hechos, cuota: deLaCarrera} = await comparar(navegador, direccion);
  console.log('\nComparar, del clic a la imagen:');
  for (const [que, ms] of hechos) {
    console.log(`  ${que.padEnd(44)} ${ms.toFixed(0).padStart(6)} ms`);
  }
  console.log(`Procesador de Chromium mientras corre la carrera (malla de 0 a 19): ` +
              `${(deLaCarrera * 100).toFixed(1)} % de un núcleo`);

  const paso = await pasoDeLaCarrera(navegador, direccion);
  console.log(`\nPaso de la carrera: ${paso.map((p) => p.media.toFixed(1)).join(', ')} ms entre ` +
              `cuadros (objetivo: 120); tras 2 s sin poder pintar, ` +
              `${paso.map((p) => p.tras).join(', ')} cuadros en 600 ms (objetivo: 5, sin prisas)`);

  if (inundar) {
    const mapas = await mapasFrenteAInundar(navegador, direccion, 9);
    console.log(`\nMapas de malla_diagonales.txt (medianas de 9): la página ` +
                `${mapas.pagina.toFixed(0)} ms con ${mapas.nucleos} núcleos, ` +
                `inundar --todos --mapa ${mapas.nativo.toFixed(0)} ms: ` +
                `${(mapas.pagina / mapas.nativo).toFixed(2)} veces (objetivo: 1,5 como mucho)`);
    for (const [red, origen, destino] of [['malla.txt', 0, 19],
                                          ['aleatoria_inundacion.txt', 1, 11]]) {
      const s = await sorteosFrenteAInundar(navegador, direccion, red, origen, destino, 5);
      console.log(`100000 sorteos del método 4 en ${red} de ${origen} a ${destino} (medianas ` +
                  `de 5): la página ${s.pagina.toFixed(0)} ms, inundar --sorteos ` +
                  `${s.nativo.toFixed(0)} ms: ${(s.pagina / s.nativo).toFixed(2)} veces`);
    }
  }
  }
} finally {
  await navegador.close();
  servidor.kill();
}

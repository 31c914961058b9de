// What the page's tests in Chromium share: the built page served over HTTP as a browser gets it,
// and Debian's Chromium started as every test wants it.

import assert from 'node:assert/strict';
import {after, before} from 'node:test';
import {execFileSync, spawn} from 'node:child_process';
import {writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {chromium} from 'playwright-core';

// Generous, for a slow and busy machine: nothing here is a measure of speed.
export const LIMITE_MS = 60000;
// The picture's size, in its own pixels.
export const ANCHO = 640;
export const ALTO = 480;

// Python's server of `carpeta` on a free port of the loopback; resolves with the page's address
// and the server's process, to be killed once the tests are done.
export function servir(carpeta) {
  return new Promise((resolver, rechazar) => {
    const proceso = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                      '--directory', carpeta], {stdio: ['ignore', 'pipe', 'pipe']});
    let visto = '';
    proceso.stdout.on('data', (datos) => {
      visto += datos;
      const puerto = /port (\d+)/.exec(visto);
      if (puerto) {
        resolver({direccion: `http://127.0.0.1:${puerto[1]}/`, proceso});
      }
    });
    proceso.stderr.resume();
    proceso.on('exit', (codigo) => rechazar(new Error(`http.server terminó (${codigo})`)));
  });
}

export function chromiumDelSistema() {
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

// Debian's Chromium with `opciones` added to its command line. The page follows the browser's
// language: its contexts ask for Spanish, the page's own, unless a test asks for another.
export async function lanzarChromium(opciones = []) {
  const navegador = await chromium.launch({
    executablePath: chromiumDelSistema(),
    // Chromium's sandbox cannot run as root; Playwright then adds --no-sandbox.
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...opciones],
  });
  const nuevo = navegador.newContext.bind(navegador);
  navegador.newContext = (o = {}) => nuevo({locale: 'es-ES', ...o});
  return navegador;
}

// The picture in the canvas of `donde` (a page or a frame) as 640 x 480 RGB bytes; each of its
// pixels must be a block of canvas pixels of one colour (the canvas has a pixel for each device
// pixel, and the picture is scaled into it nearest-neighbour: pixel x takes the columns from
// floor(x * escala) to floor((x + 1) * escala) - 1, and so the rows).
export async function lienzo(donde) {
  // A page just opened or reloaded has its canvas placed only once its layout has run.
  await donde.waitForFunction(() => {
    const c = document.getElementById('pantalla');
    return c !== null && Number(c.dataset.escala) > 0 && c.dataset.x !== undefined &&
           c.dataset.y !== undefined;
  }, null, {timeout: LIMITE_MS});
  const {base64, borrosos} = await donde.evaluate(([ancho, alto]) => {
    const c = document.getElementById('pantalla');
    const e = Number(c.dataset.escala), x0 = Number(c.dataset.x), y0 = Number(c.dataset.y);
    const borde = (n) => Math.floor(n * e);
    const rgba = c.getContext('2d').getImageData(x0, y0, borde(ancho), borde(alto)).data;
    const fila = borde(ancho) * 4;
    const rgb = new Uint8Array(ancho * alto * 3);
    let borrosos = 0;
    for (let y = 0; y < alto; ++y) {
      for (let x = 0; x < ancho; ++x) {
        const esquina = borde(y) * fila + borde(x) * 4;
        let uno = true;
        for (let j = 0; j < borde(y + 1) - borde(y) && uno; ++j) {
          for (let i = 0; i < borde(x + 1) - borde(x) && uno; ++i) {
            const p = esquina + j * fila + i * 4;
            uno = rgba[p] === rgba[esquina] && rgba[p + 1] === rgba[esquina + 1] &&
                  rgba[p + 2] === rgba[esquina + 2];
          }
        }
        borrosos += uno ? 0 : 1;
        rgb.set(rgba.subarray(esquina, esquina + 3), (y * ancho + x) * 3);
      }
    }
    let texto = '';
    for (let i = 0; i < rgb.length; i += 0x8000) {
      texto += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    }
    return {base64: btoa(texto), borrosos};
  }, [ANCHO, ALTO]);
  assert.equal(borrosos, 0, 'píxeles del dibujo que no son un cuadrado de un color');
  return Buffer.from(base64, 'base64');
}

export function pixelesDistintos(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      ++n;
    }
  }
  return n;
}

export function guardarPpm(ruta, rgb) {
  writeFileSync(ruta, Buffer.concat([Buffer.from(`P6\n${ANCHO} ${ALTO}\n255\n`), rgb]));
}

// Waits until the canvas of `donde` (a page or a frame) shows exactly `rgb`; `que` says what that
// screen is. When it does not, the canvas is left in a file for whoever looks into it.
export async function debeVerse(donde, rgb, que) {
  const fin = Date.now() + LIMITE_MS;
  let distintos;
  for (;;) {
    distintos = pixelesDistintos(await lienzo(donde), rgb);
    if (distintos === 0) {
      return;
    }
    if (Date.now() > fin) {
      break;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  const ruta = join(tmpdir(), 'prueba-lienzo.ppm');
  guardarPpm(ruta, await lienzo(donde));
  assert.fail(`el lienzo no muestra ${que}: ${distintos} píxeles distintos (queda en ${ruta})`);
}

// For a test file: the page's server and a Chromium, started before its tests and ended after
// them, in the object returned (`direccion`, `navegador`). `variables` are the GRAFO_* variables
// the file needs; GRAFO_PAGINA is the page served.
export function paginaYNavegador(variables = ['GRAFO_PAGINA']) {
  const entorno = {direccion: null, navegador: null, servidor: null};
  before(async () => {
    const faltan = variables.filter((v) => !process.env[v]);
    assert.deepEqual(faltan, [], `faltan las variables ${faltan.join(', ')}`);
    ({direccion: entorno.direccion, proceso: entorno.servidor} =
         await servir(process.env.GRAFO_PAGINA));
    entorno.navegador = await lanzarChromium();
  });
  after(async () => {
    await entorno.navegador?.close();
    entorno.servidor?.kill();
  });
  return entorno;
}

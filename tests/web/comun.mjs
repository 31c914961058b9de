// What the page's tests in Chromium share: the built page served over HTTP as a browser gets it,
// and Debian's Chromium started as every test wants it.

import {execFileSync, spawn} from 'node:child_process';
import {chromium} from 'playwright-core';

// Generous, for a slow and busy machine: nothing here is a measure of speed.
export const LIMITE_MS = 60000;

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

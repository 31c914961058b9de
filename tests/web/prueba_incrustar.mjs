// The page inside another page, and links proven, in headless Chromium. A course page of
// another origin holds the page in <iframe sandbox="allow-scripts"> (no origin of its own: no
// fetch of the page's files, no service worker, no storage): the frame shows the link's state
// pixel for pixel as the scripted run (pantalla_guion) leaves it, keeps every control in view,
// takes the keys once focused by Tab or a click, and its run gives inundar's count; explain
// mode's panel fits in the frame, beside the picture or over it. «Insertar»
// gives the <iframe> of the state shown, which opens that state. Random states made into links
// by inundar --enlace open on the scripted run's frame, and a link opened offline, once the page
// was visited, shows the same frame as online.
//
// Run by tests/web/probar_web.sh, which sets GRAFO_PAGINA, GRAFO_PANTALLA_GUION, GRAFO_INUNDAR and
// GRAFO_EJEMPLOS. GRAFO_ESTADOS sets how many random states are opened (40 by default; the
// figures of docs/fiabilidad.md are for 1000).

import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createServer} from 'node:http';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {ALTO, ANCHO, LIMITE_MS, debeVerse, guardarPpm, lanzarChromium, lienzo, pixelesDistintos,
        servir} from './comun.mjs';

const PAGINA = process.env.GRAFO_PAGINA;
const PANTALLA_GUION = process.env.GRAFO_PANTALLA_GUION;
const INUNDAR = process.env.GRAFO_INUNDAR;
const EJEMPLOS = process.env.GRAFO_EJEMPLOS;
const ESTADOS = Number(process.env.GRAFO_ESTADOS || 40);
const NODOS = 20;
let servidor;
// The course page that embeds grafo: a server of its own, another origin than the page's, on
// the loopback too (Chromium keeps a page on a public address from framing a local one).
let servidorDelCurso;
let cursoHtml = '';
let CURSO;
let direccion;
let navegador;
let trabajo;

before(async () => {
  assert.ok(PAGINA && PANTALLA_GUION && INUNDAR && EJEMPLOS, 'faltan las variables GRAFO_*');
  trabajo = mkdtempSync(join(tmpdir(), 'prueba_incrustar-'));
  ({direccion, proceso: servidor} = await servir(PAGINA));
  servidorDelCurso = createServer((pedido, respuesta) => {
    respuesta.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    respuesta.end(cursoHtml);
  });
  await new Promise((r) => servidorDelCurso.listen(0, '127.0.0.1', r));
  CURSO = `http://localhost:${servidorDelCurso.address().port}/`;
  navegador = await lanzarChromium();
});

after(async () => {
  await navegador?.close();
  servidor?.kill();
  servidorDelCurso?.close();
  if (trabajo) {
    rmSync(trabajo, {recursive: true, force: true});
  }
});

// --- Expected screens, and the canvas of a page or a frame ----------------------------------

// The RGB bytes of the screen the scripted back end leaves for `teclas` on the network file
// `red`, with pantalla_guion's options.
function esperada(red, teclas, opciones = []) {
  const archivo = join(trabajo, 'esperada.ppm');
  execFileSync(PANTALLA_GUION, [...opciones, red, teclas, archivo]);
  const ppm = readFileSync(archivo);
  const cabecera = `P6\n${ANCHO} ${ALTO}\n255\n`;
  assert.equal(ppm.subarray(0, cabecera.length).toString('latin1'), cabecera);
  return ppm.subarray(cabecera.length);
}

// The text of the screen cells from `columna` of `fila`, `ancho` cells, as the canvas shows it.
async function texto(donde, columna, fila, ancho) {
  const ruta = join(trabajo, 'lienzo.ppm');
  guardarPpm(ruta, await lienzo(donde));
  return execFileSync(PANTALLA_GUION, ['--leer', String(columna), String(fila), String(ancho),
                                       ruta], {encoding: 'utf8'}).replace(/\n$/, '');
}

// inundar --enlace's link of the network file `red` on `base`.
function enlaceDe(base, red, ...opciones) {
  return execFileSync(INUNDAR, ['--enlace', base, ...opciones, red], {encoding: 'utf8'})
      .trimEnd();
}

const ejemplo = (nombre) => join(EJEMPLOS, nombre);

// --- The course page ------------------------------------------------------------------------

// A fresh context with the course page holding `marco` (the <iframe>'s HTML) after a button,
// so that Tab goes from the course into the frame; resolves with the page and the frame, once
// the frame's program has started.
async function curso(marco, opciones = {}) {
  const contexto = await navegador.newContext(opciones);
  cursoHtml = '<!doctype html><html lang="es"><title>Un curso</title><body style="margin:0">' +
              `<button id="antes">Antes</button><br>${marco}</body></html>`;
  const pagina = await contexto.newPage();
  pagina.errores = [];
  pagina.on('pageerror', (e) => pagina.errores.push(e.message));
  await pagina.goto(CURSO);
  const marcoVisto = await (await pagina.$('iframe')).contentFrame();
  // Started, or stopped with the page's notice of why.
  await marcoVisto.waitForFunction(() => (window.Module && window.Module.teclado) ||
                                         !document.getElementById('aviso').hidden,
                                   null, {timeout: LIMITE_MS});
  assert.equal(await marcoVisto.locator('#aviso').isHidden(), true,
               await marcoVisto.locator('#aviso').textContent());
  return {pagina, marco: marcoVisto};
}

async function cerrar(pagina) {
  assert.deepEqual(pagina.errores, [], 'errores de JavaScript en la página');
  await pagina.context().close();
}

const iframe = (src, ancho, alto) =>
  `<iframe src="${src.replaceAll('&', '&amp;')}" width="${ancho}" height="${alto}" ` +
  'sandbox="allow-scripts" title="grafo" style="border:0"></iframe>';

// What the frame shows of the page, and whether it all fits in the frame.
function disposicion(marco) {
  return marco.evaluate(() => {
    const visible = (id) => {
      const e = document.getElementById(id);
      return e !== null && e.getClientRects().length > 0;
    };
    const escenario = document.getElementById('escenario').getBoundingClientRect();
    return {
      origen: self.origin,
      vistos: ['ejemplo', 'vistas', 'copiar-enlace', 'insertar', 'relato', 'edicion', 'teclado',
               'marcador', 'pregunta', 'a-la-pagina', 'linea'].filter(visible),
      cabecera: document.querySelector('header').getClientRects().length > 0,
      proporcion: escenario.width / escenario.height,
      cabe: document.documentElement.scrollHeight <= innerHeight &&
            document.documentElement.scrollWidth <= innerWidth,
      escala: Number(document.getElementById('pantalla').dataset.escala),
    };
  });
}

describe('grafo en un marco de otra página', () => {
  test('sin origen propio, el enlace muestra su cuadro del guion, todo a la vista', async () => {
    const red = ejemplo('inundacion_ejemplo.txt');
    const casos = [
      // The frame «Insertar» gives: the picture at one pixel each, the controls under it.
      {ancho: 640, alto: 680, opciones: ['-m', '1', '-o', '0', '-d', '2', '--pasada', '5'],
       guion: ['--pasada', '5'], teclas: '1\\n0\\n2\\n', escala: 1},
      // Wider and taller: scaled, crisp; and a link of the Comparar view opens Simular here.
      {ancho: 1000, alto: 900, opciones: ['-m', '4', '-o', '1', '-d', '11', '--reloj',
                                          '1766400123', '--pasada', '30'],
       guion: ['--reloj', '1766400123', '--pasada', '30'], teclas: '4\\n1\\n11\\n'},
      {ancho: 800, alto: 1000, opciones: [], guion: [], teclas: '', vista: 'c'},
    ];
    for (const c of casos) {
      let enlace = enlaceDe(direccion + '?incrustar', red, ...c.opciones);
      if (c.vista) {
        enlace = enlace.replace(/&v=s/, '&v=' + c.vista);
      }
      const {pagina, marco} = await curso(iframe(enlace, c.ancho, c.alto));
      await debeVerse(marco, esperada(red, c.teclas, c.guion), `el estado de ${enlace}`);
      const d = await disposicion(marco);
      assert.equal(d.origen, 'null', 'el marco no tiene origen propio');
      assert.equal(d.cabecera, false);
      assert.deepEqual(d.vistos.filter((v) => v !== 'linea'),
                       ['teclado', 'marcador', 'pregunta', 'a-la-pagina']);
      assert.ok(Math.abs(d.proporcion - 4 / 3) < 0.01, `proporción ${d.proporcion}`);
      assert.ok(d.cabe, `${c.ancho} x ${c.alto}: algo queda fuera del marco`);
      if (c.escala) {
        assert.equal(d.escala, c.escala);
      }
      await cerrar(pagina);
    }
  });

  test('con Tab o un clic el teclado llega a la simulación, que cuenta lo que inundar', async () => {
    const red = ejemplo('aleatoria_inundacion.txt');
    const enlace = enlaceDe(direccion + '?incrustar', red);
    for (const [como, teclas] of [['Tab', '2\n1\n11\n'], ['clic', '3\n0\n19\n']]) {
      const {pagina, marco} = await curso(iframe(enlace, 640, 680));
      await debeVerse(marco, esperada(red, ''), 'el menú');
      if (como === 'Tab') {
        await pagina.focus('#antes');
        await pagina.keyboard.press('Tab');
      } else {
        // The text of the dialogue, on no node.
        await pagina.mouse.click(600, 60);
      }
      // The focus goes into the frame's own process a moment after the Tab or the click (on a
      // busy machine, long enough for a key typed at once to reach the course page): a student
      // sees the picture's ring before typing.
      await marco.waitForFunction(() => document.hasFocus(), null, {timeout: LIMITE_MS});
      for (const c of teclas) {
        await pagina.keyboard.press(c === '\n' ? 'Enter' : c);
      }
      const guion = teclas.replaceAll('\n', '\\n');
      await debeVerse(marco, esperada(red, guion), `el resultado de ${guion} (${como})`);
      const [metodo, origen, destino] = teclas.trim().split('\n');
      const json = execFileSync(INUNDAR, ['-m', metodo, '-o', origen, '-d', destino, '--json', red],
                                {encoding: 'utf8'});
      const paquetes = JSON.parse(json).paquetes_transmitidos;
      assert.match(await texto(marco, 26, 3, 36),
                   new RegExp(`^Numero de paquetes transmitidos : ${paquetes} *$`));
      // The frame may download nothing: the picture and the recording come to nothing, quietly.
      for (const tecla of ['F12', 'F9', 'F9']) {
        await pagina.keyboard.press(tecla);
      }
      await debeVerse(marco, esperada(red, guion), `el resultado tras F12 y F9 (${como})`);
      await cerrar(pagina);
    }
  });

  test('el panel del modo explicación cabe en el marco, sin desplazarlo', async () => {
    const red = ejemplo('inundacion_ejemplo.txt');
    const enlace = enlaceDe(direccion + '?incrustar', red, '-m', '1', '-o', '0', '-d', '2',
                            '--pasada', '20');
    // Where the panel goes: over the picture in the frame «Insertar» gives, beside it in a wider
    // one.
    for (const [ancho, alto, encima] of [[640, 680, true], [1000, 900, false]]) {
      const que = `${ancho} x ${alto}`;
      const {pagina, marco} = await curso(iframe(enlace, ancho, alto));
      await marco.locator('#marcador', {hasText: / · pasada 20 · .* · pausa$/})
          .waitFor({timeout: LIMITE_MS});
      await pagina.mouse.click(ancho / 2, 60);
      await pagina.keyboard.press('F2');
      await marco.locator('#panel-explicar').waitFor({timeout: LIMITE_MS});
      // Laid out once the page has heard of the mode.
      const visto = () => marco.evaluate(() => new Promise((listo) => requestAnimationFrame(() => {
        const caja = (id) => {
          const e = document.getElementById(id);
          const r = e.getBoundingClientRect();
          return e.getClientRects().length > 0 ?
              {x: r.left, y: r.top, derecha: r.right, abajo: r.bottom} : null;
        };
        listo({
          panel: caja('panel-explicar'), imagen: caja('escenario'), boton: caja('plegar-panel'),
          mandos: caja('lado'),
          cabe: document.documentElement.scrollHeight <= innerHeight &&
                document.documentElement.scrollWidth <= innerWidth,
          ancho: innerWidth, alto: innerHeight,
        });
      })));
      let d = await visto();
      assert.ok(d.cabe, `${que}: el marco se desplaza`);
      assert.ok(d.panel, `${que}: sin panel`);
      assert.ok(d.panel.x >= 0 && d.panel.y >= 0 && d.panel.derecha <= d.ancho &&
                d.panel.abajo <= d.alto, `${que}: el panel sale del marco ${JSON.stringify(d)}`);
      assert.ok(d.mandos.abajo <= d.alto, `${que}: los mandos salen del marco`);
      assert.equal(d.boton !== null, encima, `${que}: el botón del panel`);
      if (!encima) {
        assert.ok(d.panel.x >= d.imagen.derecha, `${que}: el panel tapa la imagen`);
        assert.ok(d.imagen.derecha - d.imagen.x >= 640, `${que}: la imagen encoge`);
      } else {
        // Put away and brought back by its button; the keys still go to the program.
        assert.equal(await marco.getAttribute('#plegar-panel', 'aria-expanded'), 'true');
        await marco.click('#plegar-panel');
        d = await visto();
        assert.equal(d.panel, null, `${que}: el panel sigue a la vista`);
        assert.equal(await marco.getAttribute('#plegar-panel', 'aria-expanded'), 'false');
        await pagina.keyboard.press('ArrowRight');
        await marco.locator('#marcador', {hasText: / · pasada 21 · .* · pausa$/})
            .waitFor({timeout: LIMITE_MS});
        await marco.click('#plegar-panel');
        assert.ok((await visto()).panel, `${que}: el panel no vuelve`);
      }
      // F2 again takes the panel and its button away, and the picture is as it was.
      await pagina.keyboard.press('F2');
      await marco.locator('#panel-explicar').waitFor({state: 'hidden', timeout: LIMITE_MS});
      d = await visto();
      assert.equal(d.boton, null, que);
      assert.ok(d.cabe, que);
      await cerrar(pagina);
    }
  });

  test('«Insertar» da el marco del estado que se ve, que lo abre', async () => {
    const red = ejemplo('inundacion_ejemplo.txt');
    const contexto = await navegador.newContext();
    const pagina = await contexto.newPage();
    pagina.errores = [];
    pagina.on('pageerror', (e) => pagina.errores.push(e.message));
    await pagina.goto(enlaceDe(direccion, red, '-m', '2', '-o', '0', '-d', '2', '--pasada', '12'));
    await pagina.locator('#marcador', {hasText: / · pasada 12 · .* · pausa$/})
        .waitFor({timeout: LIMITE_MS});
    await pagina.click('#insertar');
    const codigo = await pagina.getAttribute('#insertar', 'data-codigo');
    assert.equal(await pagina.inputValue('#codigo-insertar'), codigo);
    assert.equal(await pagina.getAttribute('#insertar', 'aria-expanded'), 'true');
    const enlace = enlaceDe(direccion, red, '-m', '2', '-o', '0', '-d', '2', '--pasada', '12');
    const src = direccion + '?incrustar#' + enlace.split('#')[1];
    assert.equal(codigo,
                 `<iframe src="${src.replaceAll('&', '&amp;')}" width="640" height="680" ` +
                 'sandbox="allow-scripts" title="grafo: la red del enlace, método 2 del nodo 0 al 2, ' +
                 'pasada 12" ' +
                 'loading="lazy"></iframe>');
    await contexto.close();
    assert.deepEqual(pagina.errores, []);

    const {pagina: otra, marco} = await curso(codigo);
    await debeVerse(marco, esperada(red, '2\\n0\\n2\\n', ['--pasada', '12']),
                    'el estado insertado');
    assert.ok((await disposicion(marco)).cabe);
    await cerrar(otra);
  });
});

// --- Links of random states -----------------------------------------------------------------

// A generator of its own, so that a failing state comes back with its seed (mulberry32).
function azar(semilla) {
  let s = semilla >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A random state: a network of a random density (each of the 380 links drawn alone), the view,
// and most times a run (method, pair, hop counter, clock) held at a pass. A run shown to its
// result is one of method 2, which always ends soon; a held run's way to its pass is made
// without drawing, so that any method and hop counter are quick there.
function estadoAlAzar(numero) {
  const r = azar(numero * 7919 + 1);
  const entre = (desde, hasta) => desde + Math.floor(r() * (hasta - desde + 1));
  const densidad = [0, 0.03, 0.1, 0.2, 0.35, 0.6, 1][entre(0, 6)];
  let red = '';
  for (let i = 0; i < NODOS; ++i) {
    const vecinos = [];
    for (let j = 0; j < NODOS; ++j) {
      if (j !== i && r() < densidad) {
        vecinos.push(j);
      }
    }
    red += vecinos.length > 0 ? `${i},${vecinos.length},${vecinos.join(',')}\n` : '';
  }
  const estado = {numero, red, opciones: [], guion: [], teclas: '', vista: r() < 0.25 ? 'c' : 's'};
  const tipo = r();
  if (tipo < 0.15) {
    return estado;
  }
  const alFinal = tipo < 0.25;
  const metodo = alFinal ? 2 : entre(1, 4);
  const origen = entre(0, NODOS - 1);
  const destino = (origen + entre(1, NODOS - 1)) % NODOS;
  estado.opciones.push('-m', String(metodo), '-o', String(origen), '-d', String(destino));
  estado.teclas = `${metodo}\\n${origen}\\n${destino}\\n`;
  if (r() < 0.5) {
    const saltos = String(entre(1, 15));
    estado.opciones.push('--saltos', saltos);
    estado.guion.push('--saltos', saltos);
  }
  if (metodo === 4 || r() < 0.3) {
    const reloj = String(Math.floor(r() * 2 ** 40));
    estado.opciones.push('--reloj', reloj);
    estado.guion.push('--reloj', reloj);
  }
  if (!alFinal) {
    const pasada = String(entre(0, 40));
    estado.opciones.push('--pasada', pasada);
    estado.guion.push('--pasada', pasada);
  }
  estado.alFinal = alFinal;
  return estado;
}

// The frame a fresh page shows of the state's link: the scripted run's, pixel for pixel. A run
// shown to its result goes on the page's clock, run forward.
async function abrirEstado(estado, contexto) {
  const fichero = join(trabajo, `estado_${estado.numero}.txt`);
  writeFileSync(fichero, estado.red);
  let enlace = enlaceDe(direccion, fichero, ...estado.opciones);
  assert.ok(enlace.length <= 512, enlace);
  if (estado.vista === 'c') {
    enlace = enlace.replace('&v=s', '&v=c');
  }
  const esperado = esperada(fichero, estado.teclas, estado.guion);
  const pagina = await contexto.newPage();
  pagina.errores = [];
  pagina.on('pageerror', (e) => pagina.errores.push(e.message));
  if (estado.alFinal) {
    await pagina.clock.install();
  }
  await pagina.goto(enlace);
  const que = `el estado ${estado.numero}: ${enlace}`;
  if (estado.alFinal) {
    const fin = Date.now() + LIMITE_MS;
    while (pixelesDistintos(await lienzo(pagina), esperado) !== 0 && Date.now() < fin) {
      await pagina.clock.runFor(1000);
    }
  }
  await debeVerse(pagina, esperado, que);
  assert.equal(await pagina.locator('#error').isHidden(), true, que);
  if (estado.vista === 'c') {
    assert.equal(await pagina.getAttribute('#ver-comparar', 'aria-selected'), 'true', que);
  }
  assert.deepEqual(pagina.errores, [], que);
  await pagina.close();
}

describe('los enlaces de estados al azar', () => {
  test(`${ESTADOS} estados, cada uno en un contexto nuevo, dan el cuadro del guion`, async (t) => {
    const inicio = Date.now();
    for (let n = 0; n < ESTADOS; ++n) {
      const contexto = await navegador.newContext();
      await abrirEstado(estadoAlAzar(n), contexto);
      await contexto.close();
    }
    t.diagnostic(`${ESTADOS} estados en ${((Date.now() - inicio) / 1000).toFixed(1)} s`);
  });

  test('un enlace abierto sin red, tras una visita, da el cuadro de en línea', async () => {
    const contexto = await navegador.newContext();
    const primera = await contexto.newPage();
    await primera.goto(direccion);
    // The service worker has kept the page's files once it is active.
    await primera.evaluate(() => navigator.serviceWorker.ready);
    await contexto.setOffline(true);
    const sinRed = await contexto.newPage();
    const respuesta = await sinRed.goto(direccion + 'no_esta.txt').catch(() => null);
    assert.ok(!respuesta || !respuesta.ok(), 'el servidor sigue a mano sin red');
    await sinRed.close();
    const estados = [estadoAlAzar(3), estadoAlAzar(5), estadoAlAzar(9)];
    assert.ok(estados.some((e) => e.guion.includes('--pasada')), 'ningún estado retenido');
    for (const estado of estados) {
      await abrirEstado(estado, contexto);
    }
    // The page in a frame of its own kind too, opened from what was kept.
    const fichero = ejemplo('inundacion_ejemplo.txt');
    const enlace = enlaceDe(direccion + '?incrustar', fichero, '-m', '3', '-o', '0', '-d', '2',
                            '--pasada', '8');
    const incrustada = await contexto.newPage();
    await incrustada.goto(enlace);
    await debeVerse(incrustada, esperada(fichero, '3\\n0\\n2\\n', ['--pasada', '8']),
                    'el estado incrustado, sin red');
    assert.equal(await incrustada.locator('header').isHidden(), true, 'incrustada sin red');
    await primera.close();
    await contexto.close();
  });
});

// The web page in headless Chromium: the canvas must show, pixel for pixel, the screen that the
// scripted back end leaves for the same keys (made by pantalla_guion), whether the keys come
// from the keyboard or from the on-page keypad; a refused network shows the reader's message and
// starts nothing; Esc stops an endless run; another network starts a clean dialogue. The
// "Comparar" view shows, pixel for pixel, the pictures inundar writes for the same runs.
//
// Run by tests/web/probar_web.sh, which sets:
//   GRAFO_PAGINA          the folder of the built page
//   GRAFO_PANTALLA_GUION  the pantalla_guion program of the dev build
//   GRAFO_INUNDAR         the inundar program of the dev build
//   GRAFO_EJEMPLOS        the examples folder

import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {createServer, request} from 'node:http';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {ALTO, ANCHO, LIMITE_MS, debeVerse, guardarPpm, lanzarChromium, lienzo, pixelesDistintos,
        servir} from './comun.mjs';

const PAGINA = process.env.GRAFO_PAGINA;
const PANTALLA_GUION = process.env.GRAFO_PANTALLA_GUION;
const INUNDAR = process.env.GRAFO_INUNDAR;
const EJEMPLOS = process.env.GRAFO_EJEMPLOS;
const ANCHO_PANEL = 320;

let servidor;
let direccion;
let navegador;
// A screen of 1.5 device pixels a CSS pixel, for real: an emulated one does not count the
// device pixels of a canvas.
let navegadorDe15;
let navegadorDe125;
let trabajo;

// A server in front of Python's that passes every request on until `colgar` is set, and from
// then on accepts every connection and never answers; resolves with its address.
function servirColgable(destino) {
  const colgados = [];
  const delante = createServer((pedido, respuesta) => {
    if (delante.colgar) {
      colgados.push(respuesta);
      return;
    }
    const detras = request(new URL(pedido.url, destino), {method: pedido.method,
                                                            headers: pedido.headers}, (r) => {
      respuesta.writeHead(r.statusCode, r.headers);
      r.pipe(respuesta);
    });
    pedido.pipe(detras);
  });
  delante.cerrar = () => {
    colgados.forEach((r) => r.destroy());
    delante.closeAllConnections();
    delante.close();
  };
  return new Promise((resolver) => delante.listen(0, '127.0.0.1', () => {
    delante.direccion = `http://127.0.0.1:${delante.address().port}/`;
    resolver(delante);
  }));
}

before(async () => {
  assert.ok(PAGINA && PANTALLA_GUION && INUNDAR && EJEMPLOS, 'faltan las variables GRAFO_*');
  trabajo = mkdtempSync(join(tmpdir(), 'prueba_pagina-'));
  ({direccion, proceso: servidor} = await servir(PAGINA));
  navegador = await lanzarChromium();
  navegadorDe15 = await lanzarChromium(['--force-device-scale-factor=1.5', '--window-size=1400,1300']);
  navegadorDe125 = await lanzarChromium(['--force-device-scale-factor=1.25', '--window-size=1093,699']);
});

after(async () => {
  await navegador?.close();
  await navegadorDe15?.close();
  await navegadorDe125?.close();
  servidor?.kill();
  if (trabajo) {
    rmSync(trabajo, {recursive: true, force: true});
  }
});

// --- Expected screens and the canvas -------------------------------------------------------

// The RGB bytes of the screen the scripted back end leaves for `teclas` on network `red`
// (pantalla_guion's notation: \n is Enter), with its extra options.
function esperada(red, teclas, ...opciones) {
  const archivo = join(trabajo, 'esperada.ppm');
  execFileSync(PANTALLA_GUION, [...opciones, join(EJEMPLOS, red), teclas, archivo]);
  const ppm = readFileSync(archivo);
  const cabecera = `P6\n${ANCHO} ${ALTO}\n255\n`;
  assert.equal(ppm.subarray(0, cabecera.length).toString('latin1'), cabecera);
  return ppm.subarray(cabecera.length);
}

// Explain mode's panel as pantalla_guion leaves it at the end of the keys: 320 x 480 RGB bytes.
function panelEsperado(red, teclas) {
  const archivo = join(trabajo, 'panel.ppm');
  execFileSync(PANTALLA_GUION, ['--panel', archivo, join(EJEMPLOS, red), teclas,
                                join(trabajo, 'esperada.ppm')]);
  const ppm = readFileSync(archivo);
  const cabecera = `P6\n${ANCHO_PANEL} ${ALTO}\n255\n`;
  assert.equal(ppm.subarray(0, cabecera.length).toString('latin1'), cabecera);
  return ppm.subarray(cabecera.length);
}

// The page's canvas of the panel as RGB bytes, or null while it is hidden.
async function panelDe(pagina) {
  const base64 = await pagina.evaluate(() => {
    const c = document.getElementById('panel-explicar');
    if (c.hidden) {
      return null;
    }
    const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let texto = '';
    for (let i = 0; i < rgba.length; i += 4) {
      texto += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return btoa(texto);
  });
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

// Waits until the panel shows exactly `rgb` and the button says the mode is on.
async function panelDebeVerse(pagina, rgb, que) {
  const fin = Date.now() + LIMITE_MS;
  let visto;
  while ((visto = await panelDe(pagina)) === null || pixelesDistintos(visto, rgb) !== 0) {
    if (Date.now() > fin) {
      assert.fail(`el panel no muestra ${que}: ` +
                  (visto === null ? 'oculto' : `${pixelesDistintos(visto, rgb)} píxeles distintos`));
    }
    await pagina.waitForTimeout(50);
  }
  assert.equal(await pagina.getAttribute('#explicar', 'aria-pressed'), 'true');
}

// The text of the screen cells from `columna` of `fila`, `ancho` cells, as the canvas shows it.
async function texto(pagina, columna, fila, ancho) {
  const ruta = join(trabajo, 'lienzo.ppm');
  guardarPpm(ruta, await lienzo(pagina));
  return execFileSync(PANTALLA_GUION, ['--leer', String(columna), String(fila), String(ancho),
                                       ruta], {encoding: 'utf8'}).replace(/\n$/, '');
}

async function esperarTexto(pagina, columna, fila, ancho, patron) {
  const fin = Date.now() + LIMITE_MS;
  let visto;
  while (!patron.test(visto = await texto(pagina, columna, fila, ancho))) {
    assert.ok(Date.now() < fin, `en la fila ${fila} se lee "${visto}", no ${patron}`);
    await pagina.waitForTimeout(100);
  }
  return visto;
}

// --- The page ------------------------------------------------------------------------------

async function abrir(opciones = {}, en = navegador, enlace = direccion) {
  const contexto = await en.newContext(opciones);
  const pagina = await contexto.newPage();
  const errores = [];
  pagina.on('pageerror', (e) => errores.push(e.message));
  pagina.errores = errores;
  await pagina.goto(enlace);
  return pagina;
}

async function cerrar(pagina) {
  assert.deepEqual(pagina.errores, [], 'errores de JavaScript en la página');
  await pagina.context().close();
}

// The full grid is the first of the list, and it starts as the page opens.
async function elegirEjemplo(pagina, archivo) {
  await pagina.selectOption('#ejemplo', archivo);
  await debeVerse(pagina, esperada(archivo, ''), `el menú sobre ${archivo}`);
}

// Keys typed on the keyboard: each character a key, "\n" Enter, "\e" Esc.
async function teclear(pagina, teclas) {
  for (const c of teclas.replaceAll('\\e', '\x1b')) {
    await pagina.keyboard.press(c === '\n' ? 'Enter' : c === '\x1b' ? 'Escape' : c);
  }
}

// The screen shows the canvas as it is: somewhere near where the page lays it out, a screenshot
// in device pixels has every pixel of the canvas, unscaled and unblurred.
async function comprobarPantalla(pagina) {
  const captura = await pagina.screenshot({scale: 'device'});
  const resultado = await pagina.evaluate(async (png) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const imagen = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {colorSpaceConversion: 'none'});
    const copia = new OffscreenCanvas(imagen.width, imagen.height).getContext('2d');
    copia.drawImage(imagen, 0, 0);
    const vista = copia.getImageData(0, 0, imagen.width, imagen.height).data;
    const c = document.getElementById('pantalla');
    const lienzo = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const caja = c.getBoundingClientRect();
    const x0 = Math.round(caja.left * devicePixelRatio);
    const y0 = Math.round(caja.top * devicePixelRatio);
    let menos = Infinity;
    for (let dy = -1; dy <= 1; ++dy) {
      for (let dx = -1; dx <= 1; ++dx) {
        let malos = 0;
        for (let y = 0; y < c.height && malos < menos; ++y) {
          for (let x = 0; x < c.width; ++x) {
            const v = ((y0 + dy + y) * imagen.width + x0 + dx + x) * 4;
            const l = (y * c.width + x) * 4;
            if (vista[v] !== lienzo[l] || vista[v + 1] !== lienzo[l + 1] ||
                vista[v + 2] !== lienzo[l + 2]) {
              ++malos;
            }
          }
        }
        menos = Math.min(menos, malos);
      }
    }
    return {menos, escala: Number(c.dataset.escala), dpr: devicePixelRatio};
  }, captura.toString('base64'));
  assert.equal(resultado.menos, 0, 'píxeles de la pantalla que no son los del lienzo');
  return resultado;
}

async function sesionTerminada(pagina) {
  await pagina.locator('#aviso', {hasText: 'Fin de la sesión.'}).waitFor({timeout: LIMITE_MS});
}

// The delays of the frames of a GIF, walking its blocks; fails on anything that is no GIF.
function demorasGif(b) {
  assert.equal(b.subarray(0, 6).toString('latin1'), 'GIF89a');
  let i = 13 + ((b[10] & 0x80) ? 3 * (1 << ((b[10] & 7) + 1)) : 0);
  const demoras = [];
  let demora = null;
  const saltarBloques = () => {
    while (b[i] !== 0) {
      i += b[i] + 1;
    }
    i += 1;
  };
  while (b[i] !== 0x3b) {
    if (b[i] === 0x21) {
      const tipo = b[i + 1];
      i += 2;
      if (tipo === 0xf9) {
        demora = b[i + 2] | (b[i + 3] << 8);
      }
      saltarBloques();
    } else if (b[i] === 0x2c) {
      demoras.push(demora);
      i += 11;
      saltarBloques();
    } else {
      assert.fail(`bloque desconocido ${b[i]} en el byte ${i} del GIF`);
    }
  }
  return demoras;
}

// Every frame of a GIF as the browser decodes and composes it, each as RGB bytes.
async function cuadrosGif(pagina, gif) {
  const base64 = await pagina.evaluate(async (datos) => {
    const decodificador = new ImageDecoder({data: Uint8Array.from(atob(datos),
                                                                   (c) => c.charCodeAt(0)),
                                            type: 'image/gif', colorSpaceConversion: 'none'});
    await decodificador.completed;
    await decodificador.tracks.ready;
    const copia = new OffscreenCanvas(640, 480).getContext('2d');
    const cuadros = [];
    for (let k = 0; k < decodificador.tracks.selectedTrack.frameCount; ++k) {
      const {image} = await decodificador.decode({frameIndex: k});
      copia.drawImage(image, 0, 0);
      image.close();
      const rgba = copia.getImageData(0, 0, 640, 480).data;
      let texto = '';
      for (let i = 0; i < rgba.length; i += 4) {
        texto += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      }
      cuadros.push(btoa(texto));
    }
    return cuadros;
  }, gif.toString('base64'));
  return base64.map((b) => Buffer.from(b, 'base64'));
}

// --- The cases -----------------------------------------------------------------------------

describe('la página', () => {
  test('el ejemplo de la inundación mejorada, repetido y terminado, a escala entera', async () => {
    const pagina = await abrir({viewport: null}, navegadorDe15);
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    await teclear(pagina, '2\n0\n2\n');
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', '2\\n0\\n2\\n'),
                    'el resultado del método 2 y la pregunta de repetir');
    assert.equal(await texto(pagina, 26, 3, 36), 'Numero de paquetes transmitidos : 4 ');
    // The copy arrives in the final pause, which draws nothing: the timeline's mark sits at the
    // last pass and names the pass of the first entrega event.
    const entrega = execFileSync(INUNDAR, ['-m', '2', '-o', '0', '-d', '2', '--eventos', '-',
                                           join(EJEMPLOS, 'inundacion_ejemplo.txt')],
                                 {encoding: 'utf8'}).trim().split('\n').map((l) => JSON.parse(l))
        .find((e) => e.tipo === 'entrega').pasada;
    const marca = pagina.locator('#linea .linea-marca.entrega');
    await marca.waitFor({timeout: LIMITE_MS});
    const hechas = Number(await pagina.locator('#linea-pasada').getAttribute('max'));
    assert.equal(entrega, hechas + 1);
    assert.deepEqual(
        [Number(await marca.getAttribute('data-valor')), await marca.getAttribute('title')],
        [hechas, `primera entrega: pasada ${entrega}`]);
    assert.match(await pagina.textContent('#linea .linea-leyenda'),
                 new RegExp(`^primera entrega ${entrega} · .* · fin ${hechas}$`));
    // 1.5 device pixels a CSS pixel: 3 device pixels a pixel of the picture, exactly.
    assert.deepEqual(await comprobarPantalla(pagina), {menos: 0, escala: 3, dpr: 1.5});

    await teclear(pagina, 's\n');
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', ''),
                    'la segunda repetición, sin rastro de la primera');
    await teclear(pagina, '2\n0\n2\n');
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', '2\\n0\\n2\\ns\\n2\\n0\\n2\\n'),
                    'el resultado de la segunda repetición');
    await teclear(pagina, 'n\n');
    await sesionTerminada(pagina);
    await cerrar(pagina);
  });

  test('la lista de redes es la de los ejemplos, en su orden, con el par de los resueltos', async () => {
    const manifiesto = JSON.parse(readFileSync(join(EJEMPLOS, 'ejemplos.json'), 'utf8'));
    const pagina = await abrir();
    const opciones = await pagina.$$eval('#ejemplo option',
                                         (os) => os.map((o) => [o.value, o.textContent]));
    assert.deepEqual(opciones, manifiesto.map((e) => [
      e.fichero, e.origen === undefined ? e.titulo : `${e.titulo} (de ${e.origen} a ${e.destino})`,
    ]));
    await cerrar(pagina);
  });

  const RECHAZOS = [
    {
      via: 'un fichero',
      dar: (pagina) => pagina.setInputFiles('#fichero', {
        name: 'mala.txt', mimeType: 'text/plain', buffer: Buffer.from('0,2,1,5\n1,x,0\n'),
      }),
      mensaje: 'Error en el archivo mala.txt (linea 2, columna 3): se esperaba un numero',
    },
    {
      via: 'un texto pegado',
      dar: async (pagina) => {
        await pagina.click('#pegar');
        await pagina.fill('#texto', '0,2,1,5\n\n  20,1,0\n');
        await pagina.click('#usar');
      },
      mensaje: 'Error en el archivo pegado en la página (linea 3, columna 3): nodo 20 fuera ' +
               'del rango 0..19',
    },
  ];
  for (const caso of RECHAZOS) {
    test(`una red rechazada en ${caso.via} muestra el mensaje y no empieza nada`, async () => {
      const pagina = await abrir();
      const menu = esperada('malla.txt', '');
      await debeVerse(pagina, menu, 'el menú sobre la malla');
      await teclear(pagina, '1\n');
      const origen = esperada('malla.txt', '1\\n');
      await debeVerse(pagina, origen, 'la pregunta del origen');
      await caso.dar(pagina);
      const error = pagina.locator('#error');
      await error.waitFor({timeout: LIMITE_MS});
      assert.equal(await error.textContent(), caso.mensaje);
      // The dialogue in progress goes on as if nothing had happened.
      assert.equal(pixelesDistintos(await lienzo(pagina), origen), 0);
      assert.match(await pagina.textContent('#estado'), /malla\.txt/);
      await pagina.locator('#pantalla').focus();
      await teclear(pagina, '0\n');
      await debeVerse(pagina, esperada('malla.txt', '1\\n0\\n'), 'la pregunta del destino');
      await cerrar(pagina);
    });
  }

  test('Esc detiene la simulación sin fin del método 4', async () => {
    const pagina = await abrir();
    await elegirEjemplo(pagina, 'aleatoria_sin_fin.txt');
    await teclear(pagina, '4\n6\n');
    const destino = esperada('aleatoria_sin_fin.txt', '4\\n6\\n');
    await debeVerse(pagina, destino, 'la pregunta del destino');
    await teclear(pagina, '2\n');
    // Past the first hop (10 passes of 120 ms), so that Esc comes with packets counted.
    await pagina.waitForTimeout(2000);
    await teclear(pagina, '\\e');
    await esperarTexto(pagina, 26, 2, 24, /^Simulación interrumpida\.$/);
    const linea = await texto(pagina, 26, 3, 54);
    const cuenta = /^Numero de paquetes transmitidos : (\d+) +$/.exec(linea);
    assert.ok(cuenta, `la línea del resultado dice "${linea}"`);
    assert.ok(Number(cuenta[1]) >= 2, `Esc tras 2 s deja ${cuenta[1]} paquetes`);
    // The scripted run stopped at the same count leaves the very same screen.
    await debeVerse(pagina, esperada('aleatoria_sin_fin.txt', '4\\n6\\n2\\n',
                                     '--esc-con-paquetes', cuenta[1]),
                    `la pantalla tras Esc con ${cuenta[1]} paquetes`);
    await teclear(pagina, 'n\n');
    await sesionTerminada(pagina);
    await cerrar(pagina);
  });

  // The run in progress never ends by itself: only the end of input given to the dialogue
  // lets the second network start.
  const SEGUNDAS = [
    {cuando: 'tras una simulación', red: 'inundacion_ejemplo.txt', teclas: '2\n0\n2\n',
     resultado: '2\\n0\\n2\\n'},
    {cuando: 'en medio de una simulación sin fin', red: 'aleatoria_sin_fin.txt',
     teclas: '4\n6\n2\n', resultado: null},
  ];
  for (const caso of SEGUNDAS) {
    test(`otra red elegida ${caso.cuando} empieza un diálogo limpio`, async () => {
      const pagina = await abrir();
      await elegirEjemplo(pagina, caso.red);
      await teclear(pagina, caso.teclas);
      if (caso.resultado) {
        await debeVerse(pagina, esperada(caso.red, caso.resultado), 'el resultado');
      } else {
        await pagina.waitForTimeout(700);
      }
      await elegirEjemplo(pagina, 'selectiva_ejemplo.txt');
      await teclear(pagina, '3\n0\n7\n');
      await debeVerse(pagina, esperada('selectiva_ejemplo.txt', '3\\n0\\n7\\n'),
                      'el resultado del método 3 en la segunda red');
      await cerrar(pagina);
    });
  }

  test('mientras anima, Espacio la retiene y → da una pasada más, con sus cifras', async () => {
    const pagina = await abrir();
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    await teclear(pagina, '1\n0\n2\n');
    const marcador = pagina.locator('#marcador');
    await marcador.filter({hasText: /^1 simple · 0 → 2 · /}).waitFor({timeout: LIMITE_MS});
    await teclear(pagina, ' ');
    await marcador.filter({hasText: / · pausa$/}).waitFor({timeout: LIMITE_MS});
    const pasada = async () => Number(/ · pasada (\d+) · /.exec(await marcador.textContent())[1]);
    const retenida = await pasada();
    await pagina.keyboard.press('ArrowRight');
    // One drawing pass more, and held again.
    await marcador.filter({hasText: new RegExp(` · pasada ${retenida + 1} · .* · pausa$`)})
        .waitFor({timeout: LIMITE_MS});
    // What the canvas holds is a frame that the scripted run of the same keys presents.
    const ruta = join(trabajo, 'retenida.ppm');
    guardarPpm(ruta, await lienzo(pagina));
    execFileSync(PANTALLA_GUION, ['--cuadros', join(EJEMPLOS, 'inundacion_ejemplo.txt'),
                                  '1\\n0\\n2\\n', ruta]);
    // Let go from the keypad, the run ends as it would have.
    await pagina.locator('#teclado button[data-tecla=" "]').click();
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', '1\\n0\\n2\\n'),
                    'el resultado del método 1, 17 paquetes');
    assert.equal(await texto(pagina, 26, 3, 36), 'Numero de paquetes transmitidos : 17');
    await cerrar(pagina);
  });

  test('la barra de pasadas lleva a cualquier pasada hecha, con el cuadro que se vio al jugar',
       async () => {
    const pagina = await abrir();
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    const linea = pagina.locator('#linea');
    const barra = pagina.locator('#linea-pasada');
    assert.equal(await linea.isHidden(), true, 'la barra sin simulación');
    await teclear(pagina, '1\n0\n2\n');
    const marcador = pagina.locator('#marcador');
    await marcador.filter({hasText: / · pasada (2\d|[3-9]\d) /}).waitFor({timeout: LIMITE_MS});
    await teclear(pagina, ' ');
    await marcador.filter({hasText: / · pausa$/}).waitFor({timeout: LIMITE_MS});
    const hechas = Number(/ · pasada (\d+) · /.exec(await marcador.textContent())[1]);
    assert.equal(Number(await barra.getAttribute('max')), hechas, 'la barra cubre lo hecho');
    // Each pass the slider goes to holds, and its frame is one that playing presents.
    const cuadroVisto = async (pasada) => {
      await marcador.filter({hasText: new RegExp(` · pasada ${pasada} de ${hechas} · .* · pausa$`)})
          .waitFor({timeout: LIMITE_MS});
      const ruta = join(trabajo, `pasada_${pasada}.ppm`);
      guardarPpm(ruta, await lienzo(pagina));
      execFileSync(PANTALLA_GUION, ['--cuadros', join(EJEMPLOS, 'inundacion_ejemplo.txt'),
                                    '1\\n0\\n2\\n', ruta]);
    };
    await barra.focus();
    await pagina.keyboard.press('Home');
    await cuadroVisto(1);
    await pagina.keyboard.press('PageDown');
    await cuadroVisto(11);
    await pagina.keyboard.press('ArrowRight');
    await cuadroVisto(12);
    await barra.fill('5');
    await cuadroVisto(5);
    // Dragged as Esc comes: the run stops, nothing breaks.
    await pagina.evaluate(() => {
      const b = document.getElementById('linea-pasada');
      b.value = '8';
      b.dispatchEvent(new Event('input'));
      window.Module.teclado.tecla('Escape');
    });
    await esperarTexto(pagina, 26, 2, 24, /^Simulación interrumpida\.$/);
    await cerrar(pagina);
  });

  test('tras volver atrás desde el resultado, la pregunta de repetir toma la respuesta',
       async () => {
    const red = 'inundacion_ejemplo.txt';
    const resultado = esperada(red, '1\\n0\\n2\\n');
    const pagina = await abrir();
    await elegirEjemplo(pagina, red);
    const marcador = pagina.locator('#marcador');
    const retenida = () => marcador.filter({hasText: / · pausa$/}).waitFor({timeout: LIMITE_MS});
    // Each way back, then the run's end asked for (End) or played to (Space); the run held or
    // at its result, the question is still asked, and its answer is taken.
    const casos = [
      {atras: ['ArrowLeft'], fin: ['End']},
      {atras: ['PageUp'], fin: []},
      {atras: ['Home'], fin: ['ArrowRight', 'End']},
      {atras: 'barra', fin: ['End']},
      {atras: ['ArrowLeft'], fin: [' '], alFinal: true},
      {atras: 'barra', fin: [' '], alFinal: true},
      {atras: ['Home'], fin: ['End'], respuesta: 'n'},
    ];
    for (const [i, c] of casos.entries()) {
      const que = `${c.atras} y ${c.fin.join(' ') || 'nada'} (caso ${i})`;
      await pagina.focus('#pantalla');
      // Quick: the speed stays from one run to the next.
      await teclear(pagina, i === 0 ? '1\n0\n2\n+++' : '1\n0\n2\n');
      await debeVerse(pagina, resultado, `el resultado antes de ${que}`);
      assert.match(await pagina.innerText('#pregunta'), /¿Desea repetir\? \(s\/n\)/);
      if (c.atras === 'barra') {
        await pagina.locator('#linea-pasada').fill('5');
      } else {
        for (const tecla of c.atras) {
          await pagina.keyboard.press(tecla);
        }
      }
      await retenida();
      for (const tecla of c.fin) {
        await pagina.keyboard.press(tecla);
      }
      if (c.alFinal) {
        await debeVerse(pagina, resultado, `el resultado otra vez tras ${que}`);
      } else {
        await retenida();
      }
      assert.match(await pagina.innerText('#pregunta'), /¿Desea repetir\? \(s\/n\)/, que);
      await teclear(pagina, (c.respuesta ?? 's') + '\n');
      if (c.respuesta === 'n') {
        await sesionTerminada(pagina);
      } else {
        await debeVerse(pagina, esperada(red, ''), `el menú tras «s», ${que}`);
      }
    }
    await cerrar(pagina);
  });

  test('F12 y «Grabar» descargan la pantalla y lo que se anima, como en la ventana', async () => {
    const pagina = await abrir({acceptDownloads: true});
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    const nombre = /^grafo-\d{4}-\d\d-\d\d-\d{6}\.(png|gif)$/;
    const [foto] = await Promise.all([pagina.waitForEvent('download'),
                                      pagina.keyboard.press('F12')]);
    assert.match(foto.suggestedFilename(), nombre);
    const png = readFileSync(await foto.path());
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    await teclear(pagina, '1\n0\n2\n');
    const marcador = pagina.locator('#marcador');
    // The figures are written twice a second at most: a pass can go by unwritten.
    const hastaLaPasada = (n) => pagina.waitForFunction((minima) => {
      const visto = / · pasada (\d+) · /.exec(document.getElementById('marcador').textContent);
      return visto && Number(visto[1]) >= minima;
    }, n, {timeout: LIMITE_MS});
    await hastaLaPasada(3);
    const grabar = pagina.locator('#grabar');
    await grabar.click();
    // A toggle button, that says what pressing it does now.
    await grabar.filter({hasText: 'Detener la grabación (F9)'}).waitFor({timeout: LIMITE_MS});
    assert.equal(await grabar.getAttribute('aria-pressed'), 'true');
    await hastaLaPasada(12);
    const [grabacion] = await Promise.all([pagina.waitForEvent('download'),
                                           pagina.keyboard.press('F9')]);
    await grabar.filter({hasText: 'Grabar un GIF (F9)'}).waitFor({timeout: LIMITE_MS});
    assert.equal(await grabar.getAttribute('aria-pressed'), 'false');
    assert.match(grabacion.suggestedFilename(), nombre);
    const gif = readFileSync(await grabacion.path());
    const demoras = demorasGif(gif);
    assert.ok(demoras.length >= 4, `${demoras.length} cuadros`);
    // Each pass as it was shown: 120 ms, give or take the browser's timer; the last held 2 s
    // more before the GIF starts again.
    for (const d of demoras.slice(1, -1)) {
      assert.ok(d >= 10 && d <= 20, `un cuadro de ${d} centésimas`);
    }
    const ultima = demoras[demoras.length - 1];
    assert.ok(ultima >= 200 && ultima <= 300, `el último cuadro, de ${ultima} centésimas`);
    // Every frame of the GIF, in order, is a frame that the scripted run of the same keys
    // presents.
    const rutas = (await cuadrosGif(pagina, gif)).map((rgb, k) => {
      const ruta = join(trabajo, `grabado-${k}.ppm`);
      guardarPpm(ruta, rgb);
      return ruta;
    });
    assert.equal(rutas.length, demoras.length);
    execFileSync(PANTALLA_GUION, ['--cuadros', join(EJEMPLOS, 'inundacion_ejemplo.txt'),
                                  '1\\n0\\n2\\n', ...rutas]);
    await cerrar(pagina);
  });

  test('el teclado en pantalla solo lleva una repetición entera', async () => {
    const pagina = await abrir({viewport: {width: 390, height: 844}, deviceScaleFactor: 3,
                                isMobile: true, hasTouch: true});
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    const tocar = async (...teclas) => {
      for (const t of teclas) {
        await pagina.locator(`#teclado button[data-tecla="${t}"]`).tap();
      }
    };
    await tocar('2', 'Enter', '0', 'Enter', '2', 'Backspace', '1', 'Enter');
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', '2\\n0\\n2\\b1\\n'),
                    'el resultado de 2 de 0 a 1');
    await tocar('s', 'Enter');
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', ''), 'la segunda repetición');
    await tocar('1', 'Enter', '0', 'Enter', '2', 'Enter');
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', '2\\n0\\n2\\b1\\ns\\n1\\n0\\n2\\n'),
                    'el resultado de 1 de 0 a 2');
    await tocar('n', 'Enter');
    await sesionTerminada(pagina);
    await cerrar(pagina);
  });

  for (const vista of [{nombre: 'Simular', url: '', aviso: '#aviso'},
                       {nombre: 'Comparar', url: '#comparar', aviso: '#estado-comparar'}]) {
    test(`sin WebAssembly, ${vista.nombre} lo dice`, async () => {
      const contexto = await navegador.newContext();
      await contexto.addInitScript(() => {
        delete window.WebAssembly;
      });
      const pagina = await contexto.newPage();
      await pagina.goto(direccion + vista.url);
      await pagina.locator(vista.aviso, {hasText: 'no puede ejecutar WebAssembly'}).waitFor();
      await contexto.close();
    });
  }

  test('una vez cargada, la página se abre y compara sin red', async () => {
    const pagina = await abrir();
    await debeVerse(pagina, esperada('malla.txt', ''), 'el menú sobre la malla');
    await pagina.evaluate(() => navigator.serviceWorker.ready);
    await pagina.context().setOffline(true);
    await pagina.reload();
    await debeVerse(pagina, esperada('malla.txt', ''), 'el menú sobre la malla, sin red');
    // The comparisons' worker and program were kept too, though never used before.
    await pagina.locator('#ver-comparar').click();
    await pagina.locator('#correr').click();
    await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
    await cerrar(pagina);
  });

  test('una vez cargada, la página se abre aunque el servidor no conteste', async () => {
    const delante = await servirColgable(direccion);
    try {
      const contexto = await navegador.newContext();
      const pagina = await contexto.newPage();
      pagina.errores = [];
      await pagina.goto(delante.direccion);
      await debeVerse(pagina, esperada('malla.txt', ''), 'el menú sobre la malla');
      await pagina.evaluate(() => navigator.serviceWorker.ready);
      delante.colgar = true;
      await pagina.reload({timeout: LIMITE_MS});
      await debeVerse(pagina, esperada('malla.txt', ''), 'el menú sobre la malla, sin respuesta');
      await cerrar(pagina);
    } finally {
      delante.cerrar();
    }
  });
});

// --- What a student finds on the page ------------------------------------------------------

describe('la página, como la encuentra un estudiante', () => {
  test('la línea de cifras se lee entera, con comas, y se vacía con otra red', async () => {
    const pagina = await abrir({viewport: {width: 1366, height: 768}});
    await elegirEjemplo(pagina, 'aleatoria_sin_fin.txt');
    await teclear(pagina, '4\n6\n2\n');
    const marcador = pagina.locator('#marcador');
    await marcador.filter({hasText: /^4 aleatoria · 6 → 2 · /}).waitFor({timeout: LIMITE_MS});
    // Slower, held: the line at its longest.
    await teclear(pagina, '--- ');
    await marcador.filter({hasText: / · 960 ms por pasada · pausa$/})
        .waitFor({timeout: LIMITE_MS});
    const linea = await marcador.evaluate((m) => {
      const r = m.getBoundingClientRect();
      return {texto: m.textContent, cabe: m.scrollWidth <= m.clientWidth,
              dentro: r.right <= innerWidth && r.bottom <= innerHeight};
    });
    assert.ok(linea.cabe && linea.dentro, `la línea no se ve entera: ${JSON.stringify(linea)}`);
    assert.match(linea.texto, / · \d+,\d\d s · /);
    // The keypad's Pausa is a toggle, and says what it does now.
    const pausa = pagina.locator('#teclado button[data-tecla=" "]');
    assert.equal(await pausa.textContent(), 'Reanudar ␣');
    assert.equal(await pausa.getAttribute('aria-pressed'), 'true');
    await pausa.click();
    await pausa.filter({hasText: 'Pausa ␣'}).waitFor({timeout: LIMITE_MS});
    assert.equal(await pausa.getAttribute('aria-pressed'), 'false');
    await elegirEjemplo(pagina, 'malla.txt');
    assert.equal(await marcador.textContent(), '');
    await cerrar(pagina);
  });

  test('Intro en el teclado en pantalla responde, y el foco vuelve a la pantalla', async () => {
    const pagina = await abrir();
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    await pagina.locator('#teclado button[data-tecla="2"]').click();
    assert.equal(await pagina.evaluate(() => document.activeElement.id), 'pantalla');
    // A key of the keypad with the keyboard's focus: Enter answers, it presses no key.
    await pagina.locator('#teclado button[data-tecla="5"]').focus();
    await pagina.keyboard.press('Enter');
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', '2\\n'), 'la pregunta del origen');
    await cerrar(pagina);
  });

  test('las flechas en la lista de redes no acaban la simulación; Intro elige', async () => {
    const pagina = await abrir();
    await elegirEjemplo(pagina, 'aleatoria_sin_fin.txt');
    await teclear(pagina, '4\n6\n2\n');
    const marcador = pagina.locator('#marcador');
    await marcador.filter({hasText: /^4 aleatoria · /}).waitFor({timeout: LIMITE_MS});
    const lista = pagina.locator('#ejemplo');
    await lista.focus();
    await pagina.keyboard.press('ArrowDown');
    await pagina.keyboard.press('ArrowDown');
    // The run goes on, and the focus stays in the list.
    await pagina.waitForTimeout(1500);
    assert.match(await marcador.textContent(), /^4 aleatoria · 6 → 2 · /);
    assert.match(await pagina.textContent('#estado'), /aleatoria_sin_fin\.txt/);
    assert.equal(await pagina.evaluate(() => document.activeElement.id), 'ejemplo');
    const elegida = await lista.inputValue();
    assert.notEqual(elegida, 'aleatoria_sin_fin.txt');
    await pagina.keyboard.press('Enter');
    await debeVerse(pagina, esperada(elegida, ''), `el menú sobre ${elegida}`);
    await cerrar(pagina);
  });

  test('tras cargar una red, la página dice de ella lo que dice inundar --comprobar', async () => {
    const pagina = await abrir();
    await debeVerse(pagina, esperada('malla.txt', ''), 'el menú sobre la malla');
    // Two links given where one is written: the reader takes the next line's first number.
    const texto = '0,2,1\n1,1,0\n2,1,3\n3,1,2\n';
    const fichero = join(trabajo, 'cuenta_mal.txt');
    writeFileSync(fichero, texto);
    let informe = '';
    try {
      informe = execFileSync(INUNDAR, ['--comprobar', fichero], {encoding: 'utf8'});
    } catch (e) {
      informe = e.stdout;
    }
    const resumen = informe.split('\n').slice(1).join('\n').trimEnd();
    assert.match(resumen, /en un solo sentido: 1 /);
    await pagina.setInputFiles('#fichero', {name: 'cuenta_mal.txt', mimeType: 'text/plain',
                                            buffer: Buffer.from(texto)});
    await pagina.locator('#resumen', {hasText: 'en un solo sentido'}).waitFor({timeout: LIMITE_MS});
    assert.equal(await pagina.locator('#resumen').innerText(), resumen);
    // Comparar takes the first nodes with links, not the example's 0 and 19 left from before.
    await pagina.locator('#ver-comparar').click();
    assert.deepEqual([await pagina.inputValue('#origen'), await pagina.inputValue('#destino')],
                     ['0', '1']);
    await cerrar(pagina);
  });

  test('Comparar toma el par del ejemplo, o los primeros nodos con enlaces', async () => {
    const pagina = await abrir();
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    const par = async () => [await pagina.inputValue('#origen'),
                             await pagina.inputValue('#destino')];
    assert.deepEqual(await par(), ['0', '2']);
    await pagina.click('#pegar');
    await pagina.fill('#texto', '5,1,6\n6,2,5,7\n7,1,6\n');
    await pagina.click('#usar');
    await pagina.locator('#estado', {hasText: 'pegada'}).waitFor({timeout: LIMITE_MS});
    assert.deepEqual(await par(), ['5', '6']);
    await elegirEjemplo(pagina, 'selectiva_ejemplo.txt');
    assert.deepEqual(await par(), ['0', '7']);
    await cerrar(pagina);
  });

  test('«Explicar» y F2 ponen y quitan las marcas del modo explicación, como en la ventana',
       async () => {
    const pagina = await abrir({viewport: null, acceptDownloads: true}, navegadorDe15);
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    assert.equal(await pagina.getAttribute('#explicar', 'aria-pressed'), 'false');
    assert.equal(await panelDe(pagina), null);
    // The page's help names the key.
    assert.match(await pagina.locator('#simular .ayuda').innerText(), /F2.*modo explicación/s);
    await pagina.click('#explicar');
    await teclear(pagina, '2\n0\n2\n');
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', '\\22\\n0\\n2\\n'),
                    'el resultado con las marcas');
    await panelDebeVerse(pagina, panelEsperado('inundacion_ejemplo.txt', '\\22\\n0\\n2\\n'),
                         'la leyenda, las copias de cada nodo y el desglose');
    // F12 keeps the picture as it is seen: the panel beside it.
    const [foto] = await Promise.all([pagina.waitForEvent('download'),
                                      pagina.keyboard.press('F12')]);
    const png = readFileSync(await foto.path());
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [ANCHO + ANCHO_PANEL, ALTO]);
    await pagina.keyboard.press('F2');
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', '\\22\\n0\\n2\\n\\2'),
                    'el resultado de siempre');
    await pagina.waitForFunction(
        () => document.getElementById('explicar').getAttribute('aria-pressed') === 'false',
        null, {timeout: LIMITE_MS});
    assert.equal(await panelDe(pagina), null);
    await cerrar(pagina);
  });

  test('«Predecir antes de ver» y F3 hacen la pregunta de la ventana y ponen la predicción junto al resultado',
       async () => {
    const pagina = await abrir();
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    assert.equal(await pagina.isChecked('#predecir'), false);
    await pagina.check('#predecir');
    // The choice is the user's: another network keeps it.
    await elegirEjemplo(pagina, 'malla.txt');
    assert.equal(await pagina.isChecked('#predecir'), true);
    await teclear(pagina, '2\n0\n19\n');
    await debeVerse(pagina, esperada('malla.txt', '\\32\\n0\\n19\\n'), 'la pregunta');
    await teclear(pagina, 'x');
    await debeVerse(pagina, esperada('malla.txt', '\\32\\n0\\n19\\nx'), 'la pregunta con el motivo');
    await teclear(pagina, '\n\n');
    await debeVerse(pagina, esperada('malla.txt', '\\32\\n0\\n19\\nx\\n\\n'), 'el motivo de Intro solo');
    await teclear(pagina, '25\n');
    const conPrediccion = '\\32\\n0\\n19\\nx\\n\\n25\\n';
    await debeVerse(pagina, esperada('malla.txt', conPrediccion),
                    'la predicción junto al resultado y la cuenta desglosada');
    // F3 turns it off, the box follows it, and the next repetition is the design's.
    await pagina.keyboard.press('F3');
    await pagina.waitForFunction(() => !document.getElementById('predecir').checked, null,
                                 {timeout: LIMITE_MS});
    await teclear(pagina, 's\n2\n0\n19\n');
    await debeVerse(pagina, esperada('malla.txt', conPrediccion + '\\3s\\n2\\n0\\n19\\n'),
                    'el resultado de siempre');
    await pagina.keyboard.press('F3');
    await pagina.waitForFunction(() => document.getElementById('predecir').checked, null,
                                 {timeout: LIMITE_MS});
    await cerrar(pagina);
  });

  test('la ayuda de F1 en la página da las teclas que la página atiende', async () => {
    const pagina = await abrir();
    await debeVerse(pagina, esperada('malla.txt', ''), 'el menú sobre la malla');
    await teclear(pagina, '?');
    await esperarTexto(pagina, 25, 21, 27, /^pantalla completa \/ ventana$/);
    // The keys are in yellow, which the reader of the screen's text does not read: made light
    // grey, as the descriptions beside them are.
    const rgb = await lienzo(pagina);
    for (let i = 0; i < rgb.length; i += 3) {
      if (rgb[i] === 255 && rgb[i + 1] === 255 && rgb[i + 2] === 85) {
        rgb.fill(170, i, i + 3);
      }
    }
    const ruta = join(trabajo, 'ayuda.ppm');
    guardarPpm(ruta, rgb);
    const clave = (fila) => execFileSync(PANTALLA_GUION, ['--leer', '8', String(fila), '16', ruta],
                                         {encoding: 'utf8'}).trimEnd();
    assert.equal(clave(21), 'F11');
    assert.equal(clave(22), 'F1, ?');
    assert.equal(clave(19), 'F12');
    await cerrar(pagina);
  });

  // WCAG's 3:1 for the edge of a control, against the page and the button's own face.
  function contraste(a, b) {
    const luz = (c) => {
      const [r, g, b] = c.match(/\d+/g).slice(0, 3).map((v) => {
        const x = Number(v) / 255;
        return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [claro, oscuro] = [luz(a), luz(b)].sort((x, y) => y - x);
    return (claro + 0.05) / (oscuro + 0.05);
  }

  for (const esquema of ['light', 'dark']) {
    test(`los botones (${esquema}): bordes a 3:1, nombres distintos, una pista en los símbolos`,
         async () => {
      const pagina = await abrir({colorScheme: esquema});
      await pagina.locator('#ver-comparar').click();
      await pagina.locator('#correr').click();
      await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
      await pagina.locator('#ver-simular').click();
      const botones = await pagina.$$eval('button', (bs) => bs.map((b) => {
        const estilo = getComputedStyle(b);
        return {id: b.id || b.dataset.tecla, texto: b.textContent.trim(), title: b.title,
                borde: estilo.borderTopStyle === 'none' ? null : estilo.borderTopColor,
                cara: estilo.backgroundColor, guardar: b.id.startsWith('guardar')};
      }));
      const fondo = await pagina.evaluate(() => getComputedStyle(document.body).backgroundColor);
      for (const b of botones) {
        if (b.borde) {
          for (const otro of [fondo, b.cara].filter((c) => !/, 0\)$/.test(c))) {
            assert.ok(contraste(b.borde, otro) >= 3,
                      `el borde de ${b.id} contra ${otro}: ${contraste(b.borde, otro)}`);
          }
        }
        if (!/[\p{L}\p{N}]/u.test(b.texto)) {
          assert.ok(b.title, `${b.id} (${b.texto}) no tiene pista`);
        }
      }
      const guardar = botones.filter((b) => b.guardar).map((b) => b.texto);
      assert.equal(new Set(guardar).size, guardar.length, guardar.join(' / '));
      await cerrar(pagina);
    });
  }
});

// --- The picture's size -----------------------------------------------------------------------

// The screens of a classroom and of a student, and the least width in CSS pixels that the
// picture and the race must have there (the README's table gives what they have). Browser zoom
// at 200 % is the CSS viewport halved with twice the device pixels.
const TAMANOS = [
  {que: 'un móvil de 390 × 844 a 3 ppp', ancho: 390, alto: 844, dpr: 3, movil: true, imagen: 350,
   carrera: 350},
  {que: 'un portátil de 1366 × 768', ancho: 1366, alto: 768, dpr: 1, imagen: 850, carrera: 900},
  {que: 'un portátil de 1366 × 768 a 1,25 ppp', ancho: 1093, alto: 614, dpr: 1.25, imagen: 650,
   carrera: 700},
  {que: 'un proyector de 1024 × 768', ancho: 1024, alto: 768, dpr: 1, imagen: 750, carrera: 900},
  {que: 'un proyector de 1920 × 1080', ancho: 1920, alto: 1080, dpr: 1, imagen: 1280,
   carrera: 1280},
  {que: 'una pantalla de 1920 × 1080 al 200 %', ancho: 960, alto: 540, dpr: 2, imagen: 560,
   carrera: 560},
];

// The boxes of the elements, in CSS pixels of the viewport, and the viewport's size.
function cajas(pagina, selectores) {
  return pagina.evaluate((selectores) => {
    const caja = (s) => {
      const r = document.querySelector(s).getBoundingClientRect();
      return {izquierda: r.left, arriba: r.top, derecha: r.right, abajo: r.bottom, ancho: r.width};
    };
    return {cajas: selectores.map(caja), ancho: innerWidth, alto: innerHeight};
  }, selectores);
}

function enLaVentana(medida, selectores) {
  medida.cajas.forEach((c, i) => {
    assert.ok(c.arriba >= 0 && c.izquierda >= 0 && c.abajo <= medida.alto + 0.5 &&
              c.derecha <= medida.ancho + 0.5,
              `${selectores[i]} sale de la ventana de ${medida.ancho} × ${medida.alto}: ` +
              JSON.stringify(c));
  });
}

describe('la imagen tan grande como cabe', () => {
  for (const t of TAMANOS) {
    test(`en ${t.que}, con los mandos a la vista, y la carrera también`, async (prueba) => {
      const pagina = await abrir({viewport: {width: t.ancho, height: t.alto},
                                  deviceScaleFactor: t.dpr, isMobile: !!t.movil,
                                  hasTouch: !!t.movil});
      await debeVerse(pagina, esperada('malla.txt', ''), 'el menú sobre la malla');
      const {dibujo, escala} = await pagina.evaluate(() => {
        const c = document.getElementById('pantalla');
        const escala = Number(c.dataset.escala);
        return {dibujo: Math.floor(640 * escala) / devicePixelRatio, escala};
      });
      assert.ok(dibujo >= t.imagen, `la imagen mide ${dibujo} px de ancho, no ${t.imagen}`);
      const simular = ['#redes', '#pantalla', '#barra'];
      enLaVentana(await cajas(pagina, simular), simular);

      await pagina.locator('#ver-comparar').click();
      await pagina.locator('#correr').click();
      await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
      const carrera = ['#carrera > .mandos', '#lienzo-carrera'];
      const medida = await cajas(pagina, carrera);
      enLaVentana(medida, carrera);
      assert.ok(medida.cajas[1].ancho >= t.carrera,
                `la carrera mide ${medida.cajas[1].ancho} px de ancho, no ${t.carrera}`);
      // The sizes measured, for the table of the README.
      prueba.diagnostic(`imagen ${dibujo} px, escala ${escala}, ` +
                        `carrera ${medida.cajas[1].ancho} px`);
      await cerrar(pagina);
    });
  }

  test('a una escala fraccionaria, cada píxel es un bloque de un color, sin mezclas', async () => {
    // 1366 × 768 at 1.25 device pixels a CSS pixel, for real (the window's 85 px of frame
    // left out).
    const pagina = await abrir({viewport: null}, navegadorDe125);
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    await teclear(pagina, '2\n0\n2\n');
    await debeVerse(pagina, esperada('inundacion_ejemplo.txt', '2\\n0\\n2\\n'),
                    'el resultado del método 2 y la pregunta de repetir');
    const {menos, escala, dpr} = await comprobarPantalla(pagina);
    assert.equal(menos, 0);
    assert.equal(dpr, 1.25);
    assert.ok(escala > 1 && !Number.isInteger(escala), `la escala es ${escala}`);
    await cerrar(pagina);
  });
});

// --- The "Comparar" view ----------------------------------------------------------------------

// The second the page's clock shows, fixed, so that method 4 draws as inundar --reloj does.
const RELOJ = 1700000000;
// The page stops a run after a minute of animation.
const LIMITE_PAGINA_S = '60';

// The files inundar writes for `opciones` on network `red`, read back, by their options' names.
function deInundar(red, opciones, ...ficheros) {
  const rutas = Object.fromEntries(ficheros.map((f) => [f, join(trabajo, f.slice(2) + '.img')]));
  execFileSync(INUNDAR, [...opciones, ...ficheros.flatMap((f) => [f, rutas[f]]), '--reloj',
                         String(RELOJ), '--limite', LIMITE_PAGINA_S, join(EJEMPLOS, red)]);
  return Object.fromEntries(ficheros.map((f) => [f, readFileSync(rutas[f])]));
}

// How many pixels of frame `cuadro` of the image `bytes` (PNG or GIF), as the browser decodes
// it, differ from what `visto` shows: the canvas of that id, or the same frame of another image
// given as {imagen: bytes}; -1 when the sizes differ.
async function distintosDe(pagina, visto, bytes, tipo, cuadro = 0) {
  const otra = typeof visto === 'string' ? null : visto.imagen.toString('base64');
  return pagina.evaluate(async ([id, otra, datos, tipo, cuadro]) => {
    const decodificado = async (datos) => {
      const decodificador = new ImageDecoder({data: Uint8Array.from(atob(datos),
                                                                     (c) => c.charCodeAt(0)),
                                              type: tipo, colorSpaceConversion: 'none'});
      const {image} = await decodificador.decode({frameIndex: cuadro});
      const copia = new OffscreenCanvas(image.displayWidth, image.displayHeight).getContext('2d');
      copia.drawImage(image, 0, 0);
      image.close();
      return copia.getImageData(0, 0, copia.canvas.width, copia.canvas.height);
    };
    const esperado = await decodificado(datos);
    let mostrado;
    if (otra) {
      mostrado = await decodificado(otra);
    } else {
      const c = document.getElementById(id);
      mostrado = c.getContext('2d').getImageData(0, 0, c.width, c.height);
    }
    if (mostrado.width !== esperado.width || mostrado.height !== esperado.height) {
      return -1;
    }
    const [x, y] = [mostrado.data, esperado.data];
    let n = 0;
    for (let i = 0; i < x.length; i += 4) {
      n += x[i] !== y[i] || x[i + 1] !== y[i + 1] || x[i + 2] !== y[i + 2] ? 1 : 0;
    }
    return n;
  }, [otra ? null : visto, otra, bytes.toString('base64'), tipo, cuadro]);
}

// The page on Comparar, its clock showing the second `reloj` (a number, or its text: 'NaN'), on
// a machine of `nucleos` cores when given.
async function abrirComparar(archivo, reloj = RELOJ, nucleos = undefined) {
  const contexto = await navegador.newContext({viewport: {width: 1400, height: 1000},
                                               acceptDownloads: true});
  await contexto.addInitScript(([reloj, nucleos]) => {
    Date.now = () => Number(reloj) * 1000;
    if (nucleos !== undefined) {
      Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', {get: () => nucleos});
    }
  }, [String(reloj), nucleos]);
  const pagina = await contexto.newPage();
  pagina.errores = [];
  pagina.on('pageerror', (e) => pagina.errores.push(e.message));
  // A link to the view opens the page on it.
  await pagina.goto(direccion + '#comparar');
  await pagina.locator('#comparar').waitFor();
  await pagina.selectOption('#ejemplo', archivo);
  await pagina.locator('#estado-comparar', {hasText: `(${archivo})`}).waitFor();
  return pagina;
}

async function enElCuadro(pagina, n, de) {
  await pagina.locator('#pasada', {hasText: `cuadro ${n} de ${de}`}).waitFor({timeout: LIMITE_MS});
}

describe('la vista Comparar', () => {
  test('la barra bajo la carrera lleva a cualquier cuadro, el de inundar', async () => {
    const red = 'inundacion_ejemplo.txt';
    const pagina = await abrirComparar(red);
    const esperado = deInundar(red, ['-o', '0', '-d', '2'], '--carrera');
    const cuadros = demorasGif(esperado['--carrera']).length;
    await pagina.locator('#correr').click();
    await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
    const barra = pagina.locator('#linea-carrera');
    await barra.focus();
    await pagina.keyboard.press('End');
    await enElCuadro(pagina, cuadros, cuadros);
    assert.equal(Number(await barra.getAttribute('max')), cuadros);
    await pagina.keyboard.press('Home');
    await enElCuadro(pagina, 1, cuadros);
    await pagina.keyboard.press('PageDown');
    await enElCuadro(pagina, 11, cuadros);
    await barra.fill('5');
    await enElCuadro(pagina, 5, cuadros);
    assert.equal(await distintosDe(pagina, 'lienzo-carrera', esperado['--carrera'], 'image/gif', 4),
                 0, 'el quinto cuadro');
    // The race's own keys: Page Down by 10, End to the last.
    await pagina.locator('#lienzo-carrera').focus();
    await pagina.keyboard.press('PageDown');
    await enElCuadro(pagina, 15, cuadros);
    await pagina.keyboard.press('End');
    await enElCuadro(pagina, cuadros, cuadros);
    assert.equal(await barra.inputValue(), String(cuadros));
    assert.deepEqual(pagina.errores, []);
    await pagina.context().close();
  });

  test('las marcas de la carrera están en las pasadas de inundar: entregas, pico y fines',
       async () => {
    const red = 'inundacion_ejemplo.txt';
    const pagina = await abrirComparar(red);
    const opciones = ['-o', '0', '-d', '2', '--reloj', String(RELOJ), '--limite', LIMITE_PAGINA_S];
    const json = execFileSync(INUNDAR, [...opciones, '--json', join(EJEMPLOS, red)], {
      encoding: 'utf8'}).trim().split('\n').map((l) => JSON.parse(l));
    const eventos = join(trabajo, 'carrera_eventos.jsonl');
    const entregas = json.map((r) => {
      execFileSync(INUNDAR, [...opciones, '-m', String(r.metodo), '--eventos', eventos,
                             join(EJEMPLOS, red)]);
      const primera = readFileSync(eventos, 'utf8').trim().split('\n').map((l) => JSON.parse(l))
          .find((e) => e.tipo === 'entrega');
      return primera.pasada;
    });
    await pagina.locator('#correr').click();
    await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
    const marcas = await pagina.locator('#linea-carrera ~ .linea-marcas .linea-marca')
        .evaluateAll((ms) => ms.map((m) => ({clase: m.className, valor: Number(m.dataset.valor),
                                              titulo: m.title})));
    const de = (clase) => marcas.filter((m) => m.clase === 'linea-marca ' + clase);
    const nombres = ['1 simple', '2 mejorado', '3 selectiva', '4 aleatoria'];
    // Each at the frame after its pass (the race's first frame is the marked picture), which for
    // a copy that arrives in the final pause, drawing nothing, is the result frame.
    assert.deepEqual(de('entrega').map((m) => [m.valor, m.titulo]), json.map((r, i) => [
      entregas[i] + 1, `primera entrega del ${nombres[i]}: pasada ${entregas[i]}`]));
    assert.ok(json.some((r, i) => entregas[i] === r.pasadas + 1), 'una entrega en la pausa final');
    // The end is each method's result frame, after its last pass.
    assert.deepEqual(de('fin').map((m) => [m.valor, m.titulo]), json.map((r, i) => [
      r.pasadas + 2, `fin del ${nombres[i]}: pasada ${r.pasadas}`]));
    const cuadros = Math.max(...json.map((r) => r.pasadas + 2));
    const barra = pagina.locator('#linea-carrera');
    assert.equal(Number(await barra.getAttribute('max')), cuadros);
    // One peak, of the run with the most packets in flight: method 1 here, 3 of them.
    const picos = de('pico');
    assert.equal(picos.length, 1);
    const [pico] = picos;
    assert.match(pico.titulo, /^más en vuelo \(3, 1 simple\): pasada (\d+)$/);
    const pasadaPico = Number(/pasada (\d+)$/.exec(pico.titulo)[1]);
    assert.equal(pico.valor, pasadaPico + 1);
    assert.ok(pasadaPico >= 1 && pasadaPico <= json[0].pasadas, 'el pico dentro de la carrera');
    assert.equal(await pagina.locator('#linea-carrera ~ .linea-leyenda').textContent(),
                 `primera entrega: ${nombres.map((n, i) => n + ' ' + entregas[i]).join(', ')}` +
                 ` · más en vuelo: 1 simple ${pasadaPico}` +
                 ` · fin: ${nombres.map((n, i) => n + ' ' + json[i].pasadas).join(', ')}`);
    // The slider goes to the peak's frame, which holds there.
    await barra.fill(String(pico.valor));
    await enElCuadro(pagina, pico.valor, cuadros);
    assert.deepEqual(pagina.errores, []);
    await pagina.context().close();
  });

  test('la carrera, su GIF, sus cifras y su carga son los de inundar, cuadro a cuadro', async () => {
    const red = 'inundacion_ejemplo.txt';
    const pagina = await abrirComparar(red);
    // The example's title names its pair.
    assert.deepEqual([await pagina.inputValue('#origen'), await pagina.inputValue('#destino')],
                     ['0', '2']);
    const par = ['-o', '0', '-d', '2'];
    const esperado = deInundar(red, par, '--carrera', '--grafica');
    const cuadros = demorasGif(esperado['--carrera']).length;
    await pagina.locator('#correr').click();
    await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
    // Home holds the race on its first frame, → steps, from the keyboard or the buttons.
    await pagina.keyboard.press('Home');
    await enElCuadro(pagina, 1, cuadros);
    assert.equal(await distintosDe(pagina, 'lienzo-carrera', esperado['--carrera'], 'image/gif', 0),
                 0, 'el primer cuadro');
    await pagina.keyboard.press('ArrowRight');
    await pagina.locator('#carrera-adelante').click();
    await enElCuadro(pagina, 3, cuadros);
    assert.equal(await distintosDe(pagina, 'lienzo-carrera', esperado['--carrera'], 'image/gif', 2),
                 0, 'el tercer cuadro');
    // Its pace changes as the dialogue's, and shows.
    await pagina.locator('#lienzo-carrera').focus();
    await pagina.keyboard.press('-');
    await enElCuadro(pagina, 3, `${cuadros} · 240 ms por cuadro`);
    await pagina.keyboard.press('0');
    // The focus is on the race: the space bar lets it go on.
    await pagina.keyboard.press(' ');
    await enElCuadro(pagina, cuadros, cuadros);
    assert.equal(await distintosDe(pagina, 'lienzo-carrera', esperado['--carrera'], 'image/gif',
                                   cuadros - 1), 0, 'el último cuadro');
    assert.equal(await distintosDe(pagina, 'lienzo-grafica', esperado['--grafica'], 'image/png'),
                 0, 'la carga');
    // The race as a GIF: inundar's frames and timing, whatever frame the page shows.
    await pagina.locator('#carrera-inicio').click();
    const [descarga] = await Promise.all([pagina.waitForEvent('download'),
                                          pagina.locator('#gif-carrera').click()]);
    assert.equal(descarga.suggestedFilename(), 'grafo-carrera-0-2.gif');
    const gif = readFileSync(await descarga.path());
    assert.deepEqual(demorasGif(gif), demorasGif(esperado['--carrera']));
    // Coded by the same coder as inundar's: the very same file.
    assert.ok(gif.equals(esperado['--carrera']), 'el GIF no es, byte a byte, el de inundar');
    for (const k of [0, 2, cuadros - 1]) {
      assert.equal(await distintosDe(pagina, {imagen: gif}, esperado['--carrera'], 'image/gif', k),
                   0, `el cuadro ${k} del GIF`);
    }
    // The frames shown go on from the one shown.
    await pagina.locator('#carrera-adelante').click();
    await enElCuadro(pagina, 2, cuadros);
    assert.equal(await distintosDe(pagina, 'lienzo-carrera', esperado['--carrera'], 'image/gif', 1),
                 0, 'el segundo cuadro, tras el GIF');
    const json = execFileSync(INUNDAR, [...par, '--json', '--reloj', String(RELOJ), '--limite',
                                        LIMITE_PAGINA_S, join(EJEMPLOS, red)], {encoding: 'utf8'});
    const filas = await pagina.locator('#resultados tbody tr').allInnerTexts();
    json.trim().split('\n').map((l) => JSON.parse(l)).forEach((r, i) => {
      const celdas = filas[i].split('\t');
      assert.equal(celdas[0], `${r.metodo} ${['simple', 'mejorado', 'selectiva', 'aleatoria'][i]}`);
      assert.deepEqual(celdas.slice(1, 4).map(Number),
                       [r.paquetes_transmitidos, r.paquetes_enviados, r.entregas]);
      assert.equal(celdas[8], r.fin);
    });
    await cerrar(pagina);
  });

  test('el paso de la carrera va de 15 a 960 ms, y tras un parón sigue a su paso, sin prisas',
       async () => {
    const red = 'inundacion_ejemplo.txt';
    const pagina = await abrirComparar(red);
    // The page's clock moves only when the test says, so that a stall is what the test makes.
    await pagina.clock.install({time: RELOJ * 1000});
    await pagina.clock.pauseAt(RELOJ * 1000 + 1000);
    await pagina.locator('#correr').click();
    await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
    const cuadros = demorasGif(deInundar(red, ['-o', '0', '-d', '2'], '--carrera')['--carrera'])
                        .length;
    await pagina.keyboard.press('Home');
    await enElCuadro(pagina, 1, cuadros);
    for (const [teclas, ms] of [['+++++', 15], ['--------', 960]]) {
      for (const tecla of teclas) {
        await pagina.keyboard.press(tecla);
      }
      await enElCuadro(pagina, 1, `${cuadros} · ${ms} ms por cuadro`);
    }
    await pagina.keyboard.press('0');
    // How long each frame is waited for.
    await pagina.evaluate(() => {
      const programar = window.setTimeout;
      window.esperas = [];
      window.setTimeout = (f, ms, ...resto) => {
        window.esperas.push(ms);
        return programar(f, ms, ...resto);
      };
    });
    // The waits asked for once `n` frames have been shown since Space.
    const esperasTras = async (n) => {
      const limite = Date.now() + LIMITE_MS;
      let esperas;
      while ((esperas = await pagina.evaluate(() => window.esperas)).length <= n) {
        assert.ok(Date.now() < limite, `${n} cuadros no llegaron: ${esperas}`);
        await new Promise((listo) => setTimeout(listo, 20));
      }
      return esperas;
    };
    await pagina.keyboard.press(' ');
    await pagina.clock.runFor(120);
    assert.deepEqual(await esperasTras(1), [120, 120]);
    // Five seconds without a frame, as in a hidden tab: the next frame comes late, and the one
    // after it a whole pause later, not at once to catch up.
    await pagina.clock.fastForward(5000);
    assert.deepEqual(await esperasTras(2), [120, 120, 120]);
    await enElCuadro(pagina, 3, cuadros);
    await cerrar(pagina);
  });

  test('los mapas y la carrera, con el contador de saltos elegido, son los de inundar', async () => {
    const red = 'inundacion_ejemplo.txt';
    const pagina = await abrirComparar(red);
    await pagina.selectOption('#saltos', '3');
    await pagina.locator('#correr').click();
    await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
    await pagina.locator('#mapas').click();
    await pagina.locator('#mapa').waitFor({timeout: LIMITE_MS});
    const {'--mapa': mapa} = deInundar(red, ['--todos', '--saltos', '3'], '--mapa');
    assert.equal(await distintosDe(pagina, 'lienzo-mapa', mapa, 'image/png'), 0);
    // The race made before the maps still shows its own frames, drawn again from its start.
    const {'--carrera': carrera} = deInundar(red, ['-o', '0', '-d', '2', '--saltos', '3'],
                                             '--carrera');
    const cuadros = demorasGif(carrera).length;
    await pagina.locator('#carrera-inicio').click();
    await pagina.locator('#carrera-adelante').click();
    await pagina.locator('#carrera-adelante').click();
    await enElCuadro(pagina, 3, cuadros);
    assert.equal(await distintosDe(pagina, 'lienzo-carrera', carrera, 'image/gif', 2), 0);
    // Another network: what was shown was of the old one.
    await pagina.locator('#ver-simular').click();
    await elegirEjemplo(pagina, 'malla.txt');
    await pagina.locator('#ver-comparar').click();
    assert.ok(await pagina.locator('#mapa').isHidden());
    await cerrar(pagina);
  });

  // The workers the page starts, and every state of the maps' bar as it changes.
  function vigilarLosMapas() {
    const Original = window.Worker;
    window.trabajadores = 0;
    window.Worker = class extends Original {
      constructor(...args) {
        super(...args);
        ++window.trabajadores;
      }
    };
    window.barra = [];
    document.addEventListener('DOMContentLoaded', () => {
      const barra = document.getElementById('progreso-mapas');
      new MutationObserver(() => window.barra.push({visible: !barra.hidden, valor: barra.value,
                                                    maximo: barra.max}))
          .observe(barra, {attributes: true});
    });
  }

  // Shared among the workers, the runs of every pair give the very maps of inundar: long runs
  // (the diagonals), runs stopped by the limit (the endless network) and method 4's queue
  // filled up, whatever the worker that made each part.
  for (const [red, nucleos, trabajadores] of [['malla_diagonales.txt', 1, 2],
                                              ['aleatoria_sin_fin.txt', 3, 3],
                                              ['aleatoria_creciente.txt', 64, 16]]) {
    test(`los mapas de ${red} en ${trabajadores} trabajadores son los de inundar, con su barra`,
         async () => {
      const pagina = await abrirComparar('malla.txt', RELOJ, nucleos);
      await pagina.context().addInitScript(vigilarLosMapas);
      await pagina.reload();
      // The workers made the grid's maps before: what they kept of it does not count.
      await pagina.locator('#estado-comparar', {hasText: '(malla.txt)'}).waitFor();
      await pagina.locator('#mapas').click();
      await pagina.locator('#mapa').waitFor({timeout: LIMITE_MS});
      await pagina.selectOption('#ejemplo', red);
      await pagina.locator('#estado-comparar', {hasText: `(${red})`}).waitFor();
      const barra = pagina.getByRole('progressbar', {name: 'Pares simulados para los mapas',
                                                     includeHidden: true});
      assert.equal(await barra.count(), 1);
      await pagina.evaluate(() => (window.barra.length = 0));
      await pagina.locator('#mapas').click();
      await pagina.locator('#mapa').waitFor({timeout: LIMITE_MS});
      const {'--mapa': mapa} = deInundar(red, ['--todos'], '--mapa');
      assert.equal(await distintosDe(pagina, 'lienzo-mapa', mapa, 'image/png'), 0);
      assert.equal(await pagina.evaluate(() => window.trabajadores), trabajadores);
      // Shown from the click, filling part by part to its end, and hidden with the maps.
      const estados = await pagina.evaluate(() => window.barra);
      assert.ok(estados[0].visible && estados[0].valor === 0, JSON.stringify(estados));
      const llena = estados.findIndex((e) => e.valor === e.maximo && e.maximo > 1);
      assert.ok(llena > 0 && estados.slice(0, llena).every((e) => e.visible), 'no se llenó');
      assert.deepEqual(estados.slice(1).map((e) => e.valor),
                       estados.slice(1).map((e) => e.valor).sort((a, b) => a - b));
      assert.ok(await barra.isHidden());
      await cerrar(pagina);
    });
  }

  test('con el reloj pasado 2^31 la carrera da las cifras de inundar', async () => {
    const red = 'malla_diagonales.txt';
    const reloj = 2147483653;
    const pagina = await abrirComparar(red, reloj);
    await pagina.selectOption('#origen', '0');
    await pagina.selectOption('#destino', '19');
    await pagina.locator('#correr').click();
    await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
    const json = execFileSync(INUNDAR, ['-o', '0', '-d', '19', '--json', '--reloj', String(reloj),
                                        '--limite', LIMITE_PAGINA_S, join(EJEMPLOS, red)],
                              {encoding: 'utf8'});
    const esperadas = json.trim().split('\n').map((l) => JSON.parse(l));
    // Method 4 draws from that very clock: 6 packets, as inundar.
    assert.equal(esperadas[3].paquetes_transmitidos, 6);
    const filas = await pagina.locator('#resultados tbody tr').allInnerTexts();
    esperadas.forEach((r, i) => {
      const celdas = filas[i].split('\t');
      assert.deepEqual(celdas.slice(1, 4).map(Number),
                       [r.paquetes_transmitidos, r.paquetes_enviados, r.entregas]);
      assert.equal(Number(celdas[6]), r.pasadas);
    });
    await cerrar(pagina);
  });

  test('un reloj que no da un segundo de 0 en adelante no se toma, ni para la carrera ni para los mapas',
       async () => {
    for (const [reloj, visto, boton] of [['NaN', 'nan', '#correr'], ['Infinity', 'inf', '#mapas'],
                                         ['-Infinity', '-inf', '#correr'], [-1, '-1', '#mapas']]) {
      const pagina = await abrirComparar('inundacion_ejemplo.txt', reloj);
      await pagina.locator(boton).click();
      await pagina.locator('#estado-comparar',
                           {hasText: `No se pudo simular: el reloj no da un segundo válido (${visto})`})
          .waitFor({timeout: LIMITE_MS});
      assert.ok(await pagina.locator('#carrera').isHidden());
      assert.ok(await pagina.locator('#mapa').isHidden());
      await cerrar(pagina);
    }
  });

  for (const [programa, que] of [['comparador.wasm', 'el programa de las comparaciones'],
                                 ['ritmo.wasm', 'el paso de la carrera']]) {
    test(`sin ${que}, Comparar lo dice y Simular sigue`, async () => {
      const contexto = await navegador.newContext();
      await contexto.route(`**/${programa}`, (ruta) => ruta.abort());
      const pagina = await contexto.newPage();
      pagina.errores = [];
      pagina.on('pageerror', (e) => pagina.errores.push(e.message));
      await pagina.goto(direccion + '#comparar');
      await pagina.locator('#estado-comparar', {hasText: 'malla.txt'}).waitFor();
      await pagina.locator('#correr').click();
      await pagina.locator('#estado-comparar', {hasText: 'No se pudo simular'})
          .waitFor({timeout: LIMITE_MS});
      await pagina.locator('#ver-simular').click();
      await debeVerse(pagina, esperada('malla.txt', ''), 'el menú sobre la malla');
      await cerrar(pagina);
    });
  }

  test('la simulación de Simular sigue donde estaba, sin las teclas de Comparar', async () => {
    const red = 'inundacion_ejemplo.txt';
    const pagina = await abrir();
    await elegirEjemplo(pagina, red);
    await teclear(pagina, '2\n0\n');
    await pagina.locator('#ver-comparar').click();
    await pagina.locator('#correr').click();
    await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
    await teclear(pagina, '1\n');
    await pagina.locator('#ver-simular').click();
    await teclear(pagina, '2\n');
    await debeVerse(pagina, esperada(red, '2\\n0\\n2\\n'), 'el resultado de 2 de 0 a 2');
    await cerrar(pagina);
  });
});

// --- The diagram under Simular's picture ------------------------------------------------------

describe('el diagrama de Simular', () => {
  // The page with its clock at RELOJ, on an example, a run typed: the diagram that comes.
  async function conDiagrama(red, teclas, retener = false) {
    const contexto = await navegador.newContext({viewport: {width: 1400, height: 1400}});
    await contexto.addInitScript((reloj) => {
      Date.now = () => reloj * 1000;
    }, RELOJ);
    const pagina = await contexto.newPage();
    pagina.errores = [];
    pagina.on('pageerror', (e) => pagina.errores.push(e.message));
    await pagina.goto(direccion);
    await elegirEjemplo(pagina, red);
    await teclear(pagina, teclas);
    if (retener) {
      // Held as it starts, however slow the machine: the run waits for the checks.
      await pagina.locator('#marcador', {hasText: / · pasada /}).waitFor({timeout: LIMITE_MS});
      await teclear(pagina, ' ');
    }
    await pagina.locator('#diagrama').waitFor({timeout: LIMITE_MS});
    return pagina;
  }

  // The pass the line stands on, read back from where it is: the column the program gives it.
  async function columnaDeLaLinea(pagina) {
    return pagina.evaluate(() => {
      const linea = document.getElementById('diagrama-linea').getBoundingClientRect();
      const lienzo = document.getElementById('lienzo-diagrama').getBoundingClientRect();
      return Math.floor((linea.left + linea.width / 2 - lienzo.left) * 640 / lienzo.width);
    });
  }

  test('el de la inundación simple es el de inundar, con la línea en la pasada que se ve',
       async () => {
    const red = 'inundacion_ejemplo.txt';
    const pagina = await conDiagrama(red, '1\n0\n2\n', true);
    const esperado = deInundar(red, ['-m', '1', '-o', '0', '-d', '2'], '--diagrama');
    assert.equal(await distintosDe(pagina, 'lienzo-diagrama', esperado['--diagrama'], 'image/png'),
                 0, 'el diagrama no es el de inundar');
    // Held, the line and its caption give the pass the figures line gives.
    const marcador = pagina.locator('#marcador');
    await marcador.filter({hasText: / · pausa$/}).waitFor({timeout: LIMITE_MS});
    await pagina.keyboard.press('ArrowRight');
    // The figures line is written twice a second at most: once it has caught up, both agree.
    const pasada = await (await pagina.waitForFunction(() => {
      const figuras = / · pasada (\d+)( de \d+)? · .* · pausa$/.exec(
          document.getElementById('marcador').textContent);
      const pie = /^Pasada (\d+) de 71$/.exec(document.getElementById('diagrama-pie').textContent);
      return figuras && pie && figuras[1] === pie[1] && Number(pie[1]);
    }, null, {timeout: LIMITE_MS})).jsonValue();
    // 536 columns for 71 passes: every pass has its own, 7 or 8 apart, from column 88.
    const columna = await columnaDeLaLinea(pagina);
    assert.ok(Math.abs(columna - (88 + Math.floor(pasada * 536 / 71))) <= 1,
              `la línea está en la columna ${columna} en la pasada ${pasada}`);
    await cerrar(pagina);
  });

  test('el del método 4 sale del reloj de la simulación, como inundar --reloj', async () => {
    const red = 'aleatoria_inundacion.txt';
    const pagina = await conDiagrama(red, '4\n1\n11\n');
    const esperado = deInundar(red, ['-m', '4', '-o', '1', '-d', '11'], '--diagrama');
    assert.equal(await distintosDe(pagina, 'lienzo-diagrama', esperado['--diagrama'], 'image/png'),
                 0, 'el diagrama no es el de inundar con el mismo reloj');
    // Another network takes it away.
    await pagina.selectOption('#ejemplo', 'malla.txt');
    await pagina.locator('#diagrama').waitFor({state: 'hidden', timeout: LIMITE_MS});
    await cerrar(pagina);
  });

  test('un clic en el diagrama lleva la simulación a esa pasada, retenida', async () => {
    const pagina = await conDiagrama('inundacion_ejemplo.txt', '1\n0\n2\n', true);
    // The column of pass 40 clicked, wherever the page has scrolled the diagram to.
    const diagrama = pagina.locator('#lienzo-diagrama');
    const {width, height} = await diagrama.boundingBox();
    await diagrama.click({position: {x: (88 + Math.floor(40 * 536 / 71) + 0.5) * width / 640,
                                     y: height / 2}});
    await pagina.locator('#marcador', {hasText: / · pasada 40( de \d+)? · .* · pausa$/})
        .waitFor({timeout: LIMITE_MS});
    await pagina.locator('#diagrama-pie', {hasText: 'Pasada 40 de 71'}).waitFor({timeout: LIMITE_MS});
    await cerrar(pagina);
  });
});

describe('el modo presentador', () => {
  // Presenter mode's lines on the scripted back end once `teclas` are typed (pantalla_guion).
  function cifrasEsperadas(red, teclas) {
    const archivo = join(trabajo, 'presentador.txt');
    execFileSync(PANTALLA_GUION, ['--presentador', archivo, join(EJEMPLOS, red), teclas,
                                  join(trabajo, 'presentador.ppm')]);
    return readFileSync(archivo, 'utf8').split('\n').slice(0, -1);
  }
  const cifrasDe = (pagina) => pagina.evaluate(
      () => [...document.querySelectorAll('#presentador p')].map((p) => p.textContent));
  // Waits until the large figures are those of the scripted run for `teclas`.
  async function cifrasComo(pagina, red, teclas) {
    const esperadas = cifrasEsperadas(red, teclas);
    await pagina.waitForFunction((lineas) => {
      const vistas = [...document.querySelectorAll('#presentador p')].map((p) => p.textContent);
      return JSON.stringify(vistas) === JSON.stringify(lineas);
    }, esperadas, {timeout: LIMITE_MS}).catch(async () => {
      assert.deepEqual(await cifrasDe(pagina), esperadas, `las cifras tras ${teclas}`);
    });
  }

  test('F5 da a la imagen la pantalla y las cifras en grande, las del guion; AvPág, RePág y B ' +
       'la llevan', async () => {
    const red = 'inundacion_ejemplo.txt';
    const pagina = await abrir({viewport: {width: 1280, height: 720}});
    await elegirEjemplo(pagina, red);
    const presentando = pagina.locator('#juego.presentando');
    // At a question Esc leaves the mode, where it means nothing else.
    await pagina.keyboard.press('F5');
    await presentando.waitFor({timeout: LIMITE_MS});
    await pagina.keyboard.press('Escape');
    await presentando.waitFor({state: 'detached', timeout: LIMITE_MS});
    // The page stays: F5 is the program's key, not the browser's reload.
    await pagina.keyboard.press('F5');
    await presentando.waitFor({timeout: LIMITE_MS});
    await teclear(pagina, '1\n0\n2\n');
    // Page Down holds the run as it plays, then goes a pass on; '.' lets it go.
    await pagina.waitForFunction(() => {
      const vistas = [...document.querySelectorAll('#presentador p')].map((p) => p.textContent);
      return vistas.length > 0 && !vistas.includes('terminada') && !vistas.includes('pausa');
    }, null, {timeout: LIMITE_MS});
    await pagina.keyboard.press('PageDown');
    await pagina.locator('#presentador p.pausa').waitFor({timeout: LIMITE_MS});
    const p = Number((await cifrasDe(pagina))[0].split(' ')[1]);
    await pagina.keyboard.press('PageDown');
    await pagina.locator('#presentador p', {hasText: `pasada ${p + 1}`})
        .waitFor({timeout: LIMITE_MS});
    await pagina.keyboard.press('.');
    await cifrasComo(pagina, red, '\\51\\n0\\n2\\n');
    // The picture as tall as the screen, the figures on its right, in large type.
    const imagen = await pagina.locator('#pantalla').boundingBox();
    const cifras = await pagina.locator('#presentador').boundingBox();
    assert.equal(Math.round(imagen.height), 720);
    assert.ok(cifras.x >= imagen.x + imagen.width - 1 && cifras.x + cifras.width <= 1281,
              `las cifras en ${JSON.stringify(cifras)}, la imagen en ${JSON.stringify(imagen)}`);
    const letra = await pagina.evaluate(
        () => parseFloat(getComputedStyle(document.getElementById('presentador')).fontSize));
    assert.ok(letra >= 30, `cifras de ${letra} px`);
    // From the result Page Up goes back to the last pass, then to the one before, held; Page
    // Down a pass on again, B lets it end.
    await pagina.keyboard.press('PageUp');
    await pagina.keyboard.press('PageUp');
    await cifrasComo(pagina, red, '\\51\\n0\\n2\\n\\<\\<');
    await pagina.keyboard.press('PageDown');
    await cifrasComo(pagina, red, '\\51\\n0\\n2\\n\\<');
    await pagina.keyboard.press('b');
    await cifrasComo(pagina, red, '\\51\\n0\\n2\\n');
    // F5 again: the page as it was.
    await pagina.keyboard.press('F5');
    await presentando.waitFor({state: 'detached', timeout: LIMITE_MS});
    assert.ok(await pagina.locator('#presentador').isHidden());
    await cerrar(pagina);
  });
  // A browser slow to give its full screen and to take it back (each half a second after it is
  // asked for): keys typed meanwhile leave the mode as the last one says, the screen with it.
  test('F5 y Esc seguidos mientras el navegador da o devuelve la pantalla', async () => {
    const casos = [
      // Esc while the screen is being given: the mode ends, and the screen is given back.
      {teclas: ['F5', 'Escape'], dada: false, presentando: false},
      // F5 again while the screen is being given back: the mode stays, on the screen again.
      {teclas: ['F5', 'dada', 'Escape', 'F5'], dada: true, presentando: true},
    ];
    for (const caso of casos) {
      const contexto = await navegador.newContext({viewport: {width: 1280, height: 720}});
      await contexto.addInitScript(() => {
        window.pendientes = 0;
        const lento = (original) => async function(...argumentos) {
          ++window.pendientes;
          await new Promise((r) => setTimeout(r, 500));
          try {
            return await original.apply(this, argumentos);
          } finally {
            --window.pendientes;
          }
        };
        Element.prototype.requestFullscreen = lento(Element.prototype.requestFullscreen);
        Document.prototype.exitFullscreen = lento(Document.prototype.exitFullscreen);
      });
      const pagina = await contexto.newPage();
      pagina.errores = [];
      pagina.on('pageerror', (e) => pagina.errores.push(e.message));
      await pagina.goto(direccion);
      await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
      for (const tecla of caso.teclas) {
        if (tecla === 'dada') {
          await pagina.waitForFunction(() => document.fullscreenElement !== null, null,
                                       {timeout: LIMITE_MS});
        } else {
          await pagina.keyboard.press(tecla);
        }
      }
      // Once the browser has done all it was asked, the mode and the screen as expected.
      const estado = () => pagina.evaluate(() => ({
        presentando: document.querySelector('#juego.presentando') !== null,
        dada: document.fullscreenElement !== null,
        pendientes: window.pendientes,
      }));
      const esperado = {presentando: caso.presentando, dada: caso.dada, pendientes: 0};
      await pagina.waitForFunction((e) => window.pendientes === 0 &&
                                          (document.querySelector('#juego.presentando') !== null) ===
                                              e.presentando &&
                                          (document.fullscreenElement !== null) === e.dada,
                                   esperado, {timeout: LIMITE_MS})
          .catch(async () => {
            assert.deepEqual(await estado(), esperado, `tras ${caso.teclas.join(', ')}`);
          });
      await cerrar(pagina);
    }
  });
});

describe('los sorteos del método 4 en Comparar', () => {
  // From 1 to 11 the walks spread from 8 to hundreds of packets, some stopped by the limit.
  const RED = 'aleatoria_inundacion.txt';
  const PAR = ['-m', '4', '-o', '1', '-d', '11'];

  async function sortear(pagina, cuantos) {
    await pagina.fill('#cuantos-sorteos', cuantos);
    await pagina.locator('#sortear').click();
  }

  test('«¿Y si se sortea otra vez?» da la distribución, el histograma y cada sorteo de inundar',
       async () => {
    const pagina = await abrirComparar(RED);
    await pagina.selectOption('#origen', '1');
    await pagina.selectOption('#destino', '11');
    const n = '600';
    await sortear(pagina, n);
    await pagina.locator('#hechos-sorteos').waitFor({timeout: LIMITE_MS});
    const json = execFileSync(INUNDAR, [...PAR, '--sorteos', n, '--json', '--reloj', String(RELOJ),
                                        '--limite', LIMITE_PAGINA_S, join(EJEMPLOS, RED)],
                              {encoding: 'utf8'});
    const lineas = json.trim().split('\n').map((l) => JSON.parse(l));
    const d = lineas.pop();
    assert.equal(lineas.length, Number(n));
    assert.ok(d.maximo > 100 * d.minimo, 'una red donde el azar se nota');
    const coma = (x) => String(x).replace('.', ',');
    const celdas = (await pagina.locator('#distribucion tbody tr').innerText()).split('\t');
    assert.deepEqual(celdas, [String(d.sorteos), coma(d.media), coma(d.mediana),
                              coma(d.cuartil_inferior), coma(d.cuartil_superior), String(d.minimo),
                              String(d.maximo), String(d.reloj_del_maximo),
                              `${d.sin_terminar} (${(100 * d.sin_terminar / d.sorteos).toFixed(1)
                                                        .replace('.', ',')} %)`]);
    const grafica = deInundar(RED, [...PAR, '--sorteos', n], '--grafica')['--grafica'];
    assert.equal(await distintosDe(pagina, 'lienzo-sorteos', grafica, 'image/png'), 0,
                 'el histograma de inundar --sorteos --grafica');

    // The largest is shown first; any other clock is chosen in the field. Each run's row is
    // inundar's line for its clock, and the command shown makes that very run.
    for (const [como, reloj] of [['el del máximo', d.reloj_del_maximo], ['uno', RELOJ + 17],
                                 ['el último', RELOJ + Number(n) - 1]]) {
      if (como !== 'el del máximo') {
        await pagina.fill('#reloj-sorteo', String(reloj));
        await pagina.locator('#ver-sorteo').click();
      }
      const r = lineas[reloj - RELOJ];
      const fila = pagina.locator('#un-sorteo tbody tr', {hasText: String(reloj)});
      await fila.waitFor();
      assert.deepEqual((await fila.innerText()).split('\t'),
                       [String(reloj), String(r.paquetes_transmitidos), String(r.entregas),
                        r.primera_entrega_s === null ? '-' : coma(r.primera_entrega_s),
                        String(r.pasadas), coma(r.duracion_s), r.fin], como);
      const orden = (await pagina.textContent('#orden-sorteo')).split(' ');
      assert.deepEqual(orden.slice(0, -1), ['inundar', ...PAR, '--reloj', String(reloj),
                                            '--limite', LIMITE_PAGINA_S]);
      assert.equal(orden.at(-1), RED);
      const solo = execFileSync(INUNDAR, [...orden.slice(1, -1), '--json', join(EJEMPLOS, RED)],
                                {encoding: 'utf8'});
      assert.deepEqual(JSON.parse(solo), r, `${como}: la orden repite el sorteo`);
    }
    await cerrar(pagina);
  });

  test('un sorteo elegido se anima en Simular con su reloj, como inundar lo repite', async () => {
    const pagina = await abrirComparar(RED);
    await pagina.selectOption('#origen', '1');
    await pagina.selectOption('#destino', '11');
    const n = 40;
    await sortear(pagina, String(n));
    await pagina.locator('#hechos-sorteos').waitFor({timeout: LIMITE_MS});
    const lineas = execFileSync(INUNDAR, [...PAR, '--sorteos', String(n), '--json', '--reloj',
                                          String(RELOJ), '--limite', LIMITE_PAGINA_S,
                                          join(EJEMPLOS, RED)], {encoding: 'utf8'})
                       .trim().split('\n').slice(0, n).map((l) => JSON.parse(l));
    // A short run that the page's own calendar, stopped at RELOJ, would not draw.
    const elegido = lineas.map((r, i) => ({...r, i}))
                        .filter((r) => r.paquetes_transmitidos !== lineas[0].paquetes_transmitidos)
                        .sort((a, b) => a.pasadas - b.pasadas)[0];
    const reloj = RELOJ + elegido.i;
    await pagina.fill('#reloj-sorteo', String(reloj));
    await pagina.locator('#simular-sorteo').click();
    await pagina.locator('#simular').waitFor();
    // Faster, which changes nothing of the run: its clock goes with its passes.
    for (let i = 0; i < 3; ++i) {
      await pagina.keyboard.press('+');
    }
    await pagina.locator('#marcador', {hasText: `${elegido.paquetes_transmitidos} transmitidos`})
        .filter({hasText: `pasada ${elegido.pasadas} `})
        .filter({hasText: `reloj ${reloj}`})
        .waitFor({timeout: LIMITE_MS});
    assert.match(await pagina.textContent('#estado'), new RegExp(`reloj.*${reloj}`));
    // Comparar keeps what it showed.
    await pagina.locator('#ver-comparar').click();
    assert.ok(await pagina.locator('#hechos-sorteos').isVisible());
    await cerrar(pagina);
  });

  test('una barra pulsada del histograma muestra su primer sorteo', async () => {
    // From 5 to 1 by the dead end every walk transmits 2, 4 or 6 packets: five bars of one
    // number each, those of 3 and 5 empty.
    const red = 'aleatoria_callejon.txt';
    const pagina = await abrirComparar(red);
    await pagina.selectOption('#origen', '5');
    await pagina.selectOption('#destino', '1');
    await sortear(pagina, '30');
    await pagina.locator('#hechos-sorteos').waitFor({timeout: LIMITE_MS});
    const lineas = execFileSync(INUNDAR, ['-m', '4', '-o', '5', '-d', '1', '--sorteos', '30',
                                          '--json', '--reloj', String(RELOJ), '--limite',
                                          LIMITE_PAGINA_S, join(EJEMPLOS, red)],
                                {encoding: 'utf8'}).trim().split('\n').slice(0, 30)
                       .map((l) => JSON.parse(l).paquetes_transmitidos);
    // The columns of the bars drawn, read off the picture just above the axis.
    const barras = await pagina.evaluate(() => {
      const c = document.getElementById('lienzo-sorteos');
      const fila = c.getContext('2d').getImageData(0, 415, c.width, 1).data;
      const tramos = [];
      for (let x = 0; x < c.width; ++x) {
        const color = fila[4 * x] === 255 && fila[4 * x + 1] === 255 && fila[4 * x + 2] === 85;
        if (color && (tramos.length === 0 || tramos.at(-1)[1] !== x - 1)) {
          tramos.push([x, x]);
        } else if (color) {
          tramos.at(-1)[1] = x;
        }
      }
      return {tramos, ancho: c.width, alto: c.height, cssAncho: c.clientWidth,
              cssAlto: c.clientHeight};
    });
    assert.equal(barras.tramos.length, 3, JSON.stringify(barras.tramos));
    const pulsar = (x) => pagina.locator('#lienzo-sorteos').click({
      position: {x: (x + 0.5) * barras.cssAncho / barras.ancho, y: barras.cssAlto / 2}});
    for (const [k, paquetes] of [[0, 2], [2, 6], [1, 4]]) {
      const [desde, hasta] = barras.tramos[k];
      await pulsar(Math.floor((desde + hasta) / 2));
      const reloj = RELOJ + lineas.indexOf(paquetes);
      await pagina.waitForFunction((reloj) => {
        const fila = document.querySelector('#un-sorteo tbody tr');
        return fila.cells.length > 0 && fila.cells[0].textContent === reloj;
      }, String(reloj));
      const celdas = (await pagina.locator('#un-sorteo tbody tr').innerText()).split('\t');
      assert.equal(celdas[1], String(paquetes));
      assert.equal(await pagina.inputValue('#reloj-sorteo'), String(reloj));
    }
    // Between the bars of 2 and 4, the empty bar of 3.
    await pulsar(Math.floor((barras.tramos[0][1] + barras.tramos[1][0]) / 2));
    await pagina.locator('#estado-sorteos',
                         {hasText: 'En el histograma, ningún sorteo transmitió 3 paquetes.'})
        .waitFor();
    await cerrar(pagina);
  });

  test('un número de sorteos que inundar no toma se rechaza con su motivo', async () => {
    const pagina = await abrirComparar(RED);
    for (const cuantos of ['0', '-5', 'diez', '', '100001', '2.5']) {
      let motivo = '';
      try {
        execFileSync(INUNDAR, [...PAR, '--sorteos', cuantos, join(EJEMPLOS, RED)],
                     {stdio: 'pipe'});
      } catch (e) {
        motivo = String(e.stderr).split('\n')[0].replace(/^inundar: /, '');
      }
      assert.match(motivo, /^sorteos fuera del rango 1\.\.100000: /);
      await sortear(pagina, cuantos);
      const visto =
          new RegExp(`^No se pudo sortear: ${motivo.trimEnd().replace(/[.+]/g, '\\$&')}\\s*$`);
      await pagina.locator('#estado-sorteos', {hasText: visto}).waitFor({timeout: LIMITE_MS});
      assert.ok(await pagina.locator('#hechos-sorteos').isHidden(), cuantos);
    }
    await cerrar(pagina);
  });

  test('los sorteos largos avanzan, se cancelan, y la página sigue respondiendo', async () => {
    // Every walk from 6 to 2 goes on to the limit: 100,000 of them take far longer than this.
    const pagina = await abrirComparar('aleatoria_sin_fin.txt');
    await pagina.selectOption('#origen', '6');
    await pagina.selectOption('#destino', '2');
    await sortear(pagina, '100000');
    await pagina.waitForFunction(() => document.getElementById('progreso-sorteos').value >= 1,
                                 null, {timeout: LIMITE_MS});
    // Meanwhile the page answers: the other view's dialogue takes its keys.
    await pagina.locator('#ver-simular').click();
    await teclear(pagina, '4\n');
    await debeVerse(pagina, esperada('aleatoria_sin_fin.txt', '4\\n'), 'el método elegido');
    await pagina.locator('#ver-comparar').click();
    assert.ok(await pagina.locator('#marcha-sorteos').isVisible(), 'aún sorteando');
    await pagina.locator('#cancelar-sorteos').click();
    await pagina.locator('#estado-sorteos', {hasText: 'Sorteos cancelados.'}).waitFor();
    assert.ok(await pagina.locator('#marcha-sorteos').isHidden());
    assert.ok(await pagina.locator('#hechos-sorteos').isHidden());
    // What was cancelled leaves nothing behind: the next request gives its own runs.
    await sortear(pagina, '3');
    await pagina.locator('#hechos-sorteos').waitFor({timeout: LIMITE_MS});
    assert.deepEqual((await pagina.locator('#distribucion tbody tr').innerText()).split('\t').at(-1),
                     '3 (100,0 %)');
    const grafica = deInundar('aleatoria_sin_fin.txt', ['-m', '4', '-o', '6', '-d', '2',
                                                        '--sorteos', '3'], '--grafica')['--grafica'];
    assert.equal(await distintosDe(pagina, 'lienzo-sorteos', grafica, 'image/png'), 0,
                 'el histograma de los que no terminan');
    await cerrar(pagina);
  });
});

// --- The "Ejercicios" view ---------------------------------------------------------------------

// An answer to exercise `e` (inundar --ejercicio --json) as a student types it, right or wrong.
function contestar(e, bien) {
  switch (e.tipo) {
    case 2:
      if (bien) {
        return e.hacia.length ? 'a ' + e.hacia.join(' y ') : 'ninguno';
      }
      return e.hacia.length ? 'ninguno' : String(e.desde);
    case 4:
      return (bien ? e.orden : [...e.orden].reverse()).join(' < ');
    default:
      if (e.valor === null) {
        return bien ? 'ninguna' : '1';
      }
      return String(bien ? e.valor : e.valor + 1);
  }
}

describe('la vista Ejercicios', () => {
  // Each kind of question: 0 and 12 where a copy is dropped, 37 where it is forwarded, 1 the
  // order, 5 and 8 the count, 4127 and 11 the first delivery, 10 the least hop counter.
  const SEMILLAS = [4127, 0, 1, 5, 8, 10, 11, 12, 37];

  test('cada semilla da la pregunta de inundar, y la misma comprobación, bien y mal', async () => {
    const contexto = await navegador.newContext();
    const pagina = await contexto.newPage();
    const errores = [];
    pagina.on('pageerror', (e) => errores.push(e.message));
    await pagina.goto(direccion + '#ejercicio=' + SEMILLAS[0]);
    const ejercicios = [];
    for (const [i, semilla] of SEMILLAS.entries()) {
      const e = JSON.parse(execFileSync(INUNDAR, ['--ejercicio', String(semilla), '--json'],
                                        {encoding: 'utf8'}));
      ejercicios.push(e);
      if (i > 0) {
        await pagina.fill('#semilla', String(semilla));
        await pagina.press('#semilla', 'Enter');
      }
      await pagina.locator('#pregunta-ejercicio', {hasText: e.pregunta}).waitFor({timeout: LIMITE_MS});
      assert.equal(await pagina.innerText('#pregunta-ejercicio'), e.pregunta, `semilla ${semilla}`);
      assert.equal(new URL(pagina.url()).hash, '#ejercicio=' + semilla);
      for (const bien of [false, true]) {
        await pagina.fill('#respuesta', contestar(e, bien));
        await pagina.press('#respuesta', 'Enter');
        await pagina.locator('#veredicto.' + (bien ? 'bien' : 'mal')).waitFor({timeout: LIMITE_MS});
        assert.match(await pagina.innerText('#veredicto'), new RegExp(
            (bien ? '^¡Bien! ' : '^No\\. La respuesta es: ') +
            e.respuesta.replace(/[.*+?^${}()|[\]\\]/g, '\\$&') + '$'), `semilla ${semilla}`);
      }
    }
    // Unreadable answers leave the exercise as it was, and count for nothing.
    for (const mala of ['', 'x'.repeat(10000), '?']) {
      await pagina.fill('#respuesta', mala);
      await pagina.press('#respuesta', 'Enter');
      await pagina.locator('#veredicto.ilegible').waitFor({timeout: LIMITE_MS});
    }
    assert.equal(await pagina.innerText('#pregunta-ejercicio'), ejercicios.at(-1).pregunta);
    // The first answer to each exercise was the wrong one.
    assert.equal(await pagina.innerText('#puntuacion'), `0 de ${SEMILLAS.length} bien`);
    const [descarga] = await Promise.all([pagina.waitForEvent('download'),
                                          pagina.click('#descargar-puntuacion')]);
    const filas = readFileSync(await descarga.path(), 'utf8').trimEnd().split('\r\n');
    assert.equal(filas[0], '"semilla","pregunta","respuesta","correcta","bien"');
    assert.equal(filas.length, SEMILLAS.length + 1);
    assert.equal(filas[1], ['4127', ejercicios[0].pregunta, contestar(ejercicios[0], false),
                            ejercicios[0].respuesta, 'no'].map((c) => `"${c}"`).join(','));
    // Exercise 37 forwards its copy to node 5: a click on node 5 of the picture answers it, a
    // second click takes it out again.
    const treinta_y_siete = ejercicios.at(-1);
    assert.deepEqual([treinta_y_siete.semilla, treinta_y_siete.hacia], [37, [5]]);
    const pulsar = async (nodo) => {
      const caja = await pagina.locator('#lienzo-ejercicio').boundingBox();
      const p = (await pagina.getAttribute('#lienzo-ejercicio', 'data-posiciones')).split(',');
      await pagina.mouse.click(caja.x + Number(p[2 * nodo]) * caja.width / ANCHO,
                               caja.y + Number(p[2 * nodo + 1]) * caja.height / ALTO);
    };
    await pagina.fill('#respuesta', '');
    await pulsar(5);
    assert.equal(await pagina.inputValue('#respuesta'), '5');
    await pulsar(9);
    assert.equal(await pagina.inputValue('#respuesta'), '5, 9');
    await pulsar(9);
    assert.equal(await pagina.inputValue('#respuesta'), '5');
    await pagina.click('#comprobar');
    await pagina.locator('#veredicto.bien').waitFor({timeout: LIMITE_MS});
    // «Otro» is the next seed; a seed out of range is refused with the exercise still there.
    await pagina.click('#otro-ejercicio');
    const siguiente = JSON.parse(execFileSync(INUNDAR, ['--ejercicio', '38', '--json'],
                                              {encoding: 'utf8'}));
    await pagina.locator('#pregunta-ejercicio', {hasText: siguiente.pregunta}).waitFor({timeout: LIMITE_MS});
    for (const mala of ['4294967296', 'diez', '-1']) {
      await pagina.fill('#semilla', mala);
      await pagina.press('#semilla', 'Enter');
      await pagina.locator('#estado-ejercicio', {hasText: 'va del 0 al 4294967295'})
          .waitFor({timeout: LIMITE_MS});
      assert.equal(await pagina.innerText('#pregunta-ejercicio'), siguiente.pregunta);
    }
    assert.deepEqual(errores, []);
    await contexto.close();
  });

  // Exercise 12: with improved flooding from 13 to 18 and a counter of 3, a copy reaches node 5
  // at pass 51; the solution plays that run in Simular, explained, held with 50 passes drawn.
  test('«Ver la solución» da la respuesta y reproduce la ejecución en Simular, detenida en su pasada',
       async () => {
    const e = JSON.parse(execFileSync(INUNDAR, ['--ejercicio', '12', '--json'], {encoding: 'utf8'}));
    assert.deepEqual([e.tipo, e.metodo, e.origen, e.destino, e.saltos, e.pasada],
                     [2, 2, 13, 18, 3, 51]);
    const contexto = await navegador.newContext();
    const pagina = await contexto.newPage();
    const errores = [];
    pagina.on('pageerror', (x) => errores.push(x.message));
    await pagina.goto(direccion);
    await elegirEjemplo(pagina, 'malla.txt');
    await pagina.click('#ver-ejercicios');
    await pagina.fill('#semilla', '12');
    await pagina.press('#semilla', 'Enter');
    await pagina.locator('#pregunta-ejercicio', {hasText: e.pregunta}).waitFor({timeout: LIMITE_MS});
    await pagina.click('#ver-solucion');
    assert.equal(await pagina.innerText('#solucion'), 'Solución: ' + e.respuesta);
    await pagina.locator('#marcador', {hasText: 'pausa'}).waitFor({timeout: LIMITE_MS});
    const cifras = await pagina.innerText('#marcador');
    assert.match(cifras, /^2 mejorado · 13 → 18 · .* · pasada 50 · .*pausa$/);
    assert.equal(await pagina.isVisible('#simular'), true);
    assert.match(await pagina.innerText('#estado'), /la red del ejercicio 12/);
    // Explain mode is on: each node's number is beside its icon.
    const rgb = await lienzo(pagina);
    assert.ok(rgb.some((v, i) => i % 3 === 0 && rgb[i] === 255 && rgb[i + 1] === 255 &&
                                 rgb[i + 2] === 85), 'no yellow number on the picture');
    assert.deepEqual(errores, []);
    await contexto.close();
  });

  // Exercise 65 orders the methods from 1 to 11 on aleatoria_inundacion.txt: method 4 transmits
  // 27 at the exercise's clock. Its solution plays that run, drawn on that clock.
  test('«Ver la solución» de ordenar los métodos juega el método 4 con el reloj del ejercicio',
       async () => {
    const e = JSON.parse(execFileSync(INUNDAR, ['--ejercicio', '65', '--json'], {encoding: 'utf8'}));
    assert.deepEqual([e.tipo, e.origen, e.destino, e.reloj, e.paquetes[3]], [4, 1, 11, 65, 27]);
    const contexto = await navegador.newContext();
    const pagina = await contexto.newPage();
    const errores = [];
    pagina.on('pageerror', (x) => errores.push(x.message));
    await pagina.goto(direccion);
    await elegirEjemplo(pagina, 'malla.txt');
    await pagina.click('#ver-ejercicios');
    await pagina.fill('#semilla', '65');
    await pagina.press('#semilla', 'Enter');
    await pagina.locator('#pregunta-ejercicio', {hasText: e.pregunta}).waitFor({timeout: LIMITE_MS});
    await pagina.click('#ver-solucion');
    assert.equal(await pagina.innerText('#solucion'), 'Solución: ' + e.respuesta);
    await pagina.locator('#simular').waitFor();
    for (let i = 0; i < 3; ++i) {
      await pagina.keyboard.press('+');
    }
    await pagina.locator('#marcador', {hasText: /^4 aleatoria · 1 → 11 · /})
        .filter({hasText: `${e.paquetes[3]} transmitidos`})
        .filter({hasText: 'reloj 65'})
        .waitFor({timeout: LIMITE_MS});
    assert.match(await pagina.innerText('#estado'), /la red del ejercicio 65 · el reloj de cada simulación: 65/);
    assert.deepEqual(errores, []);
    await contexto.close();
  });

  test('«Abrir ejercicios…» lista los de un conjunto y los abre; uno con fallos da su línea y columna',
       async () => {
    const carpeta = mkdtempSync(join(tmpdir(), 'grafo_conjunto_'));
    const bueno = '# Semana 3\n4127\n' +
                  'aleatoria_inundacion.txt tipo=1 metodo=4 origen=1 destino=11\n';
    writeFileSync(join(carpeta, 'semana.txt'), bueno);
    const esperados = execFileSync(INUNDAR, ['--ejercicios-de', join(carpeta, 'semana.txt'), '--json'],
                                   {encoding: 'utf8'}).trim().split('\n').map((l) => JSON.parse(l));
    const malo = '4127\nmalla.txt tipo=7\nmi_red.txt tipo=1 metodo=1 origen=0 destino=3\n';
    writeFileSync(join(carpeta, 'malo.txt'), malo);
    const inundar = spawnSync(INUNDAR, ['--ejercicios-de', join(carpeta, 'malo.txt')], {encoding: 'utf8'});
    rmSync(carpeta, {recursive: true, force: true});
    const contexto = await navegador.newContext();
    const pagina = await contexto.newPage();
    const errores = [];
    pagina.on('pageerror', (x) => errores.push(x.message));
    await pagina.goto(direccion);
    await elegirEjemplo(pagina, 'malla.txt');
    await pagina.click('#ver-ejercicios');
    await pagina.fill('#semilla', '12');
    await pagina.press('#semilla', 'Enter');
    const doce = JSON.parse(execFileSync(INUNDAR, ['--ejercicio', '12', '--json'], {encoding: 'utf8'}));
    await pagina.locator('#pregunta-ejercicio', {hasText: doce.pregunta}).waitFor({timeout: LIMITE_MS});
    const dar = (name, texto) => pagina.setInputFiles('#fichero-conjunto',
                                                      {name, mimeType: 'text/plain', buffer: Buffer.from(texto)});

    // A faulty set: the reader's message of each fault, with its line and column; exercise 12 stays.
    await dar('malo.txt', malo);
    await pagina.locator('#estado-ejercicio', {hasText: 'linea 2'}).waitFor({timeout: LIMITE_MS});
    const mensaje = await pagina.textContent('#estado-ejercicio');
    assert.match(mensaje, /^Error en el archivo malo\.txt \(linea 2, columna \d+\): /);
    assert.match(mensaje, /\(linea 3, columna 1\): .*mi_red\.txt.*malla\.txt/);
    assert.equal(mensaje.split('\n').length, inundar.stderr.trimEnd().split('\n').length);
    assert.equal(await pagina.innerText('#pregunta-ejercicio'), doce.pregunta);
    assert.equal(await pagina.isHidden('#lista-conjunto'), true);
    assert.equal(await pagina.isHidden('#nombre-conjunto'), true);

    // A good one: its exercises listed, the first opened, each checked as inundar's.
    await dar('semana.txt', bueno);
    await pagina.locator('#nombre-conjunto', {hasText: 'semana.txt: 2 ejercicios'}).waitFor({timeout: LIMITE_MS});
    assert.deepEqual(await pagina.locator('#lista-conjunto button').allInnerTexts(),
                     esperados.map((e) => e.pregunta));
    await pagina.locator('#pregunta-ejercicio', {hasText: esperados[0].pregunta}).waitFor({timeout: LIMITE_MS});
    await pagina.locator('#lista-conjunto button').nth(1).click();
    const cuatro = esperados[1];
    await pagina.locator('#pregunta-ejercicio', {hasText: cuatro.pregunta}).waitFor({timeout: LIMITE_MS});
    assert.equal(await pagina.getAttribute('#lista-conjunto li:nth-child(2) button', 'aria-current'), 'true');
    await pagina.fill('#respuesta', String(cuatro.valor));
    await pagina.click('#comprobar');
    await pagina.locator('#veredicto', {hasText: '¡Bien!'}).waitFor({timeout: LIMITE_MS});
    // Its solution: method 4 on the exercise's clock, 0 in a set, the count inundar gives.
    await pagina.click('#ver-solucion');
    await pagina.locator('#simular').waitFor();
    for (let i = 0; i < 3; ++i) {
      await pagina.keyboard.press('+');
    }
    await pagina.locator('#marcador', {hasText: `${cuatro.valor} transmitidos`})
        .filter({hasText: / · reloj 0\b/})
        .waitFor({timeout: LIMITE_MS});
    // "Otro" goes on in the set: after its last, its first.
    await pagina.click('#ver-ejercicios');
    await pagina.click('#otro-ejercicio');
    await pagina.locator('#pregunta-ejercicio', {hasText: esperados[0].pregunta}).waitFor({timeout: LIMITE_MS});
    assert.deepEqual(errores, []);
    await contexto.close();
  });

  test('la red del ejercicio es la que dibuja inundar --png, con el par marcado', async () => {
    const contexto = await navegador.newContext();
    const pagina = await contexto.newPage();
    await pagina.goto(direccion + '#ejercicio=4127');
    await pagina.locator('#lienzo-ejercicio').waitFor({timeout: LIMITE_MS});
    const png = join(trabajo, 'ejercicio.png');
    execFileSync(INUNDAR, ['--ejercicio', '4127', '--png', png]);
    const esperado = await pagina.evaluate(async (datos) => {
      const imagen = await createImageBitmap(new Blob([new Uint8Array(datos)]));
      const c = new OffscreenCanvas(640, 480).getContext('2d');
      c.drawImage(imagen, 0, 0);
      return Array.from(c.getImageData(0, 0, 640, 480).data);
    }, [...readFileSync(png)]);
    const visto = await pagina.evaluate(() => Array.from(document.getElementById('lienzo-ejercicio')
        .getContext('2d').getImageData(0, 0, 640, 480).data));
    let distintos = 0;
    for (let i = 0; i < visto.length; ++i) {
      distintos += visto[i] !== esperado[i] ? 1 : 0;
    }
    assert.equal(distintos, 0);
    // Simular is hidden while the view is shown, and shown again from its tab.
    assert.equal(await pagina.isHidden('#simular'), true);
    await pagina.click('#ver-simular');
    assert.equal(await pagina.isHidden('#ejercicios'), true);
    assert.equal(await pagina.isVisible('#simular'), true);
    // The arrows go along the three tabs, the exercise kept.
    await pagina.click('#ver-comparar');
    await pagina.press('#ver-comparar', 'ArrowRight');
    assert.equal(await pagina.isVisible('#ejercicios'), true);
    assert.equal(await pagina.getAttribute('#ver-ejercicios', 'aria-selected'), 'true');
    assert.equal(new URL(pagina.url()).hash, '#ejercicio=4127');
    await pagina.press('#ver-ejercicios', 'ArrowLeft');
    assert.equal(await pagina.isVisible('#comparar'), true);
    assert.equal(await pagina.isHidden('#ejercicios'), true);
    await contexto.close();
  });
});

// --- Editing the network on the picture ------------------------------------------------------

// The centre of node `nodo` in the picture's pixels, as the program places it.
function centro(nodo) {
  return {x: (nodo % 5 + 1) * 107, y: (Math.floor(nodo / 5) + 1) * 78 + 90};
}

// A click on the picture's pixel (x, y) of the canvas, Shift held when `mayus`.
async function clicEn(pagina, {x, y}, mayus = false) {
  const punto = await pagina.evaluate(([px, py]) => {
    const c = document.getElementById('pantalla');
    const caja = c.getBoundingClientRect();
    const e = Number(c.dataset.escala);
    return {x: caja.left + (Number(c.dataset.x) + (px + 0.5) * e) * caja.width / c.width,
            y: caja.top + (Number(c.dataset.y) + (py + 0.5) * e) * caja.height / c.height};
  }, [x, y]);
  if (mayus) {
    await pagina.keyboard.down('Shift');
  }
  await pagina.mouse.click(punto.x, punto.y);
  if (mayus) {
    await pagina.keyboard.up('Shift');
  }
}

async function descargar(pagina, accion) {
  const [descarga] = await Promise.all([pagina.waitForEvent('download'), accion()]);
  return {nombre: descarga.suggestedFilename(),
          texto: readFileSync(await descarga.path(), 'utf8')};
}

describe('editar la red', () => {
  const red = 'inundacion_ejemplo.txt';

  test('clics en los nodos: el dibujo del guion, la red descargada byte a byte, y vuelta atrás',
       async () => {
    const pagina = await abrir();
    await elegirEjemplo(pagina, red);
    // 0-1 taken away, 1-3 added, 2→5 one way with Shift; a click on no node lets 7 go.
    const clics = [[0], [1], [1], [3], [2], [5, true], [7]];
    let guion = '';
    for (const [nodo, mayus] of clics) {
      await clicEn(pagina, centro(nodo), mayus);
      const {x, y} = centro(nodo);
      guion += `\\${mayus ? '$' : '@'}${x},${y};`;
    }
    await clicEn(pagina, {x: 160, y: 207});
    guion += '\\@160,207;';
    await debeVerse(pagina, esperada(red, guion), 'la red editada con clics');
    await pagina.locator('#marcador', {hasText: `${red} (sin guardar) · 9 enlaces`})
        .waitFor({timeout: LIMITE_MS});
    const editada = await descargar(pagina, () => pagina.keyboard.press('Control+s'));
    assert.deepEqual(editada,
                     {nombre: red, texto: '0,1,5\n1,3,2,3,5\n2,2,1,5\n3,1,1\n5,2,0,1\n'});
    // Under the keypad, what inundar --comprobar says of the edited network.
    const fichero = join(trabajo, 'editada.txt');
    writeFileSync(fichero, editada.texto);
    const informe = execFileSync(INUNDAR, ['--comprobar', fichero], {encoding: 'utf8'});
    await pagina.locator('#resumen', {hasText: 'en un solo sentido: 1 (2→5)'})
        .waitFor({timeout: LIMITE_MS});
    assert.equal(await pagina.locator('#resumen').innerText(),
                 informe.split('\n').slice(1).join('\n').trimEnd());
    for (let i = 0; i < 3; ++i) {
      await pagina.locator('#edicion [data-control="z"]').click();
    }
    const vuelta = await descargar(pagina,
                                   () => pagina.locator('#edicion [data-control="s"]').click());
    assert.equal(vuelta.texto, readFileSync(join(EJEMPLOS, red), 'utf8'));
    // The dialogue goes on as ever, on the network as it now is.
    await teclear(pagina, '2\n0\n2\n');
    await debeVerse(pagina, esperada(red, guion + '\\^z\\^z\\^z2\\n0\\n2\\n'),
                    'el resultado sobre la red devuelta a su principio');
    await cerrar(pagina);
  });

  test('sin puntero: F4, las flechas, Intro y Mayús+Intro; Ctrl+Z y Ctrl+Y; una red de la lista',
       async () => {
    const pagina = await abrir();
    await elegirEjemplo(pagina, red);
    await pagina.locator('#pantalla').focus();
    // From node 0 the cursor goes to 5: 5-6 both ways, then 6→7 one way, undone and made again.
    for (const tecla of ['F4', 'ArrowRight', 'ArrowDown', 'ArrowLeft', 'Enter', 'ArrowRight',
                         'Enter', 'Shift+Enter', 'ArrowRight', 'Enter', 'Control+z',
                         'Control+y']) {
      await pagina.keyboard.press(tecla);
    }
    await debeVerse(pagina, esperada(red, '\\4\\r\\d\\l\\n\\r\\n\\N\\r\\n\\^z\\^y'),
                    'la red editada con el teclado');
    const editada = await descargar(pagina, () => pagina.keyboard.press('Control+s'));
    assert.equal(editada.texto, '0,2,1,5\n1,3,0,2,5\n2,1,1\n5,3,0,1,6\n6,2,5,7\n');
    // A whole network from the list, as Ctrl and its letter: the grid of the examples.
    await pagina.selectOption('#generar', 'm');
    await pagina.locator('#marcador', {hasText: 'red: malla'}).waitFor({timeout: LIMITE_MS});
    const malla = await descargar(pagina, () => pagina.keyboard.press('Control+s'));
    assert.equal(malla.texto, readFileSync(join(EJEMPLOS, 'malla.txt'), 'utf8'));
    await cerrar(pagina);
  });
});

describe('el enlace de un estado', () => {
  // inundar --enlace's link for a network file of the examples, on this page.
  function enlaceDe(red, ...opciones) {
    return execFileSync(INUNDAR, ['--enlace', direccion, ...opciones, join(EJEMPLOS, red)],
                        {encoding: 'utf8'}).trimEnd();
  }

  test('el enlace de inundar abre su red, que simula como el guion', async () => {
    for (const red of ['malla_diagonales.txt', 'aleatoria_callejon.txt']) {
      const pagina = await abrir({}, navegador, enlaceDe(red));
      await debeVerse(pagina, esperada(red, ''), `el menú sobre ${red}, abierta de su enlace`);
      assert.equal(await pagina.locator('#error').isHidden(), true);
      await teclear(pagina, '2\n0\n5\n');
      await debeVerse(pagina, esperada(red, '2\\n0\\n5\\n'), `el método 2 sobre ${red}`);
      // Another link in the address bar of the same page, with a run, in the middle of this one,
      // its "&" and "=" escaped as a chat program may pass it on.
      const otro = enlaceDe('inundacion_ejemplo.txt', '-m', '2', '-o', '0', '-d', '2');
      await pagina.evaluate((f) => (location.hash = f),
                            otro.split('#')[1].replaceAll('&', '%26').replaceAll('=', '%3D'));
      await debeVerse(pagina, esperada('inundacion_ejemplo.txt', '2\\n0\\n2\\n'),
                      'el resultado del otro enlace');
      await cerrar(pagina);
    }
  });

  test('el enlace con simulación la hace, con su contador de saltos y su reloj', async () => {
    const red = 'inundacion_ejemplo.txt';
    // «Copiar enlace» after the run gives the very link it was opened from.
    const copiado = async (pagina) => {
      await pagina.locator('#copiar-enlace').click();
      return pagina.evaluate(() => document.getElementById('copiar-enlace').dataset.enlace);
    };
    const delMetodo2 = enlaceDe(red, '-m', '2', '-o', '0', '-d', '2');
    let pagina = await abrir({}, navegador, delMetodo2);
    await debeVerse(pagina, esperada(red, '2\\n0\\n2\\n'), 'el resultado del método 2 de 0 a 2');
    assert.equal(await copiado(pagina), delMetodo2);
    await cerrar(pagina);
    // The count of the result is inundar's for the same hop counter, or the same clock.
    const casos = [
      [red, ['-m', '1', '-o', '0', '-d', '2', '--saltos', '2']],
      ['aleatoria_inundacion.txt', ['-m', '4', '-o', '1', '-d', '11', '--reloj', '1766400123']],
    ];
    for (const [archivo, opciones] of casos) {
      const json = execFileSync(INUNDAR, [...opciones, '--json', join(EJEMPLOS, archivo)],
                                {encoding: 'utf8'});
      const paquetes = JSON.parse(json.split('\n')[0]).paquetes_transmitidos;
      pagina = await abrir({}, navegador, enlaceDe(archivo, ...opciones));
      await esperarTexto(pagina, 26, 3, 36,
                         new RegExp(`^Numero de paquetes transmitidos : ${paquetes} *$`));
      assert.equal(await copiado(pagina), enlaceDe(archivo, ...opciones));
      await cerrar(pagina);
    }
  });

  test('el enlace de una pasada retiene la simulación en ella, un cuadro del guion', async () => {
    const red = 'inundacion_ejemplo.txt';
    const enlace = enlaceDe(red, '-m', '1', '-o', '0', '-d', '2') + '&p=5';
    const pagina = await abrir({}, navegador, enlace);
    await pagina.locator('#marcador', {hasText: /^1 simple · 0 → 2 · .*pasada 5 · .* · pausa$/})
        .waitFor({timeout: LIMITE_MS});
    const ruta = join(trabajo, 'enlace_retenida.ppm');
    guardarPpm(ruta, await lienzo(pagina));
    execFileSync(PANTALLA_GUION, ['--cuadros', join(EJEMPLOS, red), '1\\n0\\n2\\n', ruta]);
    await pagina.locator('#copiar-enlace').click();
    assert.equal(
        await pagina.evaluate(() => document.getElementById('copiar-enlace').dataset.enlace),
        enlace);
    await cerrar(pagina);
  });

  test('«Copiar enlace» lleva la red editada y la vista, y da el enlace de inundar', async () => {
    const pagina = await abrir();
    await elegirEjemplo(pagina, 'inundacion_ejemplo.txt');
    await clicEn(pagina, centro(0));
    await clicEn(pagina, centro(1));
    await clicEn(pagina, centro(2));
    await clicEn(pagina, centro(7), true);
    const editada = await descargar(pagina, () => pagina.keyboard.press('Control+s'));
    const fichero = join(trabajo, 'editada_enlace.txt');
    writeFileSync(fichero, editada.texto);
    // The link of each view, as the button leaves it (the clipboard may be refused here).
    const copiado = async (id) => {
      await pagina.locator('#' + id).click();
      return pagina.evaluate((i) => document.getElementById(i).dataset.enlace, id);
    };
    const deSimular = await copiado('copiar-enlace');
    const esperado = execFileSync(INUNDAR, ['--enlace', direccion, fichero], {encoding: 'utf8'})
        .trimEnd();
    assert.equal(deSimular, esperado);
    const visto = await lienzo(pagina);
    await pagina.locator('#ver-comparar').click();
    const enlace = await copiado('copiar-enlace-comparar');
    assert.equal(enlace, esperado.replace(/&v=s$/, '&v=c'));
    assert.ok(enlace.length <= 512);

    const otra = await abrir({}, navegador, enlace);
    await otra.locator('#ver-comparar[aria-selected="true"]').waitFor({timeout: LIMITE_MS});
    await otra.locator('#ver-simular').click();
    await debeVerse(otra, visto, 'la red editada, abierta de su enlace');
    await cerrar(otra);
    await cerrar(pagina);
  });

  test('un enlace dañado, truncado o enorme da su motivo y abre la malla', async () => {
    const bueno = enlaceDe('malla.txt');
    const fragmento = bueno.split('#')[1];
    const casos = [
      [fragmento.slice(0, 30), 'enlace truncado: la red tiene 26 de sus 64 caracteres'],
      [fragmento.replace('&r=i', '&r=*'), 'enlace dañado: la red no se puede leer'],
      ['a&r=' + fragmento.slice(4, 68) + '&m=1&o=0&d=20', 'nodo fuera del rango 0..19 en el enlace: 20'],
      ['a'.repeat(100000), 'el enlace pasa de 512 caracteres'],
      ['z' + fragmento.slice(1), 'enlace de otra versión o dañado: no empieza por «a&»'],
    ];
    for (const [malo, motivo] of casos) {
      const pagina = await abrir({}, navegador, direccion + '#' + malo);
      await debeVerse(pagina, esperada('malla.txt', ''), 'la malla, tras un enlace malo');
      await pagina.locator('#error:not([hidden])').waitFor({timeout: LIMITE_MS});
      assert.equal(await pagina.locator('#error').innerText(),
                   `El enlace no se puede abrir: ${motivo}. Se abre la malla.`);
      await cerrar(pagina);
    }
    // The address of the Comparar view is no link of a state.
    const comparar = await abrir({}, navegador, direccion + '#comparar');
    await comparar.locator('#ver-comparar[aria-selected="true"]').waitFor({timeout: LIMITE_MS});
    await comparar.locator('#ver-simular').click();
    await debeVerse(comparar, esperada('malla.txt', ''), 'la malla');
    assert.equal(await comparar.locator('#error').isHidden(), true);
    await cerrar(comparar);
  });
});

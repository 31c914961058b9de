// The page for every student, in headless Chromium: axe-core finds no violation of WCAG 2.2 AA
// (its rules of levels A and AA, 2.0 to 2.2) in any view or state a student reaches, each reached
// as a student would, by keys and clicks; and what axe cannot judge: every control is reached by
// Tab alone, in order and out again, with a focus that shows; and the text at 200 % (a window of
// 640 CSS pixels at 2 device pixels each) or at 320 CSS pixels wide needs no sideways scroll and
// loses nothing.
//
// Run by tests/web/probar_web.sh, which sets GRAFO_PAGINA, GRAFO_INUNDAR and GRAFO_EJEMPLOS.

import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import {LIMITE_MS, paginaYNavegador} from './comun.mjs';

const INUNDAR = process.env.GRAFO_INUNDAR;
const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
// WCAG 2.2 at level AA is the rules of these tags together.
const ETIQUETAS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

const entorno = paginaYNavegador(['GRAFO_PAGINA', 'GRAFO_INUNDAR', 'GRAFO_EJEMPLOS']);

// The page at `enlace` (relative to the page's address), in the browser's language `locale`
// (the page follows it), with the network's menu drawn unless `esperar` is false.
async function abrir({enlace = '', esperar = true, sinPrograma = false, ...opciones} = {}) {
  const contexto = await entorno.navegador.newContext({viewport: {width: 1366, height: 768},
                                                       locale: 'es-ES', ...opciones});
  // A slow network: the program never comes, and the page stays loading.
  if (sinPrograma) {
    await contexto.route('**/grafo.wasm', () => {});
  }
  const pagina = await contexto.newPage();
  pagina.errores = [];
  pagina.on('pageerror', (e) => pagina.errores.push(e.message));
  await pagina.goto(entorno.direccion + enlace);
  if (esperar) {
    await pregunta(pagina, /^(Método|Method): /);
  }
  return pagina;
}

async function cerrar(pagina) {
  assert.deepEqual(pagina.errores, [], 'errores de JavaScript en la página');
  await pagina.context().close();
}

// The dialogue's question, as the line under the picture tells it.
async function pregunta(pagina, patron) {
  await pagina.locator('#pregunta', {hasText: patron}).waitFor({timeout: LIMITE_MS});
}

async function teclear(pagina, teclas) {
  for (const c of teclas) {
    await pagina.keyboard.press(c === '\n' ? 'Enter' : c);
  }
}

const visible = (pagina, selector) =>
  pagina.locator(selector).first().waitFor({state: 'visible', timeout: LIMITE_MS});

// axe-core's violations on the page as it is now, one line each: the rule, what it says and
// where, with its summary of how to fix it.
async function violaciones(pagina) {
  await pagina.addScriptTag({path: AXE});
  return pagina.evaluate(async (etiquetas) => {
    const r = await window.axe.run(document, {runOnly: {type: 'tag', values: etiquetas},
                                              resultTypes: ['violations']});
    return r.violations.flatMap((v) => v.nodes.map((n) =>
      `${v.id} (${v.help}) en ${n.target.join(' ')}: ${n.failureSummary.replace(/\s+/g, ' ')}`));
  }, ETIQUETAS);
}

// An answer to an exercise (inundar --ejercicio --json), right or wrong.
function contestar(e, bien) {
  switch (e.tipo) {
    case 2:
      if (bien) {
        return e.hacia.length ? e.hacia.join(' y ') : 'ninguno';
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

const SEMILLA = 5;

// Every state of every view, reached as a student reaches it: from the page just opened, each
// `llegar` leaves the page in its state.
const ESTADOS = [
  {que: 'cargando', esperar: false, sinPrograma: true, llegar: async (p) => {
    await p.locator('#estado', {hasText: 'Cargando'}).waitFor();
  }},
  {que: 'la pregunta del método', llegar: async () => {}},
  {que: 'la pregunta del origen', llegar: async (p) => {
    await teclear(p, '1\n');
    await pregunta(p, /origen/i);
  }},
  {que: 'la pregunta del destino, contestada mal', llegar: async (p) => {
    await teclear(p, '1\n0\n25\n');
    await p.locator('#pregunta', {hasText: /destino/i}).waitFor();
  }},
  {que: 'una simulación animándose', llegar: async (p) => {
    await teclear(p, '1\n0\n19\n--');
    await p.locator('#marcador', {hasText: /^1 simple/}).waitFor({timeout: LIMITE_MS});
  }},
  {que: 'una simulación retenida', llegar: async (p) => {
    await teclear(p, '1\n0\n19\n ');
    await p.locator('#marcador', {hasText: / · pausa$/}).waitFor({timeout: LIMITE_MS});
  }},
  {que: 'el resultado y la pregunta de repetir', llegar: async (p) => {
    await teclear(p, '2\n0\n19\n');
    await pregunta(p, /repetir/);
  }},
  {que: 'la pregunta de repetir, contestada mal', llegar: async (p) => {
    await teclear(p, '2\n0\n19\nx\n');
    await pregunta(p, /repetir/);
  }},
  {que: 'la sesión terminada', llegar: async (p) => {
    await teclear(p, '2\n0\n19\n');
    await pregunta(p, /repetir/);
    await teclear(p, 'n\n');
    await visible(p, '#aviso button');
  }},
  {que: 'un fichero rechazado', llegar: async (p) => {
    await p.setInputFiles('#fichero', {name: 'mala.txt', mimeType: 'text/plain',
                                       buffer: Buffer.from('0,2,1\n')});
    await visible(p, '#error');
  }},
  {que: 'la ayuda de F1', llegar: async (p) => {
    // The page's way to F1, for keyboards where F1 is the browser's.
    await p.keyboard.press('?');
    await p.waitForTimeout(500);
  }},
  {que: 'el modo explicación, con su panel y el relato', llegar: async (p) => {
    await p.locator('#explicar').click();
    await teclear(p, '2\n0\n19\n');
    await visible(p, '#panel-explicar');
    await visible(p, '#relato-lineas li');
    await pregunta(p, /repetir/);
  }},
  {que: 'la pregunta de la predicción', llegar: async (p) => {
    await p.locator('#predecir').check();
    await teclear(p, '2\n0\n19\n');
    await pregunta(p, /^Predicción: /);
  }},
  {que: 'editando la red con F4', llegar: async (p) => {
    await p.locator('#pantalla').focus();
    await teclear(p, ['F4', 'ArrowRight', 'Enter']);
    await p.waitForTimeout(300);
  }},
  {que: '«Hacer una red…» elegida', llegar: async (p) => {
    await p.selectOption('#generar', 'a');
    await p.locator('#marcador', {hasText: 'red: anillo'}).waitFor({timeout: LIMITE_MS});
  }},
  {que: 'la pantalla completa', llegar: async (p) => {
    await p.locator('#completa').click();
    await p.waitForFunction(() => document.fullscreenElement !== null, null,
                            {timeout: LIMITE_MS});
  }},
  {que: 'un enlace dañado', enlace: '#zzz', llegar: async (p) => {
    await visible(p, '#error');
  }},
  {que: 'Comparar, la carrera corriendo', llegar: async (p) => {
    await p.locator('#ver-comparar').click();
    await p.locator('#correr').click();
    await visible(p, '#carrera');
  }},
  {que: 'Comparar, los mapas', llegar: async (p) => {
    await p.locator('#ver-comparar').click();
    await p.locator('#mapas').click();
    await visible(p, '#mapa');
    await p.locator('#progreso-mapas').waitFor({state: 'hidden', timeout: LIMITE_MS});
  }},
  {que: 'Comparar, la tabla de los sorteos', llegar: async (p) => {
    await p.locator('#ver-comparar').click();
    await p.fill('#cuantos-sorteos', '50');
    await p.locator('#sortear').click();
    await visible(p, '#un-sorteo');
  }},
  {que: 'un número de sorteos rechazado', llegar: async (p) => {
    await p.locator('#ver-comparar').click();
    await p.fill('#cuantos-sorteos', 'mil');
    await p.locator('#sortear').click();
    await p.locator('#estado-sorteos:not(:empty), #estado-comparar:not(:empty)').first()
        .waitFor({timeout: LIMITE_MS});
  }},
  ...[['una pregunta', null], ['una respuesta mal', false], ['una respuesta bien', true]].map(
      ([que, bien]) => ({que: `Ejercicios, ${que}`, enlace: '#ejercicio=' + SEMILLA,
                         esperar: false, llegar: async (p) => {
        const e = JSON.parse(execFileSync(INUNDAR, ['--ejercicio', String(SEMILLA), '--json'],
                                          {encoding: 'utf8'}));
        await p.locator('#pregunta-ejercicio', {hasText: e.pregunta})
            .waitFor({timeout: LIMITE_MS});
        if (bien !== null) {
          await p.fill('#respuesta', contestar(e, bien));
          await p.press('#respuesta', 'Enter');
          await visible(p, '#veredicto.' + (bien ? 'bien' : 'mal'));
        }
      }})),
  {que: 'Ejercicios, un conjunto del profesor', enlace: '#ejercicio=' + SEMILLA, esperar: false,
   llegar: async (p) => {
     await visible(p, '#pregunta-ejercicio');
     await p.setInputFiles('#fichero-conjunto', {name: 'semana.txt', mimeType: 'text/plain',
                                                buffer: Buffer.from('# Semana 3\n4127\n12\n')});
     await visible(p, '#lista-conjunto button');
   }},
  // The page in English: its own texts, and the program's.
  {que: 'la pregunta del método, en inglés', locale: 'en-US', llegar: async () => {}},
  {que: 'Comparar, la carrera, en inglés', locale: 'en-US', llegar: async (p) => {
    await p.locator('#ver-comparar').click();
    await p.locator('#correr').click();
    await visible(p, '#carrera');
  }},
  {que: 'Ejercicios, una pregunta, en inglés', locale: 'en-US', enlace: '#ejercicio=' + SEMILLA,
   esperar: false, llegar: async (p) => {
     await p.locator('#pregunta-ejercicio:not(:empty)').waitFor({timeout: LIMITE_MS});
   }},
];

describe('axe-core no halla fallos de WCAG 2.2 AA', () => {
  for (const esquema of ['light', 'dark']) {
    for (const estado of ESTADOS) {
      test(`${estado.que} (${esquema})`, async () => {
        const pagina = await abrir({enlace: estado.enlace, colorScheme: esquema,
                                    esperar: estado.esperar ?? true,
                                    sinPrograma: estado.sinPrograma,
                                    locale: estado.locale ?? 'es-ES'});
        await estado.llegar(pagina);
        assert.deepEqual(await violaciones(pagina), [], estado.que);
        await cerrar(pagina);
      });
    }
  }
});

// --- What axe cannot judge ---------------------------------------------------------------------

// The views as the keyboard and the reflow tests see them, each reached from the page opened.
const VISTAS = [
  {que: 'Simular', llegar: async () => {}},
  {que: 'Simular, explicando, tras el resultado', llegar: async (p) => {
    await p.locator('#explicar').click();
    await teclear(p, '2\n0\n19\n');
    await pregunta(p, /repetir/);
  }},
  {que: 'Comparar, con la carrera y los sorteos', llegar: async (p) => {
    await p.locator('#ver-comparar').click();
    await p.locator('#correr').click();
    await visible(p, '#carrera');
    await p.locator('#carrera-pausa').click();
    await p.fill('#cuantos-sorteos', '20');
    await p.locator('#sortear').click();
    await visible(p, '#un-sorteo');
  }},
  {que: 'Comparar, con los mapas', llegar: async (p) => {
    await p.locator('#ver-comparar').click();
    await p.locator('#mapas').click();
    await visible(p, '#mapa');
    await p.locator('#progreso-mapas').waitFor({state: 'hidden', timeout: LIMITE_MS});
  }},
  {que: 'Ejercicios', enlace: '#ejercicio=' + SEMILLA, esperar: false, llegar: async (p) => {
    await visible(p, '#pregunta-ejercicio');
  }},
];

// The controls that Tab should reach, in the order of the page: whatever takes the focus and is
// shown, but the tabs not chosen, which the arrows reach (one tab stop for the tab list).
function tabulables(pagina) {
  return pagina.evaluate(() => {
    const todos = document.querySelectorAll('a[href], button, input, select, textarea, [tabindex]');
    return [...todos].filter((e) => !e.disabled && e.tabIndex >= 0 &&
                                    e.getClientRects().length > 0 &&
                                    getComputedStyle(e).visibility !== 'hidden')
        .map((e) => e.id || e.dataset.tecla || e.textContent.trim());
  });
}

const enfocado = (pagina) => pagina.evaluate(() => {
  const e = document.activeElement;
  return e && e !== document.body ? e.id || e.dataset.tecla || e.textContent.trim() : null;
});

// How many pixels around the focused element change by 3:1 or more when it loses the focus:
// its focus indicator, as the screen shows it. A box or a file's field inside a button's frame
// shows it on the frame.
async function pixelesDelFoco(pagina) {
  const caja = await pagina.evaluate(() => {
    const e = document.activeElement;
    const r = (e.closest('.boton') ?? e).getBoundingClientRect();
    const x = Math.max(0, r.left - 6), y = Math.max(0, r.top - 6);
    return {x, y, width: Math.min(innerWidth, r.right + 6) - x,
            height: Math.min(innerHeight, r.bottom + 6) - y, perimetro: 2 * (r.width + r.height)};
  });
  const {perimetro, ...clip} = caja;
  const con = await pagina.screenshot({clip});
  const sin = await pagina.evaluate(() => {
    window.enfocadoAntes = document.activeElement;
    document.activeElement.blur();
  }).then(() => pagina.screenshot({clip}));
  await pagina.evaluate(() => window.enfocadoAntes.focus());
  const distintos = await pagina.evaluate(async ([a, b]) => {
    const leer = async (png) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const imagen = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const copia = new OffscreenCanvas(imagen.width, imagen.height).getContext('2d');
      copia.drawImage(imagen, 0, 0);
      return copia.getImageData(0, 0, imagen.width, imagen.height).data;
    };
    const [x, y] = [await leer(a), await leer(b)];
    const luz = (d, i) => {
      const lineal = (v) => (v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
      return 0.2126 * lineal(d[i]) + 0.7152 * lineal(d[i + 1]) + 0.0722 * lineal(d[i + 2]);
    };
    let n = 0;
    for (let i = 0; i < x.length; i += 4) {
      const [claro, oscuro] = [luz(x, i), luz(y, i)].sort((p, q) => q - p);
      n += (claro + 0.05) / (oscuro + 0.05) >= 3 ? 1 : 0;
    }
    return n;
  }, [con.toString('base64'), sin.toString('base64')]);
  return {distintos, perimetro};
}

describe('con el teclado solo', () => {
  for (const esquema of ['light', 'dark']) {
    for (const vista of VISTAS) {
      test(`${vista.que} (${esquema}): Tab lo alcanza todo, en orden, con su foco, y sale`,
           async () => {
        const pagina = await abrir({enlace: vista.enlace, colorScheme: esquema,
                                    esperar: vista.esperar ?? true});
        await vista.llegar(pagina);
        const esperados = await tabulables(pagina);
        assert.ok(esperados.length > 5, esperados.join(' · '));
        // Tab starts again from the top of the page.
        await pagina.evaluate(() => {
          document.body.tabIndex = -1;
          document.body.focus();
          document.body.removeAttribute('tabindex');
          window.scrollTo(0, 0);
        });
        const vistos = [];
        for (let i = 0; i < 3 * esperados.length; ++i) {
          await pagina.keyboard.press('Tab');
          const e = await enfocado(pagina);
          if (e === null || (vistos.length > 0 && e === vistos[0])) {
            // Out of the page, or round again: no control keeps the focus.
            break;
          }
          assert.notEqual(e, vistos.at(-1), `Tab no sale de ${e}`);
          const {distintos, perimetro} = await pixelesDelFoco(pagina);
          assert.ok(distintos >= perimetro, `el foco de ${e}: ${distintos} píxeles a 3:1 de ${
            Math.round(perimetro)}`);
          vistos.push(e);
        }
        assert.deepEqual(vistos, esperados);
        await cerrar(pagina);
      });
    }
  }

  test('una tecla de un carácter es del programa solo en la pantalla, el teclado o el relato',
       async () => {
    const pagina = await abrir();
    const tecleado = () => pagina.textContent('#pregunta');
    for (const [donde, tecla, llega] of [['#copiar-enlace', '1', false], ['#pantalla', '1', true],
                                         ['#guardar', '2', false],
                                         ['#teclado button[data-tecla="5"]', '2', true],
                                         ['#relato-lineas', '3', true]]) {
      await pagina.locator(donde).focus();
      const antes = await tecleado();
      await pagina.keyboard.press(tecla);
      const esperado = llega ? antes + tecla : antes;
      await pagina.locator('#pregunta', {hasText: esperado}).waitFor({timeout: LIMITE_MS});
      // A key not taken leaves nothing for later.
      await pagina.waitForTimeout(llega ? 0 : 300);
      assert.equal(await tecleado(), esperado, `${tecla} en ${donde}`);
    }
    await cerrar(pagina);
  });

  test('una simulación entera, de la lista de redes a la pregunta de repetir', async () => {
    const pagina = await abrir();
    await pagina.locator('#ejemplo').focus();
    await pagina.keyboard.press('ArrowDown');
    await pagina.keyboard.press('Enter');
    await pregunta(pagina, /^Método: /);
    // From the list to the screen by Tab, past the buttons of the network's row.
    for (let i = 0; i < 40 && (await enfocado(pagina)) !== 'pantalla'; ++i) {
      await pagina.keyboard.press('Tab');
    }
    assert.equal(await enfocado(pagina), 'pantalla');
    await teclear(pagina, '2\n0\n19\n');
    await pregunta(pagina, /repetir/);
    await cerrar(pagina);
  });
});

// A window of 1280 × 960 at 200 % and at 400 % (WCAG's 320 CSS pixels), a phone of 320, and a
// laptop's window with the text spaced out as WCAG's text spacing asks a page to bear.
const TAMANOS = [
  {que: 'al 200 %', ancho: 640, alto: 480, dpr: 2},
  {que: 'al 400 %', ancho: 320, alto: 240, dpr: 4},
  {que: 'un móvil de 320', ancho: 320, alto: 568, dpr: 2},
  {que: 'con el texto espaciado', ancho: 1366, alto: 768, dpr: 1, estilo: `
     * { line-height: 1.5 !important; letter-spacing: 0.12em !important;
         word-spacing: 0.16em !important; }
     p { margin-bottom: 2em !important; }`},
];

// The shown elements with text of their own that stand out of the page sideways, or whose text
// is cut by their box; a table's frame scrolls sideways, as WCAG allows a table.
function textoPerdido(pagina) {
  return pagina.evaluate(() => {
    const ancho = document.documentElement.clientWidth;
    const malos = [];
    const conTexto = (e) => [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE &&
                                                        n.textContent.trim() !== '');
    for (const e of document.body.querySelectorAll('*')) {
      if (!conTexto(e) || e.getClientRects().length === 0 || e.closest('.solo-lector, .tabla')) {
        continue;
      }
      const r = e.getBoundingClientRect();
      const estilo = getComputedStyle(e);
      const nombre = e.id || `${e.tagName.toLowerCase()} «${e.textContent.trim().slice(0, 30)}»`;
      if (r.left < -1 || r.right > ancho + 1) {
        malos.push(`${nombre} va de ${Math.round(r.left)} a ${Math.round(r.right)}`);
      }
      const corta = (o) => o === 'hidden' || o === 'clip';
      if ((corta(estilo.overflowX) && e.scrollWidth > e.clientWidth + 1) ||
          (corta(estilo.overflowY) && e.scrollHeight > e.clientHeight + 1)) {
        malos.push(`${nombre} corta su texto`);
      }
    }
    const pagina = document.documentElement;
    if (pagina.scrollWidth > pagina.clientWidth) {
      malos.push(`la página pasa de ${pagina.clientWidth} a ${pagina.scrollWidth} de ancho`);
    }
    return malos;
  });
}

describe('el texto a 200 %, a 320 px de ancho y espaciado', () => {
  for (const tamano of TAMANOS) {
    for (const vista of VISTAS) {
      test(`${vista.que}, ${tamano.que}: nada sale de la página ni se corta`, async () => {
        const pagina = await abrir({enlace: vista.enlace, esperar: vista.esperar ?? true,
                                    viewport: {width: tamano.ancho, height: tamano.alto},
                                    deviceScaleFactor: tamano.dpr});
        if (tamano.estilo) {
          await pagina.addStyleTag({content: tamano.estilo});
        }
        await vista.llegar(pagina);
        assert.deepEqual(await textoPerdido(pagina), []);
        await cerrar(pagina);
      });
    }
  }
});

// Less motion, and nothing told by colour alone, in headless Chromium. With the system asking
// for less motion (prefers-reduced-motion: reduce), a run opens held on its first pass and the
// pause button says so, the arrows step and Space plays; the race opens held on its first frame
// likewise; without it both play at once. The timeline's marks differ in shape, their names
// carry the same shapes, and every mark is 3:1 against the page, light or dark.
//
// Run by tests/web/probar_web.sh, which sets GRAFO_PAGINA.

import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {LIMITE_MS, paginaYNavegador} from './comun.mjs';
import {PAUSA_MS, RELOJ} from './reloj_pausado.mjs';

const entorno = paginaYNavegador();

// The page on `red` in view `vista`, asking for less motion or not, its clock paused.
async function abrir(red, reducido, vista = '') {
  // The page follows the browser's language: Spanish, the page's own, whose texts are read here.
  const contexto = await entorno.navegador.newContext({viewport: {width: 1400, height: 1000},
                                                       locale: 'es-ES'});
  const pagina = await contexto.newPage();
  pagina.errores = [];
  pagina.on('pageerror', (e) => pagina.errores.push(e.message));
  await pagina.emulateMedia({reducedMotion: reducido ? 'reduce' : 'no-preference'});
  await pagina.goto(entorno.direccion + vista);
  await pagina.selectOption('#ejemplo', red);
  const estado = vista === '#comparar' ? '#estado-comparar' : '#estado';
  await pagina.locator(estado, {hasText: `(${red})`}).waitFor({timeout: LIMITE_MS});
  await pagina.clock.install({time: RELOJ * 1000});
  await pagina.clock.pauseAt((RELOJ + 1) * 1000);
  return pagina;
}

async function cerrar(pagina) {
  assert.deepEqual(pagina.errores, [], 'errores de JavaScript en la página');
  await pagina.context().close();
}

const marcador = (pagina) => pagina.textContent('#marcador');
const pausa = (pagina) => pagina.locator('#teclado button[data-tecla=" "]');

// The pass the figures show, and whether they say the run is held.
async function pasadaMostrada(pagina) {
  await pagina.clock.runFor(600);
  const texto = await marcador(pagina);
  const pasada = / · pasada (\d+)/.exec(texto);
  return {pasada: pasada ? Number(pasada[1]) : 0, retenida: / · pausa$/.test(texto)};
}

// The page's clock goes on a pass at a time until `condicion()` holds: the program and the
// race's worker answer on the machine's own time, however busy it is.
async function hasta(pagina, condicion, que) {
  const limite = Date.now() + LIMITE_MS;
  while (!(await condicion())) {
    assert.ok(Date.now() < limite, que);
    await pagina.clock.runFor(PAUSA_MS);
  }
}

// The clock runs on 20 passes, in real time too, for whatever would move by itself.
async function dejarCorrer(pagina) {
  for (let i = 0; i < 20; ++i) {
    await pagina.clock.runFor(PAUSA_MS);
    await new Promise((r) => setTimeout(r, 25));
  }
}

// A pass shown held, waited for.
async function retenidaEn(pagina, pasada) {
  await hasta(pagina, async () => {
    const vista = await pasadaMostrada(pagina);
    return vista.retenida && vista.pasada === pasada;
  }, `no se retiene en la pasada ${pasada}`);
}

describe('menos movimiento', () => {
  test('la simulación se abre retenida en su primera pasada y avanza por teclas', async () => {
    const pagina = await abrir('inundacion_ejemplo.txt', true);
    await pagina.locator('#pantalla').focus();
    for (const c of '1\n0\n2\n') {
      await pagina.keyboard.press(c === '\n' ? 'Enter' : c);
    }
    // However long it is left, it stays on pass 1, and the pause button shows it held.
    await retenidaEn(pagina, 1);
    await dejarCorrer(pagina);
    assert.deepEqual(await pasadaMostrada(pagina), {pasada: 1, retenida: true});
    assert.equal(await pausa(pagina).textContent(), 'Reanudar ␣');
    assert.equal(await pausa(pagina).getAttribute('aria-pressed'), 'true');
    await pagina.keyboard.press('ArrowRight');
    await pagina.keyboard.press('ArrowRight');
    await retenidaEn(pagina, 3);
    await pagina.keyboard.press('ArrowLeft');
    await retenidaEn(pagina, 2);
    // Space plays it on, to its end.
    await pagina.keyboard.press(' ');
    const limite = Date.now() + LIMITE_MS;
    while (!/ · 0 en vuelo · /.test(await marcador(pagina))) {
      assert.ok(Date.now() < limite, 'la simulación no acaba');
      await pagina.clock.runFor(10 * PAUSA_MS);
    }
    assert.equal(await pausa(pagina).textContent(), 'Pausa ␣');
    // The next run opens held again.
    for (const c of 's\n2\n0\n2\n') {
      await pagina.keyboard.press(c === '\n' ? 'Enter' : c);
    }
    await hasta(pagina, async () => /^2 mejorado/.test(await marcador(pagina)),
                'la segunda simulación no empieza');
    await retenidaEn(pagina, 1);
    await dejarCorrer(pagina);
    assert.deepEqual(await pasadaMostrada(pagina), {pasada: 1, retenida: true});
    await cerrar(pagina);
  });

  test('sin pedirlo, la simulación corre sola', async () => {
    const pagina = await abrir('inundacion_ejemplo.txt', false);
    await pagina.locator('#pantalla').focus();
    for (const c of '1\n0\n2\n') {
      await pagina.keyboard.press(c === '\n' ? 'Enter' : c);
    }
    await hasta(pagina, async () => (await pasadaMostrada(pagina)).pasada > 10,
                'la simulación no corre');
    assert.equal((await pasadaMostrada(pagina)).retenida, false);
    await cerrar(pagina);
  });

  test('la carrera se abre retenida en su primer cuadro; sin pedirlo, corre', async () => {
    for (const reducido of [true, false]) {
      const pagina = await abrir('inundacion_ejemplo.txt', reducido, '#comparar');
      await pagina.locator('#correr').click();
      await pagina.locator('#carrera').waitFor({timeout: LIMITE_MS});
      const cuadro = async () => Number(/^cuadro (\d+) de/.exec(await pagina.textContent('#pasada'))[1]);
      const boton = pagina.locator('#carrera-pausa');
      if (!reducido) {
        await hasta(pagina, async () => await cuadro() > 1, 'la carrera no corre');
        assert.equal(await boton.getAttribute('aria-pressed'), 'false');
        await cerrar(pagina);
        continue;
      }
      await dejarCorrer(pagina);
      assert.equal(await cuadro(), 1);
      assert.equal(await boton.textContent(), 'Seguir ␣');
      assert.equal(await boton.getAttribute('aria-pressed'), 'true');
      await pagina.locator('#lienzo-carrera').press('ArrowRight');
      await pagina.locator('#pasada', {hasText: /^cuadro 2 de/}).waitFor({timeout: LIMITE_MS});
      await pagina.locator('#lienzo-carrera').press(' ');
      await hasta(pagina, async () => await cuadro() > 2, 'Espacio no la sigue');
      await cerrar(pagina);
    }
  });
});

// The WCAG contrast of two CSS colours "rgb(r, g, b)".
function contraste(a, b) {
  const luminancia = (css) => {
    const [r, g, b] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [claro, oscuro] = [luminancia(a), luminancia(b)].sort((x, y) => y - x);
  return (claro + 0.05) / (oscuro + 0.05);
}

describe('nada dicho sólo por el color', () => {
  test('las marcas de la línea de tiempo tienen cada una su forma y 3:1 con la página',
       async () => {
    for (const esquema of ['light', 'dark']) {
      const pagina = await abrir('inundacion_ejemplo.txt', false);
      await pagina.emulateMedia({colorScheme: esquema});
      await pagina.locator('#pantalla').focus();
      for (const c of '1\n0\n2\n') {
        await pagina.keyboard.press(c === '\n' ? 'Enter' : c);
      }
      const limite = Date.now() + LIMITE_MS;
      while (await pagina.locator('#linea .linea-marca').count() < 3) {
        assert.ok(Date.now() < limite, 'faltan marcas');
        await pagina.clock.runFor(10 * PAUSA_MS);
      }
      const vistas = await pagina.evaluate(() => {
        const fondo = getComputedStyle(document.documentElement).backgroundColor;
        const forma = (e, pseudo) => {
          const s = getComputedStyle(e, pseudo);
          return {color: s.backgroundColor, radio: s.borderRadius, recorte: s.clipPath,
                  ancho: s.width};
        };
        const de = (clase) => ({
          marca: forma(document.querySelector('#linea .linea-marca.' + clase)),
          clave: forma(document.querySelector('#linea .linea-clave.' + clase), '::before'),
        });
        return {fondo, entrega: de('entrega'), pico: de('pico'), fin: de('fin')};
      });
      for (const clase of ['entrega', 'pico', 'fin']) {
        const {marca, clave} = vistas[clase];
        assert.ok(contraste(marca.color, vistas.fondo) >= 3,
                  `${esquema}, ${clase}: ${marca.color} sobre ${vistas.fondo}`);
        // The name's shape is the mark's.
        assert.deepEqual([clave.color, clave.radio, clave.recorte],
                         [marca.color, marca.radio, marca.recorte], `${esquema}, ${clase}`);
      }
      // A disc, a triangle, a bar.
      assert.equal(vistas.entrega.marca.radio, '50%');
      assert.match(vistas.pico.marca.recorte, /^polygon\(/);
      assert.deepEqual([vistas.fin.marca.ancho, vistas.fin.marca.radio, vistas.fin.marca.recorte],
                       ['3px', '0px', 'none']);
      // The names read as before: the shapes are no text.
      assert.match(await pagina.textContent('#linea .linea-leyenda'),
                   /^primera entrega \d+ · más en vuelo \d+ · fin \d+$/);
      await cerrar(pagina);
    }
  });
});

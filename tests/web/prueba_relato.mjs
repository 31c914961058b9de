// The run told in words, in headless Chromium: the page's log holds the very lines
// `inundar --eventos - --texto` writes for the same run and clock, filtered by node; a line
// clicked, or Enter on it, holds the run at its pass; going back through the run tells no line
// twice; the screen reader hears one announcement a pass at most; the line under the figures
// says what is typed at a question and why it is asked again.
//
// Run by tests/web/probar_web.sh, which sets GRAFO_PAGINA, GRAFO_INUNDAR and GRAFO_EJEMPLOS.

import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {paginaYNavegador} from './comun.mjs';
import {PAUSA_MS, RELOJ, abrirEnReloj, cerrar, hastaElFin, lineas, pasar, relatoDeInundar,
        retenidaEn, teclear} from './reloj_pausado.mjs';

const entorno = paginaYNavegador(['GRAFO_PAGINA', 'GRAFO_INUNDAR', 'GRAFO_EJEMPLOS']);

const abrir = (red) => abrirEnReloj(entorno.navegador, entorno.direccion, red);

describe('el relato de la simulación', () => {
  test('sus líneas son las de inundar --eventos --texto, y se filtran por nodo', async () => {
    for (const [red, metodo, origen, destino] of [['inundacion_ejemplo.txt', 1, 0, 2],
                                                  ['inundacion_ejemplo.txt', 4, 0, 2],
                                                  ['malla.txt', 4, 0, 19]]) {
      const pagina = await abrir(red);
      await teclear(pagina, `${metodo}\n${origen}\n${destino}\n`);
      await hastaElFin(pagina);
      // Method 4 drew from the second the page's clock showed.
      if (metodo === 4) {
        assert.match(await pagina.textContent('#marcador'), new RegExp(` · reloj ${RELOJ + 1}`));
      }
      const esperadas = relatoDeInundar(red, metodo, origen, destino);
      const vistas = await lineas(pagina);
      // The log followed the run to its last line.
      assert.ok(await pagina.$eval('#relato-lineas', (l) =>
        l.scrollHeight - l.scrollTop - l.clientHeight < 4), 'el relato no muestra su final');
      assert.deepEqual(vistas.map((l) => l.texto), esperadas, `${red}, método ${metodo}`);
      for (const l of vistas) {
        assert.match(l.texto, new RegExp(`^Pasada ${l.pasada} · el nodo ${l.nodo}[ ,]`));
      }
      // One node's lines, then all of them again.
      await pagina.selectOption('#relato-nodo', String(destino));
      const filtradas = (await lineas(pagina)).filter((l) => l.visible);
      assert.ok(filtradas.length > 0);
      assert.deepEqual(filtradas.map((l) => l.texto),
                       esperadas.filter((t) => t.includes(`· el nodo ${destino}, el destino`)));
      await pagina.selectOption('#relato-nodo', '');
      assert.equal((await lineas(pagina)).filter((l) => l.visible).length, esperadas.length);
      await cerrar(pagina);
    }
  });

  test('una línea retiene la simulación en su pasada; volver atrás no repite líneas',
       async () => {
    const red = 'inundacion_ejemplo.txt';
    const esperadas = relatoDeInundar(red, 1, 0, 2);
    const pagina = await abrir(red);
    await teclear(pagina, '1\n0\n2\n');
    await pasar(pagina, 45 * PAUSA_MS);
    // A line clicked during the run: held at its pass, the lines after it taken back.
    const once = pagina.locator('#relato-lineas li[data-pasada="11"]').first();
    await once.click();
    assert.equal(await retenidaEn(pagina), 11);
    let vistas = await lineas(pagina);
    assert.deepEqual(vistas.map((l) => l.texto),
                     esperadas.filter((t) => Number(/^Pasada (\d+)/.exec(t)[1]) <= 11));
    // Home, the arrows, and Enter on the last line of pass 1: nothing twice, nothing past the
    // pass shown.
    for (const tecla of ['Home', 'ArrowRight', 'ArrowRight', 'ArrowLeft']) {
      await pagina.locator('#pantalla').press(tecla);
      const pasada = await retenidaEn(pagina);
      vistas = await lineas(pagina);
      assert.ok(vistas.every((l) => l.pasada <= pasada), `${tecla}: líneas tras la pasada ${pasada}`);
      assert.deepEqual(vistas.map((l) => l.texto),
                       esperadas.filter((t) => Number(/^Pasada (\d+)/.exec(t)[1]) <= pasada));
    }
    await pagina.keyboard.press('ArrowLeft');
    await pagina.locator('#pantalla').press(' ');
    await hastaElFin(pagina);
    assert.deepEqual((await lineas(pagina)).map((l) => l.texto), esperadas);
    // After the result: Enter on a line goes back to its pass, as the left arrow would.
    const linea = pagina.locator('#relato-lineas li[data-pasada="21"]').first();
    await linea.focus();
    await pagina.keyboard.press('Enter');
    assert.equal(await retenidaEn(pagina), 21);
    assert.equal(await pagina.evaluate(() => document.activeElement.dataset.pasada), '21');
    // The arrow goes to the line before, Enter holds there.
    await pagina.keyboard.press('ArrowUp');
    await pagina.keyboard.press('Enter');
    assert.equal(await retenidaEn(pagina), 11);
    await pagina.locator('#pantalla').press(' ');
    await hastaElFin(pagina);
    assert.deepEqual((await lineas(pagina)).map((l) => l.texto), esperadas);
    await cerrar(pagina);
  });

  test('el lector de pantalla oye una vez por pasada como mucho, y un resumen si van deprisa',
       async () => {
    const red = 'malla_diagonales.txt';
    const pagina = await abrir(red);
    // The fastest pace, 15 ms a pass.
    await teclear(pagina, '1\n0\n19\n+++');
    await hastaElFin(pagina);
    const vistas = await lineas(pagina);
    const anuncios = await pagina.evaluate(() => window.anuncios);
    const pasadas = new Set(vistas.map((l) => l.pasada)).size;
    assert.ok(anuncios.length >= 2 && anuncios.length < pasadas,
              `${anuncios.length} anuncios para ${pasadas} pasadas con líneas`);
    for (let i = 1; i < anuncios.length; ++i) {
      assert.ok(anuncios[i].ms - anuncios[i - 1].ms >= PAUSA_MS,
                `dos anuncios en ${anuncios[i].ms - anuncios[i - 1].ms} ms`);
    }
    assert.ok(anuncios.some((a) => / pasadas, de la \d+ a la \d+, \d+ líneas; la última: /.test(a.texto)),
              'ningún anuncio resume varias pasadas');
    // The last announcement ends on the last line.
    assert.ok(anuncios.at(-1).texto.endsWith(vistas.at(-1).texto));
    await cerrar(pagina);
  });

  test('guarda las últimas 2000 líneas', async () => {
    const pagina = await abrir('inundacion_ejemplo.txt');
    await pagina.evaluate(() => {
      for (let i = 1; i <= 2100; ++i) {
        window.Module.relato.linea(i, i % 20, `Pasada ${i} · el nodo ${i % 20} recibe`);
      }
    });
    await pasar(pagina, 100);
    const vistas = await lineas(pagina);
    assert.equal(vistas.length, 2000);
    assert.deepEqual([vistas[0].pasada, vistas.at(-1).pasada], [101, 2100]);
    await cerrar(pagina);
  });

  test('la línea de la pregunta dice lo tecleado y por qué se repite la pregunta', async () => {
    const pagina = await abrir('inundacion_ejemplo.txt');
    const pregunta = pagina.locator('#pregunta');
    assert.equal(await pregunta.getAttribute('role'), 'status');
    const casos = [
      ['', 'Método:'],
      ['7\n', 'El método ha de ser 1, 2, 3 o 4. Método:'],
      ['1', 'El método ha de ser 1, 2, 3 o 4. Método: 1'],
      ['\n', 'Origen:'],
      ['2', 'Origen: 2'],
      ['5', 'Origen: 25'],
      ['\n', 'Los nodos van de 0 a 19. Origen:'],
      ['x', 'Los nodos van de 0 a 19. Origen:'],
      ['0\n', 'Destino:'],
    ];
    for (const [teclas, texto] of casos) {
      await teclear(pagina, teclas);
      assert.equal((await pregunta.textContent()).trim(), texto, `tras ${JSON.stringify(teclas)}`);
    }
    await teclear(pagina, '2\n');
    assert.equal(await pregunta.textContent(), '');
    await hastaElFin(pagina);
    assert.equal((await pregunta.textContent()).trim(), '¿Desea repetir? (s/n):');
    await teclear(pagina, 'x');
    assert.equal(await pregunta.textContent(), '¿Desea repetir? (s/n): x');
    await cerrar(pagina);
  });
});

// The run without the picture, in headless Chromium: the table of the run pass by pass holds the
// very rows `inundar --pasadas --csv` writes for the same run and clock, and its CSV download is
// that text byte for byte; held and taken back, it has the rows up to the pass shown. The grid of
// nodes moves by the arrows and says each node's links and, after a run, what the node did with
// its copies, as `inundar --eventos` counted again says. A scripted listener reads the page's
// accessibility tree through Chromium's own protocol while a run plays and hears the log's live
// region: one announcement a pass at most, each naming its passes and a line of what happened,
// the passes summed up when they come faster than a reader reads.
//
// Run by tests/web/probar_web.sh, which sets GRAFO_PAGINA, GRAFO_INUNDAR and GRAFO_EJEMPLOS.

import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {LIMITE_MS, paginaYNavegador} from './comun.mjs';
import {PAUSA_MS, RELOJ, abrirEnReloj, cerrar, deInundar, hastaElFin, lineas, pasar,
        relatoDeInundar, retenidaEn, teclear} from './reloj_pausado.mjs';

const EJEMPLOS = process.env.GRAFO_EJEMPLOS;

const entorno = paginaYNavegador(['GRAFO_PAGINA', 'GRAFO_INUNDAR', 'GRAFO_EJEMPLOS']);

const abrir = (red) => abrirEnReloj(entorno.navegador, entorno.direccion, red);

// The rows of the page's table, each as a CSV line.
async function filas(pagina) {
  return pagina.$$eval('#pasadas-filas tr', (trs) => trs.map(
    (tr) => [...tr.children].map((celda) => celda.textContent).join(',')));
}

// The CSV «Descargar CSV» gives.
async function descargado(pagina) {
  const [descarga] = await Promise.all([pagina.waitForEvent('download'),
                                        pagina.click('#descargar-pasadas')]);
  assert.equal(descarga.suggestedFilename(), 'pasadas.csv');
  return readFileSync(await descarga.path(), 'utf8');
}

describe('la simulación pasada a pasada', () => {
  test('la tabla tiene las filas de inundar --pasadas, y su CSV es el mismo', async () => {
    for (const [red, metodo, origen, destino] of [['inundacion_ejemplo.txt', 1, 0, 2],
                                                  ['inundacion_ejemplo.txt', 4, 0, 2],
                                                  ['malla.txt', 3, 5, 13]]) {
      const pagina = await abrir(red);
      assert.equal(await pagina.textContent('#pasadas-tabla caption'),
                   'La simulación pasada a pasada');
      assert.deepEqual(await pagina.$$eval('#pasadas-tabla thead th', (th) => th.map(
        (t) => `${t.scope}:${t.textContent}`)),
                       ['col:Pasada', 'col:En vuelo', 'col:Transmitidos', 'col:Entregas']);
      assert.ok(await pagina.isDisabled('#descargar-pasadas'), 'sin simulación, nada que descargar');
      await teclear(pagina, `${metodo}\n${origen}\n${destino}\n`);
      await hastaElFin(pagina);
      const csv = deInundar(red, metodo, origen, destino, RELOJ + 1, '--pasadas', '--csv');
      assert.deepEqual(await filas(pagina), csv.trimEnd().split('\n').slice(1),
                       `${red}, método ${metodo}`);
      assert.ok(await pagina.$$eval('#pasadas-filas tr', (trs) => trs.every(
        (tr) => tr.firstElementChild.tagName === 'TH' && tr.firstElementChild.scope === 'row')));
      assert.equal(await descargado(pagina), csv);
      await cerrar(pagina);
    }
  });

  test('retenida y vuelta atrás, la tabla llega a la pasada que se ve', async () => {
    const red = 'inundacion_ejemplo.txt';
    const csv = deInundar(red, 1, 0, 2, RELOJ + 1, '--pasadas', '--csv');
    const todas = csv.trimEnd().split('\n').slice(1);
    const pagina = await abrir(red);
    await teclear(pagina, '1\n0\n2\n');
    await pasar(pagina, 45 * PAUSA_MS);
    await pagina.locator('#pantalla').press(' ');
    for (const tecla of ['', 'Home', 'ArrowRight', 'PageDown', 'ArrowLeft']) {
      if (tecla) {
        await pagina.locator('#pantalla').press(tecla);
      }
      const pasada = await retenidaEn(pagina);
      assert.deepEqual(await filas(pagina), todas.slice(0, pasada), `${tecla}: pasada ${pasada}`);
    }
    const pasada = await retenidaEn(pagina);
    assert.equal(await descargado(pagina),
                 csv.split('\n').slice(0, pasada + 1).join('\n') + '\n');
    await pagina.locator('#pantalla').press(' ');
    await hastaElFin(pagina);
    assert.deepEqual(await filas(pagina), todas);
    await cerrar(pagina);
  });
});

// The links of a network file: for each node, the nodes it has a link to.
function enlacesDelFichero(red) {
  const hacia = Array.from({length: 20}, () => new Set());
  for (const linea of readFileSync(join(EJEMPLOS, red), 'utf8').trim().split('\n')) {
    const [nodo, , ...vecinos] = linea.split(',').map(Number);
    for (const v of vecinos) {
      hacia[nodo].add(v);
    }
  }
  return hacia;
}

// "1, 5 y 12" as numbers.
const numeros = (lista) => (lista ? lista.split(/, | y /).map(Number).sort((a, b) => a - b) : []);

// What each node did with its copies, counted from `inundar --eventos`: copies received, first
// and duplicates, forwarded, and the drops by reason in the words of the cells.
function hechosDeInundar(red, metodo, origen, destino, reloj) {
  const PALABRAS = {contador: 'contador', ya_visto: 'ya visto', destino: 'destino',
                    sin_enlace: 'sin enlace', cola_llena: 'cola llena'};
  const hechos = Array.from({length: 20}, () => ({primeras: 0, duplicadas: 0, reenviadas: 0,
                                                   motivos: {}}));
  const texto = deInundar(red, metodo, origen, destino, reloj, '--eventos', '-');
  for (const linea of texto.trim().split('\n')) {
    const s = JSON.parse(linea);
    const h = hechos[s.nodo];
    if (s.tipo === 'llegada') {
      ++h[s.primera ? 'primeras' : 'duplicadas'];
    } else if (s.tipo === 'reenvio') {
      h.reenviadas += s.hacia.length;
    } else if (s.tipo === 'descarte') {
      h.motivos[PALABRAS[s.motivo]] = (h.motivos[PALABRAS[s.motivo]] ?? 0) + 1;
    }
  }
  return hechos;
}

// A cell's words taken apart: its node, its links and what it did with its copies.
function leerCelda(texto) {
  const partes = /^Nodo (\d+)((?:, el origen)?(?:, el destino)?) · (.*?)(?: · (.*))?$/.exec(texto);
  assert.ok(partes, texto);
  const [, nodo, papel, enlaces, copias] = partes;
  const ambos = /^enlaces con ([\d, y]+)/.exec(enlaces);
  const hacia = /en un solo sentido, hacia ([\d, y]+?)(?: y desde|$)/.exec(enlaces);
  const desde = /desde ([\d, y]+)$/.exec(enlaces);
  const celda = {nodo: Number(nodo), papel, ambos: numeros(ambos?.[1]), hacia: numeros(hacia?.[1]),
                 desde: numeros(desde?.[1]), copias};
  const cifras = /^recibe (\d+) \((\d+) primeras?, (\d+) duplicadas?\), reenvía (\d+)(?:, descarta (\d+): (.*))?$/
    .exec(copias ?? '');
  if (cifras) {
    const motivos = {};
    for (const m of (cifras[6] ?? '').split(', ').filter(Boolean)) {
      const [, n, palabras] = /^(\d+) (.+)$/.exec(m);
      motivos[palabras] = Number(n);
    }
    Object.assign(celda, {recibidas: Number(cifras[1]), primeras: Number(cifras[2]),
                          duplicadas: Number(cifras[3]), reenviadas: Number(cifras[4]),
                          descartadas: Number(cifras[5] ?? 0), motivos});
  }
  return celda;
}

async function celdas(pagina) {
  return pagina.$$eval('#rejilla-nodos [role="gridcell"]', (c) => c.map((celda) => celda.textContent));
}

describe('la red nodo a nodo', () => {
  test('cada celda dice sus enlaces y, tras la simulación, lo que cuenta inundar --eventos',
       async () => {
    for (const [red, metodo, origen, destino] of [['inundacion_ejemplo.txt', 1, 0, 2],
                                                  ['selectiva_ejemplo.txt', 3, 0, 7],
                                                  ['malla_diagonales.txt', 4, 0, 19]]) {
      const pagina = await abrir(red);
      const hacia = enlacesDelFichero(red);
      const filas = await pagina.$$eval('#rejilla-nodos [role="row"]', (f) => f.map(
        (fila) => fila.querySelectorAll('[role="gridcell"]').length));
      assert.deepEqual(filas, [5, 5, 5, 5]);
      await pasar(pagina, 100);
      for (const texto of await celdas(pagina)) {
        const c = leerCelda(texto);
        assert.equal(c.copias, undefined, `${texto}: cifras sin simulación`);
        const de = (n) => [...hacia[n]].filter((v) => v !== n);
        assert.deepEqual(c.ambos, de(c.nodo).filter((v) => hacia[v].has(c.nodo)).sort((a, b) => a - b), texto);
        assert.deepEqual(c.hacia, de(c.nodo).filter((v) => !hacia[v].has(c.nodo)).sort((a, b) => a - b), texto);
        assert.deepEqual(c.desde, hacia.map((s, v) => (s.has(c.nodo) && !hacia[c.nodo].has(v) ? v : -1))
          .filter((v) => v >= 0), texto);
      }
      await teclear(pagina, `${metodo}\n${origen}\n${destino}\n`);
      await hastaElFin(pagina);
      const esperados = hechosDeInundar(red, metodo, origen, destino, RELOJ + 1);
      for (const texto of await celdas(pagina)) {
        const c = leerCelda(texto);
        const h = esperados[c.nodo];
        assert.equal(c.papel, (c.nodo === origen ? ', el origen' : '') +
                     (c.nodo === destino ? ', el destino' : ''), texto);
        if (h.primeras + h.duplicadas === 0) {
          assert.equal(c.copias, 'no ha recibido copias');
          continue;
        }
        assert.deepEqual([c.primeras, c.duplicadas, c.reenviadas, c.motivos],
                         [h.primeras, h.duplicadas, h.reenviadas, h.motivos], texto);
        assert.equal(c.recibidas, h.primeras + h.duplicadas, texto);
        assert.equal(c.descartadas, Object.values(h.motivos).reduce((a, b) => a + b, 0), texto);
      }
      await cerrar(pagina);
    }
  });

  test('las flechas, Inicio y Fin van de nodo a nodo; Intro filtra el relato', async () => {
    const pagina = await abrir('inundacion_ejemplo.txt');
    await teclear(pagina, '1\n0\n2\n');
    await pasar(pagina, 30 * PAUSA_MS);
    await pagina.locator('#pantalla').press(' ');
    const pasada = await retenidaEn(pagina);
    await pagina.locator('#rejilla-nodos [role="gridcell"]').first().focus();
    const enfocada = () => pagina.evaluate(() => {
      const tabulables = [...document.querySelectorAll('#rejilla-nodos [tabindex="0"]')];
      return [Number(document.activeElement.dataset.nodo), tabulables.length,
              tabulables[0].dataset.nodo === document.activeElement.dataset.nodo];
    });
    for (const [tecla, nodo] of [['ArrowRight', 1], ['ArrowDown', 6], ['End', 9],
                                 ['ArrowRight', 9], ['Control+End', 19], ['ArrowDown', 19],
                                 ['Home', 15], ['ArrowLeft', 15], ['Control+Home', 0],
                                 ['ArrowUp', 0], ['ArrowDown', 5], ['ArrowLeft', 5],
                                 ['ArrowUp', 0], ['ArrowRight', 1], ['ArrowRight', 2]]) {
      await pagina.keyboard.press(tecla);
      assert.deepEqual(await enfocada(), [nodo, 1, true], `${tecla} hacia el nodo ${nodo}`);
    }
    // The grid's keys are not the run's: it is still held at the same pass.
    assert.equal(await retenidaEn(pagina), pasada);
    // Enter: the log keeps node 2's lines; Enter again, all of them.
    await pagina.keyboard.press('Enter');
    assert.equal(await pagina.inputValue('#relato-nodo'), '2');
    const visibles = () => pagina.$$eval('#relato-lineas li', (l) => l.filter((li) => !li.hidden)
      .map((li) => li.dataset.nodo));
    assert.ok((await visibles()).every((n) => n === '2'));
    await pagina.keyboard.press('Enter');
    assert.equal(await pagina.inputValue('#relato-nodo'), '');
    assert.ok((await visibles()).some((n) => n !== '2'));
    // Tab leaves the grid from the cell it is on, and Shift+Tab comes back to it.
    await pagina.keyboard.press('Tab');
    assert.ok(await pagina.evaluate(() => !document.activeElement.closest('#rejilla-nodos')));
    await pagina.keyboard.press('Shift+Tab');
    assert.deepEqual(await enfocada(), [2, 1, true]);
    await cerrar(pagina);
  });
});

// A screen reader's ear: the live regions of the page as Chromium's accessibility tree holds them
// (the DevTools protocol's Accessibility domain), each by the id of its element, with its text.
async function oyente(pagina) {
  const cdp = await pagina.context().newCDPSession(pagina);
  await cdp.send('Accessibility.enable');
  const ids = new Map();
  return async function regiones() {
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    const porId = new Map(nodes.map((n) => [n.nodeId, n]));
    const texto = (n) => (n.role?.value === 'StaticText' ? n.name?.value ?? '' :
      (n.childIds ?? []).map((i) => porId.get(i)).filter(Boolean).map(texto).join(''));
    const vivas = {};
    for (const n of nodes) {
      const viva = (n.properties ?? []).find((p) => p.name === 'live');
      if (!viva || viva.value.value === 'off' || n.backendDOMNodeId === undefined) {
        continue;
      }
      if (!ids.has(n.backendDOMNodeId)) {
        const {node} = await cdp.send('DOM.describeNode', {backendNodeId: n.backendDOMNodeId});
        const atributos = node.attributes ?? [];
        ids.set(n.backendDOMNodeId, atributos[atributos.indexOf('id') + 1] ?? '');
      }
      vivas[ids.get(n.backendDOMNodeId)] = texto(n);
    }
    return vivas;
  };
}

// The passes an announcement names: "Pasada 21 · …", "Pasada 21: 4 líneas; …" or "3 pasadas, de
// la 11 a la 31, …".
function pasadasDichas(texto) {
  const varias = /^\d+ pasadas, de la (\d+) a la (\d+), /.exec(texto);
  if (varias) {
    return [Number(varias[1]), Number(varias[2])];
  }
  const una = /^Pasada (\d+)[ :]/.exec(texto);
  return una ? [Number(una[1]), Number(una[1])] : null;
}

describe('lo que oye un lector de pantalla', () => {
  for (const [nombre, teclas, rapida] of [['a 120 ms por pasada', '', false],
                                           ['a 15 ms por pasada', '+++', true]]) {
    test(`una vez por pasada como mucho, con su pasada y lo que pasó, ${nombre}`, async () => {
      const [red, metodo, origen, destino] = ['malla_diagonales.txt', 1, 0, 19];
      const lineasDe = relatoDeInundar(red, metodo, origen, destino);
      const pasadasConLineas = new Set(lineasDe.map((l) => pasadasDichas(l)[0]));
      const pagina = await abrir(red);
      const regiones = await oyente(pagina);
      // The pass on the screen, as the program tells the timeline (the figures' line lags).
      await pagina.evaluate(() => {
        const antes = window.Module.alLinea;
        window.Module.alLinea = (pasada, ...resto) => {
          window.vista = pasada;
          antes(pasada, ...resto);
        };
      });
      await teclear(pagina, `${metodo}\n${origen}\n${destino}\n${teclas}`);
      const oidos = [];
      let antes = (await regiones())['relato-anuncio'];
      const limite = Date.now() + LIMITE_MS;
      for (let fin = 0; fin < 3000; fin += /· 0 en vuelo · pasada [1-9]/.test(
        await pagina.textContent('#marcador')) ? 60 : 0) {
        assert.ok(Date.now() < limite, 'la simulación no acaba');
        await pasar(pagina, 60);
        const ahora = (await regiones())['relato-anuncio'];
        if (ahora && ahora !== antes) {
          oidos.push({texto: ahora, ...await pagina.evaluate(() => ({ms: performance.now(),
                                                                     vista: window.vista}))});
        }
        antes = ahora;
      }
      // The tree told every announcement the region had.
      assert.deepEqual(oidos.map((o) => o.texto),
                       (await pagina.evaluate(() => window.anuncios)).map((a) => a.texto));
      assert.ok(oidos.length >= 2, `${oidos.length} anuncios`);
      let ultima = 0;
      for (const [i, o] of oidos.entries()) {
        const dichas = pasadasDichas(o.texto);
        assert.ok(dichas, `no dice su pasada: ${o.texto}`);
        // Passes shown, after those of the one before; the run's last arrivals come one pass
        // after the last drawn.
        assert.ok(dichas[0] > ultima && dichas[1] <= o.vista + 1, `${o.texto} (pasada ${o.vista})`);
        // What happened: the line of its last pass that the log ends on.
        const suyas = lineasDe.filter((l) => pasadasDichas(l)[0] === dichas[1]);
        assert.ok(o.texto.endsWith(suyas.at(-1)) || suyas.every((l) => o.texto.includes(l)),
                  o.texto);
        if (i > 0) {
          assert.ok(o.vista > oidos[i - 1].vista, `dos anuncios en la pasada ${o.vista}`);
          assert.ok(o.ms - oidos[i - 1].ms >= PAUSA_MS, `dos anuncios en ${o.ms - oidos[i - 1].ms} ms`);
        }
        ultima = dichas[1];
      }
      // Every pass with lines was told, the last one last.
      assert.equal(ultima, Math.max(...pasadasConLineas));
      assert.ok(oidos.length < pasadasConLineas.size, 'ninguno resume varias pasadas');
      if (rapida) {
        assert.ok(oidos.some((o) => pasadasDichas(o.texto)[1] - pasadasDichas(o.texto)[0] >= 20),
                  'a 15 ms por pasada, ninguno resume tres pasadas con líneas');
      }
      await cerrar(pagina);
    });
  }
});

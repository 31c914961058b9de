// The page's exercises module against inundar: the same seed gives the same exercise, byte for
// byte, and a teacher's set the same exercises and the same faults. Run by probar_web.sh, in
// node: the module is the page's own file, with no browser needed to compare its answers.

import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

const PAGINA = process.env.GRAFO_PAGINA;
const INUNDAR = process.env.GRAFO_INUNDAR;

async function modulo() {
    const fabrica = createRequire(import.meta.url)(join(PAGINA, 'ejercicios.js'));
    return fabrica({wasmBinary: readFileSync(join(PAGINA, 'ejercicios.wasm'))});
}

test('cada semilla da en la página el ejercicio de inundar, byte a byte', async () => {
    const m = await modulo();
    const desde = 4000, cuantos = 300;
    const esperadas = execFileSync(INUNDAR, ['--ejercicios', String(desde), String(cuantos), '--json'],
                                   {encoding: 'utf8'}).split('\n');
    for (let i = 0; i < cuantos; ++i) {
        assert.equal(m.ccall('ejercicio_de_semilla', 'string', ['number'], [desde + i]), esperadas[i],
                     `semilla ${desde + i}`);
        // Valid JSON that the page can take as it is, its network the text of a network file.
        const ejercicio = JSON.parse(esperadas[i]);
        assert.equal(ejercicio.semilla, desde + i);
        assert.match(ejercicio.red, /^(\d+,\d+(,\d+)*\n)+$/);
        assert.ok(ejercicio.pregunta.length > 0 && ejercicio.respuesta.length > 0);
    }
    const ultima = execFileSync(INUNDAR, ['--ejercicio', '4294967295', '--json'], {encoding: 'utf8'});
    assert.equal(m.ccall('ejercicio_de_semilla', 'string', ['number'], [4294967295]) + '\n', ultima);
    for (const mala of [-1, 4294967296, 2.5, NaN, Infinity]) {
        assert.equal(m.ccall('ejercicio_de_semilla', 'number', ['number'], [mala]), 0, String(mala));
        assert.equal(m.ccall('ejercicio_motivo', 'string', [], []),
                     'semilla fuera del rango 0..4294967295');
    }
});

test('un conjunto del profesor da en la página los ejercicios y los fallos de inundar', async () => {
    const m = await modulo();
    const carpeta = mkdtempSync(join(tmpdir(), 'grafo_ejercicios_'));
    try {
        const bueno = '# Semana 3\n4127\nmalla.txt tipo=1 metodo=1 origen=0 destino=19 saltos=3\r\n' +
                      'inundacion_ejemplo.txt tipo=2 metodo=2 origen=0 destino=2 nodo=5\n';
        writeFileSync(join(carpeta, 'bueno.txt'), bueno);
        const esperado = execFileSync(INUNDAR, ['--ejercicios-de', join(carpeta, 'bueno.txt'), '--json'],
                                      {encoding: 'utf8'});
        assert.equal(m.ccall('ejercicios_de_conjunto', 'string', ['string', 'string'],
                             [bueno, join(carpeta, 'bueno.txt')]),
                     esperado);
        const malo = 'malla.txt tipo=7\n12 13\nmalla.txt tipo=4 metodo=1 origen=0 destino=3\n';
        writeFileSync(join(carpeta, 'malo.txt'), malo);
        const inundar = spawnSync(INUNDAR, ['--ejercicios-de', join(carpeta, 'malo.txt')],
                                  {encoding: 'utf8'});
        assert.equal(inundar.status, 2);
        assert.equal(m.ccall('ejercicios_de_conjunto', 'number', ['string', 'string'],
                             [malo, join(carpeta, 'malo.txt')]),
                     0);
        assert.equal(m.ccall('ejercicio_motivo', 'string', [], []), inundar.stderr);
        assert.equal(inundar.stderr.split('\n').length, 4);
    } finally {
        rmSync(carpeta, {recursive: true, force: true});
    }
});

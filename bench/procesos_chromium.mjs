// What Chromium's processes under this one have taken of the processor, for the page's
// benchmarks.

import {readFileSync, readdirSync} from 'node:fs';

// The processor time of every process under this one (Chromium's), in clock ticks, by the kind
// of process its command line gives.
export function ticksPorTipo() {
  const procesos = new Map();
  for (const nombre of readdirSync('/proc')) {
    if (!/^\d+$/.test(nombre)) {
      continue;
    }
    try {
      const stat = readFileSync(`/proc/${nombre}/stat`, 'utf8');
      const campos = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const linea = readFileSync(`/proc/${nombre}/cmdline`, 'utf8');
      const tipo = /--type=([\w-]+)/.exec(linea);
      procesos.set(Number(nombre), {
        padre: Number(campos[1]),
        ticks: Number(campos[11]) + Number(campos[12]),
        tipo: tipo ? tipo[1] : 'browser',
      });
    } catch {
      // The process has just ended.
    }
  }
  const suma = {};
  for (const [pid, p] of procesos) {
    for (let q = procesos.get(pid)?.padre; q !== undefined && q > 1; q = procesos.get(q)?.padre) {
      if (q === process.pid) {
        const tipo = ['renderer', 'gpu-process', 'browser'].includes(p.tipo) ? p.tipo : 'otros';
        suma[tipo] = (suma[tipo] ?? 0) + p.ticks;
        break;
      }
      if (!procesos.has(q)) {
        break;
      }
    }
  }
  return suma;
}

// All of it, in clock ticks.
export function ticksDeChromium() {
  return Object.values(ticksPorTipo()).reduce((a, b) => a + b, 0);
}

"""Writes a program's wasm as a script that puts its bytes, in base64, in self.GRAFO_WASM: a
frame sandboxed without an origin of its own may fetch nothing from the page's server, but may
run its scripts (incrustar.js).

    python3 wasm_en_guion.py grafo.wasm grafo_wasm.js
"""
import base64
import os
import sys

with open(sys.argv[1], 'rb') as wasm:
    contenido = wasm.read()
with open(sys.argv[2] + '.tmp', 'w', encoding='ascii') as guion:
    guion.write("'use strict';\n// grafo.wasm for a sandboxed frame (incrustar.js), made at build time.\n")
    guion.write("self.GRAFO_WASM = '" + base64.b64encode(contenido).decode('ascii') + "';\n")
os.replace(sys.argv[2] + '.tmp', sys.argv[2])

#!/usr/bin/env bash
# Builds the web page (web preset) and runs its end-to-end tests in Debian's headless Chromium,
# driven by playwright-core from the npm registry (installed here from the lockfile). The
# expected screens come from pantalla_guion and inundar of the dev build, which must be built
# first.
#
#   tests/web/probar_web.sh
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$raiz"
# The expected screens and figures in the design's Spanish, as for ctest, whatever the desktop's
# language: a test in another language asks for it itself.
unset LANGUAGE
export LC_ALL=C.UTF-8

pantalla_guion=$raiz/build/dev/tests/pantalla_guion
inundar=$raiz/build/dev/src/inundar/inundar
# shellcheck source=../../scripts/requerir.sh
source "$raiz/scripts/requerir.sh"
requerir chromium node npm python3
for programa in "$pantalla_guion" "$inundar"; do
    if [[ ! -x $programa ]]; then
        echo "falta $programa: construya antes el preset dev (scripts/preparar.sh)" >&2
        exit 1
    fi
done

cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
(cd tests/web && npm ci --no-audit --no-fund --prefer-offline --loglevel=error)

GRAFO_PAGINA=$raiz/build/web/pagina \
    GRAFO_PANTALLA_GUION=$pantalla_guion \
    GRAFO_INUNDAR=$inundar \
    GRAFO_EJEMPLOS=$raiz/examples \
    node --test tests/web/prueba_pagina.mjs tests/web/prueba_ejercicios.mjs tests/web/prueba_relato.mjs \
    tests/web/prueba_idioma.mjs tests/web/prueba_sin_dibujo.mjs \
    tests/web/prueba_movimiento.mjs tests/web/prueba_accesibilidad.mjs tests/web/prueba_incrustar.mjs \
    tests/web/prueba_pseudo_idioma.mjs

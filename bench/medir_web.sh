#!/usr/bin/env bash
# Builds the web page (web preset) and measures its figures of docs/rendimiento.md in Debian's
# headless Chromium on a local server: the time from navigation to the first picture, what the page
# transfers compressed, the length of a run of 71 pauses, Chromium's processor time while a
# run animates, the times of Comparar and the pace of its race, and Comparar's maps against
# inundar --todos --mapa of the release preset, in the same run (bench/medir_pagina.mjs).
#
#   bench/medir_web.sh [VECES]   (cold loads for the first figure, 20 by default)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# shellcheck source=../scripts/requerir.sh
source scripts/requerir.sh
requerir chromium node npm python3 getconf

cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target inundar
(cd tests/web && npm ci --no-audit --no-fund --prefer-offline --loglevel=error)
node bench/medir_pagina.mjs build/web/pagina "${1:-20}" build/release/src/inundar/inundar

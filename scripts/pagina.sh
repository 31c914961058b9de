#!/usr/bin/env bash
# Builds the web page and serves it on this machine only: scripts/pagina.sh [PUERTO] (8000 by
# default), then open http://127.0.0.1:PUERTO/ in a browser. Ctrl-C stops the server.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
puerto=${1:-8000}

scripts/preparar.sh
cmake --preset web
cmake --build --preset web -j "$(nproc)"
echo "grafo en http://127.0.0.1:$puerto/"
exec python3 -m http.server "$puerto" --bind 127.0.0.1 --directory build/web/pagina

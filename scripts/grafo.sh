#!/usr/bin/env bash
# Builds grafo when needed and runs it on a network file: scripts/grafo.sh [RED] (by default
# examples/malla.txt).
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
red=$(realpath "${1:-$raiz/examples/malla.txt}")

"$raiz/scripts/preparar.sh"
exec "$raiz/build/dev/src/control/grafo" "$red"

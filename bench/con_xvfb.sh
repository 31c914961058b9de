#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own, the size the window test uses, so the
# window starts doubled as on a real desktop; the screen goes away with the command.
#
#   con_xvfb.sh ORDEN [ARGUMENTOS...]
set -euo pipefail

if [[ $# -eq 0 ]]; then
    echo "uso: $0 ORDEN [ARGUMENTOS...]" >&2
    exit 2
fi
command -v Xvfb >/dev/null || {
    echo "falta Xvfb (scripts/preparar.sh lo instala)" >&2
    exit 1
}

LIMITE=20
fallo() {
    echo "$*" >&2
    exit 1
}
# The window tests' virtual screen, so both measure and test the same set-up.
# shellcheck source=../tests/ventana/comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/ventana/comun.sh"
arrancar_xvfb
"$@"

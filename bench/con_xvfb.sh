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

trabajo=$(mktemp -d)
pid_xvfb=
limpiar() {
    if [[ -n $pid_xvfb ]]; then
        kill "$pid_xvfb" 2>/dev/null || true
        wait "$pid_xvfb" 2>/dev/null || true
    fi
    rm -rf "$trabajo"
}
trap limpiar EXIT

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$trabajo/pantalla" \
    >"$trabajo/xvfb.log" 2>&1 &
pid_xvfb=$!
for _ in $(seq 200); do
    [[ -s $trabajo/pantalla ]] && break
    kill -0 "$pid_xvfb" 2>/dev/null || break
    sleep 0.1
done
if [[ ! -s $trabajo/pantalla ]]; then
    cat "$trabajo/xvfb.log" >&2
    echo "Xvfb no arrancó" >&2
    exit 1
fi
DISPLAY=":$(head -n1 "$trabajo/pantalla")"
export DISPLAY
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
"$@"

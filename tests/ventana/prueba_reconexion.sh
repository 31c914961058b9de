#!/usr/bin/env bash
# grafo started on an X display that drops its first client at once, as a busy X server now and
# then does: it must try again, open its window and end cleanly when the window is closed.
# With "tarde", the display drops it only once grafo has found the connection open and before
# it writes to it, which a busy machine does now and then: grafo's first write then finds the
# connection gone (strace holds grafo's first checks of the connection for a moment, so that
# the drop comes in between every time).
#
#   prueba_reconexion.sh GRAFO RED [tarde]
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 || ${3:-tarde} != tarde ]]; then
    echo "uso: $0 GRAFO RED [tarde]" >&2
    exit 2
fi
grafo=$(realpath "$1")
red=$(realpath "$2")
tarde=${3:-}
carpeta=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
herramientas=(Xvfb xdotool python3)
demora=0
lanzar=()
if [[ -n $tarde ]]; then
    herramientas+=(strace)
    demora=0.05
    lanzar=(strace -f -qq -o /dev/null -e trace=poll -e inject=poll:delay_exit=200000:when=1..4)
fi
# shellcheck source=../../scripts/requerir.sh
source "$carpeta/../../scripts/requerir.sh"
requerir "${herramientas[@]}"

LIMITE=20 # seconds allowed for each thing we wait for

# shellcheck source=comun.sh
source "$carpeta/comun.sh"

pid_pasarela=
fallo() {
    echo "FALLO: $*" >&2
    echo "--- clientes de la pantalla que falla:" >&2
    cat "$trabajo/clientes" >&2 || true
    if [[ -s $trabajo/salida ]]; then
        echo "--- salida de grafo:" >&2
        cat "$trabajo/salida" >&2
    fi
    exit 1
}
terminar_pasarela() {
    if [[ -n $pid_pasarela ]]; then
        kill "$pid_pasarela" 2>/dev/null || true
        wait "$pid_pasarela" 2>/dev/null || true
    fi
    limpiar
}
trap terminar_pasarela EXIT

arrancar_xvfb
python3 "$carpeta/pantalla_que_falla.py" "$DISPLAY" "$trabajo/numero" "$trabajo/clientes" \
    "$demora" &
pid_pasarela=$!
esperar_a test -s "$trabajo/numero" || fallo "la pantalla que falla no arrancó"

(cd "$trabajo" && DISPLAY=":$(cat "$trabajo/numero")" exec "${lanzar[@]}" "$grafo" "$red") \
    >"$trabajo/salida" 2>&1 &
pid_grafo=$!

ventana=
hay_ventana() {
    if ! kill -0 "$pid_grafo" 2>/dev/null; then
        local estado=0
        wait "$pid_grafo" || estado=$?
        pid_grafo=
        fallo "grafo terminó con estado $estado sin abrir la ventana"
    fi
    # Under strace, grafo is strace's child.
    local pid=$pid_grafo
    if [[ -n $tarde ]]; then
        pid=$(pgrep -P "$pid_grafo" | head -n1) || return 1
    fi
    ventana=$(cliente_x xdotool search --onlyvisible --pid "$pid" | head -n1) || true
    [[ -n $ventana ]]
}
esperar_a hay_ventana || fallo "la ventana no apareció en ${LIMITE} s"
[[ $(head -n1 "$trabajo/clientes") == rechazado ]] || fallo "no se rechazó al primer cliente"
grep -q '^pasado$' "$trabajo/clientes" || fallo "grafo no volvió a intentarlo"

cerrar_ventana "$ventana"
termina_bien "cerrar la ventana"
echo "grafo abre su ventana aunque la pantalla rechace la primera conexión"

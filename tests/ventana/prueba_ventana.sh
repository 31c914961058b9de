#!/usr/bin/env bash
# Runs the real grafo in a virtual X screen: waits for its window, answers the first question,
# checks pixels of the picture that asks for the method, turns explain mode on and off with F2,
# then closes the window the way a window manager does and expects a clean exit.
#
#   prueba_ventana.sh GRAFO RED
set -euo pipefail

# shellcheck source=../../scripts/requerir.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/requerir.sh"
requerir Xvfb xdotool import convert python3

LIMITE=20 # seconds allowed for each thing we wait for

# shellcheck source=comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/comun.sh"
argumentos grafo red -- "$@"

fallo() {
    echo "FALLO: $*" >&2
    if [[ -f $trabajo/captura.png ]]; then
        cp "$trabajo/captura.png" "${TMPDIR:-/tmp}/prueba_ventana-captura.png"
        echo "captura en ${TMPDIR:-/tmp}/prueba_ventana-captura.png" >&2
    fi
    if [[ -s $trabajo/salida ]]; then
        echo "--- salida de grafo:" >&2
        cat "$trabajo/salida" >&2
    fi
    exit 1
}

arrancar_xvfb

(cd "$trabajo" && exec "$grafo" "$red") >"$trabajo/salida" 2>&1 &
pid_grafo=$!

esperar_ventana

# At 1920 x 1080 the window starts doubled: logical pixel (x, y) is the block at (2x, 2y).
eval "$(cliente_x xdotool getwindowgeometry --shell "$ventana")"
[[ $WIDTH -eq 1280 && $HEIGHT -eq 960 ]] || fallo "ventana de ${WIDTH}x${HEIGHT}, no 1280x960"
ESCALA=2
titulo=$(cliente_x xdotool getwindowname "$ventana")
[[ $titulo == "grafo — Esc interrumpe la simulación" ]] || fallo "título \"$titulo\""

# Logical x, y, expected colour, what is there: the picture while the program asks for the
# method, and after it.
PUNTOS=(
    "320 90 255,255,255 la línea blanca del marco"
    "105 163 0,0,170 la pantalla azul del monitor del nodo 0"
    "50 300 0,0,0 el fondo negro"
)
# Where "Origen :" goes once the method is chosen (text row 4, from column 6), blank before.
ORIGEN="40 48 64 16"

ultimo_error=
capturar() { cliente_x import -window "$ventana" "$trabajo/captura.png" 2>/dev/null; }

# Every screen pixel of a logical pixel must have its colour exactly: this also catches a
# blurred (not nearest) scaling.
puntos_correctos() {
    local punto x y color que vistos
    for punto in "${PUNTOS[@]}"; do
        read -r x y color que <<<"$punto"
        vistos=$(convert "$trabajo/captura.png" -crop "${ESCALA}x${ESCALA}+$((x * ESCALA))+$((y * ESCALA))" \
            +repage -depth 8 txt:- |
            sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | sort -u |
            paste -sd' ')
        if [[ $vistos != "$color" ]]; then
            ultimo_error="en ($x, $y), $que: se esperaba $color y hay $vistos"
            return 1
        fi
    done
}

# Whether the logical rectangle X Y ANCHO ALTO has any pixel that is not black.
hay_algo_en() {
    local claro
    claro=$(convert "$trabajo/captura.png" \
        -crop "$(($3 * ESCALA))x$(($4 * ESCALA))+$(($1 * ESCALA))+$(($2 * ESCALA))" +repage \
        -colorspace gray -format '%[fx:maxima]' info:)
    [[ $claro != 0 ]]
}

pregunta_el_metodo() { capturar && puntos_correctos; }
esperar_a pregunta_el_metodo || fallo "mientras pregunta el método: $ultimo_error"
# shellcheck disable=SC2086 # ORIGEN is four numbers
! hay_algo_en $ORIGEN || fallo "ya hay algo donde irá \"Origen :\""

cliente_x xdotool windowfocus --sync "$ventana"
cliente_x xdotool type --delay 80 '2'
cliente_x xdotool key Return

# shellcheck disable=SC2086
pregunta_el_origen() { capturar && hay_algo_en $ORIGEN; }
esperar_a pregunta_el_origen || fallo "las teclas 2 y Enter no llevaron a la pregunta del origen"
puntos_correctos || fallo "mientras pregunta el origen: $ultimo_error"

# F2 puts each node's number beside its icon, the 0 left of node 0's, and widens the window by
# the panel, 320 logical pixels on the right of the picture; F2 again takes them away and gives
# the window back its size.
de_ancho() {
    eval "$(cliente_x xdotool getwindowgeometry --shell "$ventana")"
    [[ $WIDTH -eq $1 && $HEIGHT -eq 960 ]] || { ultimo_error="ventana de ${WIDTH}x${HEIGHT}"; return 1; }
}
con_f2() { de_ancho "$1" && capturar && puntos_correctos; }
# The panel's ball of the first copy, green, left of "primera copia", on its first line.
PUNTOS=("86 157 255,255,85 el 0 amarillo junto al nodo 0"
    "656 8 0,170,0 la bola verde de la leyenda del panel")
cliente_x xdotool key F2
esperar_a con_f2 1920 || fallo "F2 no pone los números de los nodos ni el panel: $ultimo_error"
PUNTOS=("86 157 0,0,0 el fondo, sin el número del nodo 0")
cliente_x xdotool key F2
esperar_a con_f2 1280 || fallo "F2 otra vez no quita los números ni el panel: $ultimo_error"

cerrar_ventana "$ventana"
termina_bien "cerrar la ventana"
echo "ventana correcta"

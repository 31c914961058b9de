#!/usr/bin/env bash
# Editing in the real window: clicks on three pairs of nodes (one with Shift held) show, pixel
# for pixel, the screen the scripted back end shows for the same clicks; Ctrl+Z and Ctrl+Y, then
# Ctrl+S writes the network file byte for byte as expected and the title says so. The network
# without links of the work folder is edited in place.
#
#   prueba_edicion.sh GRAFO PANTALLA_GUION RED
set -euo pipefail

# shellcheck source=../../scripts/requerir.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/requerir.sh"
requerir Xvfb xdotool import compare

LIMITE=20

# shellcheck source=comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/comun.sh"
argumentos grafo pantalla_guion red_original -- "$@"

fallo() {
    echo "FALLO: $*" >&2
    [[ -n ${ventana:-} ]] && echo "título: $(titulo)" >&2
    [[ -f $trabajo/red.txt ]] && { echo "--- red.txt:" >&2; cat "$trabajo/red.txt" >&2; }
    exit 1
}

cp "$red_original" "$trabajo/red.txt"
arrancar_xvfb
(cd "$trabajo" && exec "$grafo" red.txt) >"$trabajo/salida" 2>&1 &
pid_grafo=$!
esperar_ventana
titulo() { cliente_x xdotool getwindowname "$ventana"; }
titulo_con() { [[ $(titulo) == *"$1"* ]]; }

eval "$(cliente_x xdotool getwindowgeometry --shell "$ventana")"
escala=$((WIDTH / 640))
# A click on the centre of node $1, Shift held when $2 is "mayus"; `guion` gathers the same
# clicks in pantalla_guion's notation.
guion=
clic_en_nodo() {
    local x=$((($1 % 5 + 1) * 107)) y=$((($1 / 5 + 1) * 78 + 90))
    cliente_x xdotool mousemove --window "$ventana" $((x * escala)) $((y * escala))
    if [[ ${2:-} == mayus ]]; then
        cliente_x xdotool keydown shift click 1 keyup shift
        guion+="\\\$$x,$y;"
    else
        cliente_x xdotool click 1
        guion+="\\@$x,$y;"
    fi
}
capturar() { cliente_x import -window "$ventana" -depth 8 "$trabajo/captura.ppm" 2>/dev/null; }
distintos=
se_ve_la_esperada() {
    capturar &&
        distintos=$(compare -metric AE "$trabajo/captura.ppm" "$trabajo/esperada.ppm" null: 2>&1)
}

cliente_x xdotool windowfocus --sync "$ventana"
# 3-4 both ways, 9→14 one way; 7-8 made, undone and made again.
clic_en_nodo 3
clic_en_nodo 4
clic_en_nodo 9
clic_en_nodo 14 mayus
clic_en_nodo 7
clic_en_nodo 8
esperar_a titulo_con "red.txt (sin guardar) · 5 enlaces" || fallo "el título no cuenta los enlaces"
"$pantalla_guion" --escala "$escala" "$red_original" "$guion" "$trabajo/esperada.ppm" ||
    fallo "pantalla_guion no pudo hacer la pantalla de '$guion'"
esperar_a se_ve_la_esperada ||
    fallo "la ventana no muestra la pantalla del guion '$guion' ($distintos píxeles distintos)"
cliente_x xdotool key ctrl+z
esperar_a titulo_con "· 3 enlaces" || fallo "Ctrl+Z no deshizo el último enlace"
cliente_x xdotool key ctrl+y
esperar_a titulo_con "· 5 enlaces" || fallo "Ctrl+Y no rehízo el enlace"
cliente_x xdotool key ctrl+s
esperar_a titulo_con "red guardada en red.txt" || fallo "Ctrl+S no dice que guardó la red"
printf '3,1,4\n4,1,3\n7,1,8\n8,1,7\n9,1,14\n' | cmp - "$trabajo/red.txt" ||
    fallo "el fichero guardado no es el esperado"

cerrar_ventana "$ventana"
termina_bien "cerrar la ventana"
echo "edición en la ventana correcta"

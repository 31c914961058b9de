#!/usr/bin/env bash
# The keys of a run in the real window: the title shows the live counts, Space holds the picture
# (two screenshots a while apart are the same) and the title says "pausa", the right arrow shows
# the next drawing pass, Page Up 10 passes back and End the furthest made, F11 makes the window cover the screen and F11 again gives it back its
# size, Esc stops the run; then the window is closed.
#
#   prueba_controles.sh GRAFO RED
set -euo pipefail

LIMITE=20

# shellcheck source=comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/comun.sh"
argumentos grafo red -- "$@"

fallo() {
    echo "FALLO: $*" >&2
    [[ -n ${ventana:-} ]] && echo "título: $(titulo)" >&2
    exit 1
}

arrancar_xvfb
arrancar_gestor
(cd "$trabajo" && exec "$grafo" "$red") >"$trabajo/salida" 2>&1 &
pid_grafo=$!

esperar_ventana
titulo() { cliente_x xdotool getwindowname "$ventana"; }
titulo_con() { [[ $(titulo) == *"$1"* ]]; }
tamano() {
    eval "$(cliente_x xdotool getwindowgeometry --shell "$ventana")"
    echo "${WIDTH}x${HEIGHT}"
}
pasada() { titulo | sed -n 's/.*pasada \([0-9]*\).*/\1/p'; }

cliente_x xdotool windowfocus --sync "$ventana"
# Method 1 from 0 to 2 on the worked example network: 71 pauses, 8.5 s.
for tecla in 1 Return 0 Return 2 Return; do
    cliente_x xdotool key --delay 60 "$tecla"
done
esperar_a titulo_con "1 simple · 0 → 2 ·" || fallo "el título no muestra la simulación"
# A busy machine may show several passes between two looks at the title: any pass from the
# third on will do.
contando() { [[ $(pasada) =~ ^[0-9]+$ ]] && (($(pasada) >= 3)); }
esperar_a contando || fallo "el título no cuenta las pasadas: $(titulo)"

cliente_x xdotool key space
esperar_a titulo_con "· pausa" || fallo "Space no detiene la animación"
retenida=$(pasada)
cliente_x import -window "$ventana" "$trabajo/a.png"
sleep 0.5
cliente_x import -window "$ventana" "$trabajo/b.png"
[[ $(compare -metric AE "$trabajo/a.png" "$trabajo/b.png" null: 2>&1) == 0 ]] ||
    fallo "la imagen cambia detenida"
[[ $(pasada) == "$retenida" ]] || fallo "la pasada cambia detenida"

cliente_x xdotool key Right
siguiente() { [[ $(pasada) == $((retenida + 1)) ]] && titulo_con "· pausa"; }
esperar_a siguiente || fallo "→ no muestra la pasada siguiente"

# F3, held, says in the title that the next question asks for a guess, then that it does not.
cliente_x xdotool key F3
esperar_a titulo_con "predecir antes de ver: sí" || fallo "F3 no pone la predicción: $(titulo)"
cliente_x xdotool key F3
esperar_a titulo_con "predecir antes de ver: no" || fallo "F3 otra vez no la quita: $(titulo)"
[[ $(pasada) == $((retenida + 1)) ]] || fallo "F3 mueve la ejecución detenida"

# Page Up goes 10 drawing passes back, the title giving the passes made; End goes back to the
# furthest made.
cliente_x xdotool key Prior
atras() {
    [[ $(pasada) == $((retenida > 10 ? retenida - 9 : 1)) ]] &&
        titulo_con " de $((retenida + 1)) · " && titulo_con "· pausa"
}
esperar_a atras || fallo "RePág no va 10 pasadas atrás"
cliente_x xdotool key End
esperar_a siguiente || fallo "Fin no vuelve a la pasada más avanzada"

normal=$(tamano)
cliente_x xdotool key F11
completa() { [[ $(tamano) == 1920x1080 ]]; }
esperar_a completa || fallo "F11 no da la pantalla completa: $(tamano)"
cliente_x xdotool key F11
devuelta() { [[ $(tamano) == "$normal" ]]; }
esperar_a devuelta || fallo "F11 otra vez no devuelve la ventana a $normal: $(tamano)"

cliente_x xdotool key Escape
sin_pausa() { ! titulo_con "· pausa"; }
esperar_a sin_pausa || fallo "Esc no detiene la simulación detenida"

cerrar_ventana "$ventana"
termina_bien "cerrar la ventana"
echo "controles correctos"

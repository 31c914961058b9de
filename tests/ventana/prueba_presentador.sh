#!/usr/bin/env bash
# Presenter mode in the window, on a 1920 x 1080 screen under a window manager: F5 takes the whole
# screen with the picture at 2x and the run's figures in large type on its right (light grey,
# "pausa" yellow); Page Down holds the run, then goes a pass on, Page Up a pass back, B and '.'
# pause and resume; F5 again gives the window back at its size.
#
#   prueba_presentador.sh GRAFO RED
set -euo pipefail

# shellcheck source=../../scripts/requerir.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/requerir.sh"
requerir Xvfb openbox xdotool import convert python3
LIMITE=20

# shellcheck source=comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/comun.sh"
argumentos grafo red -- "$@"

fallo() {
    echo "FALLO: $*" >&2
    cat "$trabajo/salida" >&2 2>/dev/null || true
    exit 1
}

tamano_ventana() {
    eval "$(cliente_x xdotool getwindowgeometry --shell "$ventana")"
    echo "${WIDTH}x${HEIGHT}"
}
titulo() { cliente_x xdotool getwindowname "$ventana"; }
titulo_con() { titulo | grep -qF -- "$1"; }
# The pass the title names.
pasada() { titulo | sed -n 's/.* · pasada \([0-9]*\).*/\1/p'; }
capturar() { cliente_x import -window "$ventana" "$trabajo/captura.png" 2>/dev/null; }
# The pixels of colour $1 in the columns from $2 on of the last capture.
contar() {
    convert "$trabajo/captura.png" -crop "+$2+0" +repage -fill white -opaque "$1" \
        -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}
# The box of the picture's white frame, left of column $1, as WxH+X+Y.
caja() {
    convert "$trabajo/captura.png" -crop "${1}x+0+0" +repage -fill black +opaque white \
        -format '%@' info:
}

arrancar_xvfb 1920x1080
arrancar_gestor
(cd "$trabajo" && exec "$grafo" "$red") >"$trabajo/salida" 2>&1 &
pid_grafo=$!
esperar_ventana
cliente_x xdotool windowfocus --sync "$ventana"
en_ventana=$(tamano_ventana)

cliente_x xdotool key F5
# The picture at 2x (1280 x 960) centred with the column of figures: from x = 68.
presentando() {
    [[ $(tamano_ventana) == 1920x1080 ]] && capturar && [[ $(caja 1348) == 1280x960+68+60 ]]
}
esperar_a presentando || fallo "F5 no pone la imagen a 2x en toda la pantalla: $(caja 1348)," \
    "ventana de $(tamano_ventana)"
for tecla in 1 Return 0 Return 2 Return; do
    cliente_x xdotool key --delay 60 "$tecla"
done
esperar_a titulo_con "pasada" || fallo "la simulación no empieza"
cliente_x xdotool key Next
esperar_a titulo_con "· pausa" || fallo "AvPág no detiene la animación"
p=$(pasada)
cliente_x xdotool key Next
otra() { [[ $(pasada) == $((p + 1)) ]]; }
esperar_a otra || fallo "AvPág detenida no va a la pasada $((p + 1)): $(titulo)"
cliente_x xdotool key Prior
vuelta() { [[ $(pasada) == "$p" ]] && titulo_con "· pausa"; }
esperar_a vuelta || fallo "RePág no vuelve a la pasada $p: $(titulo)"
cifras() {
    capturar && (($(contar "rgb(170,170,170)" 1348) > 2000)) &&
        (($(contar "rgb(255,255,85)" 1348) > 200))
}
esperar_a cifras || fallo "no se ven las cifras grandes y «pausa» a la derecha de la imagen"
cliente_x xdotool key b
sigue() { ! titulo_con "· pausa"; }
esperar_a sigue || fallo "B no reanuda la animación: $(titulo)"
cliente_x xdotool key period
esperar_a titulo_con "· pausa" || fallo "«.» no detiene la animación"
cliente_x xdotool key Escape
cliente_x xdotool key F5
devuelta() { [[ $(tamano_ventana) == "$en_ventana" ]]; }
esperar_a devuelta || fallo "F5 otra vez no devuelve la ventana de $en_ventana: $(tamano_ventana)"
cerrar_ventana "$ventana"
termina_bien "cerrar la ventana"
echo "modo presentador correcto"

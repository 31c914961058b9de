#!/usr/bin/env bash
# The picture's size on the screens of a classroom, in the window as grafo opens it, in full
# screen (F11, given by a window manager) and maximised: on each screen, at least the size of
# the table below.
# The picture's white frame runs along its edges, so its size is that of the white pixels' box.
# Prints what it measured, one screen a line. Fractional or not, no pixel is blurred. In full
# screen, where the title is out of sight, a run held shows "pausa" (yellow) over the picture
# and its figures (light grey) under it; maximised, the notice of F12 shows over it.
#
#   prueba_tamano.sh GRAFO RED
set -euo pipefail

# shellcheck source=../../scripts/requerir.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/requerir.sh"
requerir Xvfb openbox xdotool xprop import convert python3
LIMITE=20

# shellcheck source=comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/comun.sh"
argumentos grafo red -- "$@"

pantalla=
fallo() {
    echo "FALLO (pantalla $pantalla): $*" >&2
    cat "$trabajo/salida" >&2 2>/dev/null || true
    exit 1
}

# The screen, then the least picture in the window, in full screen and maximised (where the
# bands of figures and notices take their room, and a maximised window has the manager's frame).
MINIMOS=(
    "1024x768 900x675 880x660 840x630"
    "1366x768 900x675 880x660 840x630"
    "1920x1080 1280x960 1280x960 1200x900"
)

tamano_ventana() {
    eval "$(cliente_x xdotool getwindowgeometry --shell "$ventana")"
    echo "${WIDTH}x${HEIGHT}"
}
# The box of the white pixels in the window, as WxH.
imagen=
medir_imagen() {
    cliente_x import -window "$ventana" "$trabajo/captura.png" 2>/dev/null || return 1
    imagen=$(convert "$trabajo/captura.png" -fill black +opaque white -bordercolor black \
        -border 1 -format '%@' info: | sed 's/+.*//')
    [[ $imagen =~ ^[0-9]+x[0-9]+$ && $imagen != 0x0 ]]
}
# The same box twice, a moment apart: a picture drawn while the window changes size is over.
medida_estable() {
    medir_imagen || return 1
    local antes=$imagen
    sleep 0.3
    medir_imagen && [[ $imagen == "$antes" ]]
}
# The pixels of colour $1 in the rows $2 to $3 of the last capture.
contar() {
    convert "$trabajo/captura.png" -crop "x$(($3 - $2))+0+$2" +repage -fill white -opaque "$1" \
        -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}
titulo_con() { cliente_x xdotool getwindowname "$ventana" | grep -qF -- "$1"; }
# Whether WxH $1 is at least WxH $2 in both directions.
al_menos() {
    local a=${1%x*} b=${1#*x} c=${2%x*} d=${2#*x}
    ((a >= c && b >= d))
}

for fila in "${MINIMOS[@]}"; do
    read -r pantalla en_ventana en_completa en_maximizada <<<"$fila"
    arrancar_xvfb "$pantalla"
    arrancar_gestor
    (cd "$trabajo" && exec "$grafo" "$red") >"$trabajo/salida" 2>&1 &
    pid_grafo=$!
    esperar_ventana
    esperar_a medida_estable || fallo "no se ve la imagen en la ventana"
    ventana_mide=$(tamano_ventana)
    imagen_ventana=$imagen
    al_menos "$imagen_ventana" "$en_ventana" ||
        fallo "en la ventana de $ventana_mide la imagen mide $imagen_ventana, menos de $en_ventana"

    cliente_x xdotool windowfocus --sync "$ventana"
    cliente_x xdotool key F11
    # The picture is drawn anew a moment after the window has taken the screen.
    completa() {
        [[ $(tamano_ventana) == "$pantalla" ]] && medida_estable && al_menos "$imagen" "$en_completa"
    }
    esperar_a completa || fallo "a pantalla completa, la ventana de $(tamano_ventana) con la" \
        "imagen de $imagen, menos de $en_completa"
    # Each pixel of the frame is copied, never blended with its neighbours: no colour but the
    # screen's 16.
    colores=$(convert "$trabajo/captura.png" -format %k info:)
    ((colores <= 16)) || fallo "a pantalla completa la imagen tiene $colores colores: está difuminada"
    echo "pantalla $pantalla: ventana de $ventana_mide con la imagen de $imagen_ventana;" \
        "pantalla completa con la imagen de $imagen"

    # Where the white frame begins and ends, from the top of the screen.
    caja=$(convert "$trabajo/captura.png" -fill black +opaque white -format '%@' info:)
    arriba=${caja##*+}
    abajo=$((arriba + ${imagen#*x}))
    for tecla in 1 Return 0 Return 1 9 Return; do
        cliente_x xdotool key --delay 60 "$tecla"
    done
    esperar_a titulo_con "pasada" || fallo "la simulación no empieza"
    cliente_x xdotool key space
    esperar_a titulo_con "· pausa" || fallo "Espacio no detiene la animación"
    con_bandas() {
        cliente_x import -window "$ventana" "$trabajo/captura.png" 2>/dev/null &&
            (($(contar "rgb(255,255,85)" 0 "$arriba") > 100)) &&
            (($(contar "rgb(170,170,170)" "$abajo" "${pantalla#*x}") > 500))
    }
    esperar_a con_bandas || fallo "a pantalla completa no se ven «pausa» y las cifras fuera de la imagen"
    cliente_x xdotool key Escape

    # Explain mode's panel in full screen: beside the picture (in the bars, or the picture makes
    # room), the screen's size kept; without it, the picture as it was.
    esperar_a medida_estable || fallo "tras Esc no se ve la imagen"
    sin_panel=$imagen
    cliente_x xdotool key F2
    con_panel() {
        [[ $(tamano_ventana) == "$pantalla" ]] && medida_estable && [[ $imagen != "$sin_panel" ]]
    }
    esperar_a con_panel || fallo "a pantalla completa F2 no pone el panel junto a la imagen" \
        "($imagen, antes $sin_panel, ventana de $(tamano_ventana))"
    cliente_x xdotool key F2
    sin_el_panel() { [[ $(tamano_ventana) == "$pantalla" ]] && medida_estable && [[ $imagen == "$sin_panel" ]]; }
    esperar_a sin_el_panel || fallo "a pantalla completa F2 otra vez no devuelve la imagen: $imagen"

    # Back to the window (closed in full screen under openbox, SDL now and then asks X about the
    # window manager's frame after it is gone, and Xlib ends the program), then maximised: the
    # bands again, with the notice of F12 (white) over the picture.
    cliente_x xdotool key F11
    en_ventana() { [[ $(tamano_ventana) == "$ventana_mide" ]]; }
    esperar_a en_ventana || fallo "F11 no devuelve la ventana: $(tamano_ventana)"
    cliente_x python3 "$carpeta_comun/mensaje_ventana.py" maximizar "$ventana"
    maximizada() {
        local tamano
        tamano=$(tamano_ventana)
        [[ $tamano != "$ventana_mide" && $tamano != "$pantalla" ]] && medida_estable &&
            al_menos "$imagen" "$en_maximizada"
    }
    esperar_a maximizada || fallo "maximizada, la ventana de $(tamano_ventana) con la imagen de" \
        "$imagen, menos de $en_maximizada"
    echo "pantalla $pantalla: maximizada, ventana de $(tamano_ventana) con la imagen de $imagen"
    caja=$(convert "$trabajo/captura.png" -fill black +opaque white -format '%@' info:)
    arriba=${caja##*+}
    cliente_x xdotool key F12
    con_aviso() {
        cliente_x import -window "$ventana" "$trabajo/captura.png" 2>/dev/null &&
            (($(contar "rgb(255,255,255)" 0 "$arriba") > 100))
    }
    esperar_a con_aviso || fallo "maximizada, no se ve el aviso de F12 sobre la imagen"

    cerrar_ventana "$ventana"
    termina_bien "cerrar la ventana"
    parar_pantalla
done
echo "tamaños correctos"

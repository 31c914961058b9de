#!/usr/bin/env bash
# The real grafo in a virtual X screen, driven by typed keys: after every step its window must
# show, pixel for pixel at the window's scale, the screen that the scripted back end leaves for
# the same keys (made by pantalla_guion). Also closes the window at a prompt and during runs,
# and stops a run that never ends with Esc.
#
#   prueba_extremo.sh GRAFO PANTALLA_GUION CARPETA_DE_EJEMPLOS
set -euo pipefail

carpeta=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
# shellcheck source=../../scripts/requerir.sh
source "$carpeta/../../scripts/requerir.sh"
requerir Xvfb xdotool import compare convert mogrify python3

LIMITE=60  # seconds allowed for each thing we wait for; generous, for a busy machine
ESCALA=2   # a 1920 x 1080 desktop has room for the doubled window
guardadas=${TMPDIR:-/tmp}/prueba_extremo # where a failure leaves its images

# shellcheck source=comun.sh
source "$carpeta/comun.sh"
argumentos grafo pantalla_guion ejemplos -- "$@"

caso= # the case being run, for the messages
fallo() {
    echo "FALLO ($caso): $*" >&2
    if [[ -s $trabajo/salida ]]; then
        echo "--- salida de grafo:" >&2
        cat "$trabajo/salida" >&2
    fi
    exit 1
}

# Starts grafo on the example network $1 and waits for its window: keys sent before it maps
# are lost.
red=
ventana=
arrancar() {
    red=$ejemplos/$1
    (cd "$trabajo" && exec "$grafo" "$red") >"$trabajo/salida" 2>&1 &
    pid_grafo=$!
    ventana=
    esperar_a ventana_o_fin || fallo "la ventana no apareció en ${LIMITE} s"
    [[ -n $ventana ]] || fallo "grafo terminó sin abrir la ventana"
    # shellcheck disable=SC2034 # some of what it sets is not needed
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(cliente_x xdotool getwindowgeometry --shell "$ventana")"
    [[ $WIDTH -eq $((640 * ESCALA)) && $HEIGHT -eq $((480 * ESCALA)) ]] ||
        fallo "ventana de ${WIDTH}x${HEIGHT}, no a escala $ESCALA"
    cliente_x xdotool windowfocus --sync "$ventana"
}
ventana_o_fin() {
    kill -0 "$pid_grafo" 2>/dev/null || return 0
    ventana=$(cliente_x xdotool search --onlyvisible --pid "$pid_grafo" | head -n1) || true
    [[ -n $ventana ]]
}

# Types into the window: Return, Escape and BackSpace as those keys, any other word as text.
teclear() {
    local palabra
    for palabra in "$@"; do
        case $palabra in
        Return | Escape | BackSpace) cliente_x xdotool key "$palabra" ;;
        *) cliente_x xdotool type --delay 80 "$palabra" ;;
        esac
    done
}

capturar() { cliente_x import -window "$ventana" -depth 8 "$trabajo/captura.ppm" 2>/dev/null; }

# The screen the scripted back end leaves for the keys $1 (pantalla_guion's notation: \n is
# Enter) on the current network, with pantalla_guion's options after them.
esperada() {
    "$pantalla_guion" --escala "$ESCALA" "${@:2}" "$red" "$1" "$trabajo/esperada.ppm" ||
        fallo "pantalla_guion no pudo hacer la pantalla de '$1'"
}

# Whether the last capture equals the expected screen; with a number, below that many rows of
# window pixels only (both images get the rows above painted black).
distintos=
igual_a_esperada() {
    if [[ $# -eq 1 ]]; then
        local imagen
        for imagen in captura esperada; do
            mogrify -fill black -draw "rectangle 0,0 $((640 * ESCALA - 1)),$(($1 - 1))" \
                "$trabajo/$imagen.ppm"
        done
    fi
    distintos=$(compare -metric AE "$trabajo/captura.ppm" "$trabajo/esperada.ppm" null: 2>&1) || true
    [[ $distintos == 0 ]]
}
se_ve_la_esperada() { capturar && igual_a_esperada "$@"; }

# Keeps the capture, the expected screen and their difference, then fails.
fallo_con_imagenes() {
    mkdir -p "$guardadas"
    convert "$trabajo/captura.ppm" "$guardadas/ventana.png" 2>/dev/null || true
    convert "$trabajo/esperada.ppm" "$guardadas/esperada.png"
    compare "$trabajo/captura.ppm" "$trabajo/esperada.ppm" "$guardadas/diferencia.png" 2>/dev/null || true
    fallo "$1 ($distintos píxeles distintos); imágenes en $guardadas/{ventana,esperada,diferencia}.png"
}

# Waits until the window shows the screen of the keys $1; $2 says what that is.
debe_verse() {
    esperada "$1"
    esperar_a se_ve_la_esperada || fallo_con_imagenes "la ventana no muestra $2"
}

# Waits until the window no longer shows the screen of the keys $1: $2 has begun.
deja_de_verse() {
    esperada "$1"
    esperar_a se_ve_otra || fallo "la ventana sigue igual: $2 no empezó"
}
se_ve_otra() { capturar && ! igual_a_esperada; }

# Waits until the window has changed $1 times between screenshots: at least that many frames
# of the animation have gone by, however slowly the screenshots come.
dejar_pasar_cuadros() {
    local cambios=0 fin=$((SECONDS + LIMITE))
    esperar_a capturar || fallo "no se puede capturar la ventana"
    cp "$trabajo/captura.ppm" "$trabajo/anterior.ppm"
    while ((cambios < $1)); do
        ((SECONDS < fin)) || fallo "la animación no pasa de $cambios cuadros en ${LIMITE} s"
        capturar || continue
        if ! cmp -s "$trabajo/captura.ppm" "$trabajo/anterior.ppm"; then
            ((++cambios))
            mv "$trabajo/captura.ppm" "$trabajo/anterior.ppm"
        fi
    done
}

# The text of the screen cells from column $1 of row $2, $3 cells wide, in the last capture.
texto() { "$pantalla_guion" --leer "$1" "$2" "$3" "$trabajo/captura.ppm"; }

# --- The cases ----------------------------------------------------------------------------

# A whole repetition of method 2 on the example network, a second one after "s" showing
# nothing of the first, a letter refused at the method prompt, and "n" ending the program.
repeticiones() {
    caso="repeticiones"
    arrancar inundacion_ejemplo.txt
    debe_verse '' "el menú"
    teclear 2 Return 0 Return 2 Return
    debe_verse '2\n0\n2\n' "el resultado del método 2 y la pregunta de repetir"
    [[ $(texto 26 3 36) == "Numero de paquetes transmitidos : 4 " ]] ||
        fallo "la línea del resultado dice \"$(texto 26 3 36)\""
    [[ $(texto 29 4 25) == " ¿Desea repetir (s/n)? : " ]] ||
        fallo "la pregunta de repetir dice \"$(texto 29 4 25)\""

    teclear s Return
    debe_verse '2\n0\n2\ns\n' "la segunda repetición"
    debe_verse '' "la segunda repetición como la primera, sin rastro de ella"

    # The letter refuses the entry, drops the 1 before it and leaves nothing behind: the 2
    # after it is the method (a letter merely skipped would make it 12).
    teclear 1x2 Return
    debe_verse '2\n0\n2\ns\n1x2\n' "la pregunta del origen tras \"1x2\""
    debe_verse '2\n' "la pregunta del origen, como tras un \"2\" solo"

    teclear 0 Return 1 Return
    debe_verse '2\n0\n2\ns\n1x2\n0\n1\n' "el resultado de la segunda repetición"
    teclear n Return
    termina_bien "responder \"n\""
}

# In English: the window shows the catalogue's texts where the scripted screens in English have
# them, and takes the same answers, "n" among them.
en_ingles() {
    caso="en inglés"
    export LANGUAGE=en
    arrancar inundacion_ejemplo.txt
    debe_verse '' "el menú en inglés"
    teclear 2 Return 0 Return 2 Return
    debe_verse '2\n0\n2\n' "el resultado en inglés"
    [[ $(texto 26 3 33) == "Number of packets transmitted : 4" ]] ||
        fallo "la línea del resultado en inglés dice \"$(texto 26 3 33)\""
    teclear n Return
    termina_bien "responder \"n\" en inglés"
    unset LANGUAGE
}

# While the balls move, every screenshot is a frame that the scripted run presented, in the
# same order: what the window sends piece by piece leaves nothing stale and nothing missing.
MAXIMO_CUADROS=40
animacion() {
    caso="animación del método 1 de 0 a 19 en malla.txt"
    arrancar malla.txt
    teclear 1 Return 0 Return
    debe_verse '1\n0\n' "la pregunta del destino"
    teclear 19 Return
    deja_de_verse '1\n0\n' "la simulación"
    esperada '1\n0\n19\n'
    local capturas=() fin=$((SECONDS + LIMITE))
    until igual_a_esperada; do
        ((SECONDS < fin)) || fallo_con_imagenes "la ventana no muestra el resultado"
        if ((${#capturas[@]} < MAXIMO_CUADROS)); then
            capturas+=("$trabajo/cuadro${#capturas[@]}.ppm")
            cp "$trabajo/captura.ppm" "${capturas[-1]}"
        fi
        capturar || true
    done
    ((${#capturas[@]} >= 3)) || fallo "sólo ${#capturas[@]} capturas durante la simulación"
    local informe primera_mala
    if ! informe=$("$pantalla_guion" --cuadros "$red" '1\n0\n19\n' "${capturas[@]}"); then
        primera_mala=${informe%% *}
        [[ $primera_mala =~ ^[0-9]+$ ]] || fallo "pantalla_guion --cuadros no pudo comparar"
        mkdir -p "$guardadas"
        convert "${capturas[primera_mala]}" "$guardadas/ventana.png"
        fallo "una captura durante la simulación no es ningún cuadro del guion ($informe);" \
            "es $guardadas/ventana.png"
    fi
    teclear n Return
    termina_bien "responder \"n\""
}

cerrar_en_pregunta() {
    caso="cerrar en una pregunta"
    arrancar malla.txt
    teclear 3 Return
    debe_verse '3\n' "la pregunta del origen"
    cerrar_ventana "$ventana"
    termina_bien "cerrar la ventana en la pregunta del origen"
}

# Closes the window once the run of method $2 from $3 to $4 on network $1 is on the screen.
cerrar_en_simulacion() {
    caso="cerrar durante el método $2 de $3 a $4 en $1"
    arrancar "$1"
    teclear "$2" Return "$3" Return
    debe_verse "$2\\n$3\\n" "la pregunta del destino"
    teclear "$4" Return
    deja_de_verse "$2\\n$3\\n" "la simulación"
    cerrar_ventana "$ventana"
    termina_bien "cerrar la ventana durante la simulación"
}

dice_interrumpida() { capturar && [[ $(texto 26 2 24) == "Simulación interrumpida." ]]; }

# Esc stops a run that never ends: the screen says so, with the packets counted until then,
# the balls are gone, and the repeat question follows.
esc_en_simulacion() {
    caso="Esc durante el método 4 sin fin"
    arrancar aleatoria_sin_fin.txt
    teclear 4 Return 6 Return
    debe_verse '4\n6\n' "la pregunta del destino"
    teclear 2 Return
    deja_de_verse '4\n6\n' "la simulación"
    # Past the first hop (10 frames), so that Esc comes with packets counted.
    dejar_pasar_cuadros 15
    teclear Escape
    esperar_a dice_interrumpida || fallo "tras Esc no se lee \"Simulación interrumpida.\""
    local linea paquetes
    linea=$(texto 26 3 54)
    [[ $linea =~ ^"Numero de paquetes transmitidos : "([0-9]+)" "+$ ]] ||
        fallo "tras Esc, la línea del resultado dice \"$linea\""
    paquetes=${BASH_REMATCH[1]}
    ((paquetes >= 2)) || fallo "tras 15 cuadros, Esc deja $paquetes paquetes"
    # The count depends on when Esc came; the scripted run is stopped at the same count.
    esperada '4\n6\n2\n' --esc-con-paquetes "$paquetes"
    igual_a_esperada || fallo_con_imagenes "la pantalla tras Esc con $paquetes paquetes"
    # Below the dialogue, the marked picture of a run that ended by itself: no ball left.
    esperada '2\n6\n2\n'
    igual_a_esperada $((80 * ESCALA)) ||
        fallo_con_imagenes "el dibujo marcado sin bolas tras Esc"
    teclear n Return
    termina_bien "responder \"n\" tras Esc"
}

arrancar_xvfb
repeticiones
en_ingles
animacion
cerrar_en_pregunta
cerrar_en_simulacion malla.txt 1 0 19
# A run that never ends: only acting on the close ends the program.
cerrar_en_simulacion aleatoria_sin_fin.txt 4 6 2
esc_en_simulacion
echo "extremo a extremo correcto"

# What the window tests share, sourced by them: a work folder and a virtual X screen that go
# away with the script, waiting for a condition, X clients tried again when a busy Xvfb refuses
# their connection, and closing grafo's window to see it end. The script defines LIMITE (seconds
# for each wait) and fallo().

carpeta_comun=$(dirname "$(realpath "${BASH_SOURCE[0]}")")

trabajo=$(mktemp -d)
pid_xvfb=
pid_grafo=
pid_openbox=
limpiar() {
    if [[ -n $pid_grafo ]] && kill -0 "$pid_grafo" 2>/dev/null; then
        kill "$pid_grafo" 2>/dev/null || true
    fi
    parar_pantalla
    rm -rf "$trabajo"
}
# Ends the window manager and the virtual screen, so that another can be started.
parar_pantalla() {
    if [[ -n $pid_openbox ]]; then
        kill "$pid_openbox" 2>/dev/null || true
        wait "$pid_openbox" 2>/dev/null || true
        pid_openbox=
    fi
    if [[ -n $pid_xvfb ]]; then
        kill "$pid_xvfb" 2>/dev/null || true
        wait "$pid_xvfb" 2>/dev/null || true
        pid_xvfb=
    fi
}
trap limpiar EXIT

# `argumentos grafo red -- "$@"`: sets each name before `--` to the full path of the script's
# argument in its place, or ends with the script's usage when there are not as many.
argumentos() {
    local nombres=()
    while [[ $1 != -- ]]; do
        nombres+=("$1")
        shift
    done
    shift
    if (($# != ${#nombres[@]})); then
        echo "uso: $0 ${nombres[*]^^}" >&2
        exit 2
    fi
    local valores=("$@") i ruta
    for i in "${!nombres[@]}"; do
        ruta=$(realpath -- "${valores[i]}")
        printf -v "${nombres[i]}" '%s' "$ruta"
    done
}

# Polls `$@` every 0.1 s until it succeeds or LIMITE seconds pass.
esperar_a() {
    local fin=$((SECONDS + LIMITE))
    until "$@"; do
        ((SECONDS < fin)) || return 1
        sleep 0.1
    done
}

# A busy Xvfb now and then drops a new client's connection at once (XOpenDisplay fails, one
# time in a few hundred): no fault of grafo's, so a client that could not connect runs again.
cliente_x() {
    local intento
    for intento in 1 2 3 4 5; do
        "$@" 2>"$trabajo/error_x" && return 0
        grep -qE "open display|open X server|abrir la pantalla" "$trabajo/error_x" || break
        sleep 0.1
    done
    cat "$trabajo/error_x" >&2
    return 1
}

# Waits until grafo ($pid_grafo) shows its window, and puts its id in `ventana`.
ventana=
hay_ventana() {
    kill -0 "$pid_grafo" 2>/dev/null || fallo "grafo terminó sin abrir la ventana"
    ventana=$(cliente_x xdotool search --onlyvisible --pid "$pid_grafo" | head -n1) || true
    [[ -n $ventana ]]
}
esperar_ventana() { esperar_a hay_ventana || fallo "la ventana no apareció en ${LIMITE} s"; }

# On a 1920 x 1080 screen (or the size $1 gives, as 1024x768) the window starts doubled, as on
# a real desktop of that size.
arrancar_xvfb() {
    # Xvfb picks a free display itself and writes its number once it accepts clients (into a
    # new file: the number of a screen started before must not be taken for it).
    rm -f "$trabajo/pantalla"
    Xvfb -displayfd 3 -screen 0 "${1:-1920x1080}x24" -nolisten tcp 3>"$trabajo/pantalla" \
        >"$trabajo/xvfb.log" 2>&1 &
    pid_xvfb=$!
    esperar_a test -s "$trabajo/pantalla" || {
        cat "$trabajo/xvfb.log" >&2
        fallo "Xvfb no arrancó"
    }
    DISPLAY=":$(head -n1 "$trabajo/pantalla")"
    export DISPLAY
    unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}

# Full screen is the window manager's to give: a plain one runs on the virtual screen. openbox
# names itself on the screen before it has loaded its theme, and a window mapped in between is
# never managed: grafo would wait for ever to be shown. That takes long on a machine whose font
# cache is out of date (the first run after installing the packages), so it is ready only once
# it runs what it is told to run at startup. Like any X client it may find a busy Xvfb dropping
# its connection; then it ends at once, and is started again.
arrancar_gestor() {
    local intento listo="$trabajo/gestor_listo"
    for intento in 1 2 3 4 5; do
        rm -f "$listo"
        openbox --sm-disable --startup "touch '$listo'" >"$trabajo/openbox.log" 2>&1 &
        pid_openbox=$!
        esperar_a gestor_listo_o_terminado || break
        [[ -e $listo ]] && return 0
        wait "$pid_openbox" 2>/dev/null || true
        pid_openbox=
        grep -q "open the display" "$trabajo/openbox.log" || break
        sleep 0.1
    done
    fallo "el gestor de ventanas no arrancó: $(cat "$trabajo/openbox.log")"
}
gestor_listo_o_terminado() { [[ -e $trabajo/gestor_listo ]] || ! kill -0 "$pid_openbox" 2>/dev/null; }

# What a window manager sends for the close button: WM_DELETE_WINDOW. (xdotool windowclose
# destroys the window under the program instead.)
cerrar_ventana() {
    cliente_x python3 "$carpeta_comun/mensaje_ventana.py" cerrar "$1"
}

termino() { ! kill -0 "$pid_grafo" 2>/dev/null; }

# Waits for grafo to end and checks its exit status is 0; $1 says after what.
termina_bien() {
    esperar_a termino || fallo "grafo sigue abierto ${LIMITE} s después de $1"
    local estado=0
    wait "$pid_grafo" || estado=$?
    pid_grafo=
    [[ $estado -eq 0 ]] || fallo "grafo terminó con estado $estado después de $1"
}

#!/bin/sh
# The fatal cases of the command line, on the real grafo: each writes its exact text on standard
# output and ends with status 1 before any window opens. No display is given, so a window opened
# too early shows up as "Error grafico: ..." instead of the expected text. Last, a good network
# where there is no screen, or the named one cannot be opened: the graphics start's message.
#
#   prueba_linea_ordenes.sh GRAFO
set -u

if [ $# -ne 1 ]; then
    echo "uso: $0 GRAFO" >&2
    exit 2
fi
grafo=$1
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
# The system's reasons as strerror gives them in the C locale.
export LC_ALL=C

fallos=0
PRINCIPIO=0
nl='
'

# caso NOMBRE ESPERADO ARGUMENTOS...: ESPERADO is the exact text of standard output. With
# PRINCIPIO=1, only its start, and standard error is not looked at: the video drivers SDL tries
# may complain there in their own words.
caso() {
    nombre=$1
    printf '%s' "$2" >"$trabajo/esperado"
    shift 2
    timeout 20 "$grafo" "$@" >"$trabajo/salida" 2>"$trabajo/errores" </dev/null
    estado=$?
    if [ "$PRINCIPIO" = 1 ]; then
        head -c "$(wc -c <"$trabajo/esperado")" "$trabajo/salida" >"$trabajo/principio"
        mv "$trabajo/principio" "$trabajo/salida"
        : >"$trabajo/errores"
    fi
    if [ "$estado" -ne 1 ]; then
        echo "FALLO $nombre: exit status $estado, expected 1" >&2
        fallos=$((fallos + 1))
    fi
    if ! cmp -s "$trabajo/salida" "$trabajo/esperado"; then
        echo "FALLO $nombre: standard output differs" >&2
        echo "  expected:" >&2
        od -c "$trabajo/esperado" | head -6 >&2
        echo "  actual:" >&2
        od -c "$trabajo/salida" | head -6 >&2
        fallos=$((fallos + 1))
    fi
    if [ -s "$trabajo/errores" ]; then
        echo "FALLO $nombre: unexpected standard error:" >&2
        cat "$trabajo/errores" >&2
        fallos=$((fallos + 1))
    fi
}

printf '0,1,1\n1,1,0\n' >"$trabajo/buena.txt"
printf '0,1,1\n1,2,0,25\n' >"$trabajo/mala.txt"
falta="$trabajo/no existe.txt"

caso sin_argumento 'grafo <nombre_fichero>'
caso dos_argumentos 'Error. Demasiados parametros.' "$trabajo/buena.txt" "$trabajo/buena.txt"
caso tres_argumentos 'Error. Demasiados parametros.' a b c
caso fichero_que_falta \
    "Error al abrir el archivo $falta${nl}Motivo: No such file or directory$nl" "$falta"
caso carpeta "Error al abrir el archivo $trabajo${nl}Motivo: Is a directory$nl" "$trabajo"
caso fichero_mal_formado \
    "Error en el archivo $trabajo/mala.txt (linea 2, columna 7): nodo 25 fuera del rango 0..19$nl" \
    "$trabajo/mala.txt"

# Whatever SDL says after it, the message names what was missing.
PRINCIPIO=1
caso sin_pantalla 'Error grafico: no hay pantalla disponible' "$trabajo/buena.txt"
# No X server answers at display 999: tried for about a second, then refused.
if [ ! -e /tmp/.X11-unix/X999 ]; then
    export DISPLAY=:999
    caso pantalla_que_no_abre 'Error grafico: no se pudo abrir la pantalla :999 (' \
        "$trabajo/buena.txt"
    unset DISPLAY
fi
PRINCIPIO=0

if [ "$fallos" -ne 0 ]; then
    exit 1
fi
echo "command line: all cases pass"

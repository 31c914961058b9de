#!/bin/sh
# The command line on the real grafo: the fatal cases each write their exact text on standard
# output and end with status 1 before any window opens; --version and --help write theirs and
# end with status 0. No display is given, so a window opened too early shows up as
# "Error grafico: ..." instead of the expected text. Last, a good network where there is no
# screen, or the named one cannot be opened: the graphics start's message.
#
#   prueba_linea_ordenes.sh GRAFO VERSION
set -u

if [ $# -ne 2 ]; then
    echo "uso: $0 GRAFO VERSION" >&2
    exit 2
fi
grafo=$1
version=$2
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
# The system's reasons as strerror gives them in the C locale.
export LC_ALL=C

fallos=0
PRINCIPIO=0
nl='
'

# caso_con_estado ESTADO NOMBRE ESPERADO ARGUMENTOS...: ESPERADO is the exact text of standard
# output, ESTADO the exit status. With PRINCIPIO=1, only its start, and standard error is not
# looked at: the video drivers SDL tries may complain there in their own words.
caso_con_estado() {
    estado_esperado=$1
    nombre=$2
    printf '%s' "$3" >"$trabajo/esperado"
    shift 3
    timeout 20 "$grafo" "$@" >"$trabajo/salida" 2>"$trabajo/errores" </dev/null
    estado=$?
    if [ "$PRINCIPIO" = 1 ]; then
        head -c "$(wc -c <"$trabajo/esperado")" "$trabajo/salida" >"$trabajo/principio"
        mv "$trabajo/principio" "$trabajo/salida"
        : >"$trabajo/errores"
    fi
    if [ "$estado" -ne "$estado_esperado" ]; then
        echo "FALLO $nombre: exit status $estado, expected $estado_esperado" >&2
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

# caso NOMBRE ESPERADO ARGUMENTOS...: a fatal case.
caso() {
    caso_con_estado 1 "$@"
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

# Only alone are they taken: with a second word they are a file name too many.
caso_con_estado 0 version "grafo $version$nl" --version
caso_con_estado 0 ayuda "$(cat <<'FIN'
grafo <nombre_fichero>
Dibuja en una ventana la red de 20 nodos del fichero y anima la inundación que se elija.
Esc interrumpe la simulación en curso; cerrar la ventana termina el programa.

  --help     muestra esta ayuda y termina
  --version  muestra la versión y termina

Más información: man grafo
FIN
)$nl" --help
caso version_y_fichero 'Error. Demasiados parametros.' --version "$trabajo/buena.txt"
caso ayuda_y_fichero 'Error. Demasiados parametros.' "$trabajo/buena.txt" --help
caso version_abreviada \
    "Error al abrir el archivo --vers${nl}Motivo: No such file or directory$nl" --vers

# In English, asked for under the C locale as a fresh system has it: the same cases, the same
# status, the English texts.
export LANGUAGE=en
caso ingles_dos_argumentos 'Error. Too many parameters.' a b
caso_con_estado 0 ingles_ayuda "$(cat <<'FIN'
grafo <file_name>
Draws the 20-node network of the file in a window and animates the flooding you choose.
Esc stops the running simulation; closing the window ends the program.

  --help     show this help and exit
  --version  show the version and exit

More information: man grafo
FIN
)$nl" --help
caso_con_estado 0 ingles_version "grafo $version$nl" --version
unset LANGUAGE

# caso_sin_salida ESTADO NOMBRE SALIDA ERRORES ARGUMENTOS...: standard output is /dev/full
# (SALIDA=llena) or closed (SALIDA=cerrada); ERRORES is the exact text of standard error.
caso_sin_salida() {
    estado_esperado=$1
    nombre=$2
    salida=$3
    printf '%s' "$4" >"$trabajo/esperado"
    shift 4
    if [ "$salida" = llena ]; then
        timeout 20 "$grafo" "$@" >/dev/full 2>"$trabajo/errores" </dev/null
    else
        timeout 20 "$grafo" "$@" >&- 2>"$trabajo/errores" </dev/null
    fi
    estado=$?
    if [ "$estado" -ne "$estado_esperado" ]; then
        echo "FALLO $nombre: exit status $estado, expected $estado_esperado" >&2
        fallos=$((fallos + 1))
    fi
    if ! cmp -s "$trabajo/errores" "$trabajo/esperado"; then
        echo "FALLO $nombre: standard error differs" >&2
        echo "  expected:" >&2
        od -c "$trabajo/esperado" | head -6 >&2
        echo "  actual:" >&2
        od -c "$trabajo/errores" | head -6 >&2
        fallos=$((fallos + 1))
    fi
}

# The help and the version that cannot be written say so, as inundar does; a refusal that
# cannot be written to standard output goes to standard error, its text and status unchanged.
lleno='grafo: error al escribir la salida: No space left on device'
cerrado='grafo: error al escribir la salida: Bad file descriptor'
caso_sin_salida 1 version_en_disco_lleno llena "$lleno$nl" --version
caso_sin_salida 1 ayuda_en_disco_lleno llena "$lleno$nl" --help
caso_sin_salida 1 version_en_salida_cerrada cerrada "$cerrado$nl" --version
caso_sin_salida 1 ayuda_en_salida_cerrada cerrada "$cerrado$nl" --help
caso_sin_salida 1 sin_argumento_en_disco_lleno llena 'grafo <nombre_fichero>'
caso_sin_salida 1 dos_argumentos_en_salida_cerrada cerrada 'Error. Demasiados parametros.' a b
caso_sin_salida 1 fichero_que_falta_en_salida_cerrada cerrada \
    "Error al abrir el archivo $falta${nl}Motivo: No such file or directory$nl" "$falta"
caso_sin_salida 1 fichero_mal_formado_en_disco_lleno llena \
    "Error en el archivo $trabajo/mala.txt (linea 2, columna 7): nodo 25 fuera del rango 0..19$nl" \
    "$trabajo/mala.txt"

if [ "$fallos" -ne 0 ]; then
    exit 1
fi
echo "command line: all cases pass"

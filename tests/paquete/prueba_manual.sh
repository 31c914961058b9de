#!/usr/bin/env bash
# The manual pages: man and groff find nothing to warn about, each has the whatis line that man
# -k shows, each names the version the programs print, inundar's page every option of its help,
# and grafo's page every message grafo writes, word for word, with what varies as the
# page names them (F, L, C, N, texto). With a language, the pages of that language against what
# the programs say in it (LANGUAGE set); without, the Spanish ones.
#
#   prueba_manual.sh GRAFO INUNDAR GRAFO.1 INUNDAR.1 [LENGUA]
set -euo pipefail

if [[ $# -ne 4 && $# -ne 5 ]]; then
    echo "uso: $0 GRAFO INUNDAR GRAFO.1 INUNDAR.1 [LENGUA]" >&2
    exit 2
fi
grafo=$1
inundar=$2
declare -A paginas=([grafo]=$3 [inundar]=$4)
lengua=${5:-es}
# The words of grafo's messages that the page replaces by a letter or a word of its own: those
# of the place (line, column), of a node out of range, of the window system's failure and of the
# system's reason when the help cannot be written, and the page's word for a text.
declare -A palabras=(
    [es]="linea columna nodo fuera grafico salida texto"
    [en]="line column node outside graphics output text"
)
if [[ -z ${palabras[$lengua]:-} ]]; then
    echo "$0: lengua desconocida: $lengua" >&2
    exit 2
fi
read -r linea columna nodo fuera grafico salida_w texto <<<"${palabras[$lengua]}"
# shellcheck source=../../scripts/requerir.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/requerir.sh"
requerir man groff lexgrog
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
export LC_ALL=C.UTF-8 MANWIDTH=80
if [[ $lengua == es ]]; then
    unset LANGUAGE
else
    export LANGUAGE=$lengua
fi
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

fallos=0
fallo() {
    echo "FALLO: $*" >&2
    fallos=$((fallos + 1))
}

# The page as plain text, one paragraph a line, so that a message is never cut by the margin.
texto_de() {
    groff -man -Tutf8 -K utf8 -rLL=400n -P-cbou "$1" 2>/dev/null | sed 's/^ *//'
}

version=$("$inundar" --version | sed 's/^inundar //')
for programa in grafo inundar; do
    pagina=${paginas[$programa]}
    man --warnings -E UTF-8 -l -Tutf8 -Z "$pagina" 2>"$trabajo/avisos" >/dev/null ||
        fallo "$programa: man no la puede formatear"
    groff -ww -z -K utf8 -man "$pagina" 2>>"$trabajo/avisos" || fallo "$programa: groff falla"
    if [[ -s $trabajo/avisos ]]; then
        fallo "$programa: avisos de man o groff:"
        cat "$trabajo/avisos" >&2
    fi
    lexgrog "$pagina" | grep -q ": \"$programa - " || fallo "$programa: sin línea de whatis"
    texto_de "$pagina" >"$trabajo/$programa.txt"
    grep -q "^grafo $version " "$trabajo/$programa.txt" ||
        fallo "$programa: el pie no dice la versión $version"
done

# Every option of inundar's help, long and short.
for opcion in $("$inundar" --help | grep -oE '(^|[ ,])--?[a-z]+' | tr -d ' ,' | sort -u); do
    grep -qF -- "$opcion" "$trabajo/inundar.txt" || fallo "inundar: la página no nombra $opcion"
done

# What grafo writes for each case, as the page should show it: the file as F, the place as
# L and C, a node as N, the window system's words as "texto".
mensaje_de_grafo() {
    timeout 20 "$grafo" "$@" </dev/null 2>/dev/null | head -n1 |
        sed -E -e "s|$trabajo/[a-z_]*\.txt|F|" -e "s/\($linea [0-9]*, $columna [0-9]*\)/($linea L, $columna C)/" \
            -e "s/$nodo [0-9-]* $fuera/$nodo N $fuera/" -e "s/^([^:]*$grafico[^:]*): .*/\1: $texto/I" || true
}
printf '0,1,1\n' >"$trabajo/buena.txt"
printf '0,2,1,x\n' >"$trabajo/letra.txt"
printf '0,1,25\n' >"$trabajo/nodo.txt"
printf '3,-1,\n' >"$trabajo/negativo.txt"
printf '0,2,1\n' >"$trabajo/corto.txt"
casos=(
    ""
    "$trabajo/buena.txt $trabajo/buena.txt"
    "$trabajo/falta.txt"
    "$trabajo/letra.txt"
    "$trabajo/nodo.txt"
    "$trabajo/negativo.txt"
    "$trabajo/corto.txt"
    "$trabajo/buena.txt"
)
vistos=0
for caso in "${casos[@]}"; do
    # shellcheck disable=SC2086 # each case is its words
    mensaje=$(mensaje_de_grafo $caso)
    if [[ -z $mensaje ]]; then
        fallo "grafo $caso no escribió nada"
    elif grep -qxF -- "$mensaje" "$trabajo/grafo.txt"; then
        vistos=$((vistos + 1))
    else
        fallo "grafo: la página no tiene la línea \"$mensaje\" (grafo $caso)"
    fi
done

# The help that cannot be written says so on standard error.
mensaje=$(timeout 20 "$grafo" --help 2>&1 >/dev/full </dev/null | sed "s/$salida_w: .*/$salida_w: $texto/" || true)
if grep -qxF -- "$mensaje" "$trabajo/grafo.txt"; then
    vistos=$((vistos + 1))
else
    fallo "grafo: la página no tiene la línea \"$mensaje\" (grafo --help >/dev/full)"
fi

if ((fallos > 0)); then
    exit 1
fi
echo "páginas de manual ($lengua): sin avisos; $vistos mensajes de grafo y las opciones de inundar, todos en ellas"

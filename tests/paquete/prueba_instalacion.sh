#!/usr/bin/env bash
# `cmake --install` of the build into a scratch prefix: exactly the expected files, with
# Debian's modes even under a tight umask, a valid desktop entry whose icon is installed, manual pages
# that man reads, and the desktop launcher, once the tree is moved elsewhere, opening the file
# it is given or, with none, the installed full grid. The example networks expected are those
# of the manifest of the examples, as the build read it.
#
#   prueba_instalacion.sh CMAKE CARPETA_DE_CONSTRUCCION EJEMPLO...
set -euo pipefail

if [[ $# -lt 3 ]]; then
    echo "uso: $0 CMAKE CARPETA_DE_CONSTRUCCION EJEMPLO..." >&2
    exit 2
fi
cmake=$1
construccion=$2
ejemplos=("${@:3}")
# shellcheck source=../../scripts/requerir.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/requerir.sh"
requerir desktop-file-validate man gzip
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

fallos=0
fallo() {
    echo "FALLO: $*" >&2
    fallos=$((fallos + 1))
}

raiz=$trabajo/instalado
(umask 077 && "$cmake" --install "$construccion" --prefix "$raiz" >"$trabajo/instalar.log") || {
    cat "$trabajo/instalar.log" >&2
    echo "FALLO: cmake --install" >&2
    exit 1
}

{
    printf '%s\n' bin/grafo bin/inundar libexec/grafo/grafo-escritorio \
        share/applications/grafo.desktop share/doc/grafo/changelog.gz share/doc/grafo/copyright \
        share/icons/hicolor/32x32/apps/grafo.png share/icons/hicolor/64x64/apps/grafo.png \
        share/man/man1/grafo.1.gz share/man/man1/inundar.1.gz \
        share/man/en/man1/grafo.1.gz share/man/en/man1/inundar.1.gz
    for red in "${ejemplos[@]}"; do
        echo "share/grafo/ejemplos/$red"
    done
    grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/../../po/LINGUAS" |
        sed 's|.*|share/locale/&/LC_MESSAGES/grafo.mo|'
} | sort >"$trabajo/esperados"
(cd "$raiz" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$trabajo/instalados"
diff -u "$trabajo/esperados" "$trabajo/instalados" >&2 || fallo "no se instaló lo esperado (- falta, + sobra)"

# Programs 755, the rest 644, whatever the umask (folders follow it; the package test checks
# them in the .deb).
while read -r modo ruta; do
    case $ruta in
    ./bin/* | ./libexec/grafo/*) esperado=755 ;;
    *) esperado=644 ;;
    esac
    [[ $modo == "$esperado" ]] || fallo "$ruta tiene el modo $modo, no $esperado"
done < <(cd "$raiz" && find . -type f -printf '%m %p\n')

escritorio=$raiz/share/applications/grafo.desktop
avisos=$(desktop-file-validate "$escritorio" 2>&1) || fallo "desktop-file-validate rechaza la entrada"
[[ -z $avisos ]] || fallo "desktop-file-validate: $avisos"
grep -qx 'Exec=.*/libexec/grafo/grafo-escritorio %f' "$escritorio" || fallo "Exec sin el lanzador y %f"
grep -qx 'Icon=grafo' "$escritorio" || fallo "Icon no es grafo"

# The Spanish pages in man1, the default language; the English ones where man looks for
# LANGUAGE=en, which it finds even in the C locale.
for pagina in grafo inundar; do
    for lengua in es en; do
        carpeta=man1 seccion=NOMBRE
        [[ $lengua == es ]] || carpeta=$lengua/man1 seccion=NAME
        gzip -t "$raiz/share/man/$carpeta/$pagina.1.gz" || fallo "$carpeta/$pagina.1.gz no es gzip"
        MANWIDTH=80 man -l "$raiz/share/man/$carpeta/$pagina.1.gz" 2>/dev/null |
            grep -q "^$seccion" || fallo "man no lee $carpeta/$pagina.1.gz"
    done
    # No language asked for, Spanish, or a language without pages: the default ones.
    for lengua in "" es fr en; do
        esperada=$raiz/share/man/man1/$pagina.1.gz
        [[ $lengua != en ]] || esperada=$raiz/share/man/en/man1/$pagina.1.gz
        encontrada=$(env LC_ALL=C.UTF-8 LANGUAGE="$lengua" MANPATH="$raiz/share/man" \
            man -w "$pagina" 2>/dev/null) || true
        [[ $encontrada == "$esperada" ]] || fallo "LANGUAGE=$lengua man -w $pagina: \"$encontrada\""
    done
done
[[ $("$raiz/bin/inundar" --version) == "inundar "* ]] || fallo "el inundar instalado no arranca"

# Moved as a whole, the launcher still finds grafo and the grid. With no screen, grafo reaches
# the window only after reading the file: "Error grafico" means the grid was found and taken.
mv "$raiz" "$trabajo/movido"
lanzador=$trabajo/movido/libexec/grafo/grafo-escritorio
salida=$(timeout 20 "$lanzador" 2>/dev/null </dev/null) && fallo "sin pantalla, grafo acabó bien"
[[ $salida == "Error grafico: "* ]] || fallo "el lanzador sin fichero: \"$salida\""
salida=$(timeout 20 "$lanzador" "$trabajo/no existe.txt" 2>/dev/null </dev/null) || true
# The first line is grafo's own; the system's reason follows in the user's language.
[[ ${salida%%$'\n'*} == "Error al abrir el archivo $trabajo/no existe.txt" ]] ||
    fallo "el lanzador con un fichero: \"$salida\""
# The moved tree's grafo finds its catalogues beside it.
salida=$(LANGUAGE=en "$trabajo/movido/bin/grafo" a b </dev/null) || true
[[ $salida == "Error. Too many parameters." ]] || fallo "grafo movido, en inglés: \"$salida\""

if ((fallos > 0)); then
    exit 1
fi
echo "instalación: $(wc -l <"$trabajo/instalados") ficheros, todos con su modo; la entrada de escritorio es válida"

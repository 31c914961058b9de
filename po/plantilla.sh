#!/bin/sh
# The template of the catalogues: every marked text of the sources, as xgettext finds them.
#   po/plantilla.sh <source folder> <template.pot>
set -eu
fuente=$1
salida=$2
cd "$fuente"
lista=$(mktemp)
trap 'rm -f "$lista"' EXIT
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$lista"
xgettext --from-code=UTF-8 --language=C++ --keyword=_ --keyword=N_ --keyword=C_:1c,2 \
    --add-comments=Traductores --sort-by-file --package-name=grafo --force-po \
    --files-from="$lista" --output="$salida"
find src -name '*.js' | LC_ALL=C sort > "$lista"
if [ -s "$lista" ]; then
    xgettext --from-code=UTF-8 --language=JavaScript --keyword=tr --join-existing \
        --add-comments=Traductores --sort-by-file --force-po \
        --files-from="$lista" --output="$salida"
fi
# The page's index.html as its build makes it (with the list of example networks), with the keys
# the page looks up.
pagina=$(mktemp -d)
trap 'rm -rf "$lista" "$pagina"' EXIT
cmake -DMANIFIESTO=examples/ejemplos.json -DPLANTILLA=src/web/index.html \
    -DSALIDA_HTML="$pagina/index.html" -DSALIDA_JS="$pagina/ejemplos.js" -P src/web/ejemplos.cmake
python3 tools/textos_pagina.py textos "$pagina/index.html" "$pagina/pagina.pot"
msgcat --use-first --sort-by-file --output-file="$salida" "$salida" "$pagina/pagina.pot"

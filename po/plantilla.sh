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

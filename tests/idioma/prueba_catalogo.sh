#!/bin/sh
# The English catalogue against the sources: every text marked in them (xgettext's template)
# has its translation in po/en.po, none untranslated or fuzzy, and en.po keeps no text the
# sources no longer have.
#
#   prueba_catalogo.sh FUENTES
set -eu
fuente=$1
po="$fuente/po/en.po"
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT

sh "$fuente/po/plantilla.sh" "$fuente" "$trabajo/grafo.pot"
fallos=0
# msgcmp counts an untranslated or fuzzy entry of en.po as missing.
if ! msgcmp "$po" "$trabajo/grafo.pot" 2>"$trabajo/faltan"; then
    echo "FALLO: texts of the sources without their English in po/en.po:" >&2
    cat "$trabajo/faltan" >&2
    fallos=1
fi
msgmerge --quiet --no-fuzzy-matching --output-file="$trabajo/mezcla.po" "$po" "$trabajo/grafo.pot"
msgattrib --only-obsolete --no-wrap "$trabajo/mezcla.po" >"$trabajo/sobran"
if [ -s "$trabajo/sobran" ]; then
    echo "FALLO: po/en.po has texts that the sources no longer have (or obsolete ones):" >&2
    grep '^#~ msgid' "$trabajo/sobran" >&2
    fallos=1
fi
if [ "$fallos" -ne 0 ]; then
    exit 1
fi
echo "catalogue: $(grep -c '^msgid' "$trabajo/grafo.pot") texts, all in English"

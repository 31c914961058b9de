#!/bin/sh
# The page's catalogue and texts as tools/textos_pagina.py makes them, on small fixtures: the
# catalogue keeps only translated entries (no fuzzy, untranslated or obsolete one leaks into the
# page), a context keyed as gettext keys it and lines joined with their escapes; the texts of a
# page are the keys idioma.js looks up: an element of text and inline markup whole, with its
# markup escaped as the browser writes it, other texts and the named attributes alone, with
# their runs of blanks made one, and none for a key of one letter, digits and symbols, a build
# marker or what <noscript> holds.
#
#   prueba_textos_pagina.sh FUENTES
set -eu
herramienta="$1/tools/textos_pagina.py"
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
fallos=0

comparar() { # what, expected file, actual file
    if ! diff -u "$2" "$3"; then
        echo "FALLO: $1" >&2
        fallos=1
    fi
}

cat >"$trabajo/prueba.po" <<'PO'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "Red"
msgstr "Network"

#, fuzzy
msgid "Dudosa"
msgstr "Doubtful"

msgid "Sin traducir"
msgstr ""

msgctxt "tecla"
msgid "Fin"
msgstr "End"

msgid ""
"Dos líneas:\n"
"con \"comillas\""
msgstr ""
"Two lines:\n"
"with \"quotes\""

#~ msgid "Vieja"
#~ msgstr "Old"
PO
python3 "$herramienta" catalogo "$trabajo/prueba.po" "$trabajo/catalogo.js"
cat >"$trabajo/catalogo_esperado.js" <<'JS'
// Made at build time from prueba.po.
grafoIdioma.catalogo({"Dos l\u00edneas:\ncon \"comillas\"":"Two lines:\nwith \"quotes\"","Red":"Network","tecla\u0004Fin":"End"});
JS
comparar "el catálogo de la página" "$trabajo/catalogo_esperado.js" "$trabajo/catalogo.js"

cat >"$trabajo/pagina.html" <<'HTML'
<!doctype html>
<html><head><title>Título &amp; más</title>
<meta name="description" content="Una   descripción"></head>
<body><p>Pulse <kbd>Intro</kbd>
  &lt;ya&gt;</p><label>Origen <select id="o"><option>Árbol</option></select></label>
<button aria-label="Borrar" title="Quita">⌫ 1</button><button>s</button>
<p>Lo repite: <code id="c"></code></p><p>Pulse <kbd>Intro</kbd> &lt;ya&gt;</p>
<noscript><p>Sin JS</p></noscript><select>@OPCIONES_EJEMPLOS@</select></body></html>
HTML
python3 "$herramienta" textos "$trabajo/pagina.html" "$trabajo/pagina.pot"
grep '^msgid' "$trabajo/pagina.pot" >"$trabajo/claves"
cat >"$trabajo/claves_esperadas" <<'POT'
msgid ""
msgid "Una descripción"
msgid "Título & más"
msgid "Pulse <kbd>Intro</kbd> &lt;ya&gt;"
msgid "Origen"
msgid "Árbol"
msgid "Borrar"
msgid "Quita"
msgid "Lo repite:"
POT
comparar "los textos de la página" "$trabajo/claves_esperadas" "$trabajo/claves"
exit "$fallos"

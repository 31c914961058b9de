#!/usr/bin/env python3
"""The page's texts and its catalogues.

  textos_pagina.py textos index.html salida.pot
      the texts of the page's index.html, as built (with its list of example networks), as a
      .pot, with the keys the page's idioma.js looks up: an element holding only text and inline markup whole, markup
      included; elsewhere each text alone; the attributes aria-label, title, placeholder and
      alt, and the page's description.
  textos_pagina.py catalogo LL.po salida.js
      the translated entries of a catalogue (neither fuzzy nor obsolete) as catalogo-LL.js,
      which hands them to grafoIdioma.catalogo.
"""

import html.parser
import json
import re
import sys

EN_LINEA = {'b', 'strong', 'i', 'em', 'kbd', 'code', 'span', 'abbr', 'small', 'br'}
ATRIBUTOS = ('aria-label', 'title', 'placeholder', 'alt')
APARTE = {'script', 'style', 'noscript', 'textarea'}
VACIOS = {'area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta', 'source',
          'track', 'wbr'}
# A text with fewer than two letters (a digit key, an arrow, s and n) is no text to translate;
# a marker the build replaces (@OPCIONES_EJEMPLOS@) neither.
CON_LETRAS = re.compile(r'[^\W\d_].*[^\W\d_]', re.S)
MARCADOR = re.compile(r'^@[A-Z_]+@$')


class Elemento:
    def __init__(self, nombre, atributos):
        self.nombre = nombre
        self.atributos = dict(atributos)
        self.hijos = []


class Lector(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.raiz = Elemento('#documento', [])
        self.abiertos = [self.raiz]

    def handle_starttag(self, nombre, atributos):
        elemento = Elemento(nombre, atributos)
        self.abiertos[-1].hijos.append(elemento)
        if nombre not in VACIOS:
            self.abiertos.append(elemento)

    def handle_endtag(self, nombre):
        for i in range(len(self.abiertos) - 1, 0, -1):
            if self.abiertos[i].nombre == nombre:
                del self.abiertos[i:]
                return

    def handle_data(self, datos):
        self.abiertos[-1].hijos.append(datos)


def espacios(texto):
    return re.sub(r'\s+', ' ', texto).strip()


def solo_en_linea(nodo):
    if isinstance(nodo, str):
        return True
    return (nodo.nombre in EN_LINEA and not nodo.atributos and
            all(solo_en_linea(h) for h in nodo.hijos))


def marcado(nodo):
    if isinstance(nodo, str):
        return nodo.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
    if nodo.nombre == 'br':
        return '<br>'
    return f'<{nodo.nombre}>' + ''.join(marcado(h) for h in nodo.hijos) + f'</{nodo.nombre}>'


def anotar(claves, clave):
    clave = espacios(clave)
    if CON_LETRAS.search(clave) and not MARCADOR.match(clave) and clave not in claves:
        claves.append(clave)


def textos_de(elemento, claves):
    for atributo in ATRIBUTOS:
        if elemento.atributos.get(atributo):
            anotar(claves, elemento.atributos[atributo])
    if elemento.nombre in APARTE:
        return
    hijos = elemento.hijos
    if any(not isinstance(h, str) for h in hijos) and all(solo_en_linea(h) for h in hijos):
        anotar(claves, ''.join(marcado(h) for h in hijos))
        return
    for hijo in hijos:
        if isinstance(hijo, str):
            anotar(claves, hijo)
        else:
            textos_de(hijo, claves)


def buscar(elemento, nombre):
    for hijo in elemento.hijos:
        if isinstance(hijo, Elemento):
            if hijo.nombre == nombre:
                return hijo
            dentro = buscar(hijo, nombre)
            if dentro:
                return dentro
    return None


def cadena_po(texto):
    return '"' + texto.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n') + '"'


def textos(pagina, salida):
    lector = Lector()
    with open(pagina, encoding='utf-8') as f:
        lector.feed(f.read())
    raiz = lector.raiz
    claves = []
    cabeza = buscar(raiz, 'head')
    for meta in (h for h in cabeza.hijos if isinstance(h, Elemento) and h.nombre == 'meta'):
        if meta.atributos.get('name') == 'description':
            anotar(claves, meta.atributos.get('content', ''))
    textos_de(buscar(cabeza, 'title'), claves)
    textos_de(buscar(raiz, 'body'), claves)
    with open(salida, 'w', encoding='utf-8') as f:
        f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n')
        for clave in claves:
            f.write(f'\n#: src/web/index.html\nmsgid {cadena_po(clave)}\nmsgstr ""\n')


def leer_po(camino):
    """The entries of a .po: (context, msgid, msgstr, fuzzy), obsolete ones left out."""
    entradas = []
    actual = {}
    campo = None
    marcas = ''

    def cerrar():
        nonlocal actual, marcas
        if 'msgid' in actual:
            entradas.append((actual.get('msgctxt'), actual['msgid'], actual.get('msgstr', ''),
                             'fuzzy' in marcas))
        actual = {}
        marcas = ''

    with open(camino, encoding='utf-8') as f:
        for linea in f:
            linea = linea.strip()
            if linea.startswith('#,'):
                marcas += linea
            elif linea.startswith('#') or not linea:
                if not linea and actual:
                    cerrar()
                continue
            elif linea.startswith('"'):
                actual[campo] += json.loads(linea)
            else:
                campo, _, valor = linea.partition(' ')
                if campo == 'msgstr[0]':
                    campo = 'msgstr'
                if campo in ('msgctxt', 'msgid') and 'msgstr' in actual:
                    cerrar()
                actual[campo] = json.loads(valor)
    cerrar()
    return entradas


def catalogo(po, salida):
    textos = {}
    for contexto, msgid, msgstr, dudosa in leer_po(po):
        if msgid and msgstr and not dudosa:
            textos[msgid if contexto is None else contexto + '\x04' + msgid] = msgstr
    with open(salida, 'w', encoding='ascii') as f:
        f.write('// Made at build time from ' + po.split('/')[-1] + '.\ngrafoIdioma.catalogo(')
        json.dump(textos, f, ensure_ascii=True, separators=(',', ':'), sort_keys=True)
        f.write(');\n')


def main(argumentos):
    if len(argumentos) == 3 and argumentos[0] == 'textos':
        textos(*argumentos[1:])
    elif len(argumentos) == 3 and argumentos[0] == 'catalogo':
        catalogo(*argumentos[1:])
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv[1:])

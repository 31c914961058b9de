#!/usr/bin/env python3
"""The pseudo-language qps, for the tests of the layout: every text of the catalogues' template
a third longer and accented, "Método" as "[Ḿétódó ~~]" but in the letters the console font has,
its placeholders, its leading and trailing blanks and its one-letter words (the keys the program
reads, as the s and n of its questions) kept as they are.

    pseudo_idioma.py grafo.pot qps.po
"""

import math
import re
import sys

ACENTOS = str.maketrans("aeiouyncAEIOUYNC", "áéíóúýñçÁÉÍÓÚÝÑÇ")
# What a translation must keep: placeholders of printf and of idioma::rellenar, and words that
# are keys, options or figures.
# The page's texts may hold their inline markup and its entities, kept too.
INTACTO = re.compile(
    r"%[-+ #0-9.]*[a-zA-Z]|\{[0-9]*\}|--?[a-z-]+|\S*[0-9]\S*|\b\w\b|</?[a-z]+>|&[a-z]+;")
ALARGAR = 1.3


def acentuar(texto):
    partes, desde = [], 0
    for m in INTACTO.finditer(texto):
        partes.append(texto[desde:m.start()].translate(ACENTOS))
        partes.append(m.group(0))
        desde = m.end()
    partes.append(texto[desde:].translate(ACENTOS))
    return "".join(partes)


def tildes(n):
    """n characters of tildes, a blank after every ten: a long text's padding wraps as words do."""
    cola = "".join(" " if i % 11 == 10 else "~" for i in range(n))
    return cola[:-1] + "~" if cola.endswith(" ") else cola


def linea(texto):
    nucleo = texto.strip(" ")
    if not nucleo:
        return texto
    antes = texto[: len(texto) - len(texto.lstrip(" "))]
    despues = texto[len(texto.rstrip(" ")):]
    # The brackets count in the third more; what they leave is made up with tildes.
    relleno = math.ceil(len(nucleo) * ALARGAR) - len(nucleo) - 2
    cola = " " + tildes(relleno - 1) if relleno >= 2 else "~" * max(relleno, 0)
    return antes + "[" + acentuar(nucleo) + cola + "]" + despues


def traducir(texto):
    return "\n".join(linea(t) for t in texto.split("\n"))


def cadena(texto):
    return '"' + texto.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def leer_cadena(literal):
    salida, i = [], 1
    while i < len(literal) - 1:
        c = literal[i]
        if c == "\\":
            siguiente = literal[i + 1]
            salida.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(siguiente, siguiente))
            i += 2
        else:
            salida.append(c)
            i += 1
    return "".join(salida)


def entradas(lineas):
    """Each entry of the template: its flag comments and its fields, in order."""
    entrada, campo = {"marcas": [], "campos": {}}, None
    for l in lineas + [""]:
        l = l.rstrip("\n")
        if not l.strip():
            if entrada["campos"]:
                yield entrada
            entrada, campo = {"marcas": [], "campos": {}}, None
        elif l.startswith("#,"):
            entrada["marcas"].append(l)
        elif l.startswith("#"):
            continue
        elif l.startswith('"'):
            entrada["campos"][campo] += leer_cadena(l)
        else:
            campo, literal = l.split(" ", 1)
            entrada["campos"][campo] = leer_cadena(literal)


CABECERA = (
    "Project-Id-Version: grafo\nPO-Revision-Date: 2026-12-25 00:00+0000\n"
    "Last-Translator: tools/pseudo_idioma.py\nLanguage-Team: none\nLanguage: qps\nMIME-Version: 1.0\n"
    "Content-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n"
    "Plural-Forms: nplurals=2; plural=(n != 1);\n"
)


def main():
    plantilla, salida = sys.argv[1], sys.argv[2]
    with open(plantilla, encoding="utf-8") as f:
        todas = list(entradas(f.readlines()))
    with open(salida, "w", encoding="utf-8") as f:
        f.write('msgid ""\nmsgstr ' + cadena(CABECERA) + "\n")
        for e in todas:
            campos = e["campos"]
            if campos.get("msgid", "") == "":
                continue
            f.write("\n")
            for m in e["marcas"]:
                if "fuzzy" not in m:
                    f.write(m + "\n")
            if "msgctxt" in campos:
                f.write("msgctxt " + cadena(campos["msgctxt"]) + "\n")
            f.write("msgid " + cadena(campos["msgid"]) + "\n")
            if "msgid_plural" in campos:
                f.write("msgid_plural " + cadena(campos["msgid_plural"]) + "\n")
                f.write("msgstr[0] " + cadena(traducir(campos["msgid"])) + "\n")
                f.write("msgstr[1] " + cadena(traducir(campos["msgid_plural"])) + "\n")
            else:
                f.write("msgstr " + cadena(traducir(campos["msgid"])) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""A plain model of grafo's flooding runs, in Python, that draws nothing: the yardstick that
inundar's speed is measured against (bench/medir.sh). Same rules as the program: one queue of
packets in flight, 11 visits per link (10 with a ball, one to arrive), a pause of 120 ms at the
end of every drawing pass, and the four methods' rules; the same counts come out.

    modelo_inundacion.py [-m N]... (-o N -d N | --todos) [--reloj S] [--limite S] RED
"""

import argparse
import collections
import sys

NODOS = 20
PAUSA_MS = 120


def leer_red(ruta):
    """The link matrix of a network file: records of node, link count and that many nodes."""
    with open(ruta, "rb") as f:
        texto = f.read().split(b"\x1a")[0].decode("latin-1").replace("\r", "")
    numeros = []
    actual = ""
    for ch in texto + "\n":
        if ch.isdigit() or (ch in "+-" and actual == ""):
            actual += ch
        elif actual:
            numeros.append(int(actual))
            actual = ""
    grafo = [[0] * NODOS for _ in range(NODOS)]
    i = 0
    while i + 1 < len(numeros):
        nodo, enlaces = numeros[i], numeros[i + 1]
        for adyacente in numeros[i + 2 : i + 2 + enlaces]:
            grafo[nodo][adyacente] = 1
        i += 2 + enlaces
    return grafo


# Node i in grid column i mod 5 + 1 and row i div 5 + 1.
POSICION = [((i % 5 + 1) * 107, (i // 5 + 1) * 78 + 90) for i in range(NODOS)]


def situacion(a, b):
    (xa, ya), (xb, yb) = POSICION[a], POSICION[b]
    if xa == xb:
        return 4 if ya < yb else 0
    if xa > xb:
        return 6 if ya == yb else (5 if ya < yb else 7)
    return 2 if ya == yb else (3 if ya < yb else 1)


def adecuado(general, a, b):
    return abs(general - situacion(a, b)) <= 1


class Azar:
    """The classic linear congruential generator, reseeded from the clock before each draw."""

    def __init__(self):
        self.estado = 1

    def sacar(self, semilla):
        self.estado = (semilla * 22695477 + 1) & 0xFFFFFFFF
        return (self.estado >> 16) & 0x7FFF


class Ejecucion:
    """One run: the queue, the counters of the run loop and the simulated clock."""

    def __init__(self, grafo, reloj, limite_ms):
        self.grafo = grafo
        # The links of every node in ascending order, as the scans of 0..19 meet them.
        self.vecinos = [[i for i in range(NODOS) if grafo[n][i] == 1] for n in range(NODOS)]
        self.cola = collections.deque()
        self.ms = 0
        self.reloj = reloj
        self.limite_ms = limite_ms
        self.fin = "fin"

    def segundos(self):
        return self.reloj + self.ms // 1000

    # A packet: [origen, destino, inc_pos, contador].
    def enviar(self, desde, hacia, contador):
        self.cola.append([desde, hacia, 0, contador])
        return 1

    def enviar_a_todos(self, nodo, excluido, contador):
        enviados = 0
        for i in self.vecinos[nodo]:
            if i != excluido:
                self.cola.append([nodo, i, 0, contador])
                enviados += 1
        return enviados

    def correr(self, regla):
        """The run loop; `regla` decides at every arrival and gives the packets it sent. The
        first emission is in the queue already and is not counted."""
        cola = self.cola
        popleft, append = cola.popleft, cola.append
        total, visibles, bolas = 1, len(cola), 0
        while cola:
            paquete = popleft()
            if paquete[2] < 10:
                # The ball would be drawn here; the packet goes on a tenth further.
                paquete[2] += 1
                append(paquete)
                bolas += 1
            else:
                enviados = regla(paquete[0], paquete[1], paquete[3])
                visibles += enviados - 1
                total += enviados
            if visibles == bolas:
                bolas = 0
                self.ms += PAUSA_MS
                if self.ms > self.limite_ms and cola:
                    self.fin = "límite"
                    break
        return total


def inundacion1(e, comienzo, final):
    e.enviar_a_todos(comienzo, -1, 7)

    def regla(origen, destino, contador):
        contador -= 1
        if contador == 0 or destino == final:
            return 0
        return e.enviar_a_todos(destino, origen, contador)

    return e.correr(regla)


def inundacion2(e, comienzo, final):
    k = [0] * NODOS
    k[comienzo] = 1
    e.enviar_a_todos(comienzo, -1, 7)

    def regla(origen, destino, contador):
        if k[destino] == 1:
            return 0
        k[destino] = 1
        if destino == final:
            return 0
        return e.enviar_a_todos(destino, origen, contador)

    return e.correr(regla)


def inundacion3(e, comienzo, final):
    k = [0] * NODOS
    k[comienzo] = 1
    # The fallback candidate: the last node any scan recorded, kept across decisions.
    ultimo = {"j": 0}
    sentido = situacion(comienzo, final)
    alguno = False
    for i in e.vecinos[comienzo]:
        ultimo["j"] = i
        if adecuado(sentido, comienzo, i):
            alguno = e.enviar(comienzo, i, 0) == 1
    if not alguno and e.grafo[comienzo][ultimo["j"]] == 1:
        e.enviar(comienzo, ultimo["j"], 0)

    def regla(o, d, contador):
        if d == final:
            return 0
        sentido_d = situacion(d, final)
        enviados = 0
        for i in e.vecinos[d]:
            if i != o and k[i] != 1:
                ultimo["j"] = i
                if adecuado(sentido_d, d, i):
                    enviados += e.enviar(d, i, contador)
                    k[i] = 1
        j = ultimo["j"]
        if enviados == 0 and e.grafo[d][j] == 1 and j != o:
            enviados += e.enviar(d, j, contador)
            k[j] = 1
        return enviados

    return e.correr(regla)


def inundacion4(e, comienzo, final):
    azar = Azar()

    def elegir(nodo, sentido):
        candidatos = [i for i in e.vecinos[nodo] if adecuado(sentido, nodo, i)]
        if not candidatos:
            return -1
        return candidatos[azar.sacar(e.segundos()) % len(candidatos)]

    elegido = elegir(comienzo, situacion(comienzo, final))
    if elegido != -1:
        e.enviar(comienzo, elegido, 0)
    else:
        e.enviar_a_todos(comienzo, -1, 0)

    def regla(o, d, contador):
        if d == final:
            return 0
        elegido = elegir(d, situacion(d, final))
        if elegido != -1:
            return e.enviar(d, elegido, contador)
        # No suitable link: every link but the one back, and back along a single link.
        enviados = e.enviar_a_todos(d, o, contador)
        if len(e.vecinos[d]) == 1:
            enviados += e.enviar(d, e.vecinos[d][0], contador)
        return enviados

    return e.correr(regla)


METODOS = {1: inundacion1, 2: inundacion2, 3: inundacion3, 4: inundacion4}
NOMBRES = {1: "simple", 2: "mejorado", 3: "selectiva", 4: "aleatoria"}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("-m", "--metodo", type=int, action="append", choices=range(1, 5))
    p.add_argument("-o", "--origen", type=int, choices=range(NODOS))
    p.add_argument("-d", "--destino", type=int, choices=range(NODOS))
    p.add_argument("--todos", action="store_true")
    p.add_argument("--reloj", type=int, default=0)
    p.add_argument("--limite", type=float, default=3600)
    p.add_argument("red")
    a = p.parse_args()
    if not a.todos and (a.origen is None or a.destino is None):
        p.error("hacen falta -o y -d, o --todos")
    grafo = leer_red(a.red)
    limite_ms = a.limite * 1000
    if a.todos:
        pares = [(o, d) for o in range(NODOS) for d in range(NODOS) if o != d]
    else:
        pares = [(a.origen, a.destino)]
    for metodo in sorted(set(a.metodo or METODOS)):
        cuentas = []
        for o, d in pares:
            e = Ejecucion(grafo, a.reloj, limite_ms)
            cuentas.append(METODOS[metodo](e, o, d))
        if len(cuentas) == 1:
            print(f"{metodo} {NOMBRES[metodo]}: {cuentas[0]} paquetes ({e.fin})")
        else:
            print(
                f"{metodo} {NOMBRES[metodo]}: {len(cuentas)} pares, "
                f"media {sum(cuentas) / len(cuentas):.2f} paquetes, máximo {max(cuentas)}"
            )
    return 0


if __name__ == "__main__":
    sys.exit(main())

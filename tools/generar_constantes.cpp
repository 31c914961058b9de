// Writes the numbers that the web page's scripts share with the program as a script of their
// own, so that the page reads them from the C++ constants rather than from copies:
//
//   generar_constantes SALIDA.js
//
// The script sets `self.CONSTANTES`, which the page's scripts and its workers read alike.

#include <cstdio>
#include <fstream>
#include <string>

#include "comparar/sorteos.h"
#include "display/bolas.h"
#include "flooding/inundacion.h"
#include "network/red.h"
#include "platform/framebuffer.h"
#include "web/comparacion.h"

namespace {

struct Constante {
    const char* nombre;
    long long valor;
    const char* que; // its comment in the script
};

const Constante CONSTANTES[] = {
    {"NODOS", NODOS, "nodes of the network, 0 to NODOS - 1"},
    {"COLUMNAS_RED", COLUMNAS_RED, "nodes in a row of the picture, numbered left to right"},
    {"ANCHO", plataforma::ANCHO, "the program's picture, in its pixels"},
    {"ALTO", plataforma::ALTO, ""},
    {"NUM_METODOS", NUM_METODOS, "flooding methods, numbered from 1"},
    {"SALTOS_POR_OMISION", SALTOS_POR_OMISION, "hop counter of methods 1 and 2"},
    {"SALTOS_MAXIMO", SALTOS_MAXIMO, ""},
    {"PAUSA_MS", PAUSA_MS, "the pause of every pass at the system's speed"},
    {"SORTEOS_MAXIMO", SORTEOS_MAXIMO, "most runs of method 4's distribution"},
    {"LIMITE_COMPARACION_S", LIMITE_COMPARACION_MS / 1000,
     "a comparison's run stops after this much animation"},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: generar_constantes SALIDA.js\n");
        return 2;
    }
    std::string texto = "'use strict';\n"
                        "// Made at build time by tools/generar_constantes.cpp from grafo's C++ "
                        "constants.\n"
                        "self.CONSTANTES = Object.freeze({\n";
    for (const Constante& c : CONSTANTES) {
        texto += "  " + std::string(c.nombre) + ": " + std::to_string(c.valor) + "," +
                 (*c.que != '\0' ? std::string(" // ") + c.que : "") + "\n";
    }
    texto += "});\n";
    std::ofstream salida(argv[1], std::ios::binary);
    salida << texto;
    salida.close();
    if (!salida) {
        std::fprintf(stderr, "generar_constantes: no se pudo escribir %s\n", argv[1]);
        return 1;
    }
    return 0;
}

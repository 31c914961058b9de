/*
 * Turns a network file into a link: the file is read into a matrix, the matrix and the chosen run
 * become an Estado, and enlace_de makes the text.
 */
#include "enlazar.h"

#include <cstdio>
#include <optional>
#include <string>

#include "enlace/enlace.h"
#include "network/red.h"
#include "salida.h"

namespace {

Estado estado_de(const Opciones& op, const std::int16_t (*matriz)[NODOS]) {
    Estado e;
    e.red = enlaces_de(matriz);
    // With no origin the Estado carries the network alone.
    if (op.origen < 0) {
        return e;
    }
    // The highest method chosen wins: 2 and 5 give 5.
    for (int m = 1; m <= NUM_METODOS; ++m) {
        e.metodo = op.metodos[m] ? m : e.metodo;
    }
    e.origen = op.origen;
    e.destino = op.destino;
    e.saltos = op.saltos_dado ? op.saltos : -1;
    e.reloj = op.reloj_dado ? op.reloj : -1;
    e.pasada = static_cast<int>(op.pasada);
    return e;
}

} // namespace

int escribir_enlace(const Opciones& op) {
    std::int16_t matriz[NODOS][NODOS] = {};
    std::optional<FalloRed> primero;
    auto anotar = [&primero](const FalloRed& f) { primero = primero ? primero : f; };
    std::string mensaje;
    if (!leer_red_de_archivo(op.fichero, matriz, false, anotar, &mensaje)) {
        std::fputs(mensaje.c_str(), stderr);
        return 1;
    }
    // A file that was read may still have faults; one is enough to refuse the link.
    if (primero) {
        std::fputs(mensaje_fallo(op.fichero, *primero).c_str(), stderr);
        return 1;
    }
    std::string enlace, error;
    if (!enlace_de(op.enlace, estado_de(op, matriz), &enlace, &error)) {
        std::fprintf(stderr, "inundar: %s\n", error.c_str());
        return 1;
    }
    escribir("%s\n", enlace.c_str());
    return 0;
}

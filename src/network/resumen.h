#pragma once

// What the links of a network say of it, as `inundar --comprobar` writes it and the page shows
// it after the network is loaded: a file that the reader accepts can still hold surprises (a
// wrong link count takes its neighbours across lines).

#include <cstdint>
#include <string>
#include <vector>

#include "network/red.h"

// The links counted (each way one), those one way only and those of a node to itself, the
// nodes without links, and whether every node reaches every other: one line each, each ended.
std::string resumen_red(const std::int16_t (*matriz)[NODOS]);

// The figures of those lines: the lists name nodes ("7") and one-way links ("3→4"); the pair
// is the first that no path joins, -1 and -1 when every node reaches every other.
struct CifrasRed {
    int enlaces = 0;
    std::vector<std::string> un_sentido, a_si_mismo, aislados;
    int sin_camino_desde = -1, sin_camino_hasta = -1;
};
CifrasRed cifras_red(const std::int16_t (*matriz)[NODOS]);
void primer_par_sin_camino(const std::int16_t (*matriz)[NODOS], int& desde, int& hasta);

// The same in one short line, for a title: "31 enlaces · 0 sin enlaces · 0 en un sentido ·
// todos llegan a todos", the first few nodes or links of each list named.
std::string resumen_breve(const std::int16_t (*matriz)[NODOS]);

// Whether node `nodo` has a link to or from another node.
bool nodo_enlazado(const std::int16_t (*matriz)[NODOS], int nodo);

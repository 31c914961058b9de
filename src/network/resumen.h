#pragma once

// What the links of a network say of it, as `inundar --comprobar` writes it and the page shows
// it after the network is loaded: a file that the reader accepts can still hold surprises (a
// wrong link count takes its neighbours across lines).

#include <cstdint>
#include <string>

#include "network/red.h"

// The links counted (each way one), those one way only and those of a node to itself, the
// nodes without links, and whether every node reaches every other: one line each, each ended.
std::string resumen_red(const std::int16_t (*matriz)[NODOS]);

// Whether node `nodo` has a link to or from another node.
bool nodo_enlazado(const std::int16_t (*matriz)[NODOS], int nodo);

#pragma once

// The network as a value that editing changes: its links one bit each, the edits made since it
// was loaded (to undo and redo), and its text in the network file's format.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "network/red.h"

// The links of a network: bit i * NODOS + j for the one-way link from node i to node j.
struct Enlaces {
    std::bitset<NODOS * NODOS> bits;

    bool hay(int i, int j) const { return bits[std::size_t(i * NODOS + j)]; }
    void poner(int i, int j, bool si) { bits[std::size_t(i * NODOS + j)] = si; }
    bool operator==(const Enlaces&) const = default;
};

Enlaces enlaces_de(const std::int16_t (*matriz)[NODOS]);
void copiar_enlaces(const Enlaces& enlaces, std::int16_t (*matriz)[NODOS]);

// The pick of node `a` then node `b`: both ways, the link goes when either way was there and
// comes both ways when neither was; one way only, that way comes or goes. A node with itself
// is no link: nothing changes.
Enlaces con_eleccion(Enlaces enlaces, int a, int b, bool un_sentido);

// The network in the network file's format, as the reader reads it: a line for each node with
// links leaving it, "node,count,neighbour,...", the nodes and their neighbours in order.
std::string texto_de_red(const Enlaces& enlaces);

// Every state since the network was loaded, the one shown at `actual`. A new change drops
// those that were undone.
struct Historial {
    std::vector<Enlaces> estados;
    std::size_t actual = 0;
};

Historial historial_desde(const Enlaces& inicial);
const Enlaces& estado_actual(const Historial& h);
// False when the change leaves the links as they were: nothing is recorded.
bool anotar(Historial& h, const Enlaces& nuevo);
// False when there is nothing to undo, or to redo.
bool deshacer(Historial& h);
bool rehacer(Historial& h);

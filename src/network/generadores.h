#pragma once

// Networks made whole at a key: the grid of the 20 nodes, with or without its diagonals, a
// ring, a star, a tree, none, and a random connected one. Every link of them goes both ways.

#include <cstdint>

#include "network/edicion.h"

// What the random network is drawn from: the share of the 190 pairs of nodes linked, in per
// cent (never fewer than a tree's 19 pairs, which keep it connected), and the seed.
struct Azar {
    int densidad = 30;
    std::uint64_t semilla = 1;
};
constexpr int DENSIDAD_MINIMA = 10, DENSIDAD_MAXIMA = 100, PASO_DE_DENSIDAD = 10;

struct Generador {
    char32_t tecla;
    const char* nombre;
    Enlaces (*generar)(const Azar& azar);
    bool al_azar; // drawn from `Azar`: another seed, another network
};

extern const Generador GENERADORES[7];

// The generator of the key, or null.
const Generador* generador_de(char32_t tecla);

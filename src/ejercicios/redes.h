#pragma once

// The networks of the exercises: the example networks, built into the program, and random
// connected networks of the 20 nodes drawn from a seed, each as the text of a network file.

#include <span>
#include <string>

#include "ejercicios/azar.h"

struct EjemploRed {
    const char* fichero; // its name in examples/
    const char* texto;
    // The pair it is a worked example of, -1 and -1 for none.
    int origen;
    int destino;
};

// Every example network, as examples/ejemplos.json lists them (made by the build).
std::span<const EjemploRed> ejemplos_de_red();

// A connected network of the 20 nodes drawn from `azar`: links only between neighbours of the
// grid, across or diagonally, each both ways. A tree of such links joins every node first, and
// then each other link is added with a chance of its own, low enough for diagonals that method
// 1's counts stay readable. Its lines in node order, each node's neighbours in rising order.
std::string red_al_azar(Azar& azar);

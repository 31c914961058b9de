#pragma once

// A teacher's set of exercises, one a line, read from its text:
//
//   # Semana 3: la inundación          (a comment, from # to the line's end)
//   4127                               (the exercise of a seed)
//   malla.txt tipo=1 metodo=1 origen=0 destino=19 saltos=3
//   mi_red.txt tipo=2 metodo=2 origen=3 destino=12 nodo=8
//   malla.txt tipo=4 origen=0 destino=19 saltos=4 reloj=1766400000
//
// A line that is no seed names a network file, then keys as the JSON of an exercise names them,
// each once, in any order: tipo (1..5), forma (2 for the second form of questions 1 and 3),
// metodo (1..4, for questions 1 to 3), origen, destino, nodo (0..19; question 2 and question 3's
// second form), saltos (1..15, methods 1 and 2 and question 4; 7 when not given), reloj (question
// 4; 0 when not given).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ejercicios/ejercicio.h"
#include "network/red.h"

// The most exercises a sheet or a set holds: a week of a class of forty, with room to spare.
constexpr int EJERCICIOS_MAXIMO = 1000;

// The text of the network file `nombre` as the set names it; false with the reason in `error`.
using AbrirRed =
    std::function<bool(const std::string& nombre, std::string& texto, std::string& error)>;

// Every exercise of the set, in its order, each answered; the faults, every one at its line and
// column, in `fallos` (then the exercises are not to be used). A network refused, or a question
// its runs cannot answer, is a fault at the network's name; a set with no exercise, one at its
// start.
std::vector<Ejercicio> leer_conjunto(std::string_view texto, const AbrirRed& abrir,
                                     std::vector<FalloRed>& fallos);

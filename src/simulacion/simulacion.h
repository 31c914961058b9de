#pragma once

// The core of a run: one simulation between two nodes with a method, and the one way back to a
// fresh start. The dialogue, the comparisons and the page's programs all run it from here.

#include <cstdint>

namespace plataforma {
class Backend;
}

// Every piece of the program's state as a fresh start finds it: no links and no node
// positions, an empty queue and ball table, no images, no last run, the hop counter of 7, the
// random generator's first seed, runs counted from 1, nobody listening to the events or told the
// runs in words, and the platform as `reiniciar_plataforma` leaves it, on `backend`. Tests, the
// fuzz targets and any front end that runs the dialogue more than once call it in between.
void reiniciar_programa(plataforma::Backend* backend);

// One simulation as a repetition of the dialogue runs it once the three questions are answered:
// marks the two nodes, runs method `metodo` (1..4) in the dialogue's text window and writes its
// result line. Returns the packets transmitted; `ultima_ejecucion` tells how the run ended.
std::int64_t simular(int metodo, int origen, int destino);

// Writes grafo's result line where the cursor is: "Numero de paquetes transmitidos : N".
void escribir_resultado(std::int64_t paquetes);

#pragma once

// The program: the command line, the network file and the repetitions of the dialogue, on
// whatever back end is in use. Returns the exit status.
int programa_grafo(int argc, char** argv);

// The repetitions of the dialogue on the network already in `grafo`, until the user answers "n"
// or input ends; then graphics are closed. Returns the exit status.
int dialogo_grafo();

#include <cstdint>

namespace plataforma {
class Backend;
}

// Every piece of the program's state as a fresh start finds it: no links and no node
// positions, an empty queue and ball table, no images, no last run, the hop counter of 7, the
// random generator's first seed, runs counted from 1, and the platform as `reiniciar_plataforma`
// leaves it, on `backend`. Tests, the fuzz targets and any front end that runs the dialogue more
// than once call it in between.
void reiniciar_programa(plataforma::Backend* backend);

// One simulation as a repetition of the dialogue runs it once the three questions are answered:
// marks the two nodes, runs method `metodo` (1..4) in the dialogue's text window and writes its
// result line. Returns the packets transmitted; `ultima_ejecucion` tells how the run ended.
std::int64_t simular(int metodo, int origen, int destino);

// Writes grafo's result line where the cursor is: "Numero de paquetes transmitidos : N".
void escribir_resultado(std::int64_t paquetes);

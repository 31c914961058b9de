#pragma once

// The program: the command line, the network file and the repetitions of the dialogue, on
// whatever back end is in use. Returns the exit status.
int programa_grafo(int argc, char** argv);

#include <cstdint>

// One simulation as a repetition of the dialogue runs it once the three questions are answered:
// marks the two nodes, runs method `metodo` (1..4) in the dialogue's text window and writes its
// result line. Returns the packets transmitted; `ultima_ejecucion` tells how the run ended.
std::int32_t simular(int metodo, int origen, int destino);

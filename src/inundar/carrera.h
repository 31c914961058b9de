#pragma once

// The race: the chosen methods between the same two nodes, each run from the same clock,
// shown side by side pass by pass in one animated GIF.

#include <vector>

#include "ejecucion.h"
#include "opciones.h"

// Runs every chosen method with its animation and writes the race to op.carrera, and with
// op.png the mosaic of the marked pictures. The results go to `resultados` in the order of the
// methods. Returns the file that could not be written, with the reason in `motivo`, or nullptr.
const char* correr_carrera(const Opciones& op, BackendInundar& b,
                           std::vector<Resultado>& resultados, std::string& motivo);

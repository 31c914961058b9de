#pragma once

// The race, the maps and the chart written as files: GIF and PNG through the safe writers, so a
// file is complete or not there.

#include <cstdint>
#include <string>
#include <vector>

#include "comparar/ejecucion.h"
#include "opciones.h"

// Runs every chosen method with its animation and writes the race to op.carrera, and with
// op.png the mosaic of the marked pictures. The results go to `resultados` in the order of the
// methods. Returns the file that could not be written, with the reason in `motivo`, or nullptr.
const char* correr_carrera(const Opciones& op, BackendInundar& b,
                           std::vector<Resultado>& resultados, std::string& motivo);

// The maps of the runs of --todos, method by method; false, with the reason, when the file
// cannot be written.
bool escribir_mapa(const char* nombre, const std::vector<Resultado>& resultados,
                   std::string& motivo);

// The chart of the runs of one pair, `en_vuelo[i]` the packets in flight at every pause of
// `resultados[i]`; false, with the reason, when the file cannot be written.
bool escribir_grafica(const char* nombre, const Opciones& op,
                      const std::vector<Resultado>& resultados,
                      const std::vector<std::vector<std::int64_t>>& en_vuelo, std::string& motivo);

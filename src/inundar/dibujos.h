#pragma once

// The race, the maps and the chart written as files: GIF and PNG through the safe writers, so a
// file is complete or not there.

#include <cstdint>
#include <string>
#include <vector>

#include "comparar/diagrama.h"
#include "comparar/ejecucion.h"
#include "comparar/sorteos.h"
#include "imagenes/gif.h"
#include "opciones.h"

// What stopped the methods of a race that were still running, as --limite stops a run.
enum class CorteCarrera {
    Ninguno,
    Memoria, // a method's frames filled its share of the race's memory
    Tamano,  // the GIF passed its size limit
};

// Runs every chosen method with its animation and writes the race to op.carrera, and with
// op.png the mosaic of the marked pictures. The results go to `resultados` in the order of the
// methods. Once the GIF passes `limite_bytes`, or a method's frames fill its share of the
// race's memory, the methods still running stop there, and `corte` says which. Returns the
// file that could not be written, with the reason in `motivo`, or nullptr.
const char* correr_carrera(const Opciones& op, BackendInundar& b,
                           std::vector<Resultado>& resultados, CorteCarrera& corte,
                           std::string& motivo, std::uint64_t limite_bytes = LIMITE_GIF_MIB << 20);

// The maps of the runs of --todos, method by method; false, with the reason, when the file
// cannot be written.
bool escribir_mapa(const char* nombre, const std::vector<Resultado>& resultados,
                   std::string& motivo);

// The chart of the runs of one pair, `en_vuelo[i]` the packets in flight at every pause of
// `resultados[i]`; false, with the reason, when the file cannot be written.
bool escribir_grafica(const char* nombre, const Opciones& op,
                      const std::vector<Resultado>& resultados,
                      const std::vector<SerieEnVuelo>& en_vuelo, std::string& motivo);

// The histogram of the packets of the runs of --sorteos; false, with the reason, when the file
// cannot be written.
bool escribir_histograma(const char* nombre, const Opciones& op,
                         const std::vector<Resultado>& resultados, const Distribucion& d,
                         std::string& motivo);

// The diagram of a run's copies over time; false, with the reason, when the file cannot be
// written.
bool escribir_diagrama(const char* nombre, const Diagrama& d, std::string& motivo);

#pragma once

// One run recorded as an animated GIF: the marked picture, the screen at every pause that shows
// balls, and the screen with the result line.

#include <cstdint>
#include <string>

#include "comparar/ejecucion.h"
#include "imagenes/gif.h"

enum class Grabacion {
    Completa,
    Cortada, // the GIF reached its size limit: the run stopped there, as at the time limit
    Fallida, // the file could not be written: nothing of it is left
};

// Runs method `metodo` between the two nodes, on a screen that shows the network with the two
// marked, into the GIF `nombre`. Once the file passes `limite_bytes` the run stops at its next
// pause, as --limite stops it, and the GIF still ends with the result line. For Fallida,
// `motivo` says why.
Grabacion grabar_gif(const char* nombre, BackendInundar& b, int metodo, int origen, int destino,
                     Resultado& r, std::string& motivo,
                     std::uint64_t limite_bytes = LIMITE_GIF_MIB << 20);

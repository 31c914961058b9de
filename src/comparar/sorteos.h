#pragma once

// Method 4's chance: the packets of its runs between one pair, each with the clock one second
// after the one before, as a distribution.

#include <cstdint>
#include <string>
#include <vector>

#include "ejecucion.h"

struct Distribucion {
    std::int64_t sorteos = 0;
    double media = 0;
    double mediana = 0;
    double cuartil_inferior = 0;
    double cuartil_superior = 0;
    std::int64_t minimo = 0;
    std::int64_t maximo = 0;
    std::int64_t reloj_del_maximo = 0; // the first run that gave it
    std::int64_t sin_terminar = 0;     // runs stopped by the limit or the queue
};

// Of the packets transmitted by `resultados`, run i on the clock `reloj + i`. The quartiles and
// the median interpolate between the two runs nearest, as spreadsheets do.
Distribucion distribucion(const std::vector<Resultado>& resultados, std::int64_t reloj);

// Two decimals at most, none that is a zero at the end: "12.25", "10.5", "7".
std::string breve(double valor);

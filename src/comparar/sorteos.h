#pragma once

// Method 4's chance: the packets of its runs between one pair, each with the clock one second
// after the one before, as a distribution.

#include <cstdint>
#include <string>
#include <vector>

#include "ejecucion.h"

// The most runs one distribution takes: on the full grid, with its default limit, they take
// seconds.
constexpr int SORTEOS_MAXIMO = 100000;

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

// `texto` as a number of runs: whole decimal digits, nothing else, from 1 to SORTEOS_MAXIMO;
// false, with the reason that inundar's --sorteos and the page give, for any other text.
bool leer_sorteos(const char* texto, int& sorteos, std::string& error);

// The distribution as one JSON object, `primero` the first run (its method and pair), `reloj`
// its clock.
std::string json_de_distribucion(const Resultado& primero, const Distribucion& d,
                                 std::int64_t reloj);

#pragma once

// A run as a table in numbers, one row per drawing pass, read off its events: the copies in
// flight as the pass ends, and the packets transmitted and the deliveries made up to it. The one
// table inundar --pasadas writes and the page fills as its run goes.

#include <cstdint>
#include <functional>
#include <string>

#include "flooding/sucesos.h"

struct FilaPasada {
    std::int64_t pasada = 0;
    std::int64_t en_vuelo = 0;     // copies on their links as the pass ends
    std::int64_t transmitidos = 0; // the run's count so far, the number its result line gives
    std::int64_t entregas = 0;     // copies that reached the destination, this pass included
    bool operator==(const FilaPasada&) const = default;
};

// The events of a run as they come: every pass is handed to `cerrada` once it is over, in order,
// the passes in which copies only travel included.
struct CuentaPasadas {
    FilaPasada cuenta;         // the figures so far, `pasada` the pass of the latest event
    std::int64_t cerradas = 0; // the passes handed over
    std::function<void(const FilaPasada&)> cerrada;
};

// A run that starts from the count `inicial` (cuenta_de_partida()).
CuentaPasadas empezar_pasadas(std::int64_t inicial, std::function<void(const FilaPasada&)> cerrada);

// Adds one event, of the pass under way or a later one.
void oir_suceso(CuentaPasadas& c, const Suceso& s);

// Hands over every pass up to `pasada` and to the pass of the latest event: at a pause, the pass
// shown; at the run's end, its drawing passes, which the passes after its last events (a run
// stopped while copies travel) make more, or its last arrivals, one pass after the last drawn,
// fewer.
void cerrar_pasadas(CuentaPasadas& c, std::int64_t pasada);

// The table as CSV: its header line, and one line per pass; both end in "\n".
extern const char* const CABECERA_CSV_PASADAS;
std::string csv_de_pasada(const FilaPasada& f);
// One pass as one JSON object on one line, after the run's method and pair, "\n" included.
std::string json_de_pasada(const FilaPasada& f, int metodo, int origen, int destino);

#pragma once

// Explain mode's figures, read off the run's events and nothing else: what every node did with
// the copies it received, the copies on every link, and the count broken down by the links the
// copies had travelled when they were sent. Its marks are drawn over a copy of the screen shown.

#include <cstdint>
#include <string>

#include "flooding/sucesos.h"
#include "network/red.h"
#include "platform/framebuffer.h"

struct CuentaNodo {
    std::int64_t primeras = 0;   // first copies received (one at most)
    std::int64_t duplicadas = 0; // copies received after the first
    std::int64_t reenvios = 0;   // copies it forwarded
    std::int64_t descartes = 0;  // copies it forwarded nowhere
};

struct Explicacion {
    bool hay = false;         // a run has been heard
    std::int64_t pasada = 0;  // the pass of the latest event
    std::int64_t inicial = 0; // the count the run started from
    CuentaNodo nodos[NODOS];
    std::int64_t en_enlace[NODOS][NODOS] = {}; // copies on their way from i to j
    // The copies on a link all went out in the same pass with the same counter: the copies of
    // a run move a generation at a time.
    std::int64_t enviadas_en[NODOS][NODOS] = {};
    int contador_en[NODOS][NODOS] = {};
    bool alcanzado[NODOS] = {};           // a copy reached it (the origin holds one)
    std::int64_t descarto_en[NODOS] = {}; // the pass of its latest descarte, 0 for none
    // Copies sent by the nodes that copies reached after k + 1 links: the terms of the count
    // after the first; the origin's first emission is not counted. Those sent after more links
    // than the table holds (long walks of method 4) are summed in `mas_alla`.
    static constexpr int SALTOS = 64;
    std::int64_t por_salto[SALTOS] = {};
    int terminos = 0; // the entries of `por_salto` in use
    std::int64_t mas_alla = 0;
    std::int64_t duplicadas = 0;
};

// A run starts: the figures are emptied, and the run's events are heard from now on.
void empezar_explicacion();
// The run is over: its figures stay on show, nobody listens any more.
void acabar_explicacion();
// The figures as the events heard so far give them.
const Explicacion& explicacion();
// Adds one event. An event of a pass before the latest heard is a replay of the run from that
// pass: the figures go back to where they stood before it.
void oir_suceso(const Suceso& s);

// "1 + 3 = 4 · 2 duplicadas": the count broken down by links travelled, and the duplicates.
std::string desglose(const Explicacion& e);

// Explain mode's marks over `copia`: each node's number and copies, the copies on a link when
// more than one, the legend and the count's breakdown.
void marcar_explicacion(plataforma::Framebuffer& copia);

// From now on `otro` hears every event explain mode hears (the page's log of the run); nullptr
// for nobody, as `reiniciar_programa` leaves it.
void acompanar_explicacion(const OyenteSucesos* otro);

// No run heard, nobody listening: as at program start.
void reiniciar_explicacion();

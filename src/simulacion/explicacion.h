#pragma once

// Explain mode's figures, read off the run's events and nothing else: what every node did with
// the copies it received, the copies on every link, and the count broken down by the links the
// copies had travelled when they were sent. Its marks are drawn over a copy of the screen shown.

#include <cstdint>
#include <string>
#include <vector>

#include "flooding/sucesos.h"
#include "network/red.h"
#include "platform/backend.h"
#include "platform/framebuffer.h"

// The reasons a node forwards nothing, in the order of `Motivo` after `Ninguno`.
constexpr int MOTIVOS = 5;

struct CuentaNodo {
    std::int64_t primeras = 0;             // first copies received (one at most)
    std::int64_t duplicadas = 0;           // copies received after the first
    std::int64_t reenvios = 0;             // copies it forwarded
    std::int64_t descartes = 0;            // copies it forwarded nowhere
    std::int64_t por_motivo[MOTIVOS] = {}; // the descartes, by why
};

struct Explicacion {
    bool hay = false;         // a run has been heard
    bool acabada = false;     // and it is over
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

// "12 ya visto, 3 contador": a node's descartes by why, the commonest first.
std::string descartes_de(const CuentaNodo& n);

// The lines of the panel, in full words: the legend, the pass on screen, a row per node (number,
// copies received as first + duplicates, forwarded, dropped and why) and the count's breakdown.
std::vector<std::string> lineas_del_panel(const Explicacion& e, const plataforma::Marcador& m);

// Explain mode's marks over `copia`: each node's number and copies, the copies on a link when
// more than one; and beside it, in `panel`, what they mean and the figures in full.
void marcar_explicacion(plataforma::Framebuffer& copia, plataforma::Panel& panel);

// From now on `otro` hears every event explain mode hears (the page's log of the run); nullptr
// for nobody, as `reiniciar_programa` leaves it.
void acompanar_explicacion(const OyenteSucesos* otro);

// No run heard, nobody listening: as at program start.
void reiniciar_explicacion();

#pragma once

// A run told in Spanish words, one line per node and pass, from its events: what copies a node
// received in a pass and what it did with them. The one wording the page and inundar --texto
// write.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "flooding/sucesos.h"
#include "network/red.h"

// The longest line, so that a log reads one line per row and a screen reader one sentence.
constexpr std::size_t LARGO_MAXIMO_RELATO = 120;

// The nodes of the bits of `nodos` in words, "2, 8 y 12"; past `maximo` of them, counted: "5
// vecinos".
std::string lista_de_nodos(std::uint32_t nodos, int maximo);

// What the lines of a run need beyond its events.
struct DatosRelato {
    bool con_contador; // the method's copies carry a hop counter
    int origen, destino;
};

// What one node did in one pass, gathered from its events.
struct PasadaDeNodo {
    std::int64_t pasada = 0;
    std::int64_t copias = 0; // llegadas
    bool primera = false;    // one of them is the node's first copy
    std::uint32_t de = 0;    // bit n: a copy came from node n
    int desde = -1;          // the first copy's sender and counter
    int saltos = 0;
    std::int64_t reenviadas = 0;
    std::uint32_t hacia = 0;                   // bit n: a copy went out to node n
    std::array<std::int64_t, 6> descartadas{}; // by Motivo
    std::int64_t entregas = 0;
    int enlaces = 0;           // the links the copies delivered travelled
    std::uint32_t emision = 0; // the origin's first copies, by the node they go to
    int saltos_emision = 0;
};

// Adds one event of the node and pass to what it did.
void anotar_suceso(PasadaDeNodo& p, const Suceso& s);

// The line that tells what node `nodo` did in its pass, at most LARGO_MAXIMO_RELATO
// characters: "Pasada 21 · el nodo 7 recibe de 6 su primera copia (quedan 4 saltos); la reenvía
// a 2, 8 y 12". Empty when nothing happened there.
std::string frase_de_pasada(const PasadaDeNodo& p, int nodo, const DatosRelato& datos);

// The same, from the node's events of one pass.
std::string relatar(std::span<const Suceso> sucesos, const DatosRelato& datos);

// One line of the pass `Relato::pasada`, about node `nodo`.
using EscribirLinea = std::function<void(int nodo, std::string_view linea)>;

// The events of a run as they come, told when each pass ends: its lines in the order of the
// nodes, each to `escribir`.
struct Relato {
    DatosRelato datos;
    EscribirLinea escribir;
    std::int64_t pasada = -1;
    std::array<PasadaDeNodo, NODOS> nodos{};
};

void oir_suceso(Relato& r, const Suceso& s);
// Tells the pass still open, at the end of the run.
void terminar_relato(Relato& r);

#pragma once

// The maps of every pair: for each method a 20 x 20 grid, origin by row and destination by
// column, each cell coloured by the packets transmitted between the two nodes.

#include <cstdint>
#include <string>
#include <vector>

#include "ejecucion.h"
#include "lienzo.h"

// Where a panel's grid lies: cell (origen, destino) spans x from X_MAPA + destino * ANCHO_CASILLA
// and y from Y_MAPA + origen * ALTO_CASILLA, one pixel less each way, the last left black.
constexpr int X_MAPA = 28, Y_MAPA = 44;
constexpr int ANCHO_CASILLA = 26, ALTO_CASILLA = 20;

// The colour scale of one grid: consecutive ranges of packets, each with its colour, from the
// fewest to the most any pair that ended and reached its destination needed; logarithmic when
// the most are many times the fewest.
struct Escala {
    std::vector<std::int64_t> desde; // the first count of every range, ascending
    std::int64_t hasta = 0;          // the last count of the last range
    bool logaritmica = false;
};

Escala escala_de(const std::vector<std::int64_t>& paquetes);
// The range of the scale that holds `paquetes`, counted from 0.
int rango_de(const Escala& e, std::int64_t paquetes);

// The colours of the ranges, from the fewest packets to the most, and of the pairs apart.
constexpr int COLORES_ESCALA[] = {1, 9, 3, 11, 10, 14, 12, 4}; // blue to red
constexpr int COLOR_NO_LLEGA = 8;                              // ended, nothing delivered
constexpr int COLOR_SIN_TERMINAR = 13;                         // stopped by the limit or the queue

// The pairs apart carry a pattern too, so that no colour alone tells them, in their cells and
// their swatches: light stripes over the grey of "no llega", black dots over the magenta of
// "sin terminar" (`en_la_trama`, lienzo.h).

// A count in the three characters a cell has room for, rounded down: 968, 12k (12,000 to
// 12,999), .1M (100,000 to 199,999), 3M, 2G.
std::string cifra_breve(std::int64_t n);

// One panel per method of `resultados` (the runs of every pair, method by method, as
// ejecutar_todos gives them), two to a row.
Mosaico dibujar_mapa(const std::vector<Resultado>& resultados);

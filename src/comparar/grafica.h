#pragma once

// The load over time: the packets in flight at every drawing pass of each run, one line per
// method, on one screen.

#include <cstdint>
#include <string>
#include <vector>

#include "ejecucion.h"
#include "sorteos.h"

// The plot area of the screen, edges included.
constexpr int X0_GRAFICA = 64, X1_GRAFICA = 624, Y0_GRAFICA = 48, Y1_GRAFICA = 416;

// The step of 1, 2 or 5 times a power of ten that divides `hasta` in at most `marcas` parts: the
// marks of an axis.
std::int64_t paso_redondo(std::int64_t hasta, int marcas);

// The seconds of animation of `pausas` pauses, "8.4".
std::string segundos_con_un_decimal(std::int64_t pausas);

// The colour of every method's line, by its number.
constexpr int COLORES_METODO[NUM_METODOS + 1] = {0, 12, 10, 11, 14};

// Draws on the screen the chart of the runs from `origen` to `destino`, `en_vuelo[i]` the
// packets in flight at every pause of `resultados[i]`.
void dibujar_grafica(int origen, int destino, const std::vector<Resultado>& resultados,
                     const std::vector<SerieEnVuelo>& en_vuelo);

// Draws on the screen the histogram of the packets of method 4's runs from `origen` to
// `destino`, `d` their distribution: how many runs transmitted each number of packets (or each
// range, when they spread wide), those the limit stopped stacked on top in another colour.
void dibujar_histograma(int origen, int destino, const std::vector<Resultado>& resultados,
                        const Distribucion& d);

// The packets of the histogram's bar over the screen's column `x` (a bar's own column or the gap
// after it), from `desde` to `hasta`; false where there is no bar.
bool paquetes_de_la_barra(const std::vector<Resultado>& resultados, const Distribucion& d, int x,
                          std::int64_t& desde, std::int64_t& hasta);

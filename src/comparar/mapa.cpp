/*
 * Turns the runs of every pair into coloured grids, one panel per method, gathered in one picture.
 * dibujar_mapa splits the runs by method; for each group, dibujar_panel builds a scale from the
 * normal runs, then paints the cells, the scale and the legend on the shared screen, which is
 * copied out before the next panel clears it. Each panel has its own scale, so the same colour can
 * stand for different counts under two methods.
 */
#include "mapa.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "idioma/idioma.h"
#include "lienzo.h"
#include "network/red.h"
#include "platform/graficos.h"

namespace plt = plataforma;

namespace {

// Tied to two other places: COLORES_ESCALA needs a colour for each range, and escala_de divides
// its exponent by a literal 8.0.
constexpr int RANGOS = 8;
// The most can be this many times the fewest before the ranges grow by a factor each.
constexpr double PROPORCION_LINEAL = 20;
// The grid's 20 columns end at 28 + 20 * 26 = 548, so the scale starts 8 pixels to their right.
constexpr int X_ESCALA = 556, Y_ESCALA = Y_MAPA;

// The runs that shape the scale. color_de must send exactly these to rango_de, or a cell would
// take a colour from a scale that does not cover its count.
bool normal(const Resultado& r) {
    return r.resumen.fin == FinEjecucion::Fin && r.resumen.entregas > 0;
}

// The end of the run is tested first: one that was stopped with nothing delivered counts as
// unfinished, not as failing to arrive.
int color_de(const Escala& e, const Resultado& r) {
    if (r.resumen.fin != FinEjecucion::Fin) {
        return COLOR_SIN_TERMINAR;
    }
    if (r.resumen.entregas == 0) {
        return COLOR_NO_LLEGA;
    }
    return COLORES_ESCALA[rango_de(e, r.resumen.total_paquetes)];
}

// The colour alone can choose the pattern because neither of these two appears in COLORES_ESCALA.
Trama trama_de(int fondo) {
    return fondo == COLOR_NO_LLEGA       ? Trama::Rayas
           : fondo == COLOR_SIN_TERMINAR ? Trama::Puntos
                                         : Trama::Ninguna;
}

// A box of `fondo` with its pattern, if the colour has one.
void caja_de(int x1, int y1, int x2, int y2, int fondo) {
    const Trama t = trama_de(fondo);
    caja_con_trama(x1, y1, x2, y2, fondo, t, t == Trama::Rayas ? plt::LIGHTGRAY : plt::BLACK);
}

// Black figures on the light colours, white ones on the dark.
int color_de_letra(int fondo) {
    return fondo == plt::BLUE || fondo == plt::LIGHTBLUE || fondo == plt::RED ||
                   fondo == plt::DARKGRAY
               ? plt::WHITE
               : plt::BLACK;
}

// The figure on a plain patch of the cell's colour, which a pattern would break up.
void casilla(const Escala& e, const Resultado& r) {
    int x = X_MAPA + r.destino * ANCHO_CASILLA, y = Y_MAPA + r.origen * ALTO_CASILLA;
    int fondo = color_de(e, r);
    caja_de(x, y, x + ANCHO_CASILLA - 2, y + ALTO_CASILLA - 2, fondo);
    std::string n = cifra_breve(r.resumen.total_paquetes);
    // The centre falls at x + 13, so three characters, 24 pixels, cover x + 1 to x + 24 and just
    // fit the cell's 25 columns.
    const int centro = x + (ANCHO_CASILLA - 1) / 2 + 1, arriba = y + (ALTO_CASILLA - 1 - 16) / 2;
    if (trama_de(fondo) != Trama::Ninguna) {
        const int izquierda = centro - ancho_texto(n) / 2;
        caja(izquierda, arriba, izquierda + ancho_texto(n) - 1, arriba + 15, fondo);
    }
    texto_centrado(centro, arriba, n, color_de_letra(fondo));
}

void numeros_de_nodo() {
    for (int n = 0; n < NODOS; ++n) {
        std::string s = std::to_string(n);
        texto_centrado(X_MAPA + n * ANCHO_CASILLA + (ANCHO_CASILLA - 1) / 2 + 1, Y_MAPA - 20, s,
                       plt::LIGHTGRAY);
        texto(X_MAPA - 4 - ancho_texto(s), Y_MAPA + n * ALTO_CASILLA + 1, s, plt::LIGHTGRAY);
    }
}

void dibujar_escala(const Escala& e) {
    texto(X_ESCALA, Y_ESCALA, _("paquetes"), plt::WHITE);
    if (e.logaritmica) {
        texto(X_ESCALA, Y_ESCALA + 16, _("(log.)"), plt::LIGHTGRAY);
    }
    int y = Y_ESCALA + 40;
    for (std::size_t i = 0; i < e.desde.size(); ++i, y += 20) {
        caja(X_ESCALA, y + 2, X_ESCALA + 11, y + 14, COLORES_ESCALA[i]);
        texto(X_ESCALA + 16, y, std::to_string(e.desde[i]), plt::LIGHTGRAY);
    }
    // With one count per range the last start is already the maximum, and no upper end is written.
    // An empty scale, when no run was normal, shows only its heading.
    if (!e.desde.empty() && e.desde.back() != e.hasta) {
        texto(X_ESCALA, y + 4, _("hasta"), plt::LIGHTGRAY);
        texto(X_ESCALA + 16, y + 20, std::to_string(e.hasta), plt::LIGHTGRAY);
    }
}

void leyenda_aparte() {
    int x = X_MAPA, y = Y_MAPA + NODOS * ALTO_CASILLA + 8;
    for (auto [color, que] :
         {std::pair{COLOR_NO_LLEGA, _("no llega al destino")},
          std::pair{COLOR_SIN_TERMINAR, _("sin terminar (límite o cola llena)")}}) {
        caja_de(x, y + 2, x + 11, y + 14, color);
        texto(x + 16, y, que, plt::LIGHTGRAY);
        x += 16 + ancho_texto(que) + 24;
    }
}

// One method's grid on the screen: its title, the node numbers, the cells, the scale.
void dibujar_panel(const Metodo& m, const std::vector<Resultado>& runs) {
    pantalla_en_blanco();
    std::string nombre = std::to_string(m.numero) + " " + _(m.nombre);
    texto(8, 4, nombre, plt::WHITE);
    texto(8 + ancho_texto(nombre), 4,
          _(": paquetes de cada origen (fila) a cada destino (columna)"), plt::LIGHTGRAY);
    numeros_de_nodo();
    std::vector<std::int64_t> normales;
    for (const Resultado& r : runs) {
        if (normal(r)) {
            normales.push_back(r.resumen.total_paquetes);
        }
    }
    // The scale needs the whole group's extremes, so it is complete before the first cell is
    // coloured.
    Escala e = escala_de(normales);
    for (const Resultado& r : runs) {
        casilla(e, r);
    }
    dibujar_escala(e);
    leyenda_aparte();
}

} // namespace

// Splits the span from fewest to most into ranges, keeping only their first counts. Up to 8
// different values get a range each. Otherwise there are 8 ranges: 10 to 100 is linear, starting
// at 10, 21, 32, 44, 55, 66, 78 and 89; 1 to 256 is logarithmic, each start double the one before,
// from 1 to 128.
Escala escala_de(const std::vector<std::int64_t>& paquetes) {
    Escala e;
    if (paquetes.empty()) {
        return e;
    }
    auto [menor, mayor] = std::minmax_element(paquetes.begin(), paquetes.end());
    std::int64_t a = *menor, b = *mayor;
    e.hasta = b;
    if (b - a + 1 <= RANGOS) {
        for (std::int64_t v = a; v <= b; ++v) {
            e.desde.push_back(v);
        }
        return e;
    }
    e.logaritmica = b >= PROPORCION_LINEAL * a;
    for (int i = 0; i < RANGOS; ++i) {
        std::int64_t d =
            e.logaritmica
                ? static_cast<std::int64_t>(std::llround(a * std::pow(double(b) / a, i / 8.0)))
                : a + static_cast<std::int64_t>(static_cast<long long>(i) * (b - a + 1) / RANGOS);
        // Rounding can repeat a start: from 1 to 20 the second comes out as 1 and is raised to 2.
        // rango_de's binary search relies on the ascending order.
        e.desde.push_back(i == 0 ? a : std::max(d, e.desde.back() + 1));
    }
    return e;
}

std::string cifra_breve(std::int64_t n) {
    constexpr const char* UNIDADES[] = {"", "k", "M", "G", "T", "P", "E", "Z"};
    int unidad = 0;
    // The largest 64-bit count stops at 9E, so the unit read below, one step further on, stays
    // inside the table.
    for (; n >= 1000; n /= 1000) {
        ++unidad;
    }
    // 123,456 is ".1M": "123k" would not fit.
    if (unidad > 0 && n >= 100) {
        return "." + std::to_string(n / 100) + UNIDADES[unidad + 1];
    }
    return std::to_string(n) + UNIDADES[unidad];
}

// upper_bound finds the first range that starts beyond the count, and the one before it holds it:
// with starts 10, 21, 32, a count of 21 gives 1 and 20 gives 0. A count below the first start, or
// an empty scale, gives 0.
int rango_de(const Escala& e, std::int64_t paquetes) {
    auto despues = std::upper_bound(e.desde.begin(), e.desde.end(), paquetes);
    return std::max(0, static_cast<int>(despues - e.desde.begin()) - 1);
}

Mosaico dibujar_mapa(const std::vector<Resultado>& resultados) {
    std::vector<std::vector<Resultado>> por_metodo;
    for (const Resultado& r : resultados) {
        // Only neighbouring runs are grouped, so a method whose runs were not consecutive would
        // get more than one panel.
        if (por_metodo.empty() || por_metodo.back().front().metodo != r.metodo) {
            por_metodo.emplace_back();
        }
        por_metodo.back().push_back(r);
    }
    Mosaico mo = mosaico(static_cast<int>(por_metodo.size()));
    for (std::size_t i = 0; i < por_metodo.size(); ++i) {
        dibujar_panel(*metodo_numero(por_metodo[i].front().metodo), por_metodo[i]);
        copiar_pantalla(mo, static_cast<int>(i), plt::pantalla());
    }
    return mo;
}

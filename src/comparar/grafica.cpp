#include "grafica.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "display/bolas.h"
#include "idioma/idioma.h"
#include "lienzo.h"
#include "platform/graficos.h"

namespace plt = plataforma;

std::int64_t paso_redondo(std::int64_t hasta, int marcas) {
    for (std::int64_t potencia = 1;; potencia *= 10) {
        for (std::int64_t k : {1L, 2L, 5L}) {
            if (k * potencia * marcas >= hasta) {
                return k * potencia;
            }
        }
    }
}

std::string segundos_con_un_decimal(std::int64_t pausas) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f", pausas * PAUSA_MS / 1000.0);
    return texto;
}

namespace {

constexpr double PROPORCION_LINEAL = 20;

// How the packets in flight map to the height of the plot: linear up to `tope`, or by the
// logarithm of one more than them, with `tope` a power of ten.
struct EjeY {
    std::int64_t tope = 1;
    bool logaritmico = false;
    std::vector<std::int64_t> marcas;

    int y(std::int64_t valor) const {
        double f = logaritmico ? std::log10(1.0 + valor) / std::log10(1.0 + tope)
                               : double(valor) / double(tope);
        return Y1_GRAFICA - static_cast<int>(std::lround(f * (Y1_GRAFICA - Y0_GRAFICA)));
    }
};

// From 0 to a round number at or above `pico`, a mark every round step.
EjeY eje_lineal(std::int64_t pico) {
    EjeY e;
    std::int64_t paso = paso_redondo(pico, 8);
    e.tope = (pico + paso - 1) / paso * paso;
    for (std::int64_t v = 0; v <= e.tope; v += paso) {
        e.marcas.push_back(v);
    }
    return e;
}

EjeY eje_y(const std::vector<SerieEnVuelo>& en_vuelo) {
    std::int64_t menor_pico = 0, mayor_pico = 1;
    for (const SerieEnVuelo& serie : en_vuelo) {
        const std::vector<std::int32_t>& v = serie.puntos;
        std::int64_t pico = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
        mayor_pico = std::max(mayor_pico, pico);
        menor_pico = pico > 0 && (menor_pico == 0 || pico < menor_pico) ? pico : menor_pico;
    }
    EjeY e;
    e.logaritmico = menor_pico > 0 && mayor_pico >= PROPORCION_LINEAL * menor_pico;
    if (e.logaritmico) {
        e.marcas.push_back(0);
        for (e.tope = 1; e.marcas.push_back(e.tope), e.tope < mayor_pico;) {
            e.tope *= 10;
        }
        return e;
    }
    return eje_lineal(mayor_pico);
}

int x_de(std::int64_t pausa, std::int64_t pausas) {
    return X0_GRAFICA +
           static_cast<int>(std::lround(double(pausa) * (X1_GRAFICA - X0_GRAFICA) / pausas));
}

// Centred under its mark, but never past the screen's right edge.
void etiqueta_x(int x, int y, const std::string& s, int color) {
    texto(std::min(x - ancho_texto(s) / 2, plt::ANCHO - ancho_texto(s)), y, s, color);
}

void marcas_y(const EjeY& ey) {
    for (std::int64_t v : ey.marcas) {
        caja(X0_GRAFICA, ey.y(v), X1_GRAFICA, ey.y(v), v == 0 ? plt::LIGHTGRAY : plt::DARKGRAY);
        std::string s = std::to_string(v);
        texto(X0_GRAFICA - 6 - ancho_texto(s), ey.y(v) - 8, s, plt::LIGHTGRAY);
    }
}

void ejes(const EjeY& ey, std::int64_t pausas) {
    marcas_y(ey);
    std::int64_t paso = paso_redondo(pausas, 10);
    for (std::int64_t p = 0; p <= pausas; p += paso) {
        int x = x_de(p, pausas);
        caja(x, Y0_GRAFICA, x, Y1_GRAFICA, p == 0 ? plt::LIGHTGRAY : plt::DARKGRAY);
        etiqueta_x(x, Y1_GRAFICA + 4, std::to_string(p), plt::LIGHTGRAY);
        etiqueta_x(x, Y1_GRAFICA + 20, segundos_con_un_decimal(p), plt::LIGHTGRAY);
    }
    texto_centrado((X0_GRAFICA + X1_GRAFICA) / 2, Y1_GRAFICA + 42,
                   _("pasadas de dibujo (y segundos de animación)"), plt::LIGHTGRAY);
}

// The first delivery: a square of the line's colour edged in white.
void marca(int x, int y, int color) {
    caja(x - 3, y - 3, x + 3, y + 3, plt::WHITE);
    caja(x - 2, y - 2, x + 2, y + 2, color);
}

// Two pixels thick, so that it shows over the grid.
void trazo(int x1, int y1, int x2, int y2) {
    plt::line(x1, y1, x2, y2);
    plt::line(x1, y1 - 1, x2, y2 - 1);
}

// The line of one run: the first emission in flight from the start, then every pause's figure
// (or every point's, at the last pause it stands for).
void linea(const EjeY& ey, std::int64_t pausas, const SerieEnVuelo& serie, int color) {
    plt::setcolor(color);
    const std::vector<std::int32_t>& v = serie.puntos;
    int x = x_de(0, pausas), y = ey.y(v.empty() ? 0 : v[0]);
    for (std::size_t p = 0; p < v.size(); ++p) {
        const std::int64_t hasta =
            std::min((static_cast<std::int64_t>(p) + 1) * serie.paso, serie.pausas);
        int x2 = x_de(hasta, pausas), y2 = ey.y(v[p]);
        trazo(x, y, x2, y2);
        x = x2;
        y = y2;
    }
}

// Each line's method number at its peak, over the line, or under it when the peak is at the
// top: lines are told apart by their numbers too, not by their colours alone. A number that
// would cover another moves right.
void numeros_de_las_lineas(const EjeY& ey, std::int64_t pausas,
                           const std::vector<Resultado>& resultados,
                           const std::vector<SerieEnVuelo>& en_vuelo) {
    std::vector<plt::Rect> puestos;
    for (std::size_t i = 0; i < resultados.size(); ++i) {
        const std::vector<std::int32_t>& v = en_vuelo[i].puntos;
        if (v.empty()) {
            continue;
        }
        const auto p = static_cast<std::int64_t>(std::max_element(v.begin(), v.end()) - v.begin());
        const std::int64_t paso = en_vuelo[i].paso;
        const int x1 = x_de(p * paso, pausas);
        const int x2 = x_de(std::min((p + 1) * paso, en_vuelo[i].pausas), pausas);
        const std::string n = std::to_string(resultados[i].metodo);
        const int ancho = ancho_texto(n);
        const int y_linea = ey.y(v[static_cast<std::size_t>(p)]);
        plt::Rect r{(x1 + x2) / 2 - ancho / 2 - 1, y_linea - 19, 0, 0};
        if (r.y1 < Y0_GRAFICA) {
            r.y1 = y_linea + 2;
        }
        auto choca = [&](const plt::Rect& o) {
            return r.x1 <= o.x2 && o.x1 <= r.x1 + ancho + 1 && r.y1 <= o.y2 && o.y1 <= r.y1 + 16;
        };
        while (std::any_of(puestos.begin(), puestos.end(), choca)) {
            r.x1 += ancho + 4;
        }
        // Inside the plot, clear of the axes.
        r.x1 = std::clamp(r.x1, X0_GRAFICA + 1, X1_GRAFICA - ancho - 2);
        r.x2 = r.x1 + ancho + 1;
        r.y2 = r.y1 + 16;
        caja(r.x1, r.y1, r.x2, r.y2, plt::BLACK);
        texto(r.x1 + 1, r.y1 + 1, n, COLORES_METODO[resultados[i].metodo]);
        puestos.push_back(r);
    }
}

void leyenda(const std::vector<Resultado>& resultados) {
    int x = 8, y = 24;
    for (const Resultado& r : resultados) {
        std::string nombre = std::to_string(r.metodo) + " " + _(metodo_numero(r.metodo)->nombre);
        plt::setcolor(COLORES_METODO[r.metodo]);
        trazo(x, y + 9, x + 19, y + 9);
        texto(x + 24, y, nombre, plt::LIGHTGRAY);
        x += 24 + ancho_texto(nombre) + 12;
    }
    marca(x + 3, y + 8, plt::DARKGRAY);
    texto(x + 12, y, _("1.ª entrega"), plt::LIGHTGRAY);
}

} // namespace

void dibujar_grafica(int origen, int destino, const std::vector<Resultado>& resultados,
                     const std::vector<SerieEnVuelo>& en_vuelo) {
    std::int64_t pausas = 1;
    for (const SerieEnVuelo& serie : en_vuelo) {
        pausas = std::max(pausas, serie.pausas);
    }
    EjeY ey = eje_y(en_vuelo);
    pantalla_en_blanco();
    std::string titulo = idioma::rellenar(_("Paquetes en vuelo en cada pasada, de {} a {}"),
                                          {std::to_string(origen), std::to_string(destino)}) +
                         (ey.logaritmico ? _(" (escala log.)") : "");
    texto(8, 4, titulo, plt::WHITE);
    ejes(ey, pausas);
    for (std::size_t i = 0; i < resultados.size(); ++i) {
        linea(ey, pausas, en_vuelo[i], COLORES_METODO[resultados[i].metodo]);
    }
    numeros_de_las_lineas(ey, pausas, resultados, en_vuelo);
    for (std::size_t i = 0; i < resultados.size(); ++i) {
        std::int64_t primera = resultados[i].resumen.pausas_primera_entrega;
        const SerieEnVuelo& serie = en_vuelo[i];
        if (primera > 0 && primera <= serie.pausas) {
            marca(x_de(primera, pausas), ey.y(serie.puntos[(primera - 1) / serie.paso]),
                  COLORES_METODO[resultados[i].metodo]);
        }
    }
    leyenda(resultados);
}

namespace {

constexpr int BARRAS_MAXIMAS = 40;
constexpr int COLOR_TERMINAN = COLORES_METODO[4];
constexpr int COLOR_SIN_TERMINAR = plt::LIGHTRED;

// The runs stopped, stacked on a bar: black stripes across their colour, so that they differ
// from those that ended by more than a colour; the legend's swatch has them too.
void caja_rayada(int x1, int y1, int x2, int y2) {
    caja_con_trama(x1, y1, x2, y2, COLOR_SIN_TERMINAR, Trama::Rayas, plt::BLACK);
}

// The runs of each bar: those that ended and those stopped, `ancho` packets a bar from `desde`.
struct Barras {
    std::int64_t desde = 0, ancho = 1;
    std::vector<std::int64_t> terminan, sin_terminar;
};

Barras barras(const std::vector<Resultado>& resultados, const Distribucion& d) {
    Barras b;
    b.ancho = paso_redondo(d.maximo - d.minimo + 1, BARRAS_MAXIMAS);
    b.desde = d.minimo / b.ancho * b.ancho;
    const std::size_t n = static_cast<std::size_t>((d.maximo - b.desde) / b.ancho + 1);
    b.terminan.assign(n, 0);
    b.sin_terminar.assign(n, 0);
    for (const Resultado& r : resultados) {
        const std::size_t i =
            static_cast<std::size_t>((r.resumen.total_paquetes - b.desde) / b.ancho);
        ++(r.resumen.fin == FinEjecucion::Fin ? b.terminan : b.sin_terminar)[i];
    }
    return b;
}

// "7" for a bar of one number, "10-19" for one of a range.
std::string rotulo(const Barras& b, std::size_t i) {
    const std::int64_t desde = b.desde + static_cast<std::int64_t>(i) * b.ancho;
    return b.ancho == 1 ? std::to_string(desde)
                        : std::to_string(desde) + "-" + std::to_string(desde + b.ancho - 1);
}

// The width of every bar, the gap after it included, in pixels.
int ancho_de_barra(const Barras& b) {
    return (X1_GRAFICA - X0_GRAFICA) / static_cast<int>(b.terminan.size());
}

// Every bar with its count; under it its packets, as many labels as fit side by side.
void dibujar_barras(const Barras& b, const EjeY& ey) {
    const std::size_t n = b.terminan.size();
    const int ancho = ancho_de_barra(b);
    const int rotulo_mayor = ancho_texto(rotulo(b, n - 1)) + 8;
    const std::size_t cada = static_cast<std::size_t>((rotulo_mayor + ancho - 1) / ancho);
    for (std::size_t i = 0; i < n; ++i) {
        const int x1 = X0_GRAFICA + static_cast<int>(i) * ancho + 1, x2 = x1 + ancho - 3;
        const int y_terminan = ey.y(b.terminan[i]);
        if (b.terminan[i] > 0) {
            caja(x1, y_terminan, x2, Y1_GRAFICA - 1, COLOR_TERMINAN);
        }
        if (b.sin_terminar[i] > 0) {
            caja_rayada(x1, ey.y(b.terminan[i] + b.sin_terminar[i]), x2, y_terminan - 1);
        }
        if (i % cada == 0) {
            etiqueta_x((x1 + x2) / 2, Y1_GRAFICA + 4, rotulo(b, i), plt::LIGHTGRAY);
        }
    }
    texto_centrado((X0_GRAFICA + X1_GRAFICA) / 2, Y1_GRAFICA + 26,
                   _("paquetes transmitidos en cada sorteo"), plt::LIGHTGRAY);
}

// The colours, then the figures a class asks about first.
void leyenda_histograma(const Distribucion& d) {
    int x = 8;
    const int y = 24;
    for (const auto& [color, nombre] : {std::pair<int, const char*>{COLOR_TERMINAN, _("terminan")},
                                        {COLOR_SIN_TERMINAR, _("sin terminar")}}) {
        if (color == COLOR_SIN_TERMINAR) {
            caja_rayada(x, y + 3, x + 11, y + 13);
        } else {
            caja(x, y + 3, x + 11, y + 13, color);
        }
        texto(x + 16, y, nombre, plt::LIGHTGRAY);
        x += 16 + ancho_texto(nombre) + 16;
    }
    texto(x, y,
          idioma::rellenar(_("media {}, mediana {}, máx. {}"),
                           {breve(d.media), breve(d.mediana), std::to_string(d.maximo)}),
          plt::LIGHTGRAY);
}

} // namespace

void dibujar_histograma(int origen, int destino, const std::vector<Resultado>& resultados,
                        const Distribucion& d) {
    const Barras b = barras(resultados, d);
    std::int64_t pico = 1;
    for (std::size_t i = 0; i < b.terminan.size(); ++i) {
        pico = std::max(pico, b.terminan[i] + b.sin_terminar[i]);
    }
    const EjeY ey = eje_lineal(pico);
    pantalla_en_blanco();
    texto(8, 4,
          idioma::rellenar(
              _("{} sorteos del método 4, de {} a {}: sorteos por paquetes"),
              {std::to_string(d.sorteos), std::to_string(origen), std::to_string(destino)}),
          plt::WHITE);
    marcas_y(ey);
    dibujar_barras(b, ey);
    leyenda_histograma(d);
}

bool paquetes_de_la_barra(const std::vector<Resultado>& resultados, const Distribucion& d, int x,
                          std::int64_t& desde, std::int64_t& hasta) {
    if (resultados.empty() || x < X0_GRAFICA) {
        return false;
    }
    const Barras b = barras(resultados, d);
    const std::size_t i = static_cast<std::size_t>((x - X0_GRAFICA) / ancho_de_barra(b));
    if (i >= b.terminan.size()) {
        return false;
    }
    desde = b.desde + static_cast<std::int64_t>(i) * b.ancho;
    hasta = desde + b.ancho - 1;
    return true;
}

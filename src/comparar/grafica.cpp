#include "grafica.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "display/bolas.h"
#include "lienzo.h"
#include "platform/graficos.h"

namespace plt = plataforma;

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

// The step of 1, 2 or 5 times a power of ten that divides `hasta` in at most `marcas` parts.
std::int64_t paso_redondo(std::int64_t hasta, int marcas) {
    for (std::int64_t potencia = 1;; potencia *= 10) {
        for (std::int64_t k : {1L, 2L, 5L}) {
            if (k * potencia * marcas >= hasta) {
                return k * potencia;
            }
        }
    }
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
    std::int64_t paso = paso_redondo(mayor_pico, 8);
    e.tope = (mayor_pico + paso - 1) / paso * paso;
    for (std::int64_t v = 0; v <= e.tope; v += paso) {
        e.marcas.push_back(v);
    }
    return e;
}

int x_de(std::int64_t pausa, std::int64_t pausas) {
    return X0_GRAFICA +
           static_cast<int>(std::lround(double(pausa) * (X1_GRAFICA - X0_GRAFICA) / pausas));
}

std::string segundos(std::int64_t pausas) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f", pausas * PAUSA_MS / 1000.0);
    return texto;
}

// Centred under its mark, but never past the screen's right edge.
void etiqueta_x(int x, int y, const std::string& s, int color) {
    texto(std::min(x - ancho_texto(s) / 2, plt::ANCHO - ancho_texto(s)), y, s, color);
}

void ejes(const EjeY& ey, std::int64_t pausas) {
    for (std::int64_t v : ey.marcas) {
        caja(X0_GRAFICA, ey.y(v), X1_GRAFICA, ey.y(v), v == 0 ? plt::LIGHTGRAY : plt::DARKGRAY);
        std::string s = std::to_string(v);
        texto(X0_GRAFICA - 6 - ancho_texto(s), ey.y(v) - 8, s, plt::LIGHTGRAY);
    }
    std::int64_t paso = paso_redondo(pausas, 10);
    for (std::int64_t p = 0; p <= pausas; p += paso) {
        int x = x_de(p, pausas);
        caja(x, Y0_GRAFICA, x, Y1_GRAFICA, p == 0 ? plt::LIGHTGRAY : plt::DARKGRAY);
        etiqueta_x(x, Y1_GRAFICA + 4, std::to_string(p), plt::LIGHTGRAY);
        etiqueta_x(x, Y1_GRAFICA + 20, segundos(p), plt::DARKGRAY);
    }
    texto_centrado((X0_GRAFICA + X1_GRAFICA) / 2, Y1_GRAFICA + 42,
                   "pasadas de dibujo (y segundos de animación)", plt::LIGHTGRAY);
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

void leyenda(const std::vector<Resultado>& resultados) {
    int x = 8, y = 24;
    for (const Resultado& r : resultados) {
        std::string nombre = std::to_string(r.metodo) + " " + metodo_numero(r.metodo)->nombre;
        plt::setcolor(COLORES_METODO[r.metodo]);
        trazo(x, y + 9, x + 19, y + 9);
        texto(x + 24, y, nombre, plt::LIGHTGRAY);
        x += 24 + ancho_texto(nombre) + 12;
    }
    marca(x + 3, y + 8, plt::DARKGRAY);
    texto(x + 12, y, "1.ª entrega", plt::LIGHTGRAY);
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
    std::string titulo = "Paquetes en vuelo en cada pasada, de " + std::to_string(origen) + " a " +
                         std::to_string(destino) + (ey.logaritmico ? " (escala log.)" : "");
    texto(8, 4, titulo, plt::WHITE);
    ejes(ey, pausas);
    for (std::size_t i = 0; i < resultados.size(); ++i) {
        linea(ey, pausas, en_vuelo[i], COLORES_METODO[resultados[i].metodo]);
    }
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

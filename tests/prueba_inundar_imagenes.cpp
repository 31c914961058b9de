// inundar's pictures that compare the methods, read back from their files: the race against
// each method's own GIF, the maps against the figures of every pair, the chart of the load.

#include "entorno.h"
#include "programa_inundar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>

#include "comparar/carrera.h"
#include "comparar/grafica.h"
#include "comparar/mapa.h"
#include "flooding/inundacion.h"
#include "inundar/dibujos.h"
#include "network/red.h"
#include "platform/consola.h"
#include "platform/graficos.h"
#include "simulacion/simulacion.h"

using namespace plataforma;

namespace {

// The dialogue's text window, where each panel of the race writes its method and its count.
constexpr int VENTANA_X1 = 8, VENTANA_Y1 = 16, VENTANA_X2 = 631, VENTANA_Y2 = 79;

Imagen panel(const Imagen& im, int n) {
    return im.recorte(ANCHO * (n % 2), ALTO * (n / 2), ANCHO, ALTO);
}

// The screen with its text window blanked, where the race writes its own lines.
Imagen sin_ventana(Imagen im) {
    for (int y = VENTANA_Y1; y <= VENTANA_Y2; ++y) {
        std::fill_n(im.pixeles.begin() + y * ANCHO + VENTANA_X1, VENTANA_X2 - VENTANA_X1 + 1, 0);
    }
    return im;
}

// Row `fila` of the text window from column 25, where grafo writes its result line.
std::string en_la_banda(const Imagen& pantalla, int fila) {
    return texto_en(pantalla, 25 * ANCHO_CELDA, fila * ALTO_CELDA, 50, BLACK);
}

std::string cuenta(const std::string& paquetes) {
    return "Numero de paquetes transmitidos : " + paquetes;
}

struct Gif {
    std::vector<Imagen> cuadros;
    std::vector<int> demoras;
};

Gif gif_de(const std::string& argumentos, Salida* salida = nullptr) {
    std::string ruta = archivo_temporal("x.gif", "");
    Salida s = inundar(argumentos + " '" + ruta + "'");
    EXPECT_EQ(s.estado, 0) << s.errores;
    Gif g;
    EXPECT_TRUE(leer_gif(ruta, g.cuadros, g.demoras)) << ruta;
    if (salida != nullptr) {
        *salida = s;
    }
    return g;
}

const char* const PAR_DEL_EJEMPLO = " -o 0 -d 2 --reloj 0 ";

} // namespace

// ---- The race ----

// Every panel shows, frame by frame, the frames of its method's own GIF, and holds the last
// once its method has ended; only the text window differs.
TEST(InundarCarrera, CadaPanelEsElGifDeSuMetodo) {
    const std::string red = ejemplo("inundacion_ejemplo.txt");
    Salida s;
    Gif carrera = gif_de("--json" + std::string(PAR_DEL_EJEMPLO) + red + " --carrera", &s);
    ASSERT_FALSE(carrera.cuadros.empty());
    ASSERT_EQ(carrera.cuadros[0].ancho, 2 * ANCHO);
    ASSERT_EQ(carrera.cuadros[0].alto, 2 * ALTO);
    std::vector<std::string> json = lineas(s.salida);
    ASSERT_EQ(json.size(), 4u);
    std::size_t mas_largo = 0;
    for (const Metodo& m : METODOS) {
        int i = m.numero - 1;
        Gif solo = gif_de("-m " + std::to_string(m.numero) + PAR_DEL_EJEMPLO + red + " --gif");
        ASSERT_FALSE(solo.cuadros.empty());
        mas_largo = std::max(mas_largo, solo.cuadros.size());
        for (std::size_t k = 0; k < carrera.cuadros.size(); ++k) {
            const Imagen& suyo = solo.cuadros[std::min(k, solo.cuadros.size() - 1)];
            Imagen aqui = panel(carrera.cuadros[k], i);
            ASSERT_TRUE(sin_ventana(aqui) == sin_ventana(suyo))
                << "método " << m.numero << ", cuadro " << k << ": primera diferencia en "
                << primera_diferencia(sin_ventana(aqui), sin_ventana(suyo));
        }
        const Imagen primero = panel(carrera.cuadros.front(), i);
        const Imagen ultimo = panel(carrera.cuadros.back(), i);
        EXPECT_EQ(en_la_banda(primero, 1), m.menu);
        EXPECT_EQ(en_la_banda(primero, 2), "");
        EXPECT_EQ(en_la_banda(ultimo, 1), m.menu);
        EXPECT_EQ(en_la_banda(ultimo, 2),
                  cuenta(valor(objeto_json(json[i]), "paquetes_transmitidos")));
        EXPECT_EQ(en_la_banda(ultimo, 3), "");
    }
    EXPECT_EQ(carrera.cuadros.size(), mas_largo);
    // Every frame a pause, the last (every result) held 2 s before the GIF starts again.
    std::vector<int> pausas(carrera.cuadros.size(), 12);
    pausas.back() = 200;
    EXPECT_EQ(carrera.demoras, pausas);
}

// Method 1 on the first worked example: the count of every drawing pass, link after link.
TEST(InundarCarrera, LaCuentaCreceConLasPasadas) {
    Gif carrera = gif_de("-m 1 -m 2" + std::string(PAR_DEL_EJEMPLO) +
                         ejemplo("inundacion_ejemplo.txt") + " --carrera");
    ASSERT_EQ(carrera.cuadros.size(), 72u);
    ASSERT_EQ(carrera.cuadros[0].ancho, 2 * ANCHO);
    ASSERT_EQ(carrera.cuadros[0].alto, ALTO);
    const int por_enlace[] = {1, 4, 7, 9, 12, 15, 17};
    for (int k = 1; k <= 70; ++k) {
        EXPECT_EQ(en_la_banda(panel(carrera.cuadros[k], 0), 2),
                  cuenta(std::to_string(por_enlace[(k - 1) / 10])))
            << "cuadro " << k;
    }
    // Method 2 has ended after its 20 passes and shows its result from then on.
    EXPECT_EQ(en_la_banda(panel(carrera.cuadros[21], 1), 2), cuenta("4"));
    EXPECT_TRUE(panel(carrera.cuadros[21], 1) == panel(carrera.cuadros[71], 1));
}

struct CasoFinCarrera {
    const char* nombre;
    const char* argumentos;
    const char* red;
    const char* tercera_fila;
};

void PrintTo(const CasoFinCarrera& caso, std::ostream* os) { *os << caso.nombre; }

class InundarCarreraFin : public ::testing::TestWithParam<CasoFinCarrera> {};

// A method stopped before the end says so under its count, as grafo says it.
TEST_P(InundarCarreraFin, LaBandaDiceComoTermino) {
    const CasoFinCarrera& caso = GetParam();
    Gif carrera =
        gif_de(std::string(caso.argumentos) + " --reloj 0 " + ejemplo(caso.red) + " --carrera");
    ASSERT_FALSE(carrera.cuadros.empty());
    ASSERT_EQ(carrera.cuadros[0].ancho, ANCHO);
    ASSERT_EQ(carrera.cuadros[0].alto, ALTO);
    EXPECT_EQ(en_la_banda(carrera.cuadros.back(), 3), caso.tercera_fila);
    EXPECT_EQ(en_la_banda(carrera.cuadros[carrera.cuadros.size() - 2], 3), "");
}

INSTANTIATE_TEST_SUITE_P(
    Fines, InundarCarreraFin,
    ::testing::Values(CasoFinCarrera{"limite", "-m 4 -o 6 -d 2 --limite 5", "aleatoria_sin_fin.txt",
                                     "Simulación interrumpida."},
                      CasoFinCarrera{"cola_llena", "-m 4 -o 5 -d 1", "aleatoria_creciente.txt",
                                     "Simulación detenida: cola de paquetes llena."}),
    [](const auto& info) { return std::string(info.param.nombre); });

// With --png, the race's first frame: every method's marked picture under its name.
TEST(InundarCarrera, ElPngEsElPrimerCuadro) {
    std::string png = archivo_temporal("marcas.png", "");
    Gif carrera = gif_de("--png '" + png + "'" + PAR_DEL_EJEMPLO +
                         ejemplo("inundacion_ejemplo.txt") + " --carrera");
    std::optional<Imagen> imagen = leer_png(png);
    ASSERT_TRUE(imagen) << png;
    ASSERT_FALSE(carrera.cuadros.empty());
    EXPECT_TRUE(*imagen == carrera.cuadros[0]);
}

// ---- The maps ----

namespace {

// What the scale beside a grid says: the colour of every range and its first count.
std::vector<std::pair<int, long>> escala_leida(const Imagen& p) {
    std::vector<std::pair<int, long>> rangos;
    for (int y = Y_MAPA + 40;; y += 20) {
        int color = p.en(556, y + 8);
        std::string desde = texto_en(p, 572, y, 8, BLACK);
        if (color == BLACK || desde.empty()) {
            return rangos;
        }
        rangos.emplace_back(color, std::stol(desde));
    }
}

struct CasoMapa {
    const char* nombre;
    const char* argumentos;
    const char* red;
    int paneles;
};

void PrintTo(const CasoMapa& caso, std::ostream* os) { *os << caso.nombre; }

} // namespace

class InundarMapa : public ::testing::TestWithParam<CasoMapa> {};

// Every cell has the colour of its pair's figure in --todos --json: the range of the scale that
// holds it, or the colour of the pairs apart; and shows the number when it fits.
TEST_P(InundarMapa, CadaCasillaEsLaCifraDeSuPar) {
    const CasoMapa& caso = GetParam();
    std::string png = archivo_temporal("mapa.png", "");
    Salida s = inundar("--todos --json --reloj 0 " + std::string(caso.argumentos) + " --mapa '" +
                       png + "' " + ejemplo(caso.red));
    ASSERT_EQ(s.estado, 0) << s.errores;
    std::optional<Imagen> mapa = leer_png(png);
    ASSERT_TRUE(mapa) << png;
    EXPECT_EQ(mapa->ancho, ANCHO * std::min(caso.paneles, 2));
    EXPECT_EQ(mapa->alto, ALTO * ((caso.paneles + 1) / 2));
    std::vector<std::string> json = lineas(s.salida);
    ASSERT_EQ(json.size(), 380u * caso.paneles);
    for (int n = 0; n < caso.paneles; ++n) {
        Imagen p = panel(*mapa, n);
        std::vector<std::pair<int, long>> escala = escala_leida(p);
        std::string metodo = valor(objeto_json(json[380 * n]), "metodo");
        std::string titulo = metodo + " " + metodo_numero(std::stoi(metodo))->nombre + ":";
        EXPECT_EQ(texto_en(p, 8, 4, static_cast<int>(titulo.size()), BLACK), titulo);
        for (int i = 380 * n; i < 380 * (n + 1); ++i) {
            Objeto o = objeto_json(json[i]);
            int origen = std::stoi(valor(o, "origen")), destino = std::stoi(valor(o, "destino"));
            long paquetes = std::stol(valor(o, "paquetes_transmitidos"));
            int x = X_MAPA + destino * ANCHO_CASILLA, y = Y_MAPA + origen * ALTO_CASILLA;
            int esperado = COLOR_NO_LLEGA;
            if (valor(o, "fin") != "\"fin\"") {
                esperado = COLOR_SIN_TERMINAR;
            } else if (valor(o, "entregas") != "0") {
                auto rango = std::find_if(escala.rbegin(), escala.rend(),
                                          [&](const auto& r) { return r.second <= paquetes; });
                ASSERT_NE(rango, escala.rend()) << json[i];
                esperado = rango->first;
            }
            ASSERT_EQ(p.en(x, y), esperado) << "método " << metodo << ": " << json[i];
            // The pairs apart are told by a pattern too: stripes on the top row, dots on the
            // bottom one, where the figure's patch does not reach.
            if (esperado == COLOR_NO_LLEGA) {
                ASSERT_EQ(p.en(x + 3, y), LIGHTGRAY) << json[i];
            } else if (esperado == COLOR_SIN_TERMINAR) {
                ASSERT_EQ(p.en(x + 2, y + 17), BLACK) << json[i];
                ASSERT_EQ(p.en(x + 3, y + 17), COLOR_SIN_TERMINAR) << json[i];
            }
            std::string numero = cifra_breve(paquetes);
            int ancho = 8 * static_cast<int>(numero.size());
            ASSERT_EQ(
                texto_en(p, x + 13 - ancho / 2, y + 1, static_cast<int>(numero.size()), esperado),
                numero)
                << json[i];
        }
        // The diagonal has no pair.
        EXPECT_EQ(p.en(X_MAPA + 5 * ANCHO_CASILLA + 3, Y_MAPA + 5 * ALTO_CASILLA + 3), BLACK);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Redes, InundarMapa,
    ::testing::Values(CasoMapa{"malla", "", "malla.txt", 4},
                      // Tens of thousands of packets: the numbers in short, 12k.
                      CasoMapa{"diagonales_simple", "-m 1", "malla_diagonales.txt", 1},
                      // Pairs without a way between them, and pairs that never end.
                      CasoMapa{"sin_fin", "-m 3 -m 4 --limite 5", "aleatoria_sin_fin.txt", 2},
                      CasoMapa{"cola_llena", "-m 4 -m 2 -m 1", "aleatoria_creciente.txt", 3},
                      CasoMapa{"linea", "", "linea_0_1_2.txt", 4}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Every count fits a cell in three characters, rounded down to what it shows.
TEST(InundarMapa, LasCifrasLargasCabenEnLaCasilla) {
    const std::pair<std::int64_t, const char*> casos[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1k"},
        {12'999, "12k"},
        {99'999, "99k"},
        {100'000, ".1M"},
        {999'999, ".9M"},
        {1'000'000, "1M"},
        {2'499'999'991, "2G"},
        {123'456'789, ".1G"},
        {INT64_MAX, "9E"},
    };
    for (const auto& [n, esperado] : casos) {
        EXPECT_EQ(cifra_breve(n), esperado) << n;
    }
}

// The scales of the grid: one range a count while the counts are few, even ranges while the
// most are not many times the fewest, growing ranges when they are; the last count below.
TEST(InundarMapa, LaEscalaSeAjustaALasCifras) {
    std::string png = archivo_temporal("mapa.png", "");
    Salida s = inundar("--todos --reloj 0 --mapa '" + png + "' " + ejemplo("malla.txt"));
    ASSERT_EQ(s.estado, 0) << s.errores;
    std::optional<Imagen> mapa = leer_png(png);
    ASSERT_TRUE(mapa) << png;
    struct Caso {
        std::vector<long> desde;
        const char* logaritmica;
        const char* hasta;
    };
    const Caso casos[] = {
        {{157, 258, 360, 461, 563, 664, 766, 867}, "", "968"},
        {{37, 38, 39, 40, 41}, "", ""},
        {{1, 2, 3, 4, 6, 10, 16, 25}, "(log.)", "39"},
        {{1, 2, 3, 4, 5, 6, 7}, "", ""},
    };
    for (int n = 0; n < 4; ++n) {
        Imagen p = panel(*mapa, n);
        std::vector<long> desde;
        std::vector<int> colores;
        for (const auto& [color, primero] : escala_leida(p)) {
            colores.push_back(color);
            desde.push_back(primero);
        }
        EXPECT_EQ(desde, casos[n].desde) << "método " << n + 1;
        EXPECT_EQ(colores, std::vector<int>(COLORES_ESCALA, COLORES_ESCALA + desde.size()));
        EXPECT_EQ(texto_en(p, 556, Y_MAPA, 8, BLACK), "paquetes");
        EXPECT_EQ(texto_en(p, 556, Y_MAPA + 16, 6, BLACK), casos[n].logaritmica);
        int y = Y_MAPA + 40 + 20 * static_cast<int>(desde.size());
        EXPECT_EQ(texto_en(p, 572, y + 20, 8, BLACK), casos[n].hasta) << "método " << n + 1;
    }
}

// ---- The chart of the load ----

namespace {

struct Grafica {
    Imagen imagen;
    long pausas; // of the longest run, which spans the plot's width
};

Grafica grafica_de(const std::string& argumentos) {
    std::string png = archivo_temporal("grafica.png", "");
    Salida s = inundar("--json --grafica '" + png + "' " + argumentos);
    EXPECT_EQ(s.estado, 0) << s.errores;
    long pausas = 0;
    for (const std::string& l : lineas(s.salida)) {
        std::string duracion = valor(objeto_json(l), "duracion_s");
        pausas = std::max(pausas, std::lround(std::stod(duracion) / 0.12));
    }
    std::optional<Imagen> imagen = leer_png(png);
    EXPECT_TRUE(imagen) << png;
    return {imagen.value_or(Imagen{}), pausas};
}

int x_de_la_pausa(const Grafica& g, long pausa) {
    return X0_GRAFICA +
           static_cast<int>(std::lround(double(pausa) * (X1_GRAFICA - X0_GRAFICA) / g.pausas));
}

// The row of the axis mark labelled `etiqueta`, found by its label left of the axis; -1 if none.
int fila_de_la_marca(const Imagen& im, const std::string& etiqueta) {
    int x = X0_GRAFICA - 6 - 8 * static_cast<int>(etiqueta.size());
    for (int y = 0; y + 16 <= im.alto; ++y) {
        if (texto_en(im, x, y, static_cast<int>(etiqueta.size()), BLACK) == etiqueta &&
            texto_en(im, x - 8, y, 1, BLACK).empty()) {
            return y + 8;
        }
    }
    return -1;
}

// The line of colour `color` crosses column x at `fila` (it is two pixels thick, upwards).
bool pasa_por(const Imagen& im, int x, int fila, int color) {
    return im.en(x, fila) == color || im.en(x, fila - 1) == color;
}

} // namespace

// The first worked example: method 1 keeps 2 or 3 packets in flight for its 70 passes, method 2
// the same for 20; both first deliver after 20 passes. Few enough for a linear axis.
TEST(InundarGrafica, LasLineasDelEjemplo) {
    Grafica g =
        grafica_de("-m 1 -m 2" + std::string(PAR_DEL_EJEMPLO) + ejemplo("inundacion_ejemplo.txt"));
    ASSERT_EQ(g.imagen.ancho, ANCHO);
    ASSERT_EQ(g.imagen.alto, ALTO);
    ASSERT_EQ(g.pausas, 71);
    EXPECT_EQ(texto_en(g.imagen, 8, 4, 42, BLACK), "Paquetes en vuelo en cada pasada, de 0 a 2");
    EXPECT_EQ(texto_en(g.imagen, 8 + 24, 24, 8, BLACK), "1 simple");
    int dos = fila_de_la_marca(g.imagen, "2"), tres = fila_de_la_marca(g.imagen, "3");
    ASSERT_EQ(fila_de_la_marca(g.imagen, "0"), Y1_GRAFICA);
    ASSERT_EQ(fila_de_la_marca(g.imagen, "4"), -1);
    ASSERT_GT(dos, tres);
    const int simple = COLORES_METODO[1], mejorado = COLORES_METODO[2];
    EXPECT_TRUE(pasa_por(g.imagen, x_de_la_pausa(g, 5), dos, mejorado));
    EXPECT_TRUE(pasa_por(g.imagen, x_de_la_pausa(g, 15), tres, mejorado));
    EXPECT_TRUE(pasa_por(g.imagen, x_de_la_pausa(g, 25), tres, simple));
    EXPECT_TRUE(pasa_por(g.imagen, x_de_la_pausa(g, 35), dos, simple));
    EXPECT_TRUE(pasa_por(g.imagen, x_de_la_pausa(g, 55), tres, simple));
    EXPECT_FALSE(pasa_por(g.imagen, x_de_la_pausa(g, 25), tres, mejorado));
    // The first deliveries, the one of method 2 drawn last, edged in white.
    int x = x_de_la_pausa(g, 20);
    EXPECT_EQ(g.imagen.en(x, tres), mejorado);
    EXPECT_EQ(g.imagen.en(x - 3, tres), WHITE);
    EXPECT_EQ(g.imagen.en(x + 3, tres), WHITE);
    EXPECT_EQ(texto_en(g.imagen, x_de_la_pausa(g, 70) - 8, Y1_GRAFICA + 4, 2, BLACK), "70");
    EXPECT_EQ(texto_en(g.imagen, x_de_la_pausa(g, 70) - 12, Y1_GRAFICA + 20, 3, BLACK), "8.4");
}

// Method 1 has hundreds in flight where method 4 has one: the axis counts by powers of ten.
TEST(InundarGrafica, EscalaLogaritmicaCuandoHaceFalta) {
    Grafica g = grafica_de("-o 5 -d 13 --reloj 0 " + ejemplo("malla.txt"));
    ASSERT_EQ(g.imagen.ancho, ANCHO);
    EXPECT_EQ(texto_en(g.imagen, 8, 4, 57, BLACK),
              "Paquetes en vuelo en cada pasada, de 5 a 13 (escala log.)");
    std::vector<int> filas;
    for (const char* marca : {"0", "1", "10", "100", "1000"}) {
        filas.push_back(fila_de_la_marca(g.imagen, marca));
        EXPECT_GT(filas.back(), 0) << marca;
    }
    EXPECT_TRUE(std::is_sorted(filas.rbegin(), filas.rend()));
    EXPECT_EQ(fila_de_la_marca(g.imagen, "2"), -1);
    // Method 4: one packet in flight for its 40 passes.
    EXPECT_TRUE(pasa_por(g.imagen, x_de_la_pausa(g, 20), filas[1], COLORES_METODO[4]));
}

// Each line carries its method's number in its colour, once, so that the lines are told apart
// without their colours: over the peak, or under it where the peak reaches the top.
TEST(InundarGrafica, CadaLineaLlevaSuNumero) {
    const struct {
        const char* argumentos;
        const char* red;
        std::size_t metodos;
    } casos[] = {{"-o 5 -d 13 --reloj 0 ", "malla.txt", 4},
                 {"-m 1 -m 2 -o 0 -d 2 ", "linea_0_1_2.txt", 2}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.red);
        Grafica g = grafica_de(caso.argumentos + ejemplo(caso.red));
        std::map<char, int> vistos;
        for (int y = Y0_GRAFICA - 16; y + 16 <= Y1_GRAFICA; ++y) {
            for (int x = X0_GRAFICA; x + 8 <= X1_GRAFICA; ++x) {
                const std::string c = texto_en(g.imagen, x, y, 1, BLACK);
                if (c.size() != 1 || c[0] < '1' || c[0] > '4') {
                    continue;
                }
                bool de_su_color = true;
                for (int dy = 0; dy < 16; ++dy) {
                    for (int dx = 0; dx < 8; ++dx) {
                        const int color = g.imagen.en(x + dx, y + dy);
                        de_su_color &= color == BLACK || color == COLORES_METODO[c[0] - '0'];
                    }
                }
                vistos[c[0]] += de_su_color;
            }
        }
        EXPECT_EQ(vistos.size(), caso.metodos);
        for (const auto& [metodo, veces] : vistos) {
            EXPECT_EQ(veces, 1) << "método " << metodo;
        }
    }
}

// One line per method asked for, and only those.
TEST(InundarGrafica, SoloLosMetodosPedidos) {
    Grafica g = grafica_de("-m 3 -o 5 -d 13 --reloj 0 " + ejemplo("malla.txt"));
    std::map<int, long> pixeles;
    for (int y = Y0_GRAFICA; y <= Y1_GRAFICA; ++y) {
        for (int x = X0_GRAFICA; x <= X1_GRAFICA; ++x) {
            ++pixeles[g.imagen.en(x, y)];
        }
    }
    EXPECT_GT(pixeles[COLORES_METODO[3]], 0);
    for (int otro : {1, 2, 4}) {
        EXPECT_EQ(pixeles[COLORES_METODO[otro]], 0) << "método " << otro;
    }
}

// A run of more pauses than the chart keeps points: each point stands for a power of two of
// pauses and holds the most in flight among them, so that no peak is lost; a run that fits
// keeps every pause.
TEST(InundarGrafica, UnaSerieLargaGuardaElPicoDeCadaTramo) {
    constexpr std::size_t MAXIMO = 8;
    const struct { long pausas, paso; } casos[] = {{8, 1}, {9, 2}, {16, 2}, {17, 4}, {100, 16}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pausas);
        std::vector<std::int32_t> figuras;
        SerieEnVuelo serie;
        for (long i = 0; i < caso.pausas; ++i) {
            figuras.push_back(static_cast<std::int32_t>(i * 7 % 11));
            anotar_en_vuelo(serie, figuras.back(), MAXIMO);
        }
        EXPECT_EQ(serie.pausas, caso.pausas);
        ASSERT_EQ(serie.paso, caso.paso);
        ASSERT_EQ(static_cast<long>(serie.puntos.size()),
                  (caso.pausas + caso.paso - 1) / caso.paso);
        for (std::size_t k = 0; k < serie.puntos.size(); ++k) {
            auto desde = figuras.begin() + static_cast<long>(k) * caso.paso;
            auto hasta = std::min(desde + caso.paso, figuras.end());
            EXPECT_EQ(serie.puntos[k], *std::max_element(desde, hasta)) << "point " << k;
        }
    }
}

namespace {
class CarreraEnMemoria : public EntornoGrafo {};
} // namespace

// The page's ◀ and ⇤ go back in the race: composed again from its start, every frame is the one
// that going forward showed, bands included (a method that ends early, one that never ends).
TEST_F(CarreraEnMemoria, AtrasSeVeElMismoCuadroQueAdelante) {
    BackendInundar b(0, 6000);
    reiniciar_programa(&b);
    cargar_ejemplo("aleatoria_sin_fin.txt");
    const bool cuatro[NUM_METODOS + 1] = {false, true, true, true, true};
    Carrera c = grabar_carrera(b, cuatro, 6, 2);
    ASSERT_GT(c.cuadros, 40u);
    std::vector<std::uint64_t> adelante;
    for (std::size_t k = 0; k < c.cuadros; ++k) {
        adelante.push_back(huella(cuadro_de_carrera(c, k).pixeles));
    }
    for (std::size_t k :
         {c.cuadros - 2, std::size_t(37), std::size_t(36), std::size_t(0), std::size_t(1)}) {
        EXPECT_EQ(huella(cuadro_de_carrera(c, k).pixeles), adelante[k]) << "cuadro " << k;
    }
    EXPECT_EQ(resultados_de(c).back().resumen.fin, FinEjecucion::Interrumpida);
    reiniciar_programa(&guion);
}

// Within a race's memory, a method whose frames fill its share stops at that pass, as at
// --limite, and the others run on: methods 1 to 3 end by themselves, and method 4, endless,
// has what they left and stops there.
TEST_F(CarreraEnMemoria, ElMetodoQueLlenaSuParteSeParaAhi) {
    BackendInundar b(0, 1'000'000'000);
    reiniciar_programa(&b);
    cargar_ejemplo("aleatoria_sin_fin.txt");
    const bool cuatro[NUM_METODOS + 1] = {false, true, true, true, true};
    constexpr std::size_t MEMORIA = 4 << 20;
    Carrera c = grabar_carrera(b, cuatro, 6, 2, MEMORIA);
    EXPECT_TRUE(carrera_cortada(c));
    ASSERT_EQ(c.metodos.size(), 4u);
    std::size_t usada = 0;
    for (const GrabacionDeMetodo& g : c.metodos) {
        SCOPED_TRACE(g.metodo->numero);
        const bool cuarto = g.metodo->numero == 4;
        EXPECT_EQ(g.cortada, cuarto);
        EXPECT_EQ(g.resultado.resumen.fin, cuarto ? FinEjecucion::Interrumpida : FinEjecucion::Fin);
        EXPECT_LE(memoria_de(g), g.cuota);
        usada += memoria_de(g);
    }
    EXPECT_LE(usada, MEMORIA);
    EXPECT_GT(memoria_de(c.metodos[3]), MEMORIA / 2);
    const GrabacionDeMetodo& cuarto = c.metodos[3];
    // The marked picture, every pass with balls but the one that found no room, which the
    // result frame shows.
    EXPECT_EQ(static_cast<long>(cuarto.cuadros.size()), cuarto.resultado.resumen.pasadas + 1);
    const Mosaico& ultimo = cuadro_de_carrera(c, c.cuadros - 1);
    const Imagen im{ultimo.ancho, ultimo.alto, ultimo.pixeles};
    EXPECT_EQ(en_la_banda(panel(im, 3), 2),
              cuenta(std::to_string(cuarto.resultado.resumen.total_paquetes)));
    EXPECT_EQ(en_la_banda(panel(im, 3), 3), "Simulación interrumpida.");
    reiniciar_programa(&guion);
}

// Past its size limit the race stops at the next frame for every method still running, as
// --gif stops its run: that frame shows their counts as they stood and says they were stopped,
// and the GIF is whole, just past the limit.
TEST_F(CarreraEnMemoria, ElGifLlenoParaLasQueSeguian) {
    BackendInundar b(0, 3'000'000);
    reiniciar_programa(&b);
    cargar_ejemplo("aleatoria_sin_fin.txt");
    const std::string ruta = archivo_temporal("carrera_llena.gif", "");
    Opciones op;
    std::fill(std::begin(op.metodos) + 1, std::end(op.metodos), true);
    op.origen = 6;
    op.destino = 2;
    op.carrera = ruta.c_str();
    constexpr std::uint64_t LIMITE = 100'000;
    std::vector<Resultado> resultados;
    CorteCarrera corte = CorteCarrera::Ninguno;
    std::string motivo;
    ASSERT_EQ(correr_carrera(op, b, resultados, corte, motivo, LIMITE), nullptr) << motivo;
    EXPECT_EQ(corte, CorteCarrera::Tamano);
    ASSERT_EQ(resultados.size(), 4u);
    EXPECT_EQ(resultados[2].resumen.fin, FinEjecucion::Fin);
    EXPECT_EQ(resultados[3].resumen.fin, FinEjecucion::Interrumpida);
    const std::uintmax_t tamano = std::filesystem::file_size(ruta);
    EXPECT_GT(tamano, LIMITE);
    // The frames that passed the limit and the result frame, each a part of the mosaic.
    EXPECT_LT(tamano, LIMITE + 64'000);
    Gif g;
    ASSERT_TRUE(leer_gif(ruta, g.cuadros, g.demoras));
    EXPECT_EQ(static_cast<long>(g.cuadros.size()), resultados[3].resumen.pasadas + 2);
    EXPECT_EQ(en_la_banda(panel(g.cuadros.back(), 3), 2),
              cuenta(std::to_string(resultados[3].resumen.total_paquetes)));
    EXPECT_EQ(en_la_banda(panel(g.cuadros.back(), 3), 3), "Simulación interrumpida.");
    EXPECT_EQ(en_la_banda(panel(g.cuadros[g.cuadros.size() - 2], 3), 3), "");
    reiniciar_programa(&guion);
}

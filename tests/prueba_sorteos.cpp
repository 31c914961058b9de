// inundar --sorteos: method 4 on consecutive clocks, its distribution, every run replayable
// alone with its clock, and its histogram.

#include "programa_inundar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "comparar/grafica.h"
#include "comparar/sorteos.h"
#include "control/programa.h"
#include "entorno.h"
#include "platform/animacion.h"
#include "platform/graficos.h"
#include "simulacion/simulacion.h"

namespace {

Resultado con_paquetes(std::int64_t paquetes, FinEjecucion fin = FinEjecucion::Fin) {
    Resultado r{4, 5, 1, {}};
    r.resumen.total_paquetes = paquetes;
    r.resumen.fin = fin;
    return r;
}

std::vector<Resultado> con_paquetes(const std::vector<std::int64_t>& paquetes) {
    std::vector<Resultado> v;
    for (std::int64_t p : paquetes) {
        v.push_back(con_paquetes(p));
    }
    return v;
}

// The walks from 5 to 1 on the network with a dead end: 2, 4 or 6 packets, as the clock draws.
const std::string CALLEJON = "-m 4 -o 5 -d 1 " + ejemplo("aleatoria_callejon.txt");
// From 1 to 11 with a limit of 10 s, some walks end and some are stopped.
const std::string CORTADAS = "-m 4 -o 1 -d 11 --limite 10 " + ejemplo("aleatoria_inundacion.txt");

} // namespace

// The median and the quartiles between the two runs nearest, in any order the runs come; the
// largest with the clock of the first run that reached it.
TEST(Sorteos, LaDistribucion) {
    const struct {
        std::vector<std::int64_t> paquetes;
        double media, mediana, inferior, superior;
        std::int64_t minimo, maximo, reloj_del_maximo;
    } casos[] = {
        {{7}, 7, 7, 7, 7, 7, 7, 100},
        {{4, 2}, 3, 3, 2.5, 3.5, 2, 4, 100},
        {{9, 1, 5}, 5, 5, 3, 7, 1, 9, 100},
        {{2, 6, 2, 4, 6}, 4, 4, 2, 6, 2, 6, 101},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 4.5, 4.5, 2.75, 6.25, 1, 8, 107},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::PrintToString(c.paquetes));
        Distribucion d = distribucion(con_paquetes(c.paquetes), 100);
        EXPECT_EQ(d.sorteos, static_cast<std::int64_t>(c.paquetes.size()));
        EXPECT_DOUBLE_EQ(d.media, c.media);
        EXPECT_DOUBLE_EQ(d.mediana, c.mediana);
        EXPECT_DOUBLE_EQ(d.cuartil_inferior, c.inferior);
        EXPECT_DOUBLE_EQ(d.cuartil_superior, c.superior);
        EXPECT_EQ(d.minimo, c.minimo);
        EXPECT_EQ(d.maximo, c.maximo);
        EXPECT_EQ(d.reloj_del_maximo, c.reloj_del_maximo);
        EXPECT_EQ(d.sin_terminar, 0);
    }
    std::vector<Resultado> cortadas = {con_paquetes(3), con_paquetes(9, FinEjecucion::Interrumpida),
                                       con_paquetes(9, FinEjecucion::ColaLlena)};
    EXPECT_EQ(distribucion(cortadas, 0).sin_terminar, 2);
    EXPECT_EQ(breve(12.25), "12.25");
    EXPECT_EQ(breve(10.5), "10.5");
    EXPECT_EQ(breve(7), "7");
    EXPECT_EQ(breve(229.696), "229.7");
}

// The count of runs as inundar's --sorteos and the page's field read it: whole digits within the
// bounds, and the same refusal for everything else a field may hold.
TEST(Sorteos, ElNumeroDeSorteos) {
    const struct {
        const char* texto;
        int sorteos; // 0: refused
    } casos[] = {
        {"1", 1},
        {"1000", 1000},
        {"100000", 100000},
        {"0012", 12},
        {"000000000000100000", 100000},
        {"0", 0},
        {"", 0},
        {"100001", 0},
        {"-5", 0},
        {"+5", 0},
        {"1.5", 0},
        {"1e3", 0},
        {" 5", 0},
        {"5 ", 0},
        {"diez", 0},
        {"123456789012345678901234567890", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        int n = -1;
        std::string error;
        EXPECT_EQ(leer_sorteos(c.texto, n, error), c.sorteos > 0);
        if (c.sorteos > 0) {
            EXPECT_EQ(n, c.sorteos);
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(n, -1);
            EXPECT_EQ(error, std::string("sorteos fuera del rango 1..100000: ") + c.texto);
        }
    }
}

// The packets of the histogram's bar over a column, as the page finds the bar a user clicks: one
// number a bar when the walks spread little, a round range when they spread wide; none left of
// the axis or right of the last bar.
TEST(Sorteos, LaBarraDeUnaColumna) {
    const struct {
        std::vector<std::int64_t> paquetes;
        int x;
        bool hay;
        std::int64_t desde, hasta;
    } casos[] = {
        // 2 to 6: five bars of 112 pixels from x = 64.
        {{2, 4, 6}, 63, false, 0, 0},
        {{2, 4, 6}, 64, true, 2, 2},
        {{2, 4, 6}, 175, true, 2, 2},
        {{2, 4, 6}, 176, true, 3, 3},
        {{2, 4, 6}, 623, true, 6, 6},
        {{2, 4, 6}, 624, false, 0, 0},
        // 7 to 1,827: 37 bars of 50 packets from 0, 15 pixels each.
        {{7, 1827}, 64, true, 0, 49},
        {{7, 1827}, 618, true, 1800, 1849},
        {{7, 1827}, 619, false, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::PrintToString(c.paquetes) + " x " + std::to_string(c.x));
        const std::vector<Resultado> r = con_paquetes(c.paquetes);
        std::int64_t desde = -1, hasta = -1;
        ASSERT_EQ(paquetes_de_la_barra(r, distribucion(r, 0), c.x, desde, hasta), c.hay);
        if (c.hay) {
            EXPECT_EQ(desde, c.desde);
            EXPECT_EQ(hasta, c.hasta);
        }
    }
}

// Each run of --sorteos is the run of its clock alone, on whichever thread it ran: the same JSON
// line as `-m 4 --reloj C`, in the order of the clocks; the last line sums them up.
TEST(Sorteos, CadaSorteoSeRepiteConSuReloj) {
    Salida s = inundar("--json --reloj 1766400000 --sorteos 12 " + CALLEJON);
    ASSERT_EQ(s.estado, 0) << s.errores;
    std::vector<std::string> l = lineas(s.salida);
    ASSERT_EQ(l.size(), 13u) << s.salida;
    std::map<std::string, int> por_paquetes;
    for (int i = 0; i < 12; ++i) {
        const std::string reloj = std::to_string(1766400000 + i);
        Salida sola = inundar("--json --reloj " + reloj + " " + CALLEJON);
        ASSERT_EQ(sola.estado, 0) << sola.errores;
        EXPECT_EQ(l[i] + "\n", sola.salida) << "reloj " << reloj;
        EXPECT_EQ(valor(objeto_json(l[i]), "reloj"), reloj);
        ++por_paquetes[valor(objeto_json(l[i]), "paquetes_transmitidos")];
    }
    // The clocks do draw differently: not every walk is the same.
    EXPECT_GT(por_paquetes.size(), 1u) << s.salida;
    Objeto resumen = objeto_json(l[12]);
    EXPECT_EQ(valor(resumen, "sorteos"), "12");
    EXPECT_EQ(valor(resumen, "reloj_inicial"), "1766400000");
    EXPECT_EQ(valor(resumen, "maximo"), por_paquetes.rbegin()->first);
    EXPECT_EQ(valor(resumen, "sin_terminar"), "0");
}

// The table gives the distribution, then every run with its clock and its figures; the runs the
// limit stopped are counted with their share.
TEST(Sorteos, LaTablaDeLosSorteos) {
    Salida tabla = inundar("--reloj 0 --sorteos 8 " + CORTADAS);
    Salida json = inundar("--json --reloj 0 --sorteos 8 " + CORTADAS);
    ASSERT_EQ(tabla.estado, 0) << tabla.errores;
    ASSERT_EQ(json.estado, 0) << json.errores;
    std::vector<std::string> t = lineas(tabla.salida), j = lineas(json.salida);
    ASSERT_EQ(t.size(), 16u) << tabla.salida;
    ASSERT_EQ(j.size(), 9u) << json.salida;
    EXPECT_EQ(t[0], "Red " + std::string(CARPETA_EJEMPLOS) +
                        "/aleatoria_inundacion.txt, origen 1, destino 11, 8 sorteos, relojes 0 a "
                        "7, límite 10 s");
    Objeto resumen = objeto_json(j[8]);
    int limite = 0;
    for (int i = 0; i < 8; ++i) {
        Objeto o = objeto_json(j[i]);
        std::istringstream fila(t[8 + i]);
        std::string reloj, paquetes;
        fila >> reloj >> paquetes;
        EXPECT_EQ(reloj, std::to_string(i));
        EXPECT_EQ(paquetes, valor(o, "paquetes_transmitidos"));
        const bool cortada = valor(o, "fin") == "\"límite\"";
        limite += cortada ? 1 : 0;
        EXPECT_EQ(t[8 + i].substr(t[8 + i].rfind(' ') + 1), cortada ? "límite" : "fin");
    }
    ASSERT_GT(limite, 0);
    ASSERT_LT(limite, 8);
    EXPECT_EQ(valor(resumen, "sin_terminar"), std::to_string(limite));
    std::istringstream cifras(t[4]);
    std::string sorteos, media, mediana, inferior, superior, minimo, maximo, reloj_del_maximo,
        sin_terminar;
    cifras >> sorteos >> media >> mediana >> inferior >> superior >> minimo >> maximo >>
        reloj_del_maximo >> sin_terminar;
    EXPECT_EQ(sorteos, "8");
    EXPECT_EQ(media, valor(resumen, "media"));
    EXPECT_EQ(mediana, valor(resumen, "mediana"));
    EXPECT_EQ(inferior, valor(resumen, "cuartil_inferior"));
    EXPECT_EQ(superior, valor(resumen, "cuartil_superior"));
    EXPECT_EQ(maximo, valor(resumen, "maximo"));
    EXPECT_EQ(reloj_del_maximo, valor(resumen, "reloj_del_maximo"));
    EXPECT_EQ(sin_terminar, std::to_string(limite));
    EXPECT_NE(t[6].find("--reloj R lo repite"), std::string::npos) << t[6];
}

// The histogram: a bar for each number of packets, as tall as the runs that transmitted it, those
// the limit stopped stacked on top in their own colour.
TEST(Sorteos, ElHistograma) {
    const struct {
        std::string argumentos;
        bool con_cortadas;
    } casos[] = {{CALLEJON, false}, {CORTADAS, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos);
        const std::string png = archivo_temporal("histograma.png", "");
        Salida s =
            inundar("--json --reloj 0 --sorteos 16 --grafica '" + png + "' " + caso.argumentos);
        ASSERT_EQ(s.estado, 0) << s.errores;
        std::optional<Imagen> im = leer_png(png);
        ASSERT_TRUE(im);
        ASSERT_EQ(im->ancho, plataforma::ANCHO);
        EXPECT_EQ(texto_en(*im, 8, 4, 16, plataforma::BLACK), "16 sorteos del m");
        std::map<int, int> pixeles;
        for (int y = Y0_GRAFICA; y <= Y1_GRAFICA; ++y) {
            for (int x = X0_GRAFICA; x <= X1_GRAFICA; ++x) {
                ++pixeles[im->en(x, y)];
            }
        }
        EXPECT_GT(pixeles[COLORES_METODO[4]], 0);
        EXPECT_EQ(pixeles[plataforma::LIGHTRED] > 0, caso.con_cortadas);
        // The runs stopped are striped too: black pixels between two of their colour.
        int rayas = 0;
        for (int y = Y0_GRAFICA; y <= Y1_GRAFICA; ++y) {
            for (int x = X0_GRAFICA + 1; x < X1_GRAFICA; ++x) {
                rayas += im->en(x, y) == plataforma::BLACK &&
                         im->en(x - 1, y) == plataforma::LIGHTRED &&
                         im->en(x + 1, y) == plataforma::LIGHTRED;
            }
        }
        EXPECT_EQ(rayas > 0, caso.con_cortadas);
    }
    // From 5 to 1 the walks transmit 2, 4 or 6 packets: three bars, their heights in the
    // proportion of their runs.
    const std::string png = archivo_temporal("histograma.png", "");
    Salida s = inundar("--json --reloj 0 --sorteos 12 --grafica '" + png + "' " + CALLEJON);
    ASSERT_EQ(s.estado, 0) << s.errores;
    std::map<std::string, int> runs;
    for (const std::string& l : lineas(s.salida)) {
        ++runs[valor(objeto_json(l), "paquetes_transmitidos")];
    }
    std::optional<Imagen> im = leer_png(png);
    ASSERT_TRUE(im);
    // A bar is a stretch of columns with the colour, each as tall as the others.
    std::vector<int> alturas;
    int antes = 0;
    for (int x = X0_GRAFICA; x <= X1_GRAFICA; ++x) {
        int altura = 0;
        for (int y = Y0_GRAFICA; y <= Y1_GRAFICA; ++y) {
            altura += im->en(x, y) == COLORES_METODO[4] ? 1 : 0;
        }
        if (altura > 0 && antes == 0) {
            alturas.push_back(altura);
        }
        antes = altura;
    }
    ASSERT_EQ(alturas.size(), 3u);
    const int mayor = std::max({runs["2"], runs["4"], runs["6"]});
    const int mas_alta = *std::max_element(alturas.begin(), alturas.end());
    EXPECT_NEAR(alturas[0], mas_alta * runs["2"] / mayor, 1);
    EXPECT_NEAR(alturas[1], mas_alta * runs["4"] / mayor, 1);
    EXPECT_NEAR(alturas[2], mas_alta * runs["6"] / mayor, 1);
}

// A run of grafo's dialogue on a clock fixed to a run's second, as the page replays a run of its
// distribution: the run inundar makes on that clock, however the run is shown (faster, slower,
// held, stepped) and whatever the back end's calendar says; every run of the dialogue starts
// there.
TEST(Sorteos, ElDialogoConElRelojDeUnSorteo) {
    using plataforma::Tecla;
    using plataforma::TipoTecla;
    const Tecla mas{TipoTecla::Caracter, U'+'}, menos{TipoTecla::Caracter, U'-'};
    const Tecla espacio{TipoTecla::Caracter, U' '}, derecha{TipoTecla::Derecha, 0};
    const struct {
        const char* como;
        std::vector<std::pair<int, Tecla>> teclas; // a key during the wait number `first`
        std::vector<Tecla> retenida;               // the keys read while it is held
        int corridas;
    } casos[] = {
        {"sin teclas", {}, {}, 1},
        {"más rápida", {{2, mas}, {3, mas}, {4, mas}}, {}, 1},
        {"más lenta", {{5, menos}}, {}, 1},
        {"retenida y a pasos", {{6, espacio}}, {derecha, derecha, espacio}, 1},
        {"repetida", {}, {}, 2},
    };
    for (const std::int64_t reloj : {1700000017, 1700000031}) {
        Salida esperada = inundar("--json --reloj " + std::to_string(reloj) + " --limite 600 " +
                                  "-m 4 -o 1 -d 11 " + ejemplo("aleatoria_inundacion.txt"));
        ASSERT_EQ(esperada.estado, 0) << esperada.errores;
        const Objeto o = objeto_json(esperada.salida);
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.como) + ", reloj " + std::to_string(reloj));
            // A calendar far from the run's clock: only the fixed clock can give inundar's run.
            plataforma::BackendGuion guion(86400);
            for (int i = 0; i < c.corridas; ++i) {
                guion.teclear(std::string(i == 0 ? "" : "s\n") + "4\n1\n11\n");
            }
            for (const Tecla& t : c.retenida) {
                guion.pulsar(t);
            }
            guion.teclear("n\n");
            for (const auto& [espera, tecla] : c.teclas) {
                guion.tecla_en_espera(espera, tecla);
            }
            reiniciar_programa(&guion);
            plataforma::fijar_reloj(reloj);
            std::string ruta = std::string(CARPETA_EJEMPLOS) + "/aleatoria_inundacion.txt";
            char programa[] = "grafo";
            char* argv[] = {programa, ruta.data(), nullptr};
            EXPECT_EQ(programa_grafo(2, argv), 0);
            EXPECT_EQ(std::to_string(ultima_ejecucion.total_paquetes),
                      valor(o, "paquetes_transmitidos"));
            EXPECT_EQ(std::to_string(ultima_ejecucion.entregas), valor(o, "entregas"));
            EXPECT_EQ(std::to_string(ultima_ejecucion.pasadas), valor(o, "pasadas"));
            EXPECT_EQ(segundos_de_animacion(ultima_ejecucion.pausas), valor(o, "duracion_s"));
            reiniciar_programa(nullptr);
        }
    }
}

// The diagram of a run's copies over time: its arrows against the run's events, its picture
// against the expected one, its bundles on the largest run.

#include "entorno.h"
#include "pantallas.h"
#include "programa_inundar.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "comparar/diagrama.h"
#include "comparar/ejecucion.h"
#include "flooding/transito.h"
#include "network/red.h"
#include "platform/graficos.h"
#include "simulacion/simulacion.h"

namespace {

struct CasoDiagrama {
    const char* nombre;
    const char* red;
    int metodo, origen, destino;
    std::int64_t reloj;
    long limite_ms = 3'600'000;
};

void PrintTo(const CasoDiagrama& caso, std::ostream* os) { *os << caso.nombre; }

// A run with every event kept and the diagram built from them as they came.
struct Oida {
    std::vector<Suceso> sucesos;
    Diagrama diagrama;
};

class Diagramas : public EntornoGrafo {
  protected:
    void TearDown() override {
        escuchar_sucesos(nullptr);
        reiniciar_programa(&guion);
        EntornoGrafo::TearDown();
    }

    Oida correr(const CasoDiagrama& caso) {
        b.emplace(caso.reloj, caso.limite_ms);
        reiniciar_programa(&*b);
        cargar_ejemplo(caso.red);
        preparar_sin_pantalla();
        Oida o;
        Apuntes apuntes = empezar_diagrama(caso.metodo, caso.origen, caso.destino);
        const OyenteSucesos oyente = [&](const Suceso& s) {
            o.sucesos.push_back(s);
            apuntar(apuntes, s);
        };
        escuchar_sucesos(&oyente);
        contar(*b, caso.metodo, caso.origen, caso.destino);
        escuchar_sucesos(nullptr);
        o.diagrama = terminar_diagrama(std::move(apuntes));
        return o;
    }

    std::optional<BackendInundar> b;
};

class DiagramaDeCadaRun : public Diagramas, public ::testing::WithParamInterface<CasoDiagrama> {};

using Copia = std::tuple<std::int64_t, int, int, int>;    // pass, from, to, counter
using Llegada = std::tuple<std::int64_t, int, int, bool>; // pass, at, from, first

// The first delivery's way: from the origin in pass 1, each arrow leaving where the one before
// arrived, to the destination as the first entrega says, one arrow a link it travelled.
void comprobar_camino(const Oida& o, int origen, int destino) {
    const auto entrega = std::find_if(o.sucesos.begin(), o.sucesos.end(), [](const Suceso& s) {
        return s.tipo == TipoSuceso::Entrega;
    });
    std::vector<Flecha> camino;
    std::copy_if(o.diagrama.flechas.begin(), o.diagrama.flechas.end(), std::back_inserter(camino),
                 [](const Flecha& f) { return f.camino; });
    if (entrega == o.sucesos.end()) {
        EXPECT_TRUE(camino.empty());
        return;
    }
    ASSERT_EQ(static_cast<int>(camino.size()), entrega->saltos);
    int nodo = origen;
    std::int64_t pasada = 1;
    for (const Flecha& f : camino) {
        EXPECT_EQ(f.desde, nodo);
        EXPECT_EQ(f.salida, pasada);
        EXPECT_EQ(f.llegadas, 1);
        nodo = f.hacia;
        pasada = f.salida + PASOS_ENLACE;
    }
    EXPECT_EQ(nodo, destino);
    EXPECT_EQ(pasada, entrega->pasada);
    EXPECT_EQ(camino.back().desde, entrega->otro);
}

} // namespace

// One arrow for every envio, arriving as its llegada says; the drops, the lanes and the first
// delivery's way as the events tell them.
TEST_P(DiagramaDeCadaRun, SusFlechasSonLosEnviosYLlegadas) {
    const CasoDiagrama& caso = GetParam();
    const Oida o = correr(caso);
    std::multiset<Copia> envios, flechas;
    std::multiset<Llegada> llegadas, llegadas_de_flechas;
    std::int64_t descartes = 0, ultima = 0;
    std::uint32_t alcanzados = 1u << caso.origen;
    for (const Suceso& s : o.sucesos) {
        ultima = std::max(ultima, s.pasada);
        if (s.tipo == TipoSuceso::Envio) {
            envios.insert({s.pasada, s.nodo, s.otro, s.saltos});
        } else if (s.tipo == TipoSuceso::Llegada) {
            llegadas.insert({s.pasada, s.nodo, s.otro, s.primera});
            alcanzados |= 1u << s.nodo;
        } else if (s.tipo == TipoSuceso::Descarte && s.motivo != Motivo::Destino) {
            ++descartes;
        }
    }
    std::int64_t descartadas = 0;
    for (const Flecha& f : o.diagrama.flechas) {
        EXPECT_EQ(f.copias, 1);
        flechas.insert({f.salida, f.desde, f.hacia, f.saltos});
        if (f.llegadas == 1) {
            llegadas_de_flechas.insert(
                {f.salida + PASOS_ENLACE, f.hacia, f.desde, f.primeras == 1});
        } else {
            EXPECT_GT(f.salida + PASOS_ENLACE, ultima) << "una copia que no llegó";
        }
        descartadas += f.descartadas;
    }
    EXPECT_FALSE(envios.empty());
    EXPECT_EQ(flechas, envios);
    EXPECT_EQ(llegadas_de_flechas, llegadas);
    EXPECT_EQ(descartadas, descartes);
    EXPECT_EQ(o.diagrama.alcanzados, alcanzados);
    EXPECT_EQ(o.diagrama.ultima, ultima);
    comprobar_camino(o, caso.origen, caso.destino);
}

INSTANTIATE_TEST_SUITE_P(
    Ejemplos, DiagramaDeCadaRun,
    ::testing::Values(
        CasoDiagrama{"simple_ejemplo", "inundacion_ejemplo.txt", 1, 0, 2, 0},
        CasoDiagrama{"mejorado_ejemplo", "inundacion_ejemplo.txt", 2, 0, 2, 0},
        CasoDiagrama{"selectiva_ejemplo", "selectiva_ejemplo.txt", 3, 0, 7, 0},
        CasoDiagrama{"selectiva_malla", "malla.txt", 3, 5, 13, 0},
        CasoDiagrama{"simple_malla", "malla.txt", 1, 0, 19, 0},
        CasoDiagrama{"aleatoria_callejon", "aleatoria_callejon.txt", 4, 5, 1, 1766400000},
        CasoDiagrama{"aleatoria_inundacion", "aleatoria_inundacion.txt", 4, 1, 11, 1766400003},
        CasoDiagrama{"aleatoria_mismo_nodo", "malla.txt", 4, 7, 7, 1766400000},
        // Stopped by the limit with a copy on its link, never delivered.
        CasoDiagrama{"aleatoria_sin_fin", "aleatoria_sin_fin.txt", 4, 6, 2, 5, 20'000}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The picture of the first worked example, drawn by inundar, is the expected one and the one the
// diagram built here draws; drawn twice, the same.
TEST_F(Diagramas, ElDelEjemploEsElEsperado) {
    const std::string png = archivo_temporal("diagrama.png", "");
    const Salida s = inundar("-m 1 -o 0 -d 2 --reloj 0 --diagrama '" + png + "' " +
                             ejemplo("inundacion_ejemplo.txt"));
    ASSERT_EQ(s.estado, 0) << s.errores;
    const std::optional<Imagen> im = leer_png(png);
    ASSERT_TRUE(im);
    PixelesPantalla escrito{};
    ASSERT_EQ(im->pixeles.size(), escrito.size());
    std::copy(im->pixeles.begin(), im->pixeles.end(), escrito.begin());
    EXPECT_TRUE(pantalla_como_en("diagrama_ejemplo", escrito));

    const Diagrama d = correr({"simple_ejemplo", "inundacion_ejemplo.txt", 1, 0, 2, 0}).diagrama;
    for (int vez = 0; vez < 2; ++vez) {
        dibujar_diagrama(d);
        EXPECT_TRUE(
            std::equal(escrito.begin(), escrito.end(), plataforma::pantalla().pixeles.begin()))
            << "vez " << vez;
    }
}

// Method 1 from 7 to 15 on the grid with diagonals, the largest run: its 166,800 copies in one
// arrow for each link and pass, none lost, and the picture says so.
TEST_F(Diagramas, LaMayorVaAgrupada) {
    const Diagrama d = correr({"simple_diagonales", "malla_diagonales.txt", 1, 7, 15, 0}).diagrama;
    ASSERT_GT(d.flechas.size(), FLECHAS_SUELTAS_MAXIMAS);
    const Diagrama g = agrupar(d);
    EXPECT_TRUE(g.agrupado);
    std::map<std::tuple<std::int64_t, int, int>, Flecha> esperadas;
    Flecha ninguna;
    ninguna.copias = 0;
    for (const Flecha& f : d.flechas) {
        Flecha& e = esperadas.try_emplace({f.salida, f.desde, f.hacia}, ninguna).first->second;
        e.copias += 1;
        e.llegadas += f.llegadas;
        e.primeras += f.primeras;
        e.descartadas += f.descartadas;
        e.camino = e.camino || f.camino;
    }
    ASSERT_EQ(g.flechas.size(), esperadas.size());
    int en_camino = 0;
    for (const Flecha& f : g.flechas) {
        const Flecha& e = esperadas.at({f.salida, f.desde, f.hacia});
        EXPECT_EQ(f.copias, e.copias);
        EXPECT_EQ(f.llegadas, e.llegadas);
        EXPECT_EQ(f.primeras, e.primeras);
        EXPECT_LE(f.primeras, 1) << "una sola primera copia por nodo";
        EXPECT_EQ(f.descartadas, e.descartadas);
        EXPECT_EQ(f.camino, e.camino);
        en_camino += f.camino ? 1 : 0;
    }
    EXPECT_EQ(en_camino, 2);

    const std::string png = archivo_temporal("agrupado.png", "");
    const Salida s = inundar("-m 1 -o 7 -d 15 --reloj 0 --diagrama '" + png + "' " +
                             ejemplo("malla_diagonales.txt"));
    ASSERT_EQ(s.estado, 0) << s.errores;
    const std::optional<Imagen> im = leer_png(png);
    ASSERT_TRUE(im);
    // The last row of text, under the axis.
    const std::string linea = texto_en(*im, 8, 460, 79, plataforma::BLACK);
    EXPECT_EQ(linea.rfind("Agrupadas por enlace y pasada: 166800 copias, " +
                              std::to_string(g.flechas.size()) + " flechas",
                          0),
              0u)
        << linea;
}

// The column of a pass and the pass of a column, as the page's line and clicks use them: every
// pass has its column when they fit, the nearest pass otherwise, the edges clamped.
TEST(DiagramaEje, PasadaYColumna) {
    for (std::int64_t ultima : {1, 71, 536, 5000}) {
        SCOPED_TRACE(ultima);
        const int x0 = x_de_pasada(0, ultima), x1 = x_de_pasada(ultima, ultima);
        EXPECT_LT(x0, x1);
        const std::int64_t por_columna = ultima / (x1 - x0) + 1;
        for (std::int64_t p = 0; p <= ultima; p += 1 + ultima / 100) {
            EXPECT_LE(std::abs(pasada_de_x(x_de_pasada(p, ultima), ultima) - p), por_columna) << p;
            if (ultima <= x1 - x0) {
                EXPECT_EQ(pasada_de_x(x_de_pasada(p, ultima), ultima), p);
            }
        }
        EXPECT_EQ(pasada_de_x(x0 - 50, ultima), 0);
        EXPECT_EQ(pasada_de_x(x1 + 50, ultima), ultima);
        EXPECT_EQ(x_de_pasada(ultima + 10, ultima), x1);
    }
}

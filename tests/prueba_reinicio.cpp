// The program brought back to its start between two dialogues in one process, as the tests,
// the fuzz targets and a page that loads a second network do: the second dialogue must show the
// very frames and counts of the first, whatever way the run before it ended.

#include "entorno.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/programa.h"
#include "flooding/inundacion.h"
#include "network/red.h"
#include "simulacion/simulacion.h"

using namespace plataforma;

namespace {

struct Corrida {
    std::vector<std::uint64_t> cuadros; // a hash of every frame presented
    int estado = -1;
    FinEjecucion fin = FinEjecucion::Fin;
    std::int64_t paquetes = 0;
    long esperas = 0;
};

struct CasoReinicio {
    const char* nombre;
    std::string red;
    const char* teclas;
    std::optional<Tecla> en_la_quinta_pausa;
    FinEjecucion fin;
};

} // namespace

class Reinicio : public EntornoGrafo {
  protected:
    // One whole dialogue from a reset, as a fresh process would run it.
    Corrida correr(const CasoReinicio& caso) {
        BackendGuion teclado(1766400000);
        teclado.teclear(caso.teclas);
        if (caso.en_la_quinta_pausa) {
            teclado.tecla_en_espera(5, *caso.en_la_quinta_pausa);
        }
        Corrida r;
        teclado.al_presentar = [&](const Framebuffer& fb) {
            r.cuadros.push_back(huella(fb.pixeles));
        };
        std::string ruta = archivo_temporal("red.txt", caso.red);
        char programa[] = "grafo";
        char* argv[] = {programa, ruta.data(), nullptr};
        reiniciar_programa(&teclado);
        r.estado = programa_grafo(2, argv);
        r.fin = ultima_ejecucion.fin;
        r.paquetes = ultima_ejecucion.total_paquetes;
        r.esperas = teclado.esperas();
        reiniciar_programa(&guion);
        return r;
    }

    void comprobar_igual(const Corrida& a, const Corrida& b) {
        EXPECT_EQ(a.estado, b.estado);
        EXPECT_EQ(a.fin, b.fin);
        EXPECT_EQ(a.paquetes, b.paquetes);
        EXPECT_EQ(a.esperas, b.esperas);
        EXPECT_EQ(a.cuadros.size(), b.cuadros.size());
        EXPECT_TRUE(a.cuadros == b.cuadros) << "the frames differ";
    }
};

TEST_F(Reinicio, DosDialogosSeguidosDanLosMismosCuadrosYCuentas) {
    const Tecla esc{TipoTecla::Escape, 0}, cierre{TipoTecla::FinEntrada, 0};
    const CasoReinicio casos[] = {
        {"a finished run, then the repeat question answered",
         RED_EJEMPLO,
         "2\n0\n2\nn\n",
         {},
         FinEjecucion::Fin},
        {"a run stopped by Esc", RED_EJEMPLO, "1\n0\n2\nn\n", esc, FinEjecucion::Interrumpida},
        {"a run stopped by a full queue",
         red_completa(),
         "1\n0\n19\nn\n",
         {},
         FinEjecucion::ColaLlena},
        {"the window closed during a run", RED_EJEMPLO, "3\n0\n2\n", cierre,
         FinEjecucion::VentanaCerrada},
        {"method 4 on another network", red_malla(), "4\n0\n19\nn\n", {}, FinEjecucion::Fin},
        // Left on, it would ask the next dialogue for a guess.
        {"predicting turned on during a run", RED_EJEMPLO, "2\n0\n2\nn\n", Tecla{TipoTecla::F3, 0},
         FinEjecucion::Fin},
    };
    const CasoReinicio& referencia = casos[0];
    const Corrida primera = correr(referencia);
    ASSERT_EQ(primera.estado, 0);
    ASSERT_GT(primera.cuadros.size(), 20u);
    for (const CasoReinicio& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Corrida a = correr(caso), b = correr(caso);
        EXPECT_EQ(a.fin, caso.fin);
        comprobar_igual(a, b);
        comprobar_igual(primera, correr(referencia));
    }
}

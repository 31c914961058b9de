// Whole screens of the dialogue on the worked example network (links 0-1, 0-5, 1-5 and 1-2),
// compared with the expected pictures of tests/pantallas/.

#include "entorno.h"
#include "pantallas.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "control/programa.h"
#include "idioma/idioma.h"

using namespace plataforma;

namespace {

// The scripted keys, keeping the screen shown at a chosen pause (counted from 1) and the one
// shown when the keys ran out: what the user is looking at while the program waits.
class Fotografo : public BackendGuion {
  public:
    long pausa_elegida = 0;
    // The picture as seen, explain mode's panel included.
    Vista en_la_pausa, al_acabarse, presentada;

    Fotografo() {
        al_presentar = [this](const Framebuffer& fb) { presentada = vista_de(fb); };
    }
    std::vector<Tecla> esperar(int ms) override {
        if (esperas() + 1 == pausa_elegida) {
            en_la_pausa = presentada;
        }
        return BackendGuion::esperar(ms);
    }
    Tecla siguiente_tecla() override {
        if (teclas_pendientes() == 0) {
            al_acabarse = presentada;
        }
        return BackendGuion::siguiente_tecla();
    }
};

} // namespace

class Pantallas : public EntornoGrafo {
  protected:
    // On the worked example, or on a network of examples/.
    void dialogo(const std::string& teclas, const std::string& red = "") {
        usar_backend(&foto);
        foto.teclear(teclas);
        std::string ruta = red.empty() ? archivo_temporal("red.txt", RED_EJEMPLO)
                                       : std::string(CARPETA_EJEMPLOS) + "/" + red;
        char programa[] = "grafo";
        char* argv[] = {programa, ruta.data(), nullptr};
        ASSERT_EQ(programa_grafo(2, argv), 0);
    }
    Fotografo foto;
};

TEST_F(Pantallas, ElMenuSobreLaRed) {
    dialogo("");
    EXPECT_TRUE(pantalla_como_en("menu", foto.al_acabarse));
}

// Improved flooding from 0 to 2: at the 15th pause the second generation is half way along
// its links, with the two nodes marked.
TEST_F(Pantallas, LasBolasAMitadDeLaEjecucion) {
    foto.pausa_elegida = 15;
    dialogo("2\n0\n2\n");
    EXPECT_TRUE(pantalla_como_en("bolas_a_mitad", foto.en_la_pausa));
}

TEST_F(Pantallas, ElResultadoYLaPreguntaDeRepetir) {
    dialogo("2\n0\n2\n");
    EXPECT_TRUE(pantalla_como_en("resultado", foto.al_acabarse));
}

// F1 at the method prompt: the table of the keys over the picture.
TEST_F(Pantallas, LaAyudaDeLasTeclas) {
    foto.pulsar({TipoTecla::F1, 0});
    dialogo("");
    EXPECT_TRUE(pantalla_como_en("ayuda", foto.al_acabarse));
}

// The key that puts the help away answers nothing, and the picture comes back whole.
TEST_F(Pantallas, TrasLaAyudaElDialogoSigueIgual) {
    foto.pulsar({TipoTecla::F1, 0});
    foto.teclear("7");
    dialogo("2\n0\n2\n");
    EXPECT_TRUE(pantalla_como_en("resultado", foto.al_acabarse));
}

// Explain mode, turned on at the method prompt: the nodes' numbers from the first prompt on,
// and at the end each node's copies; the panel with the legend, a row per node and the count's
// breakdown. The last copies arrive in a pass after the last one drawn: the red x of the nodes
// that dropped them still shows, beside 1, 2 and 5.
TEST_F(Pantallas, ElResultadoExplicado) {
    foto.pulsar({TipoTecla::F2, 0});
    dialogo("2\n0\n2\n");
    EXPECT_TRUE(pantalla_como_en("resultado_explicado", foto.al_acabarse));
}

// Turned on during the run: from the next pause on, the marks follow the copies. At the 15th
// pause the link from 1 to 5 carries two copies, both rings: they go to nodes already reached.
TEST_F(Pantallas, LasBolasExplicadas) {
    foto.pausa_elegida = 15;
    foto.tecla_en_espera(10, {TipoTecla::F2, 0});
    dialogo("2\n0\n2\n");
    EXPECT_TRUE(pantalla_como_en("bolas_explicadas", foto.en_la_pausa));
}

// Simple flooding at its 21st pause, where the copies from 1 and from 5 reach 2 and 0: a red x
// beside the nodes that drop a copy in that pass.
TEST_F(Pantallas, LosDescartesDeUnaPasada) {
    foto.pausa_elegida = 21;
    foto.pulsar({TipoTecla::F2, 0});
    dialogo("1\n0\n2\n");
    EXPECT_TRUE(pantalla_como_en("descartes_explicados", foto.en_la_pausa));
}

// Simple flooding at its 25th pause: every copy carries the hops it has left beside it.
TEST_F(Pantallas, LosSaltosDelMetodoUno) {
    foto.pausa_elegida = 25;
    foto.pulsar({TipoTecla::F2, 0});
    dialogo("1\n0\n2\n");
    EXPECT_TRUE(pantalla_como_en("saltos_explicados", foto.en_la_pausa));
}

// At a prompt, before any run: the nodes' numbers, and the panel with its legend alone.
TEST_F(Pantallas, LaPreguntaDelOrigenExplicada) {
    foto.pulsar({TipoTecla::F2, 0});
    dialogo("1\n");
    EXPECT_TRUE(pantalla_como_en("origen_explicado", foto.al_acabarse));
}

// Simple flooding on the grid with diagonals from 7 to 15, at its 45th pause: far more copies
// than the design draws balls for, so the links give their number and the panel each node's.
TEST_F(Pantallas, ElMetodoUnoEnLaMallaConDiagonales) {
    foto.pausa_elegida = 45;
    foto.pulsar({TipoTecla::F2, 0});
    dialogo("1\n7\n15\n", "malla_diagonales.txt");
    EXPECT_TRUE(pantalla_como_en("diagonales_explicadas", foto.en_la_pausa));
}

// On and off again before the run: every screen is the design's.
TEST_F(Pantallas, ExplicarDosVecesDejaLaPantallaDeSiempre) {
    foto.pulsar({TipoTecla::F2, 0});
    foto.pulsar({TipoTecla::F2, 0});
    dialogo("2\n0\n2\n");
    EXPECT_TRUE(pantalla_como_en("resultado", foto.al_acabarse));
}

// While the mode is on, F1's table names the key that turns it off.
// Editing: the link 2-7 clicked in, drawn as the design draws links; F4's cursor, moved to node
// 13, and node 13 picked with Enter as the first of a pair.
TEST_F(Pantallas, LaRedEditada) {
    foto.pulsar(clic(321, 168));
    foto.pulsar(clic(321, 246));
    foto.pulsar({TipoTecla::F4, 0});
    // The cursor starts on the node clicked last, 7, and stops at the grid's right edge.
    for (TipoTecla t : {TipoTecla::Derecha, TipoTecla::Derecha, TipoTecla::Derecha,
                        TipoTecla::Izquierda, TipoTecla::Abajo}) {
        foto.pulsar({t, 0});
    }
    dialogo("\n");
    EXPECT_TRUE(pantalla_como_en("edicion", foto.al_acabarse));
}

// Once editing has begun, F1 names its keys too.
TEST_F(Pantallas, LaAyudaConLasTeclasDeEdicion) {
    foto.pulsar({TipoTecla::F4, 0});
    foto.pulsar({TipoTecla::F1, 0});
    dialogo("");
    EXPECT_TRUE(pantalla_como_en("ayuda_edicion", foto.al_acabarse));
}

// Every row at once: the box starts higher, to end on the screen.
TEST_F(Pantallas, LaAyudaConLasTeclasDeEdicionYElModoExplicar) {
    foto.pulsar({TipoTecla::F2, 0});
    foto.pulsar({TipoTecla::F4, 0});
    foto.pulsar({TipoTecla::F1, 0});
    dialogo("");
    EXPECT_TRUE(pantalla_como_en("ayuda_edicion_explicada", foto.al_acabarse));
}

TEST_F(Pantallas, LaAyudaConElModoExplicar) {
    foto.pulsar({TipoTecla::F2, 0});
    foto.pulsar({TipoTecla::F1, 0});
    dialogo("");
    EXPECT_TRUE(pantalla_como_en("ayuda_explicada", foto.al_acabarse));
}

// Predicting, turned on at the method prompt: after the destination, the question beside the
// origin's row; a letter asks it again with the reason beside the destination's.
TEST_F(Pantallas, LaPreguntaDeLaPrediccion) {
    foto.pulsar({TipoTecla::F3, 0});
    dialogo("2\n0\n2\nx");
    EXPECT_TRUE(pantalla_como_en("prediccion_pregunta", foto.al_acabarse));
}

// At the end, the guess left of the result line and the count's breakdown under it.
TEST_F(Pantallas, ElResultadoConLaPrediccion) {
    foto.pulsar({TipoTecla::F3, 0});
    dialogo("1\n0\n2\n25\n");
    EXPECT_TRUE(pantalla_como_en("prediccion_resultado", foto.al_acabarse));
}

// On and off again before the run, or during it: every screen is the design's.
TEST_F(Pantallas, PredecirDosVecesDejaLaPantallaDeSiempre) {
    foto.pulsar({TipoTecla::F3, 0});
    foto.pulsar({TipoTecla::F3, 0});
    foto.tecla_en_espera(3, {TipoTecla::F3, 0});
    foto.tecla_en_espera(8, {TipoTecla::F3, 0});
    dialogo("2\n0\n2\n");
    EXPECT_TRUE(pantalla_como_en("resultado", foto.al_acabarse));
}

// While predicting, F1's table names the key that stops it, under explain mode's when both are
// on.
TEST_F(Pantallas, LaAyudaConLaPrediccion) {
    foto.pulsar({TipoTecla::F2, 0});
    foto.pulsar({TipoTecla::F3, 0});
    foto.pulsar({TipoTecla::F1, 0});
    dialogo("");
    EXPECT_TRUE(pantalla_como_en("ayuda_prediccion", foto.al_acabarse));
}

// The same screens in English: the texts of the catalogue in the design's places.
struct PantallaEnIngles {
    const char* nombre;
    std::vector<TipoTecla> antes; // keys pressed before the typed ones
    const char* teclas;
};

void PrintTo(const PantallaEnIngles& p, std::ostream* os) { *os << p.nombre; }

class PantallasEnIngles : public Pantallas, public ::testing::WithParamInterface<PantallaEnIngles> {
  protected:
    void SetUp() override {
        Pantallas::SetUp();
        setenv("LANGUAGE", "en", 1);
        idioma::iniciar();
    }
    void TearDown() override {
        unsetenv("LANGUAGE");
        idioma::iniciar();
        Pantallas::TearDown();
    }
};

TEST_P(PantallasEnIngles, ComoLaEsperada) {
    for (TipoTecla t : GetParam().antes) {
        foto.pulsar({t, 0});
    }
    dialogo(GetParam().teclas);
    EXPECT_TRUE(pantalla_como_en(GetParam().nombre, foto.al_acabarse));
}

INSTANTIATE_TEST_SUITE_P(
    Pantallas, PantallasEnIngles,
    ::testing::Values(
        PantallaEnIngles{"menu_ingles", {}, ""},
        // The destination's prompt, the origin answered beside its longer name.
        PantallaEnIngles{"destino_ingles", {}, "2\n0\n"},
        PantallaEnIngles{"resultado_ingles", {}, "2\n0\n2\n"},
        PantallaEnIngles{"prediccion_pregunta_ingles", {TipoTecla::F3}, "2\n0\n2\nx"},
        PantallaEnIngles{"prediccion_resultado_ingles", {TipoTecla::F3}, "1\n0\n2\n25\n"},
        // Every row of F1's table at once: explain mode's, predicting's and editing's.
        PantallaEnIngles{
            "ayuda_ingles", {TipoTecla::F2, TipoTecla::F3, TipoTecla::F4, TipoTecla::F1}, ""},
        PantallaEnIngles{"resultado_explicado_ingles", {TipoTecla::F2}, "2\n0\n2\n"}),
    [](const ::testing::TestParamInfo<PantallaEnIngles>& info) {
        return std::string(info.param.nombre);
    });

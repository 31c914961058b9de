// The window's screens in the pseudo-language qps, whose every text is a third longer and
// accented: no text may be cut at the edge of its place (the dialogue's window, F1's box, the
// panel, the picture) nor drawn over another, and the prompts must take the same answers.

#include "entorno.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "control/programa.h"
#include "display/dibujo.h"
#include "idioma/idioma.h"
#include "platform/rotulos.h"
#include "platform/utf8.h"
#include "simulacion/simulacion.h"

using namespace plataforma;

namespace {

struct Recorrido {
    const char* nombre;
    std::vector<TipoTecla> antes; // keys pressed before the typed ones
    const char* teclas;
    std::int64_t espera_esc = 0; // the pause at which Esc comes, when it does
};

void PrintTo(const Recorrido& r, std::ostream* os) { *os << r.nombre; }

std::string en_palabras(const std::vector<FalloRotulo>& fallos) {
    std::ostringstream s;
    for (const FalloRotulo& f : fallos) {
        s << "  \"" << f.texto << "\" at (" << f.x << ", " << f.y << ") "
          << (f.otro.empty() ? "is cut" : "over \"" + f.otro + "\"") << '\n';
    }
    return s.str();
}

class PseudoIdioma : public EntornoGrafo, public ::testing::WithParamInterface<Recorrido> {
  protected:
    void TearDown() override {
        vigilar_rotulos(nullptr);
        unsetenv("LANGUAGE");
        idioma::iniciar();
        EntornoGrafo::TearDown();
    }
    // The recorrido's keys on the worked example, in `lengua`; the picture last shown.
    Vista recorrer(const char* lengua, std::vector<FalloRotulo>* fallos) {
        reiniciar_programa(&guion);
        setenv("LANGUAGE", lengua, 1);
        idioma::iniciar();
        Vista vista;
        guion.al_presentar = [&vista](const Framebuffer& fb) { vista = vista_de(fb); };
        for (TipoTecla t : GetParam().antes) {
            guion.pulsar({t, 0});
        }
        guion.teclear(GetParam().teclas);
        if (GetParam().espera_esc > 0) {
            guion.tecla_en_espera(GetParam().espera_esc, {TipoTecla::Escape, 0});
        }
        vigilar_rotulos(fallos);
        std::string ruta = archivo_temporal("red.txt", RED_EJEMPLO);
        char programa[] = "grafo";
        char* argv[] = {programa, ruta.data(), nullptr};
        EXPECT_EQ(programa_grafo(2, argv), 0);
        vigilar_rotulos(nullptr);
        EXPECT_EQ(guion.teclas_pendientes(), 0u);
        return vista;
    }
};

TEST_P(PseudoIdioma, NingunTextoSeCortaNiTapaOtro) {
    std::vector<FalloRotulo> fallos;
    const Vista qps = recorrer("qps", &fallos);
    ASSERT_STRNE(_("Método"), "Método") << "the qps catalogue is not built";
    EXPECT_TRUE(fallos.empty()) << en_palabras(fallos);
    // The same answers taken: the network's picture, under the dialogue, as in Spanish.
    const Vista espanol = recorrer("es", nullptr);
    ASSERT_EQ(qps.ancho, espanol.ancho);
    const std::size_t desde = std::size_t(ARRIBA_DE_LA_RED + 1) * std::size_t(ANCHO);
    const bool con_panel = qps.ancho != ANCHO;
    EXPECT_TRUE(con_panel || std::equal(qps.pixeles.begin() + long(desde), qps.pixeles.end(),
                                        espanol.pixeles.begin() + long(desde)));
}

// The pseudo-language keeps what the program needs of a text: its placeholders, the keys it
// reads, its blanks at either end; and it is longer by a third.
TEST(PseudoIdiomaCatalogo, GuardaLoQueElProgramaLee) {
    setenv("LANGUAGE", "qps", 1);
    idioma::iniciar();
    struct Caso {
        const char* texto;
        const char* guarda;
    };
    const Caso casos[] = {
        {"pasada {} de {}", "{} "},
        {" ¿Desea repetir (s/n)? : ", "(s/n)"},
        {"F4 y m d a e b", " y m d a e b"},
        {"grafo: error al escribir la salida: %s\n", "%s"},
        {"Error al abrir el archivo {}\nMotivo: {}\n", "]\n["},
        {"   primera copia que recibe el nodo", "   ["},
        {"Origen : ", "] "},
    };
    // The third more is counted without the blanks at either end, which stay as they are.
    const auto sin_blancos = [](std::string t) {
        t.erase(0, t.find_first_not_of(" \n"));
        t.erase(t.find_last_not_of(" \n") + 1);
        return letras_utf8(t);
    };
    for (const Caso& c : casos) {
        const std::string qps = _(c.texto);
        EXPECT_NE(qps.find(c.guarda), std::string::npos) << c.texto << " → " << qps;
        EXPECT_GE(sin_blancos(qps) * 10, sin_blancos(c.texto) * 13) << c.texto << " → " << qps;
    }
    unsetenv("LANGUAGE");
    idioma::iniciar();
}

INSTANTIATE_TEST_SUITE_P(
    Pantallas, PseudoIdioma,
    ::testing::Values(
        Recorrido{"menu", {}, ""}, Recorrido{"metodo_rechazado", {}, "7\n"},
        Recorrido{"destino", {}, "2\n0\n"}, Recorrido{"nodo_rechazado", {}, "2\n25\n"},
        Recorrido{"prediccion_con_letra", {TipoTecla::F3}, "2\n0\n2\nx"},
        Recorrido{"prediccion_negativa", {TipoTecla::F3}, "2\n0\n2\n-5\n"},
        Recorrido{"prediccion_vacia", {TipoTecla::F3}, "2\n0\n2\n\n"},
        Recorrido{"prediccion_grande", {TipoTecla::F3}, "2\n0\n2\n1234567890\n"},
        Recorrido{"prediccion_resultado", {TipoTecla::F3}, "1\n0\n2\n25\n"},
        Recorrido{"resultado", {}, "2\n0\n2\n"}, Recorrido{"repetir_rechazado", {}, "2\n0\n2\nx\n"},
        Recorrido{"repetir", {}, "2\n0\n2\ns\n1\n0\n2\nn\n"},
        Recorrido{"interrumpida", {}, "1\n0\n2\n", 5},
        // Every row of F1's table at once: explain mode's, predicting's and editing's.
        Recorrido{"ayuda", {TipoTecla::F2, TipoTecla::F3, TipoTecla::F4, TipoTecla::F1}, ""},
        Recorrido{"origen_explicado", {TipoTecla::F2}, "1\n"},
        Recorrido{"resultado_explicado", {TipoTecla::F2}, "1\n0\n2\n"}),
    [](const ::testing::TestParamInfo<Recorrido>& info) { return std::string(info.param.nombre); });

} // namespace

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
#include "flooding/inundacion.h"
#include "idioma/idioma.h"
#include "network/resumen.h"
#include "platform/animacion.h"
#include "platform/bandas.h"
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

// The longest figures a run shows: the longest method's name, big counts, a held pass with more
// made, the clock, a pause of the user's, the first delivery and the end.
Marcador marcador_largo() {
    Marcador m;
    m.metodo = METODOS[0].nombre;
    for (const Metodo& metodo : METODOS) {
        if (std::string_view(_(metodo.nombre)).size() > std::string_view(_(m.metodo)).size()) {
            m.metodo = metodo.nombre;
        }
    }
    m.numero_metodo = 4;
    m.origen = 19;
    m.destino = 18;
    m.transmitidos = 123456789;
    m.en_vuelo = 1234567;
    m.pasada = 1234;
    m.hechas = 5678;
    m.terminada = true;
    m.pasada_entrega = 1200;
    m.pausas = 99999;
    m.pausa_ms = 1600;
    m.pausa_sistema_ms = 200;
    m.reloj = 1798176312;
    m.en_pausa = true;
    return m;
}

// The window's texts outside the picture (full screen's bands, beside explain mode's panel or
// not, and presenter mode's column) on a classroom's screens, in each language, with the longest
// notices: none runs past the screen's edge, over another or into the picture, and a notice cut
// keeps the file's name.
TEST(PseudoIdiomaBandas, CabenEnSuSitio) {
    const std::string fichero = "grafo-2026-12-25-054512.gif";
    struct Pantalla {
        int ancho, alto;
    };
    for (const char* lengua : {"es", "en", "qps"}) {
        setenv("LANGUAGE", lengua, 1);
        idioma::iniciar();
        const Marcador m = marcador_largo();
        const std::string ruta = "/home/profesora/Documentos/clase de redes/" + fichero;
        const std::string avisos[] = {
            idioma::rellenar(_("animación guardada en {}"), {ruta}) +
                idioma::rellenar(_(" (cortada en {} MiB)"), {"64"}) + " · " +
                idioma::rellenar(_("reloj {}"), {"1798176312"}),
            idioma::rellenar(
                _("no se pudo guardar la pantalla en {}: {}"),
                {"/home/profesora/Documentos", _("No queda espacio en el dispositivo")}),
            _("modo presentador (F5 o Esc lo quitan)"),
            "",
        };
        Marcador sin_pausa = m;
        sin_pausa.en_pausa = false;
        // Under the picture, a run's figures, or an edited network's line with no link at all.
        const std::int16_t sin_enlaces[NODOS][NODOS] = {};
        const std::vector<std::string> cifras[] = {
            partes_marcador(sin_pausa),
            partes_de(idioma::rellenar(_("{} (sin guardar)"), {ruta}) + " · " +
                      resumen_breve(sin_enlaces)),
        };
        for (const Pantalla p : {Pantalla{1024, 768}, Pantalla{1366, 768}, Pantalla{1920, 1080}}) {
            for (std::size_t i = 0; i < std::size(avisos) * std::size(cifras); ++i) {
                const std::string& aviso = avisos[i % std::size(avisos)];
                SCOPED_TRACE(std::string(lengua) + " " + std::to_string(p.ancho) + " x " +
                             std::to_string(p.alto) + ": " + aviso);
                const LoQueDicenLasBandas dicen{true, aviso, cifras[i / std::size(avisos)],
                                                cifras_del_presentador(m)};
                const Disposicion columna = disponer_presentador(p.ancho, p.alto);
                for (const Disposicion& d : {disponer(p.ancho, p.alto, true),
                                             disponer_con_panel(p.ancho, p.alto, true), columna}) {
                    std::vector<FalloRotulo> fallos;
                    vigilar_rotulos(&fallos);
                    const bool presentador = d.columna >= 0;
                    ASSERT_TRUE(presentador || d.letra > 0);
                    const std::vector<TextoDeBanda> textos =
                        presentador ? textos_de_columna(p.ancho, p.alto, d, dicen)
                                    : textos_de_bandas(p.ancho, p.alto, d, dicen);
                    vigilar_rotulos(nullptr);
                    EXPECT_TRUE(fallos.empty()) << en_palabras(fallos);
                    std::string todo;
                    for (const TextoDeBanda& t : textos) {
                        const int abajo = t.y + ALTO_CELDA * t.letra;
                        EXPECT_TRUE(presentador ? t.x >= d.columna
                                                : abajo <= d.y0 || t.y >= d.y0 + d.imagen.alto)
                            << en_utf8(t.texto) << " at (" << t.x << ", " << t.y << ")";
                        todo += en_utf8(t.texto) + "\n";
                    }
                    if (aviso.find(fichero) != std::string::npos) {
                        EXPECT_NE(todo.find(fichero), std::string::npos) << todo;
                    }
                }
            }
        }
    }
    unsetenv("LANGUAGE");
    idioma::iniciar();
}

// Where today's Spanish bands are on a 1920 x 1080 screen, which texts that fit keep.
TEST(PseudoIdiomaBandas, LoQueCabeNoSeMueve) {
    const Disposicion d = disponer(1920, 1080, true);
    const LoQueDicenLasBandas dicen{
        true, "pantalla guardada en grafo.png", {"1 Inundación", "0 → 2"}, {}};
    const std::vector<TextoDeBanda> textos = textos_de_bandas(1920, 1080, d, dicen);
    ASSERT_EQ(textos.size(), 3u);
    const std::u32string aviso = U" — pantalla guardada en grafo.png";
    const int x = (1920 - (5 + int(aviso.size())) * 16) / 2;
    EXPECT_EQ(textos[0].texto, U"pausa");
    EXPECT_EQ(std::tuple(textos[0].x, textos[0].y, textos[0].letra), std::tuple(x, 10, 2));
    EXPECT_EQ(textos[1].texto, aviso);
    EXPECT_EQ(std::tuple(textos[1].x, textos[1].y), std::tuple(x + 80, 10));
    const std::u32string cifras = U"1 Inundación · 0 → 2";
    EXPECT_EQ(textos[2].texto, cifras);
    EXPECT_EQ(std::tuple(textos[2].x, textos[2].y, textos[2].letra),
              std::tuple((1920 - int(cifras.size()) * 16) / 2, 44 + 960 + 2, 2));
}

// A text too long for its room is cut at a whole character with "…", a file path in it by its
// beginning first.
TEST(PseudoIdiomaBandas, RecortaLoQueNoCabe) {
    struct Caso {
        std::u32string texto;
        int letras;
        std::u32string queda;
    };
    const Caso casos[] = {
        {U"pausa", 5, U"pausa"},
        {U"pausa", 4, U"pau…"},
        {U"[ṕáúśá]", 4, U"[ṕá…"},
        {U"pausa", 1, U"…"},
        {U"pausa", 0, U""},
        {U"guardada en /home/ana/grafo.png · reloj 3", 32, U"guardada en …grafo.png · reloj 3"},
        // Only the last character of the path left, and still too long: the end goes too.
        {U"guardada en /a/b.png · reloj 3", 16, U"guardada en …g …"},
        {U"/a/bc.png", 6, U"…c.png"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(en_utf8(recortado(c.texto, c.letras)), en_utf8(c.queda))
            << en_utf8(c.texto) << " in " << c.letras;
    }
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

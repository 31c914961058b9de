// The keys of a run: Space holds the picture, the arrows and Home go forward and back a drawing
// pass, + - 0 set the speed. On the scripted back end, whose clock only moves while the program
// waits, each is checked against the same run with no key pressed.

#include "entorno.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "casos.h"
#include "control/programa.h"
#include "display/bolas.h"
#include "flooding/direccion.h"
#include "flooding/inundacion.h"
#include "platform/animacion.h"
#include "platform/capturas.h"
#include "platform/ritmo.h"
#include "queue/cola.h"
#include "simulacion/simulacion.h"

using namespace plataforma;

namespace {

const Tecla ESPACIO = caracter(U' ');
// The first row of pixels below the dialogue's text, where the network is drawn.
constexpr std::size_t PRIMERA_FILA_DE_LA_RED = 104;
const Tecla DERECHA{TipoTecla::Derecha, 0}, IZQUIERDA{TipoTecla::Izquierda, 0};
const Tecla INICIO{TipoTecla::Inicio, 0}, ESC{TipoTecla::Escape, 0};

// The scripted keys, noting the frame on screen at every pass: at its pause, and while held.
class Observador : public BackendGuion {
  public:
    std::uint64_t presentada = 0;
    std::uint64_t red_presentada = 0; // the network alone, under the dialogue's text
    // What the screen and the marker show at a pass: at its pause, and while held there.
    struct Vista {
        std::uint64_t cuadro;
        std::int64_t transmitidos, en_vuelo;
        std::uint64_t red; // the network alone: after the result, the text above it differs
        bool operator==(const Vista&) const = default;
        bool misma_red(const Vista& o) const {
            return red == o.red && transmitidos == o.transmitidos && en_vuelo == o.en_vuelo;
        }
    };
    std::map<long, Vista> vista_de_pasada;
    std::vector<std::pair<long, Vista>> retenidas;
    std::vector<Marcador> marcadores;
    std::size_t memoria_de_puntos_maxima = 0; // what the checkpoints held at any marker
    std::vector<std::string> avisos;          // the notices, as they were shown
    // The clock whenever the program did something the user sees or asked for a key.
    std::vector<long long> actos;
    bool cuenta_en_vuelo_bien = true;

    explicit Observador(long reloj) : BackendGuion(reloj) {
        al_presentar = [this](const Framebuffer& fb) {
            presentada = huella(fb.pixeles);
            red_presentada = huella(std::span(fb.pixeles).subspan(PRIMERA_FILA_DE_LA_RED * ANCHO));
            actos.push_back(ms_esperados());
        };
        al_marcar = [this](const Marcador& m) {
            marcadores.push_back(m);
            memoria_de_puntos_maxima = std::max(memoria_de_puntos_maxima, memoria_de_puntos());
            if (m.aviso != nullptr) {
                avisos.emplace_back(m.aviso);
            }
            actos.push_back(ms_esperados());
            cuenta_en_vuelo_bien =
                cuenta_en_vuelo_bien &&
                (m.metodo == nullptr || m.en_vuelo == long_cola(&c) || marcadores.size() == 1);
        };
    }
    Vista vista() const {
        return {presentada, marcador().transmitidos, marcador().en_vuelo, red_presentada};
    }
    std::vector<Tecla> esperar(int ms) override {
        vista_de_pasada.emplace(marcador().pasada, vista());
        return BackendGuion::esperar(ms);
    }
    Tecla siguiente_tecla() override {
        actos.push_back(ms_esperados());
        if (marcador().en_pausa) {
            retenidas.push_back({marcador().pasada, vista()});
        }
        return BackendGuion::siguiente_tecla();
    }
};

struct Corrida {
    std::int64_t paquetes;
    long pausas, pasadas;
    FinEjecucion fin;
    long long ms;
    long esperas;
    std::map<long, Observador::Vista> vistas;
    std::vector<std::pair<long, Observador::Vista>> retenidas;
    std::vector<Marcador> marcadores;
    bool en_vuelo_bien;
    std::size_t memoria_de_puntos;
};

} // namespace

class Controles : public EntornoGrafo {
  protected:
    // Every run of the dialogue opens held, as the page asks for less motion; and the pass the
    // run is to hold at, as an exercise's solution asks for it.
    bool abrir_retenidas_ = false;
    std::int64_t retener_en_ = 0;

    // The dialogue for one worked example, `durante` arriving in the pause number `en_pausa`
    // and `despues` typed while the run is held; then "n". With `sorteos`, method 4's record
    // of draws holds that many changes of the seconds.
    Corrida correr(const CasoInundacion& caso, long en_pausa = 0,
                   const std::vector<Tecla>& durante = {}, const std::vector<Tecla>& despues = {},
                   std::size_t sorteos = CAMBIOS_DE_SORTEO_MAXIMOS,
                   const std::vector<Tecla>& antes = {}, std::size_t puntos = 0) {
        Observador obs(caso.reloj);
        for (const Tecla& t : antes) {
            obs.pulsar(t);
        }
        obs.teclear(std::to_string(caso.metodo) + "\n" + std::to_string(caso.origen) + "\n" +
                    std::to_string(caso.destino) + "\n");
        for (const Tecla& t : durante) {
            obs.tecla_en_espera(en_pausa, t);
        }
        for (const Tecla& t : despues) {
            obs.pulsar(t);
        }
        obs.teclear("n\n");
        reiniciar_programa(&obs);
        abrir_retenidas(abrir_retenidas_);
        retener_en_la_pasada(retener_en_);
        limitar_sorteos(sorteos);
        if (puntos != 0) {
            limitar_puntos(puntos);
        }
        std::string ruta = std::string(CARPETA_EJEMPLOS) + "/" + caso.red;
        char programa[] = "grafo";
        char* argv[] = {programa, ruta.data(), nullptr};
        EXPECT_EQ(programa_grafo(2, argv), 0);
        Corrida r{ultima_ejecucion.total_paquetes,
                  ultima_ejecucion.pausas,
                  ultima_ejecucion.pasadas,
                  ultima_ejecucion.fin,
                  obs.ms_esperados(),
                  obs.esperas(),
                  obs.vista_de_pasada,
                  obs.retenidas,
                  obs.marcadores,
                  obs.cuenta_en_vuelo_bien,
                  obs.memoria_de_puntos_maxima};
        reiniciar_programa(&guion);
        return r;
    }

    static void comprobar_misma_ejecucion(const Corrida& a, const Corrida& b) {
        EXPECT_EQ(a.paquetes, b.paquetes);
        EXPECT_EQ(a.pausas, b.pausas);
        EXPECT_EQ(a.pasadas, b.pasadas);
        EXPECT_EQ(a.fin, b.fin);
        EXPECT_TRUE(a.vistas == b.vistas) << "the frames or counts of the passes differ";
    }
};

const char* const CASOS[] = {"simple_ejemplo", "mejorado_ejemplo", "selectiva_ejemplo",
                             "aleatoria_malla_0_19"};

TEST_F(Controles, SinTeclasLaEjecucionEsLaDeSiempre) {
    for (const char* nombre : CASOS) {
        SCOPED_TRACE(nombre);
        const CasoInundacion& caso = caso_conocido(nombre);
        Corrida r = correr(caso);
        EXPECT_EQ(r.paquetes, caso.paquetes);
        EXPECT_EQ(r.pausas, caso.pausas);
        EXPECT_EQ(r.ms, caso.pausas * 120);
        EXPECT_TRUE(r.retenidas.empty());
    }
}

// Held and let go at once: nothing of the run changes, not even the clock.
TEST_F(Controles, RetenerNoMueveElReloj) {
    for (const char* nombre : CASOS) {
        SCOPED_TRACE(nombre);
        const CasoInundacion& caso = caso_conocido(nombre);
        const Corrida libre = correr(caso);
        const Corrida r = correr(caso, caso.pausas / 2, {ESPACIO}, {ESPACIO});
        comprobar_misma_ejecucion(libre, r);
        EXPECT_EQ(r.ms, libre.ms);
        EXPECT_EQ(r.esperas, libre.esperas);
        EXPECT_EQ(r.retenidas.size(), 1u);
    }
}

// F2 during a pause, or while held, turns the marks on: the run, its clock and its pauses stay
// those of the run with no key pressed. Held, each F2 shows the same pass with the marks, then
// without them exactly as before.
TEST_F(Controles, ExplicarNoCambiaLaEjecucion) {
    const Tecla f2{TipoTecla::F2, 0};
    for (const char* nombre : CASOS) {
        SCOPED_TRACE(nombre);
        const CasoInundacion& caso = caso_conocido(nombre);
        const Corrida libre = correr(caso);
        const Corrida durante = correr(caso, caso.pausas / 2, {f2});
        const Corrida retenida = correr(caso, caso.pausas / 2, {ESPACIO}, {f2, f2, f2, ESPACIO});
        for (const Corrida* r : {&durante, &retenida}) {
            EXPECT_EQ(r->paquetes, libre.paquetes);
            EXPECT_EQ(r->pausas, libre.pausas);
            EXPECT_EQ(r->pasadas, libre.pasadas);
            EXPECT_EQ(r->fin, libre.fin);
            EXPECT_EQ(r->ms, libre.ms);
            EXPECT_EQ(r->esperas, libre.esperas);
        }
        ASSERT_EQ(retenida.retenidas.size(), 4u);
        const auto& v = retenida.retenidas;
        EXPECT_EQ(v[0].first, v[3].first);
        EXPECT_NE(v[1].second.cuadro, v[0].second.cuadro);
        EXPECT_EQ(v[2].second.cuadro, v[0].second.cuadro);
        EXPECT_EQ(v[3].second.cuadro, v[1].second.cuadro);
    }
}

// F3 during a pause, or while held, is heard for the next question: the run, its clock, its
// pauses and every frame stay those of the run with no key pressed, the held one included.
TEST_F(Controles, PredecirNoCambiaLaEjecucion) {
    const Tecla f3{TipoTecla::F3, 0};
    for (const char* nombre : CASOS) {
        SCOPED_TRACE(nombre);
        const CasoInundacion& caso = caso_conocido(nombre);
        const Corrida libre = correr(caso);
        const Corrida durante = correr(caso, caso.pausas / 2, {f3});
        const Corrida retenida = correr(caso, caso.pausas / 2, {ESPACIO}, {f3, f3, ESPACIO});
        for (const Corrida* r : {&durante, &retenida}) {
            comprobar_misma_ejecucion(libre, *r);
            EXPECT_EQ(r->ms, libre.ms);
            EXPECT_EQ(r->esperas, libre.esperas);
        }
        ASSERT_EQ(retenida.retenidas.size(), 3u);
        for (const auto& [pasada, vista] : retenida.retenidas) {
            EXPECT_EQ(pasada, retenida.retenidas[0].first);
            EXPECT_TRUE(vista == libre.vistas.at(pasada));
        }
    }
}

// Held, going forward, back, back to the first and forward again: each pass held shows the
// frame and the counts of that pass in the run with no key pressed, method 4 included, whose
// draws are replayed. Methods 1 to 3 then end as that run ends.
TEST_F(Controles, AvanzarYRetrocederMuestranLasMismasPasadas) {
    for (const char* nombre : CASOS) {
        SCOPED_TRACE(nombre);
        const CasoInundacion& caso = caso_conocido(nombre);
        const Corrida libre = correr(caso);
        const Corrida r = correr(caso, caso.pausas * 2 / 3, {ESPACIO},
                                 {DERECHA, DERECHA, IZQUIERDA, IZQUIERDA, IZQUIERDA, DERECHA,
                                  INICIO, DERECHA, DERECHA, IZQUIERDA, DERECHA, ESPACIO});
        ASSERT_EQ(r.retenidas.size(), 12u);
        const long p = r.retenidas[0].first;
        const std::vector<long> esperadas = {p, p + 1, p + 2, p + 1, p, p - 1, p, 1, 2, 3, 2, 3};
        for (std::size_t i = 0; i < r.retenidas.size(); ++i) {
            const long pasada = r.retenidas[i].first;
            EXPECT_EQ(pasada, esperadas[i]) << "hold " << i;
            EXPECT_TRUE(r.retenidas[i].second == libre.vistas.at(pasada))
                << "hold " << i << ", pass " << pasada;
        }
        if (caso.metodo != 4) {
            EXPECT_EQ(r.paquetes, libre.paquetes);
            EXPECT_EQ(r.pasadas, libre.pasadas);
        }
    }
}

// Once method 4's record of draws is full, the run keeps its state at a pause and forgets the
// draws before: it draws as before, and going back shows the passes of the run with no key
// pressed, but none before the one after the state kept.
TEST_F(Controles, ConLosSorteosLlenosSeVuelveHastaElEstadoGuardado) {
    const CasoInundacion& caso = caso_conocido("aleatoria_malla_0_19");
    const Corrida libre = correr(caso);
    comprobar_misma_ejecucion(libre, correr(caso, 0, {}, {}, 2));
    const Corrida r = correr(caso, caso.pausas * 2 / 3, {ESPACIO},
                             {IZQUIERDA, INICIO, IZQUIERDA, DERECHA, DERECHA, ESPACIO}, 2);
    ASSERT_EQ(r.retenidas.size(), 6u);
    for (const auto& [pasada, vista] : r.retenidas) {
        EXPECT_TRUE(vista == libre.vistas.at(pasada)) << "pass " << pasada;
    }
    const long p = r.retenidas[0].first, primera = r.retenidas[2].first;
    EXPECT_EQ(r.retenidas[1].first, p - 1);
    EXPECT_GT(primera, 1) << "Home went back past the state kept";
    EXPECT_LT(primera, p);
    EXPECT_EQ(r.retenidas[3].first, primera) << "nothing before the pass after the state kept";
    EXPECT_EQ(r.retenidas[5].first, primera + 2);
}

// The passes that the held views show, in order, and that each shows what the run played with
// no key shows at that pass: its frame, explain mode's marks included, and its counts; after the
// result, whose lines stand above the network, the network's part of the frame.
void comprobar_vistas(const Corrida& libre, const Corrida& r, const std::vector<long>& esperadas,
                      bool tras_el_resultado = false) {
    ASSERT_EQ(r.retenidas.size(), esperadas.size());
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        const long pasada = r.retenidas[i].first;
        EXPECT_EQ(pasada, esperadas[i]) << "hold " << i;
        ASSERT_TRUE(libre.vistas.contains(pasada)) << "hold " << i;
        const Observador::Vista& vista = r.retenidas[i].second;
        EXPECT_TRUE(tras_el_resultado ? vista.misma_red(libre.vistas.at(pasada))
                                      : vista == libre.vistas.at(pasada))
            << "hold " << i << ", pass " << pasada;
    }
}

// From the result, a pass asked for by a front end, then Page Down and Up, End, Home, the left
// arrow, and passes before the first and past the last: each hold shows what playing showed at
// that pass, back or forward, from whichever checkpoint the run was taken up. With no memory for
// checkpoints but one, the passes are made again from it or from the start.
TEST_F(Controles, IrAUnaPasadaMuestraLoQueMuestraJugar) {
    const Tecla f2{TipoTecla::F2, 0}, re_pag{TipoTecla::RePag, 0}, av_pag{TipoTecla::AvPag, 0};
    const Tecla fin{TipoTecla::Fin, 0};
    struct Caso {
        const char* nombre;
        bool explicar;
        std::size_t puntos; // the checkpoints' memory; 0 for the program's
    };
    const Caso casos[] = {
        {"simple_ejemplo", false, 0},      {"mejorado_ejemplo", true, 0},
        {"selectiva_malla_5_13", true, 0}, {"aleatoria_malla_0_19", true, 0},
        {"simple_malla_0_19", true, 1},    {"aleatoria_malla_0_19", false, 1},
    };
    for (const Caso& v : casos) {
        SCOPED_TRACE(std::string(v.nombre) + (v.explicar ? ", explained" : "") +
                     (v.puntos != 0 ? ", one checkpoint" : ""));
        const CasoInundacion& caso = caso_conocido(v.nombre);
        const std::vector<Tecla> antes = v.explicar ? std::vector<Tecla>{f2} : std::vector<Tecla>{};
        const Corrida libre = correr(caso, 0, {}, {}, CAMBIOS_DE_SORTEO_MAXIMOS, antes, v.puntos);
        const long p = libre.pasadas;
        ASSERT_GE(p, 20);
        const Corrida r =
            correr(caso, 0, {},
                   {tecla_de_pasada(p / 2), tecla_de_pasada(3), av_pag, tecla_de_pasada(p), re_pag,
                    INICIO, fin, tecla_de_pasada(p - 1), IZQUIERDA, tecla_de_pasada(0),
                    tecla_de_pasada(p + 100), av_pag, ESPACIO},
                   CAMBIOS_DE_SORTEO_MAXIMOS, antes, v.puntos);
        comprobar_vistas(libre, r, {p / 2, 3, 13, p, p - 10, 1, p, p - 1, p - 2, 1, p, p}, true);
        // Let go at the last pass, the run ends as it ended.
        EXPECT_EQ(r.paquetes, libre.paquetes);
        EXPECT_EQ(r.pasadas, libre.pasadas);
        const auto tres =
            std::find_if(r.marcadores.begin(), r.marcadores.end(),
                         [](const Marcador& m) { return m.en_pausa && m.pasada == 3; });
        ASSERT_NE(tres, r.marcadores.end());
        EXPECT_NE(texto_marcador(*tres).find("pasada 3 de " + std::to_string(p) + " ·"),
                  std::string::npos)
            << texto_marcador(*tres);
    }
    limitar_puntos(MEMORIA_DE_PUNTOS_MAXIMA);
}

// The largest run of the examples, method 1 from 7 to 15 on the grid with diagonals (166,793
// packets, explain mode on): its passes reached from the result are those played, and its
// checkpoints, a state at every pass, stay within the memory they may take.
TEST_F(Controles, LaEjecucionMayorEnCualquierPasada) {
    const CasoInundacion caso{"mayor", "malla_diagonales.txt", 1, 7, 15, 0, 166793, 0, -1};
    const std::vector<Tecla> antes = {{TipoTecla::F2, 0}};
    const Corrida libre = correr(caso, 0, {}, {}, CAMBIOS_DE_SORTEO_MAXIMOS, antes);
    ASSERT_EQ(libre.paquetes, 166793);
    const long p = libre.pasadas;
    const Corrida r = correr(caso, 0, {},
                             {tecla_de_pasada(p), tecla_de_pasada(1), tecla_de_pasada(p / 2),
                              tecla_de_pasada(p - 1), tecla_de_pasada(p / 2 + 1), ESC},
                             CAMBIOS_DE_SORTEO_MAXIMOS, antes);
    comprobar_vistas(libre, r, {p, 1, p / 2, p - 1, p / 2 + 1}, true);
    EXPECT_GT(r.memoria_de_puntos, std::size_t(1) << 20) << "no checkpoints kept";
    EXPECT_LE(r.memoria_de_puntos, MEMORIA_DE_PUNTOS_MAXIMA);
}

// While the run is still being made: Page Down and a pass asked for go on to passes not made
// yet, the last one or past it ends at the run's last pass, End at the furthest made; a pass
// asked for during play holds there. Methods 1 to 3, whose passes do not hang on the clock.
TEST_F(Controles, IrAUnaPasadaMientrasSeHaceLaEjecucion) {
    const Tecla re_pag{TipoTecla::RePag, 0}, av_pag{TipoTecla::AvPag, 0};
    const Tecla fin{TipoTecla::Fin, 0};
    for (const char* nombre : {"simple_ejemplo", "mejorado_ejemplo", "selectiva_malla_5_13"}) {
        SCOPED_TRACE(nombre);
        const CasoInundacion& caso = caso_conocido(nombre);
        const Corrida libre = correr(caso);
        const long p = libre.pasadas;
        const Corrida r = correr(caso, 5, {tecla_de_pasada(8)},
                                 {av_pag, re_pag, IZQUIERDA, fin, tecla_de_pasada(p + 50),
                                  tecla_de_pasada(p / 2), ESPACIO});
        comprobar_vistas(libre, r, {8, 18, 8, 7, 18, p, p / 2});
        EXPECT_EQ(r.paquetes, libre.paquetes);
        EXPECT_EQ(r.pasadas, libre.pasadas);
        // During play, forward: held at once where asked.
        const Corrida adelante = correr(caso, 3, {av_pag}, {ESPACIO});
        comprobar_vistas(libre, adelante, {13});
    }
}

// Bad input: a pass asked for in the wait that Esc comes in (a slider dragged as the run is
// stopped) stops the run; so does Esc typed while it goes to a pass. Nothing is left behind: the
// next run plays as ever.
TEST_F(Controles, IrAUnaPasadaConEsc) {
    const CasoInundacion& caso = caso_conocido("simple_ejemplo");
    const Corrida libre = correr(caso);
    EXPECT_EQ(correr(caso, 10, {tecla_de_pasada(40), ESC, tecla_de_pasada(2)}).fin,
              FinEjecucion::Interrumpida);
    const Corrida r = correr(caso, 10, {ESPACIO}, {tecla_de_pasada(60), ESC});
    EXPECT_EQ(r.fin, FinEjecucion::Interrumpida);
    comprobar_vistas(libre, r, {10, 60});
    comprobar_misma_ejecucion(libre, correr(caso));
}

// The left arrow on the first pass and Home stay on the first pass.
TEST_F(Controles, NadaAntesDeLaPrimeraPasada) {
    const CasoInundacion& caso = caso_conocido("mejorado_ejemplo");
    const Corrida libre = correr(caso);
    const Corrida r = correr(caso, 5, {ESPACIO}, {INICIO, IZQUIERDA, INICIO, ESPACIO});
    ASSERT_EQ(r.retenidas.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(r.retenidas[i].first, 1);
        EXPECT_TRUE(r.retenidas[i].second == libre.vistas.at(1));
    }
    EXPECT_EQ(r.paquetes, libre.paquetes);
}

TEST_F(Controles, EscOElCierreConLaImagenRetenida) {
    const CasoInundacion& caso = caso_conocido("simple_ejemplo");
    EXPECT_EQ(correr(caso, 10, {ESPACIO}, {DERECHA, ESC}).fin, FinEjecucion::Interrumpida);
    // The keys run out while held, as when the window is closed.
    Observador obs(0);
    obs.teclear("1\n0\n2\n");
    obs.tecla_en_espera(10, ESPACIO);
    reiniciar_programa(&obs);
    std::string ruta = std::string(CARPETA_EJEMPLOS) + "/" + caso.red;
    char programa[] = "grafo";
    char* argv[] = {programa, ruta.data(), nullptr};
    EXPECT_EQ(programa_grafo(2, argv), 0);
    EXPECT_EQ(ultima_ejecucion.fin, FinEjecucion::VentanaCerrada);
}

// The speed changes how long the run lasts and nothing else.
TEST_F(Controles, LaVelocidadSoloCambiaLaDuracion) {
    const CasoInundacion& caso = caso_conocido("simple_ejemplo");
    const Corrida libre = correr(caso);
    const Tecla mas = caracter(U'+'), menos = caracter(U'-'), cero = caracter(U'0');
    struct Caso {
        const char* nombre;
        std::vector<Tecla> teclas;
        int pausa_ms; // from the second pause on
    };
    const Caso casos[] = {
        {"faster", {mas}, 60},
        {"slower", {menos}, 240},
        {"fastest, and no faster", {mas, mas, mas, mas, mas}, 15},
        {"slowest, and no slower", {menos, menos, menos, menos, menos}, 960},
        {"0 brings the system's back", {mas, mas, cero}, 120},
    };
    for (const Caso& v : casos) {
        SCOPED_TRACE(v.nombre);
        Corrida r = correr(caso, 1, v.teclas);
        comprobar_misma_ejecucion(libre, r);
        EXPECT_EQ(r.ms, 120 + (caso.pausas - 1) * v.pausa_ms);
        EXPECT_EQ(r.marcadores.back().pausa_ms, v.pausa_ms);
    }
}

// The deadlines of the passes, which the window's runs and the page's race both keep: a pass
// ends a pause after the last one's end however long its drawing took, and a run far behind
// starts counting again rather than rushing through the passes it missed.
TEST(Ritmo, CadaPasadaTerminaUnaPausaTrasLaAnterior) {
    struct Caso {
        const char* nombre;
        bool contado;
        long long plazo, ahora, siguiente;
    };
    const Caso casos[] = {
        {"the first pass counts from now", false, 0, 5000, 5120},
        {"a new speed counts from now, though the old deadline is ahead", false, 5120, 5000, 5120},
        {"the drawing's 30 ms are taken out of the pause", true, 5120, 5150, 5240},
        {"a whole pause late: the next pass is due at once", true, 5120, 5240, 5240},
        {"more than a pause late: counted again from now", true, 5120, 5241, 5361},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(siguiente_plazo(c.contado, c.plazo, PAUSA_MS, c.ahora), c.siguiente);
    }
    // The page's clock has fractions of a millisecond, and keeps them.
    EXPECT_EQ(siguiente_plazo(true, 1000.5, 120, 1100.25), 1120.5);
}

// The marker shown at every pause holds the run's own figures.
TEST_F(Controles, ElMarcadorLlevaLasCuentasDeLaEjecucion) {
    const CasoInundacion& caso = caso_conocido("simple_ejemplo");
    Corrida r = correr(caso, 20, {ESPACIO}, {ESPACIO});
    ASSERT_FALSE(r.marcadores.empty());
    EXPECT_TRUE(r.en_vuelo_bien) << "packets in flight differ from the queue";
    const Marcador& ultimo = r.marcadores.back();
    EXPECT_STREQ(ultimo.metodo, "simple");
    EXPECT_EQ(ultimo.numero_metodo, 1);
    EXPECT_EQ(ultimo.origen, 0);
    EXPECT_EQ(ultimo.destino, 2);
    EXPECT_EQ(ultimo.transmitidos, caso.paquetes);
    EXPECT_EQ(ultimo.pausas, caso.pausas);
    EXPECT_EQ(ultimo.pasada, r.pasadas);
    EXPECT_FALSE(ultimo.en_pausa);
    bool alguno_en_pausa = false;
    std::int64_t antes = 0;
    for (const Marcador& m : r.marcadores) {
        EXPECT_GE(m.transmitidos, antes);
        antes = m.transmitidos;
        alguno_en_pausa = alguno_en_pausa || m.en_pausa;
    }
    EXPECT_TRUE(alguno_en_pausa);
    Marcador m = ultimo;
    m.pausa_ms = 60;
    m.en_pausa = true;
    EXPECT_EQ(texto_marcador(m), "1 simple · 0 → 2 · 17 transmitidos · 0 en vuelo · pasada 70 · "
                                 "8.52 s · 60 ms por pasada · pausa");
}

// F12 and F9 hand the front end the screen and the frames of a recording, each with how long
// it was shown.
TEST_F(Controles, CapturasYGrabaciones) {
    const CasoInundacion& caso = caso_conocido("mejorado_ejemplo");
    std::vector<std::uint64_t> guardadas, cuadros, mostradas;
    std::vector<int> mostrado_ms;
    bool grabando = false;
    Capturas formas;
    formas.guardar_pantalla = [&](const Framebuffer& fb) {
        guardadas.push_back(huella(fb.pixeles));
        return std::string("guardada");
    };
    formas.empezar_grabacion = [&](int, std::string& aviso) {
        aviso = "grabando";
        return grabando = true;
    };
    formas.cuadro = [&](const std::uint8_t* pixeles, int ms) {
        std::array<std::uint8_t, ANCHO * ALTO> copia;
        std::copy(pixeles, pixeles + copia.size(), copia.begin());
        cuadros.push_back(huella(copia));
        mostrado_ms.push_back(ms);
        return true;
    };
    formas.terminar_grabacion = [&] {
        grabando = false;
        return std::string("grabada");
    };
    Observador obs(caso.reloj);
    obs.pulsar({TipoTecla::F12, 0});
    obs.teclear("2\n0\n2\n");
    obs.tecla_en_espera(3, {TipoTecla::F9, 0});
    obs.tecla_en_espera(13, {TipoTecla::F9, 0});
    obs.teclear("n\n");
    std::vector<std::uint64_t> presentadas;
    obs.al_presentar = [&](const Framebuffer& fb) { presentadas.push_back(huella(fb.pixeles)); };
    reiniciar_programa(&obs);
    usar_capturas(&formas);
    std::string ruta = std::string(CARPETA_EJEMPLOS) + "/" + caso.red;
    char programa[] = "grafo";
    char* argv[] = {programa, ruta.data(), nullptr};
    ASSERT_EQ(programa_grafo(2, argv), 0);
    ASSERT_EQ(guardadas.size(), 1u);
    EXPECT_EQ(guardadas[0], presentadas.front()) << "F12 keeps the screen shown";
    EXPECT_FALSE(grabando);
    // F9 came at the end of the third pause and again during the 13th: the picture on screen
    // then, shown no time since, and the frames of the 4th to the 13th pauses, 120 ms each, as
    // they were presented. The GIF takes the first with the next.
    ASSERT_EQ(cuadros.size(), 11u);
    for (std::size_t i = 0; i < cuadros.size(); ++i) {
        EXPECT_EQ(mostrado_ms[i], i == 0 ? 0 : 120);
        EXPECT_NE(std::find(presentadas.begin(), presentadas.end(), cuadros[i]), presentadas.end());
    }
    EXPECT_STREQ(obs.marcador().aviso, nullptr);
    usar_capturas(nullptr);
}

// At the slowest speed a pass pauses 960 ms. A key that comes part way through a pause acts at
// once, not at the pass's end; a key that asks for nothing leaves the pass's end where it was.
TEST_F(Controles, CadaTeclaActuaSinEsperarAlFinDeLaPasada) {
    const CasoInundacion& caso = caso_conocido("simple_ejemplo");
    const Tecla menos = caracter(U'-');
    // The second pause and the later ones last 960 ms; the key comes 700 ms into the sixth.
    const long long llegada = 120 + 4 * 960 + 700;
    struct Caso {
        const char* nombre;
        Tecla tecla;
        bool actua; // false: the pass ends when it would have
    };
    const Caso casos[] = {
        {"Space holds", ESPACIO, true},
        {"Esc stops", ESC, true},
        {"F1 shows the keys", {TipoTecla::F1, 0}, true},
        {"+ ends a pass already longer than 480 ms", caracter(U'+'), true},
        {"a letter", caracter(U'x'), false},
        {"the right arrow, not held", DERECHA, false},
        {"F12 with nowhere to keep the screen", {TipoTecla::F12, 0}, false},
    };
    for (const Caso& v : casos) {
        SCOPED_TRACE(v.nombre);
        Observador obs(caso.reloj);
        obs.teclear("1\n0\n2\n");
        for (int i = 0; i < 3; ++i) {
            obs.tecla_en_espera(1, menos);
        }
        obs.tecla_a_los_ms(llegada, v.tecla);
        obs.teclear(" n\n");
        reiniciar_programa(&obs);
        std::string ruta = std::string(CARPETA_EJEMPLOS) + "/" + caso.red;
        char programa[] = "grafo";
        char* argv[] = {programa, ruta.data(), nullptr};
        ASSERT_EQ(programa_grafo(2, argv), 0);
        const auto despues = std::find_if(obs.actos.begin(), obs.actos.end(),
                                          [&](long long ms) { return ms >= llegada; });
        ASSERT_NE(despues, obs.actos.end());
        if (v.actua) {
            EXPECT_LE(*despues - llegada, 50);
        } else {
            EXPECT_EQ(*despues, 120 + 5 * 960);
            EXPECT_EQ(ultima_ejecucion.pausas, caso.pausas);
            EXPECT_EQ(obs.ms_esperados(), 120 + (caso.pausas - 1) * 960);
        }
        reiniciar_programa(&guion);
    }
}

namespace {

// The dialogue on `obs` for the network of `caso`, with the keys it already holds.
void dialogo_en(Observador& obs, const CasoInundacion& caso, const Capturas* formas = nullptr,
                std::size_t sorteos = CAMBIOS_DE_SORTEO_MAXIMOS) {
    reiniciar_programa(&obs);
    limitar_sorteos(sorteos);
    usar_capturas(formas);
    std::string ruta = std::string(CARPETA_EJEMPLOS) + "/" + caso.red;
    char programa[] = "grafo";
    char* argv[] = {programa, ruta.data(), nullptr};
    EXPECT_EQ(programa_grafo(2, argv), 0);
    usar_capturas(nullptr);
}

// Keeps what F12 and F9 hand over and says so in the notice.
struct Guardadas {
    std::vector<std::uint64_t> pantallas;
    Capturas formas;
    Guardadas() {
        formas.guardar_pantalla = [this](const Framebuffer& fb) {
            pantallas.push_back(huella(fb.pixeles));
            return std::string("guardada");
        };
        formas.empezar_grabacion = [](int, std::string& aviso) {
            aviso = "grabando";
            return true;
        };
        formas.cuadro = [](const std::uint8_t*, int) { return true; };
        formas.terminar_grabacion = [] { return std::string("grabada"); };
    }
};

} // namespace

// F12 with the table of the keys up saves the screen as shown, the table on it; the table stays
// up until another key.
TEST_F(Controles, F12ConLaAyudaGuardaLaAyuda) {
    const CasoInundacion& caso = caso_conocido("simple_ejemplo");
    Observador obs(caso.reloj);
    std::vector<std::uint64_t> presentadas;
    obs.al_presentar = [&](const Framebuffer& fb) { presentadas.push_back(huella(fb.pixeles)); };
    obs.teclear("1\n0\n2\n");
    obs.tecla_en_espera(5, {TipoTecla::F1, 0});
    obs.pulsar({TipoTecla::F12, 0});
    obs.pulsar(caracter(U'x'));
    obs.teclear("n\n");
    Guardadas g;
    dialogo_en(obs, caso, &g.formas);
    ASSERT_EQ(g.pantallas.size(), 1u);
    const auto con_tabla = std::find(presentadas.begin(), presentadas.end(), g.pantallas[0]);
    ASSERT_NE(con_tabla, presentadas.end()) << "the screen saved was never shown";
    ASSERT_NE(con_tabla, presentadas.begin());
    EXPECT_NE(*con_tabla, *(con_tabla - 1)) << "saved without the table";
    EXPECT_EQ(ultima_ejecucion.pausas, caso.pausas) << "the key after F12 only put the table away";
}

// With explain mode on, F12 and F9 keep the picture as it is seen, its marks over it and the
// panel beside it; with it off, the program's screen as ever. A recording keeps the width it
// began with: the panel that goes during it leaves black.
TEST_F(Controles, LasCapturasDelModoExplicarSonLoQueSeVe) {
    const CasoInundacion& caso = caso_conocido("mejorado_ejemplo");
    Observador obs(caso.reloj);
    std::vector<std::vector<std::uint8_t>> presentadas;
    obs.al_presentar = [&](const Framebuffer& fb) { presentadas.push_back(vista_de(fb).pixeles); };
    std::vector<Vista> guardadas;
    std::vector<int> anchos;
    std::vector<std::vector<std::uint8_t>> cuadros;
    Capturas formas;
    formas.guardar_pantalla = [&](const Framebuffer& fb) {
        guardadas.push_back(vista_de(fb));
        return std::string("guardada");
    };
    formas.empezar_grabacion = [&](int ancho, std::string& aviso) {
        anchos.push_back(ancho);
        aviso = "grabando";
        return true;
    };
    formas.cuadro = [&](const std::uint8_t* pixeles, int) {
        cuadros.emplace_back(pixeles, pixeles + std::size_t(anchos.back()) * ALTO);
        return true;
    };
    formas.terminar_grabacion = [] { return std::string("grabada"); };
    obs.pulsar({TipoTecla::F12, 0});
    obs.pulsar({TipoTecla::F2, 0});
    obs.pulsar({TipoTecla::F12, 0});
    obs.teclear("2\n0\n2\n");
    obs.tecla_en_espera(3, {TipoTecla::F9, 0});
    obs.tecla_en_espera(8, {TipoTecla::F2, 0});
    obs.tecla_en_espera(13, {TipoTecla::F9, 0});
    obs.teclear("n\n");
    dialogo_en(obs, caso, &formas);
    ASSERT_EQ(guardadas.size(), 2u);
    EXPECT_EQ(guardadas[0].ancho, ANCHO);
    EXPECT_EQ(guardadas[1].ancho, ANCHO + PANEL_ANCHO);
    EXPECT_EQ(guardadas[0].pixeles, presentadas.front()) << "F12 keeps the screen shown";
    EXPECT_NE(std::find(presentadas.begin(), presentadas.end(), guardadas[1].pixeles),
              presentadas.end())
        << "F12 in explain mode keeps what is shown, marks and panel";
    ASSERT_EQ(anchos, std::vector<int>{ANCHO + PANEL_ANCHO});
    ASSERT_GE(cuadros.size(), 3u);
    EXPECT_NE(std::find(presentadas.begin(), presentadas.end(), cuadros.front()),
              presentadas.end());
    // After F2 the panel's part of the frames is black (colour 0), the picture the design's.
    const std::vector<std::uint8_t>& ultimo = cuadros.back();
    bool panel_negro = true;
    for (int y = 0; y < ALTO; ++y) {
        for (int x = ANCHO; x < ANCHO + PANEL_ANCHO; ++x) {
            panel_negro = panel_negro && ultimo[std::size_t(y) * (ANCHO + PANEL_ANCHO) + x] == 0;
        }
    }
    EXPECT_TRUE(panel_negro);
}

// Method 4 draws from the clock: its second is in the figures and in the notices of a
// recording, so that `inundar --reloj` makes the run again; other methods show none.
TEST_F(Controles, ElRelojDelMetodoCuatro) {
    struct Caso {
        const char* nombre;
        bool con_reloj;
    };
    for (const Caso v : {Caso{"aleatoria_malla_0_19", true}, Caso{"mejorado_ejemplo", false}}) {
        SCOPED_TRACE(v.nombre);
        const CasoInundacion& caso = caso_conocido(v.nombre);
        Observador obs(caso.reloj);
        obs.teclear(std::to_string(caso.metodo) + "\n" + std::to_string(caso.origen) + "\n" +
                    std::to_string(caso.destino) + "\n");
        obs.tecla_en_espera(3, {TipoTecla::F9, 0});
        obs.tecla_en_espera(8, {TipoTecla::F9, 0});
        obs.teclear("n\n");
        Guardadas g;
        dialogo_en(obs, caso, &g.formas);
        const std::string reloj = " · reloj " + std::to_string(caso.reloj);
        const std::vector<std::string> esperados =
            v.con_reloj ? std::vector<std::string>{"grabando" + reloj, "grabada" + reloj}
                        : std::vector<std::string>{"grabando", "grabada"};
        EXPECT_EQ(obs.avisos, esperados);
        const Marcador& pasada = obs.marcadores.at(obs.marcadores.size() / 2);
        EXPECT_EQ(texto_marcador(pasada).find(reloj) != std::string::npos, v.con_reloj)
            << texto_marcador(pasada);
    }
}

// Once the user asks for another run, the menu is shown without the last run's figures.
TEST_F(Controles, ElMenuSinLasCifrasDeLaUltimaEjecucion) {
    const CasoInundacion& caso = caso_conocido("mejorado_ejemplo");
    Observador obs(caso.reloj);
    obs.teclear("2\n0\n2\ns\n");
    dialogo_en(obs, caso);
    ASSERT_FALSE(obs.marcadores.empty());
    EXPECT_EQ(obs.marcadores.back().metodo, nullptr);
}

// After the result, until the repeat question is answered, the left arrow and Home go back
// through the run just shown: each pass held shows the network and the counts of that pass, and
// the result stays the run's. Once answered, they do nothing. With method 4's record of draws
// full, Home goes back as far as the state the run kept.
TEST_F(Controles, TrasElResultadoSeVuelveALaEjecucion) {
    struct Caso {
        const char* nombre;
        std::size_t sorteos;
    };
    for (const Caso v : {Caso{"simple_ejemplo", CAMBIOS_DE_SORTEO_MAXIMOS},
                         Caso{"aleatoria_malla_0_19", CAMBIOS_DE_SORTEO_MAXIMOS},
                         Caso{"aleatoria_malla_0_19", 2}}) {
        SCOPED_TRACE(std::string(v.nombre) + ", " + std::to_string(v.sorteos));
        const CasoInundacion& caso = caso_conocido(v.nombre);
        struct Pasada {
            std::int64_t numero;
            std::uint64_t red;
            std::int64_t transmitidos, en_vuelo;
            bool operator==(const Pasada&) const = default;
        };
        std::map<long, Pasada> libre;
        std::vector<Pasada> retenidas;
        Observador obs(caso.reloj);
        auto vista = [&] {
            return Pasada{obs.marcador().pasada, obs.red_presentada, obs.marcador().transmitidos,
                          obs.marcador().en_vuelo};
        };
        obs.al_marcar = [&](const Marcador& m) {
            obs.marcadores.push_back(m);
            if (m.en_pausa) {
                retenidas.push_back(vista());
            } else if (m.metodo != nullptr && retenidas.empty()) {
                libre.emplace(m.pasada, vista());
            }
        };
        obs.teclear(std::to_string(caso.metodo) + "\n" + std::to_string(caso.origen) + "\n" +
                    std::to_string(caso.destino) + "\n");
        for (const Tecla& t :
             {IZQUIERDA, IZQUIERDA, DERECHA, INICIO, DERECHA, ESPACIO, INICIO, ESPACIO}) {
            obs.pulsar(t);
        }
        obs.teclear("s\n");
        obs.pulsar(IZQUIERDA);
        obs.pulsar(INICIO);
        dialogo_en(obs, caso, nullptr, v.sorteos);
        ASSERT_FALSE(libre.empty());
        ASSERT_EQ(retenidas.size(), 6u);
        const long ultima = libre.rbegin()->first, primera = retenidas[3].numero;
        EXPECT_EQ(primera > 1, v.sorteos != CAMBIOS_DE_SORTEO_MAXIMOS);
        const std::vector<long> esperadas = {ultima,  ultima - 1,  ultima,
                                             primera, primera + 1, primera};
        for (std::size_t i = 0; i < retenidas.size(); ++i) {
            EXPECT_EQ(retenidas[i].numero, esperadas[i]) << "hold " << i;
            EXPECT_TRUE(retenidas[i] == libre.at(retenidas[i].numero)) << "hold " << i;
        }
        EXPECT_EQ(ultima_ejecucion.total_paquetes, caso.paquetes);
        EXPECT_EQ(ultima_ejecucion.pausas, caso.pausas);
        EXPECT_EQ(ultima_ejecucion.fin, FinEjecucion::Fin);
    }
    limitar_sorteos(CAMBIOS_DE_SORTEO_MAXIMOS);
}

// Gone back from the result, the run held or let play to its end again, the repeat question is
// still asked: the answer typed then is taken. After "s" the second run is made (its count is
// the one left); the keys that move the run still move it.
TEST_F(Controles, TrasVolverAtrasLaPreguntaTomaLaRespuesta) {
    const CasoInundacion& primera = caso_conocido("simple_ejemplo");
    const CasoInundacion& segunda = caso_conocido("mejorado_ejemplo");
    const Tecla re_pag{TipoTecla::RePag, 0}, fin{TipoTecla::Fin, 0};
    const Tecla pasada_3{TipoTecla::Pasada, 3};
    struct Caso {
        const char* nombre;
        std::vector<Tecla> teclas; // after the result, before the answer
    };
    const std::vector<Caso> casos = {
        {"← y Fin", {IZQUIERDA, fin}},
        {"RePág, retenida", {re_pag}},
        {"Inicio, → y Fin", {INICIO, DERECHA, fin}},
        {"la pasada 3 y Espacio, al final", {pasada_3, ESPACIO}},
        {"← y Espacio, al final", {IZQUIERDA, ESPACIO}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Observador obs(primera.reloj);
        obs.teclear("1\n0\n2\n");
        for (const Tecla& t : c.teclas) {
            obs.pulsar(t);
        }
        obs.teclear("s\n2\n0\n2\nn\n");
        dialogo_en(obs, primera);
        EXPECT_EQ(ultima_ejecucion.total_paquetes, segunda.paquetes);
        EXPECT_EQ(ultima_ejecucion.fin, FinEjecucion::Fin);
    }
}

// A pass asked for (a line of the page's log clicked): during the run it holds there, earlier
// or later than the pass shown, with the frame and counts of that pass in the run with no key
// pressed; the pass shown stays held; after the result it goes back to that pass. Methods 1 to
// 3 then end as that run ends.
TEST_F(Controles, UnaPasadaPedidaRetieneLaEjecucionEnElla) {
    const auto pasada = [](long n) { return Tecla{TipoTecla::Pasada, char32_t(n)}; };
    for (const char* nombre : CASOS) {
        SCOPED_TRACE(nombre);
        const CasoInundacion& caso = caso_conocido(nombre);
        const Corrida libre = correr(caso);
        const long ultima = libre.pasadas;
        const Corrida r = correr(
            caso, caso.pausas / 2, {pasada(3)},
            {pasada(ultima - 1), pasada(ultima - 1), pasada(1), ESPACIO, pasada(2), ESPACIO});
        ASSERT_EQ(r.retenidas.size(), 5u);
        const std::vector<long> esperadas = {3, ultima - 1, ultima - 1, 1, 2};
        for (std::size_t i = 0; i < r.retenidas.size(); ++i) {
            EXPECT_EQ(r.retenidas[i].first, esperadas[i]) << "hold " << i;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // Method 4 draws the passes it had not shown yet from the clock as it is then.
            if (caso.metodo == 4 && r.retenidas[i].first > caso.pausas / 2) {
                continue;
            }
            EXPECT_TRUE(r.retenidas[i].second == libre.vistas.at(r.retenidas[i].first))
                << "hold " << i;
        }
        if (caso.metodo != 4) {
            EXPECT_EQ(r.paquetes, libre.paquetes);
            EXPECT_EQ(r.pasadas, libre.pasadas);
        }
    }
}

// Runs that open held (the page, when less motion is asked for): the run stays on its first
// drawing pass until a key; the arrows step, a pass asked for goes there, and Space lets it play
// on; the pass of an exercise's solution is reached unseen. Every pass shown is the one of the
// run with no key pressed, and methods 1 to 3 end as it ends (method 4 draws from the clock,
// which does not move while the run is held).
TEST_F(Controles, UnaEjecucionQueSeAbreRetenida) {
    const auto pasada = [](long n) { return Tecla{TipoTecla::Pasada, char32_t(n)}; };
    const struct {
        const char* como;
        std::vector<Tecla> despues;
        std::vector<long> retenidas;
        std::int64_t solucion = 0; // the pass an exercise's solution holds at
    } casos[] = {
        {"Espacio", {ESPACIO}, {1}},
        {"paso a paso", {DERECHA, DERECHA, IZQUIERDA, ESPACIO}, {1, 2, 3, 2}},
        {"una pasada pedida", {pasada(5), ESPACIO}, {1, 5}},
        {"la pasada de una solución", {ESPACIO}, {5}, 5},
    };
    for (const char* nombre : CASOS) {
        const CasoInundacion& caso = caso_conocido(nombre);
        const Corrida libre = correr(caso);
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(nombre) + ", " + c.como);
            abrir_retenidas_ = true;
            retener_en_ = c.solucion;
            const Corrida r = correr(caso, 0, {}, c.despues);
            abrir_retenidas_ = false;
            retener_en_ = 0;
            // The passes before the one held are not played: no pause of theirs is waited.
            EXPECT_GT(r.vistas.begin()->first, c.retenidas.front()) << "pass played before";
            std::vector<long> retenidas;
            for (const auto& [p, vista] : r.retenidas) {
                retenidas.push_back(p);
                EXPECT_TRUE(vista == libre.vistas.at(p)) << "pass " << p;
            }
            EXPECT_EQ(retenidas, c.retenidas);
            if (caso.metodo == 4) {
                continue;
            }
            for (const auto& [p, vista] : r.vistas) {
                EXPECT_TRUE(vista == libre.vistas.at(p)) << "pass " << p;
            }
            EXPECT_EQ(r.paquetes, libre.paquetes);
            EXPECT_EQ(r.pasadas, libre.pasadas);
        }
    }
}

// Space and a key that goes to a pass in the same wait (typed faster than the hold is shown):
// the run holds, then obeys the second key as if it came once held; Space twice goes on as if
// nothing was pressed. Methods 1 to 3, whose passes do not hang on the clock.
TEST_F(Controles, UnaTeclaTrasElEspacioEnLaMismaEsperaNoSePierde) {
    const Tecla av_pag{TipoTecla::AvPag, 0}, fin{TipoTecla::Fin, 0};
    for (const char* nombre : {"simple_ejemplo", "mejorado_ejemplo", "selectiva_malla_5_13"}) {
        SCOPED_TRACE(nombre);
        const CasoInundacion& caso = caso_conocido(nombre);
        const Corrida libre = correr(caso);
        const long p = correr(caso, 10, {ESPACIO}, {ESPACIO}).retenidas.at(0).first;
        struct Caso {
            const char* que;
            Tecla tecla;
            std::vector<long> retenidas; // the holds once the second key has acted
        };
        const Caso casos[] = {
            {"the right arrow", DERECHA, {p + 1}},
            {"Page Down", av_pag, {p + 10}},
            {"a pass asked for", tecla_de_pasada(3), {3}},
            {"End", fin, {p}},
            {"Space again", ESPACIO, {}},
        };
        for (const Caso& v : casos) {
            SCOPED_TRACE(v.que);
            const Corrida r = correr(caso, 10, {ESPACIO, v.tecla}, {ESPACIO});
            comprobar_vistas(libre, r, v.retenidas);
            EXPECT_EQ(r.paquetes, libre.paquetes);
            EXPECT_EQ(r.pasadas, libre.pasadas);
        }
        EXPECT_EQ(correr(caso, 10, {ESPACIO, ESPACIO}).ms, libre.ms);
    }
}

// Presenter mode (F5 at the first prompt): Page Down holds the run where it plays, then goes on
// a pass a press; Page Up goes back one; B and '.' pause and resume, as Space. Each hold shows
// what the run with no key pressed shows at that pass, and the run ends as it did.
TEST_F(Controles, ElMandoDelPresentadorLlevaLaEjecucion) {
    const Tecla f5{TipoTecla::F5, 0}, av_pag{TipoTecla::AvPag, 0}, re_pag{TipoTecla::RePag, 0};
    const Tecla b = caracter(U'b'), punto = caracter(U'.');
    for (const char* nombre : {"simple_ejemplo", "mejorado_ejemplo", "selectiva_malla_5_13"}) {
        SCOPED_TRACE(nombre);
        const CasoInundacion& caso = caso_conocido(nombre);
        const Corrida libre = correr(caso);
        const auto en_modo = [&](long en_pausa, std::vector<Tecla> durante,
                                 std::vector<Tecla> despues) {
            return correr(caso, en_pausa, durante, despues, CAMBIOS_DE_SORTEO_MAXIMOS, {f5});
        };
        const Corrida pasos = en_modo(1, {av_pag}, {av_pag, av_pag, re_pag, re_pag, b});
        comprobar_vistas(libre, pasos, {1, 2, 3, 2, 1});
        const Corrida pausa = en_modo(10, {punto}, {b});
        comprobar_vistas(libre, pausa, {correr(caso, 10, {ESPACIO}, {ESPACIO}).retenidas[0].first});
        // Page Up while the run plays: the pass before, held.
        const Corrida atras = en_modo(20, {re_pag}, {b});
        ASSERT_EQ(atras.retenidas.size(), 1u);
        EXPECT_EQ(atras.retenidas[0].first, pausa.retenidas[0].first + 10 - 1);
        for (const Corrida* r : {&pasos, &pausa, &atras}) {
            EXPECT_EQ(r->paquetes, libre.paquetes);
            EXPECT_EQ(r->pasadas, libre.pasadas);
        }
        EXPECT_EQ(pausa.ms, libre.ms);
    }
}

// F5 twice, at a prompt or during the run, leaves every frame, count and pause as they were;
// B and '.' outside the mode do nothing. Presenter mode itself draws nothing into the picture:
// every frame of a run with it on is the frame of the run with it off.
TEST_F(Controles, SinElModoPresentadorTodoEsComoEra) {
    const Tecla f5{TipoTecla::F5, 0};
    for (const char* nombre : CASOS) {
        SCOPED_TRACE(nombre);
        const CasoInundacion& caso = caso_conocido(nombre);
        const Corrida libre = correr(caso);
        const Corrida dos_veces = correr(caso, 0, {}, {}, CAMBIOS_DE_SORTEO_MAXIMOS, {f5, f5});
        const Corrida durante = correr(caso, 10, {f5, f5});
        const Corrida teclas = correr(caso, 10, {caracter(U'b'), caracter(U'.')});
        const Corrida en_modo = correr(caso, 0, {}, {}, CAMBIOS_DE_SORTEO_MAXIMOS, {f5});
        for (const Corrida* r : {&dos_veces, &durante, &teclas, &en_modo}) {
            comprobar_misma_ejecucion(libre, *r);
            EXPECT_EQ(r->ms, libre.ms);
            EXPECT_TRUE(r->retenidas.empty());
        }
        // Each marker of the run says whether the mode is on.
        const auto en_la_ejecucion = [](const Corrida& r, bool presentador) {
            return std::all_of(r.marcadores.begin(), r.marcadores.end(), [&](const Marcador& m) {
                return m.metodo == nullptr || m.presentador == presentador;
            });
        };
        EXPECT_TRUE(en_la_ejecucion(dos_veces, false));
        EXPECT_TRUE(en_la_ejecucion(teclas, false));
        EXPECT_TRUE(en_la_ejecucion(en_modo, true));
    }
}

// At a prompt Esc leaves presenter mode only where it means nothing else: editing's keyboard
// cursor (F4) takes it first. The run that follows shows whether the mode is on.
TEST_F(Controles, EscDejaElModoPresentadorSiNoEsDeOtroUso) {
    const Tecla f4{TipoTecla::F4, 0}, f5{TipoTecla::F5, 0};
    const CasoInundacion& caso = caso_conocido("simple_ejemplo");
    struct Caso {
        const char* que;
        std::vector<Tecla> antes;
        bool presentador;
    };
    const Caso casos[] = {
        {"F5", {f5}, true},
        {"F5, Esc", {f5, ESC}, false},
        {"F5, Esc, Esc", {f5, ESC, ESC}, false},
        {"F4, F5, Esc: editing's", {f4, f5, ESC}, true},
        {"F4, F5, Esc, Esc", {f4, f5, ESC, ESC}, false},
    };
    for (const Caso& v : casos) {
        SCOPED_TRACE(v.que);
        const Corrida r = correr(caso, 0, {}, {}, CAMBIOS_DE_SORTEO_MAXIMOS, v.antes);
        ASSERT_FALSE(r.marcadores.empty());
        EXPECT_EQ(r.marcadores.back().presentador, v.presentador);
        EXPECT_EQ(r.paquetes, caso.paquetes);
    }
}

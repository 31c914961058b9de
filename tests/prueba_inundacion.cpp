#include "entorno.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "casos.h"
#include "control/programa.h"
#include "display/bolas.h"
#include "display/dibujo.h"
#include "flooding/inundacion.h"
#include "network/red.h"
#include "platform/animacion.h"
#include "platform/consola.h"
#include "queue/cola.h"
#include "simulacion/simulacion.h"

using plataforma::Tecla;
using plataforma::TipoTecla;

namespace {

std::string como_termino(FinEjecucion fin) {
    switch (fin) {
    case FinEjecucion::Fin:
        return "fin";
    case FinEjecucion::ColaLlena:
        return "cola llena";
    case FinEjecucion::Interrumpida:
        return "interrumpida";
    case FinEjecucion::VentanaCerrada:
        return "ventana cerrada";
    }
    return "?";
}

// Far more pauses than any of these runs makes before it ends or stops.
constexpr long LIMITE_PAUSAS = 5000;

std::string resultado(std::int64_t paquetes) {
    return std::string(24, ' ') + "Numero de paquetes transmitidos : " + std::to_string(paquetes);
}

} // namespace

class Inundacion : public EntornoGrafo {
  protected:
    void cargar(const char* ejemplo) {
        inicializa_tabla();
        if (ejemplo == nullptr) {
            cargar_red(red_completa());
        } else {
            cargar_ejemplo(ejemplo);
        }
    }

    // Draws the network, marks the two nodes and keeps that picture.
    void preparar(int origen, int destino) {
        dibujar_grafo();
        marcar_origen_y_destino(origen, destino);
        dibujo = foto_pantalla();
    }

    // The run left nothing behind: empty queue, no ball nor buffer, the marked picture.
    void comprobar_limpio(int desde_y = 0) {
        EXPECT_EQ(Vacio(&c), 1);
        EXPECT_TRUE(tabla_bolas_vacia());
        EXPECT_EQ(pixeles_distintos(dibujo, desde_y), 0);
    }

    std::vector<std::uint8_t> dibujo;
};

class CasoConocido : public Inundacion, public ::testing::WithParamInterface<CasoInundacion> {};

TEST_P(CasoConocido, PaquetesPausasYEnVuelo) {
    const CasoInundacion& caso = GetParam();
    guion = plataforma::BackendGuion(caso.reloj);
    cargar(caso.red);
    preparar(caso.origen, caso.destino);
    fijar_saltos(caso.saltos);

    EXPECT_EQ(inundar(caso.metodo, caso.origen, caso.destino), caso.paquetes);
    const ResumenEjecucion r = ultima_ejecucion;
    EXPECT_EQ(como_termino(r.fin), "fin");
    EXPECT_EQ(r.total_paquetes, caso.paquetes);
    if (caso.enviados >= 0) {
        EXPECT_EQ(r.enviados, caso.enviados);
    }
    if (caso.pausas >= 0) {
        EXPECT_EQ(r.pausas, caso.pausas);
    }
    if (caso.max_en_vuelo >= 0) {
        EXPECT_EQ(r.max_en_vuelo, caso.max_en_vuelo);
    }
    // Every pause went through the platform's wait.
    EXPECT_EQ(guion.esperas(), r.pausas);
    EXPECT_EQ(guion.ms_esperados(), 120LL * r.pausas);
    EXPECT_EQ(bolas_sin_dibujar(), 0);
    comprobar_limpio();
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, CasoConocido, ::testing::ValuesIn(CASOS_INUNDACION),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Nothing of a run (marks, the fallback node, the ball table) carries over into the next.
TEST_F(Inundacion, DosEjecucionesSeguidasIguales) {
    struct Caso {
        const char* ejemplo;
        int metodo, origen, destino;
    };
    const Caso casos[] = {
        {"inundacion_ejemplo.txt", 1, 0, 2},
        {"inundacion_ejemplo.txt", 2, 0, 2},
        {"selectiva_ejemplo.txt", 3, 0, 7},
        {"malla.txt", 3, 5, 13},
        {"malla.txt", 4, 0, 19},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.ejemplo) + ", method " + std::to_string(caso.metodo));
        cargar(caso.ejemplo);
        preparar(caso.origen, caso.destino);
        inundar(caso.metodo, caso.origen, caso.destino);
        const ResumenEjecucion a = ultima_ejecucion;
        comprobar_limpio();
        inundar(caso.metodo, caso.origen, caso.destino);
        const ResumenEjecucion b = ultima_ejecucion;
        comprobar_limpio();
        EXPECT_EQ(como_termino(b.fin), como_termino(a.fin));
        EXPECT_EQ(b.total_paquetes, a.total_paquetes);
        EXPECT_EQ(b.pausas, a.pausas);
        EXPECT_EQ(b.pasadas, a.pasadas);
        EXPECT_EQ(b.max_en_vuelo, a.max_en_vuelo);
        EXPECT_EQ(b.entregas, a.entregas);
    }
}

// A number no method has is never run as another method: nothing is emitted, nothing waits.
TEST_F(Inundacion, NumeroSinMetodoNoEjecutaNada) {
    cargar("inundacion_ejemplo.txt");
    preparar(0, 2);
    for (int metodo : {0, 5, -1, 99}) {
        SCOPED_TRACE(metodo);
        EXPECT_EQ(metodo_numero(metodo), nullptr);
        EXPECT_EQ(inundar(metodo, 0, 2), -1);
        EXPECT_EQ(guion.esperas(), 0);
    }
    for (int n = 1; n <= NUM_METODOS; ++n) {
        ASSERT_NE(metodo_numero(n), nullptr);
        EXPECT_EQ(metodo_numero(n)->numero, n);
        EXPECT_EQ(std::string(metodo_numero(n)->menu).rfind(std::to_string(n) + "-. ", 0), 0u);
    }
}

TEST_F(Inundacion, OrigenSinEnlaces) {
    cargar("inundacion_ejemplo.txt");
    preparar(19, 2);
    for (int metodo = 1; metodo <= 4; ++metodo) {
        SCOPED_TRACE(metodo);
        EXPECT_EQ(inundar(metodo, 19, 2), 1);
        EXPECT_EQ(ultima_ejecucion.pausas, 0);
        EXPECT_EQ(ultima_ejecucion.max_en_vuelo, 0);
        EXPECT_EQ(guion.esperas(), 0);
        comprobar_limpio();
    }
}

// A packet that reaches the destination goes no further, even where the destination has more
// links; and method 3's origin without a suitable link sends on its highest-numbered link.
TEST_F(Inundacion, ElDestinoNoReenviaYRespaldoDelOrigen) {
    struct Caso {
        const char* nombre;
        const char* red;
        int metodo, origen, destino;
        std::int64_t paquetes;
        long pausas;
    };
    // 0-1, 0-5 and 5-6 both ways: from 0 towards itself neither 1 (right) nor 5 (below) is
    // suitable; the packet to 5 goes on to 6 on the fallback, the one to 1 would end there.
    const char* const respaldo = "0,2,1,5\n1,1,0\n5,2,0,6\n6,1,5\n";
    const Caso casos[] = {
        {"simple, destination in the middle", RED_LINEA, 1, 0, 1, 1, 11},
        {"improved, destination in the middle", RED_LINEA, 2, 0, 1, 1, 11},
        {"selective, destination in the middle", RED_LINEA, 3, 0, 1, 1, 11},
        {"random, destination in the middle", RED_LINEA, 4, 0, 1, 1, 11},
        {"selective, fallback of the origin", respaldo, 3, 0, 0, 2, 21},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        inicializa_tabla();
        cargar_red(caso.red);
        preparar(caso.origen, caso.destino);
        EXPECT_EQ(inundar(caso.metodo, caso.origen, caso.destino), caso.paquetes);
        EXPECT_EQ(ultima_ejecucion.pausas, caso.pausas);
        comprobar_limpio();
    }
}

// A run that outgrows the queue or is interrupted stops in order, and the next run is as if the
// stopped one had never been.
TEST_F(Inundacion, ParadasOrdenadas) {
    struct Caso {
        const char* nombre;
        const char* ejemplo; // nullptr: every node linked to every other
        int metodo, origen, destino;
        long espera; // the pause during which `tecla` comes; 0 for none
        Tecla tecla;
        const char* fin;
        std::int64_t paquetes; // -1 where not known
        long pausas;
    };
    const Tecla esc{TipoTecla::Escape, 0}, cierre{TipoTecla::FinEntrada, 0};
    const Caso casos[] = {
        {"random flood growing", "aleatoria_creciente.txt", 4, 5, 1, 0, {}, "cola llena", -1, -1},
        {"simple on a dense network", nullptr, 1, 0, 19, 0, {}, "cola llena", -1, -1},
        {"Esc", "aleatoria_sin_fin.txt", 4, 6, 2, 25, esc, "interrumpida", 3, 25},
        {"Esc in the first pause", "aleatoria_sin_fin.txt", 4, 6, 2, 1, esc, "interrumpida", 1, 1},
        {"window closed", "aleatoria_sin_fin.txt", 4, 6, 2, 7, cierre, "ventana cerrada", 1, 7},
        {"other key dropped", "linea_0_1_2.txt", 1, 0, 2, 3, plataforma::caracter('x'), "fin", 2,
         21},
        {"Esc in the final pause", "linea_0_1_2.txt", 1, 0, 2, 21, esc, "fin", 2, 21},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        guion = plataforma::BackendGuion();
        cargar(caso.ejemplo);
        preparar(caso.origen, caso.destino);
        inundacion2(caso.origen, caso.destino);
        const ResumenEjecucion antes = ultima_ejecucion;
        ASSERT_EQ(como_termino(antes.fin), "fin");

        if (caso.espera > 0) {
            guion.tecla_en_espera(guion.esperas() + caso.espera, caso.tecla);
        }
        // Ends an endless run, should the stop fail, so that the test fails instead of hanging.
        guion.tecla_en_espera(guion.esperas() + LIMITE_PAUSAS, cierre);
        std::int64_t total = inundar(caso.metodo, caso.origen, caso.destino);
        const ResumenEjecucion r = ultima_ejecucion;
        EXPECT_EQ(como_termino(r.fin), caso.fin);
        EXPECT_EQ(r.total_paquetes, total);
        if (caso.paquetes >= 0) {
            EXPECT_EQ(total, caso.paquetes);
            EXPECT_EQ(r.pausas, caso.pausas);
        }
        if (r.fin == FinEjecucion::ColaLlena) {
            // Stopped when the queue was really full, not before.
            EXPECT_EQ(r.max_en_vuelo, POSICIONES_COLA - 1);
        }
        EXPECT_EQ(guion.teclas_pendientes(), 0U);
        comprobar_limpio();

        inundacion2(caso.origen, caso.destino);
        EXPECT_EQ(como_termino(ultima_ejecucion.fin), "fin");
        EXPECT_EQ(ultima_ejecucion.total_paquetes, antes.total_paquetes);
        EXPECT_EQ(ultima_ejecucion.pausas, antes.pausas);
        comprobar_limpio();
    }
}

// The result line, and above it the reason when the run was stopped, as a repetition writes them.
TEST_F(Inundacion, TextosDelResultado) {
    struct Caso {
        const char* ejemplo;
        int metodo, origen, destino;
        long espera_esc; // 0 for none
        const char* aviso;
    };
    const Caso casos[] = {
        {"aleatoria_creciente.txt", 4, 5, 1, 0, "Simulación detenida: cola de paquetes llena."},
        {"aleatoria_sin_fin.txt", 4, 6, 2, 25, "Simulación interrumpida."},
        {"inundacion_ejemplo.txt", 1, 0, 2, 0, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ejemplo);
        guion = plataforma::BackendGuion();
        plataforma::reiniciar_consola();
        cargar(caso.ejemplo);
        preparar(caso.origen, caso.destino);
        dibujar_grafo();
        plataforma::window(2, 2, 79, 5);
        if (caso.espera_esc > 0) {
            guion.tecla_en_espera(caso.espera_esc, {TipoTecla::Escape, 0});
        }
        guion.tecla_en_espera(LIMITE_PAUSAS, {TipoTecla::FinEntrada, 0});
        std::int64_t total = simular(caso.metodo, caso.origen, caso.destino);
        std::string aviso = caso.aviso[0] == '\0' ? "" : std::string(24, ' ') + caso.aviso;
        EXPECT_EQ(fila_ventana(1), aviso);
        EXPECT_EQ(fila_ventana(2), resultado(total));
        EXPECT_EQ(fila_ventana(3), "");
        comprobar_limpio(80);
    }
}

// A run that counts past 2^31 (some minutes of a long method 4 walk) gives its whole count in
// the result line, the live figures and the summary; the runs start near there, and a reset
// brings the count back to grafo's 1.
TEST_F(Inundacion, CuentasMasAllaDe32Bits) {
    struct Caso {
        std::int64_t inicial;
        const char* transmitidos; // from 0 to 2 on the worked example: 16 packets more
    };
    const Caso casos[] = {
        {1, "17"},
        {(std::int64_t{1} << 31) - 10, "2147483654"},
        {(std::int64_t{1} << 32) + 1, "4294967313"},
        {(std::int64_t{1} << 53) - 16, "9007199254740992"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.transmitidos);
        reiniciar_programa(&guion);
        cargar("inundacion_ejemplo.txt");
        dibujar_grafo();
        plataforma::window(2, 2, 79, 5);
        fijar_cuenta_inicial(caso.inicial);
        guion.tecla_en_espera(LIMITE_PAUSAS, {TipoTecla::FinEntrada, 0});
        const std::int64_t total = simular(1, 0, 2);
        EXPECT_EQ(std::to_string(total), caso.transmitidos);
        EXPECT_EQ(std::to_string(ultima_ejecucion.total_paquetes), caso.transmitidos);
        // Those sent: the transmitted less 1, plus the origin's 2 first packets.
        EXPECT_EQ(ultima_ejecucion.enviados, total + 1);
        EXPECT_EQ(fila_ventana(2),
                  std::string(24, ' ') + "Numero de paquetes transmitidos : " + caso.transmitidos);
        EXPECT_EQ(guion.marcador().transmitidos, total);
        EXPECT_NE(plataforma::texto_marcador(guion.marcador())
                      .find(std::string(" · ") + caso.transmitidos + " transmitidos · "),
                  std::string::npos);
    }
    reiniciar_programa(&guion);
    cargar("inundacion_ejemplo.txt");
    dibujar_grafo();
    guion.tecla_en_espera(LIMITE_PAUSAS, {TipoTecla::FinEntrada, 0});
    EXPECT_EQ(inundar(1, 0, 2), 17);
}

// Selective flooding on the full grid: never more than 39 packets nor more than 5 in flight.
TEST_F(Inundacion, SelectivaEnLaMallaEntreTodosLosPares) {
    cargar("malla.txt");
    dibujar_grafo();
    dibujo = foto_pantalla();
    std::int64_t mayor = 0;
    for (int o = 0; o < NODOS; ++o) {
        for (int d = 0; d < NODOS; ++d) {
            if (o == d) {
                continue;
            }
            SCOPED_TRACE(std::to_string(o) + " -> " + std::to_string(d));
            std::int64_t total = inundacion3(o, d);
            ASSERT_EQ(como_termino(ultima_ejecucion.fin), "fin");
            EXPECT_LE(total, 39);
            EXPECT_LE(ultima_ejecucion.max_en_vuelo, 5);
            EXPECT_GE(ultima_ejecucion.entregas, 1);
            mayor = std::max(mayor, total);
        }
    }
    EXPECT_EQ(mayor, 39);
    comprobar_limpio();
}

// Random flooding on the full grid: always a shortest path, one packet at a time.
TEST_F(Inundacion, AleatoriaEnLaMallaEsLaDistanciaManhattan) {
    guion = plataforma::BackendGuion(1766400000);
    cargar("malla.txt");
    dibujar_grafo();
    dibujo = foto_pantalla();
    for (int o = 0; o < NODOS; ++o) {
        for (int d = 0; d < NODOS; ++d) {
            if (o == d) {
                continue;
            }
            SCOPED_TRACE(std::to_string(o) + " -> " + std::to_string(d));
            int distancia = std::abs(o % 5 - d % 5) + std::abs(o / 5 - d / 5);
            EXPECT_EQ(inundacion4(o, d), distancia);
            EXPECT_EQ(ultima_ejecucion.max_en_vuelo, 1);
            EXPECT_EQ(ultima_ejecucion.pausas, 10L * distancia + 1);
        }
    }
    comprobar_limpio();
}

// The whole dialogue of one repetition per method, on the example network from 0 to 2.
TEST_F(Inundacion, DialogoCompletoPorMetodo) {
    struct Caso {
        int metodo;
        std::int64_t paquetes;
        long pausas;
    };
    const Caso casos[] = {{1, 17, 71}, {2, 4, 21}, {3, 2, 21}, {4, 2, 21}};
    std::string nombre = "grafo", ruta = std::string(CARPETA_EJEMPLOS) + "/inundacion_ejemplo.txt";
    char* argv[] = {nombre.data(), ruta.data(), nullptr};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.metodo);
        guion = plataforma::BackendGuion();
        plataforma::reiniciar_consola();
        guion.teclear(std::to_string(caso.metodo) + "\n0\n2\nn\n");
        // The screen as the repeat question is asked, when the result line has been written.
        std::string linea, pregunta;
        guion.al_presentar = [&](const plataforma::Framebuffer&) {
            if (linea.empty() && texto_en_celdas(26, 3, 6) == "Numero") {
                linea = fila_ventana(2);
                pregunta = fila_ventana(3);
            }
        };
        EXPECT_EQ(programa_grafo(2, argv), 0);
        EXPECT_EQ(linea, resultado(caso.paquetes));
        EXPECT_EQ(pregunta, std::string(28, ' ') + "¿Desea repetir (s/n)? :");
        EXPECT_EQ(guion.esperas(), caso.pausas);
        EXPECT_EQ(guion.teclas_pendientes(), 0U);
        EXPECT_EQ(Vacio(&c), 1);
        EXPECT_TRUE(tabla_bolas_vacia());
    }
}

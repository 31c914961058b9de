// The events of a run against the run's own figures, on every example network, and
// inundar --eventos as a user reads it.

#include "ejemplos_manifiesto.h"
#include "entorno.h"
#include "programa_inundar.h"

#include <bit>
#include <map>

#include "comparar/ejecucion.h"
#include "flooding/sucesos.h"
#include "inundar/eventos.h"
#include "network/red.h"
#include "simulacion/simulacion.h"

namespace {

// The clock of the worked examples of method 4.
constexpr long RELOJ = 1766400000;

// Reads the events of a run as they come and checks their order: every llegada is followed, in
// the same pass at the same node, by its entrega if any, the envios of its copies, and exactly
// one reenvio that names their links or one descarte with a reason; no envio but those of the
// origin's first emission stands outside such a group.
struct Lector {
    int origen = 0, destino = 0;
    std::int64_t envios = 0, llegadas = 0, entregas = 0;
    std::map<Motivo, std::int64_t> descartes;
    std::int64_t primer_entrega_saltos = -1;
    bool primera_de[NODOS] = {};
    bool llegado_a[NODOS] = {};
    // The llegada waiting for its node's decision.
    bool pendiente = false;
    Suceso llegada{};
    int envios_de_la_llegada = 0;
    TipoSuceso ultimo = TipoSuceso::Envio;
    Motivo ultimo_motivo = Motivo::Ninguno;
    std::string fallo;

    void mal(const std::string& que, const Suceso& s) {
        if (fallo.empty()) {
            fallo = que + " en la pasada " + std::to_string(s.pasada) + ", nodo " +
                    std::to_string(s.nodo);
        }
    }
    bool de_la_llegada(const Suceso& s) const {
        return pendiente && s.nodo == llegada.nodo && s.pasada == llegada.pasada;
    }
    void leer(const Suceso& s);
};

void Lector::leer(const Suceso& s) {
    ultimo = s.tipo;
    ultimo_motivo = s.motivo;
    switch (s.tipo) {
    case TipoSuceso::Envio:
        ++envios;
        if (de_la_llegada(s)) {
            ++envios_de_la_llegada;
        } else if (pendiente || s.pasada != 1 || s.nodo != origen) {
            mal("envío fuera de un reenvío", s);
        }
        return;
    case TipoSuceso::Llegada:
        ++llegadas;
        if (pendiente) {
            mal("llegada sin reenvío ni descarte de la anterior", s);
        }
        if (s.primera != (!llegado_a[s.nodo] && s.nodo != origen) ||
            (s.primera && primera_de[s.nodo])) {
            mal("primera mal marcada", s);
        }
        primera_de[s.nodo] = primera_de[s.nodo] || s.primera;
        llegado_a[s.nodo] = true;
        pendiente = true;
        llegada = s;
        envios_de_la_llegada = 0;
        return;
    case TipoSuceso::Entrega:
        ++entregas;
        if (!de_la_llegada(s) || s.nodo != destino || s.otro != llegada.otro ||
            envios_de_la_llegada != 0) {
            mal("entrega que no sigue a su llegada", s);
        }
        if (primer_entrega_saltos < 0) {
            primer_entrega_saltos = s.saltos;
        }
        return;
    case TipoSuceso::Reenvio:
        if (!de_la_llegada(s) || std::popcount(s.hacia) != envios_de_la_llegada ||
            envios_de_la_llegada == 0) {
            mal("reenvío que no es el de sus envíos", s);
        }
        pendiente = false;
        return;
    case TipoSuceso::Descarte:
        // Only the full queue stops a node that has sent copies already.
        if (!de_la_llegada(s) || s.motivo == Motivo::Ninguno ||
            (envios_de_la_llegada != 0 && s.motivo != Motivo::ColaLlena)) {
            mal("descarte que no sigue a su llegada", s);
        }
        ++descartes[s.motivo];
        pendiente = false;
        return;
    }
}

class Sucesos : public EntornoGrafo {
  protected:
    void TearDown() override {
        escuchar_sucesos(nullptr);
        reiniciar_programa(&guion);
        EntornoGrafo::TearDown();
    }

    // Runs `metodo` with nothing drawn, as inundar runs it, every event read by `lector`.
    Resultado correr(const char* red, int metodo, int origen, int destino, int saltos,
                     Lector& lector) {
        reiniciar_programa(&b);
        cargar_ejemplo(red);
        preparar_sin_pantalla();
        fijar_saltos(saltos);
        lector.origen = origen;
        lector.destino = destino;
        const OyenteSucesos oyente = [&](const Suceso& s) { lector.leer(s); };
        escuchar_sucesos(&oyente);
        Resultado r = contar(b, metodo, origen, destino);
        escuchar_sucesos(nullptr);
        return r;
    }

    BackendInundar b{RELOJ, 3'600'000};
};

// The pair an example is made for; for a network of none, from node 0 to the last node.
std::pair<int, int> par_de(const EjemploListado& e) {
    return e.origen >= 0 ? std::pair{e.origen, e.destino} : std::pair{0, NODOS - 1};
}

} // namespace

// On every example network, every method and every hop counter: one envio per packet sent, one
// llegada per packet sent in a run that ends by itself (one that stops leaves some on their
// way), one entrega per delivery, the first of them after the links the report gives, and every
// llegada decided once.
TEST_F(Sucesos, CuadranConLasCifrasDeLaEjecucion) {
    for (const EjemploListado& ejemplo : EJEMPLOS_LISTADOS) {
        const auto [origen, destino] = par_de(ejemplo);
        for (int metodo = 1; metodo <= NUM_METODOS; ++metodo) {
            for (int saltos = 1; saltos <= SALTOS_MAXIMO; ++saltos) {
                SCOPED_TRACE(std::string(ejemplo.fichero) + ", método " + std::to_string(metodo) +
                             ", saltos " + std::to_string(saltos));
                Lector l;
                const ResumenEjecucion e =
                    correr(ejemplo.fichero, metodo, origen, destino, saltos, l).resumen;
                ASSERT_EQ(l.fallo, "");
                EXPECT_FALSE(l.pendiente);
                EXPECT_EQ(l.envios, e.enviados);
                if (e.fin == FinEjecucion::Fin) {
                    EXPECT_EQ(l.llegadas, e.enviados);
                } else {
                    EXPECT_LT(l.llegadas, e.enviados);
                }
                EXPECT_EQ(l.entregas, e.entregas);
                const std::int64_t enlaces =
                    e.pausas_primera_entrega < 0 ? -1 : e.pausas_primera_entrega / 10;
                EXPECT_EQ(l.primer_entrega_saltos, enlaces);
                // A full queue ends the run with the node it stopped.
                EXPECT_EQ(l.descartes[Motivo::ColaLlena], e.fin == FinEjecucion::ColaLlena);
                EXPECT_EQ(l.ultimo == TipoSuceso::Descarte && l.ultimo_motivo == Motivo::ColaLlena,
                          e.fin == FinEjecucion::ColaLlena);
            }
        }
    }
}

struct CasoMotivo {
    const char* nombre;
    const char* red;
    int metodo, origen, destino, saltos;
    Motivo motivo;
};

void PrintTo(const CasoMotivo& caso, std::ostream* os) { *os << caso.nombre; }

class SucesosMotivos : public Sucesos, public ::testing::WithParamInterface<CasoMotivo> {};

// Each reason a node drops a copy for, where it must show.
TEST_P(SucesosMotivos, ElDescarteDiceSuMotivo) {
    const CasoMotivo& caso = GetParam();
    Lector l;
    correr(caso.red, caso.metodo, caso.origen, caso.destino, caso.saltos, l);
    ASSERT_EQ(l.fallo, "");
    EXPECT_GT(l.descartes[caso.motivo], 0) << nombre_motivo(caso.motivo);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SucesosMotivos,
    ::testing::Values(
        // One hop: the copy reaches node 1 with its counter spent.
        CasoMotivo{"contador", "linea_0_1_2.txt", 1, 0, 2, 1, Motivo::Contador},
        CasoMotivo{"ya_visto", "inundacion_ejemplo.txt", 2, 0, 2, 7, Motivo::YaVisto},
        CasoMotivo{"destino", "linea_0_1_2.txt", 3, 0, 2, 7, Motivo::Destino},
        // Node 2 of the line has only the link back.
        CasoMotivo{"sin_enlace", "linea_0_1_2.txt", 1, 1, 0, 7, Motivo::SinEnlace},
        CasoMotivo{"cola_llena", "aleatoria_creciente.txt", 4, 5, 1, 7, Motivo::ColaLlena}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The whole record of the shortest run, as --eventos writes it: the copies leave in pass 1,
// arrive ten passes later, and the counter goes down at every node.
TEST_F(Sucesos, LaLineaEnteraComoSeEscribe) {
    reiniciar_programa(&b);
    cargar_ejemplo("linea_0_1_2.txt");
    preparar_sin_pantalla();
    std::string escrito;
    const OyenteSucesos oyente = [&](const Suceso& s) { escrito += linea_de_suceso(s, 1, 0, 2); };
    escuchar_sucesos(&oyente);
    contar(b, 1, 0, 2);
    escuchar_sucesos(nullptr);
    const std::string de = "\"metodo\":1,\"origen\":0,\"destino\":2,";
    EXPECT_EQ(
        escrito,
        "{\"tipo\":\"envio\"," + de + "\"pasada\":1,\"desde\":0,\"hacia\":1,\"saltos\":7}\n" +
            "{\"tipo\":\"llegada\"," + de +
            "\"pasada\":11,\"nodo\":1,\"desde\":0,\"saltos\":7,\"primera\":true}\n" +
            "{\"tipo\":\"envio\"," + de + "\"pasada\":11,\"desde\":1,\"hacia\":2,\"saltos\":6}\n" +
            "{\"tipo\":\"reenvio\"," + de + "\"pasada\":11,\"nodo\":1,\"hacia\":[2]}\n" +
            "{\"tipo\":\"llegada\"," + de +
            "\"pasada\":21,\"nodo\":2,\"desde\":1,\"saltos\":6,\"primera\":true}\n" +
            "{\"tipo\":\"entrega\"," + de + "\"pasada\":21,\"nodo\":2,\"desde\":1,\"saltos\":2}\n" +
            "{\"tipo\":\"descarte\"," + de + "\"pasada\":21,\"nodo\":2,\"motivo\":\"destino\"}\n");
}

// Presenter mode's figures against `inundar --eventos`: the same network, method, pair, hop
// counter and clock run in the scripted window with the mode on, held at several passes from the
// result, and every line the mode shows there counted again from the JSON Lines that inundar
// writes.

#include "entorno.h"
#include "programa_inundar.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "control/programa.h"
#include "flooding/inundacion.h"
#include "flooding/transito.h"
#include "platform/animacion.h"
#include "platform/guion.h"
#include "simulacion/simulacion.h"

using namespace plataforma;

namespace {

struct Caso {
    const char* red;
    int metodo, origen, destino, saltos;
    std::int64_t reloj;
};

const char* const NOMBRES[] = {"", "simple", "mejorado", "selectiva", "aleatoria"};

// The lines the mode must show held at pass `pasada`, from the events alone: copies sent up to
// it (the origin's first emission counted once, as the result line counts it) and not arrived
// yet, the first delivery's pass once it is shown, and the end at the run's last pass.
std::vector<std::string> esperadas(const Caso& c, const std::vector<std::string>& sucesos,
                                   std::int64_t pasada, std::int64_t ultima) {
    std::int64_t enviados = 0, del_origen = 0, llegados = 0, entrega = 0;
    for (const std::string& linea : sucesos) {
        const Objeto o = objeto_json(linea);
        const std::int64_t p = std::stoll(valor(o, "pasada"));
        const std::string tipo = valor(o, "tipo");
        if (tipo == "\"entrega\"" && entrega == 0) {
            entrega = p;
        }
        if (p > pasada) {
            continue;
        }
        if (tipo == "\"envio\"") {
            ++enviados;
            del_origen += p <= PASOS_ENLACE ? 1 : 0;
        } else if (tipo == "\"llegada\"") {
            ++llegados;
        }
    }
    std::vector<std::string> lineas = {
        "pasada " + std::to_string(pasada),
        std::to_string(enviados - llegados) + " en vuelo",
        std::to_string(enviados - del_origen + CUENTA_INICIAL) + " transmitidos",
        std::to_string(c.metodo) + " " + NOMBRES[c.metodo],
        std::to_string(c.origen) + " → " + std::to_string(c.destino),
    };
    // The delivery is told from its pass on; one in the final pause, which draws nothing, at
    // the run's last pass.
    if (entrega > 0 && (entrega <= pasada || pasada == ultima)) {
        lineas.push_back("entregado: pasada " + std::to_string(entrega));
    }
    if (pasada == ultima) {
        lineas.emplace_back(entrega > 0 ? "terminada" : "no llegó al destino");
    }
    lineas.emplace_back("pausa");
    return lineas;
}

} // namespace

class PresentadorYEventos : public EntornoGrafo {};

TEST_F(PresentadorYEventos, CadaCifraEsLaDeLosSucesos) {
    const Caso casos[] = {
        {"inundacion_ejemplo.txt", 1, 0, 2, 7, 1766400000},
        // The hop counter spent at the first node: nothing is delivered.
        {"inundacion_ejemplo.txt", 1, 0, 2, 1, 1766400000},
        {"selectiva_ejemplo.txt", 3, 0, 7, 7, 1766400000},
        // The copy arrives in the final pause, which draws nothing: pass 21 of 20.
        {"linea_0_1_2.txt", 3, 0, 2, 7, 1766400000},
        {"malla_diagonales.txt", 2, 7, 15, 7, 1766400000},
        {"aleatoria_inundacion.txt", 4, 1, 11, 7, 1766400003},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.red) + " método " + std::to_string(c.metodo) + ", " +
                     std::to_string(c.saltos) + " saltos");
        const Salida s =
            inundar("-m " + std::to_string(c.metodo) + " -o " + std::to_string(c.origen) + " -d " +
                    std::to_string(c.destino) + " --saltos " + std::to_string(c.saltos) +
                    " --reloj " + std::to_string(c.reloj) + " --eventos - " + ejemplo(c.red));
        ASSERT_EQ(s.estado, 0) << s.errores;
        const std::vector<std::string> sucesos = lineas(s.salida);

        BackendGuion ventana(c.reloj);
        reiniciar_programa(&ventana);
        fijar_saltos(c.saltos);
        std::map<std::int64_t, std::vector<std::string>> vistas;
        std::int64_t ultima = 0;
        ventana.al_marcar = [&](const Marcador& m) {
            if (m.metodo != nullptr && m.en_pausa && m.presentador) {
                vistas[m.pasada] = cifras_del_presentador(m);
            }
            ultima = std::max(ultima, m.hechas);
        };
        ventana.pulsar({TipoTecla::F5, 0});
        ventana.teclear(std::to_string(c.metodo) + "\n" + std::to_string(c.origen) + "\n" +
                        std::to_string(c.destino) + "\n");
        // From the result: the first pass, two within the run, its last.
        for (const std::int64_t pasada : {1, 12, 25, 1000000}) {
            ventana.pulsar(tecla_de_pasada(pasada));
        }
        ventana.teclear(" n\n");
        std::string red = std::string(CARPETA_EJEMPLOS) + "/" + c.red;
        char nombre[] = "grafo";
        char* argv[] = {nombre, red.data(), nullptr};
        ASSERT_EQ(programa_grafo(2, argv), 0);
        reiniciar_programa(&guion);
        ASSERT_GE(vistas.size(), 2u);
        ASSERT_TRUE(vistas.contains(ultima));
        for (const auto& [pasada, cifras] : vistas) {
            SCOPED_TRACE("pasada " + std::to_string(pasada));
            EXPECT_EQ(cifras, esperadas(c, sucesos, pasada, ultima));
        }
    }
}

// Networks edited and saved are the networks edited: 1,000 random sequences of picks, undos,
// redos and generators, written in the network file's format, read back with the very links,
// and inundar gives the same JSON for the file as for the same links written another way.

#include "entorno.h"
#include "programa_inundar.h"

#include <cstdlib>
#include <random>
#include <string>

#include "network/edicion.h"
#include "network/generadores.h"
#include "network/red.h"

namespace {

// The state a random sequence of edits leaves.
Enlaces ediciones_al_azar(std::mt19937& azar, std::uint64_t semilla) {
    auto hasta = [&](int n) { return std::uniform_int_distribution(0, n - 1)(azar); };
    Historial h = historial_desde({});
    for (int paso = hasta(60); paso >= 0; --paso) {
        const int que = hasta(10), a = hasta(NODOS), b = hasta(NODOS);
        if (que == 0) {
            deshacer(h);
        } else if (que == 1) {
            rehacer(h);
        } else if (que == 2) {
            const Generador& g = GENERADORES[std::size_t(a) % std::size(GENERADORES)];
            anotar(h, g.generar({DENSIDAD_MINIMA + PASO_DE_DENSIDAD * (b % 10), semilla}));
        } else {
            anotar(h, con_eleccion(estado_actual(h), a, b, que < 6));
        }
    }
    return estado_actual(h);
}

// The same links as records of one link each, from the last to the first.
std::string un_enlace_por_linea(const Enlaces& e) {
    std::string texto;
    for (int i = NODOS - 1; i >= 0; --i) {
        for (int j = NODOS - 1; j >= 0; --j) {
            if (e.hay(i, j)) {
                texto += std::to_string(i) + ",1," + std::to_string(j) + "\n";
            }
        }
    }
    return texto;
}

// How many networks; GRAFO_REDES sets it, fewer under the sanitizers, where each of inundar's
// runs is a tenth as fast.
int redes_a_probar() {
    const char* n = std::getenv("GRAFO_REDES");
    return n != nullptr ? std::atoi(n) : 1000;
}

} // namespace

TEST(InundarRedEditada, MilRedesGuardadasSonLasEditadas) {
    std::mt19937 azar(20261224);
    for (int caso = 0; caso < redes_a_probar(); ++caso) {
        const Enlaces editada = ediciones_al_azar(azar, std::uint64_t(caso));
        const std::string texto = texto_de_red(editada);
        std::int16_t leida[NODOS][NODOS] = {};
        ASSERT_TRUE(leer_red(texto, leida).empty()) << texto;
        ASSERT_EQ(enlaces_de(leida), editada) << texto;

        const int origen = caso % NODOS, destino = (caso * 7 + 3) % NODOS;
        const std::string par = " --json --saltos 2 --reloj 1766400000 -o " +
                                std::to_string(origen) + " -d " +
                                std::to_string(destino == origen ? 19 - origen : destino);
        const Salida guardada = inundar(par + " '" + archivo_temporal("guardada.txt", texto) + "'");
        const Salida otra =
            inundar(par + " '" + archivo_temporal("otra.txt", un_enlace_por_linea(editada)) + "'");
        ASSERT_EQ(guardada.estado, 0) << guardada.errores;
        ASSERT_EQ(guardada.salida, otra.salida) << texto;
        ASSERT_EQ(lineas(guardada.salida).size(), 4u);
    }
}

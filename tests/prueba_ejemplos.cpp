#include "ejemplos_manifiesto.h"
#include "entorno.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "network/red.h"

namespace {

using Ejemplos = EntornoGrafo;

// A network file left out of the manifest is neither installed nor offered by the page.
TEST(Manifiesto, NombraCadaRedDeLaCarpetaUnaVez) {
    std::set<std::string> en_la_carpeta;
    for (const auto& entrada : std::filesystem::directory_iterator(CARPETA_EJEMPLOS)) {
        if (entrada.path().extension() == ".txt") {
            en_la_carpeta.insert(entrada.path().filename().string());
        }
    }
    std::multiset<std::string> listados;
    for (const EjemploListado& e : EJEMPLOS_LISTADOS) {
        listados.insert(e.fichero);
    }
    EXPECT_EQ(std::multiset<std::string>(en_la_carpeta.begin(), en_la_carpeta.end()), listados);
}

bool sale_de(int nodo) {
    return std::any_of(grafo[nodo], grafo[nodo] + NODOS, [](auto e) { return e != 0; });
}

bool llega_a(int nodo) {
    return std::any_of(grafo, grafo + NODOS, [nodo](const auto& fila) { return fila[nodo] != 0; });
}

// The page sets the comparisons' pair from the example's title: the pair must be one the
// network can run, from a node with a link out to a node with a link in.
TEST_F(Ejemplos, CadaRedListadaSeLeeYSuParEstaEnElla) {
    for (const EjemploListado& e : EJEMPLOS_LISTADOS) {
        SCOPED_TRACE(e.fichero);
        inicializa_tabla();
        cargar_ejemplo(e.fichero);
        if (e.origen == -1 && e.destino == -1) {
            continue;
        }
        ASSERT_TRUE(e.origen >= 0 && e.origen < NODOS && e.destino >= 0 && e.destino < NODOS)
            << e.origen << " a " << e.destino;
        EXPECT_TRUE(sale_de(e.origen)) << "ningún enlace sale del nodo " << e.origen;
        EXPECT_TRUE(llega_a(e.destino)) << "ningún enlace llega al nodo " << e.destino;
    }
}

} // namespace

#include "celdas.h"

#include <cstdint>

#include "flooding/relato.h"
#include "network/red.h"
#include "platform/animacion.h"
#include "simulacion/explicacion.h"

namespace {

std::string numero(std::int64_t n) { return std::to_string(n); }

// The links of `nodo`, both ways first, then those of one way: "enlaces con 1 y 5; en un solo
// sentido, hacia 4 y desde 9".
std::string enlaces_de(int nodo) {
    std::uint32_t ambos = 0, hacia = 0, desde = 0;
    for (int otro = 0; otro < NODOS; ++otro) {
        const bool ida = grafo[nodo][otro] == 1, vuelta = grafo[otro][nodo] == 1;
        const std::uint32_t bit = 1u << otro;
        ambos |= ida && vuelta && otro != nodo ? bit : 0;
        hacia |= ida && !vuelta ? bit : 0;
        desde |= vuelta && !ida ? bit : 0;
    }
    std::string texto = ambos != 0 ? "enlaces con " + lista_de_nodos(ambos, NODOS) : "";
    if (hacia != 0 || desde != 0) {
        texto += (texto.empty() ? "" : "; ") + std::string("en un solo sentido, ");
        texto += hacia != 0 ? "hacia " + lista_de_nodos(hacia, NODOS) : "";
        texto += hacia != 0 && desde != 0 ? " y " : "";
        texto += desde != 0 ? "desde " + lista_de_nodos(desde, NODOS) : "";
    }
    if (grafo[nodo][nodo] == 1) {
        texto += (texto.empty() ? "" : "; ") + std::string("un enlace consigo mismo");
    }
    return texto.empty() ? "sin enlaces" : texto;
}

// What the node did with its copies, as explain mode's panel counts them.
std::string copias_de(const CuentaNodo& n) {
    if (n.primeras + n.duplicadas == 0) {
        return "no ha recibido copias";
    }
    std::string texto = "recibe " + numero(n.primeras + n.duplicadas) + " (" + numero(n.primeras) +
                        (n.primeras == 1 ? " primera, " : " primeras, ") + numero(n.duplicadas) +
                        (n.duplicadas == 1 ? " duplicada" : " duplicadas") + "), reenvía " +
                        numero(n.reenvios);
    if (n.descartes > 0) {
        texto += ", descarta " + numero(n.descartes) + ": " + descartes_de(n);
    }
    return texto;
}

} // namespace

std::string texto_de_celda(int nodo) {
    const plataforma::Marcador& m = plataforma::marcador_en_pantalla();
    const Explicacion& e = explicacion();
    const bool en_curso = e.hay && m.metodo != nullptr;
    std::string texto = "Nodo " + numero(nodo);
    texto += en_curso && nodo == m.origen ? ", el origen" : "";
    texto += en_curso && nodo == m.destino ? ", el destino" : "";
    texto += " · " + enlaces_de(nodo);
    return en_curso ? texto + " · " + copias_de(e.nodos[nodo]) : texto;
}

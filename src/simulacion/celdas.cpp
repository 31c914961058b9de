/*
 * Builds the one-line description of a node by joining its number, its links and its copies with "
 * · ". The links are read from `grafo` at each call, and the copies from the figures of this
 * thread's run. The origin and destination marks and the copies appear only when both those
 * figures and the marker on screen tell of a run. The node indexes the tables unchecked, so it
 * must lie between 0 and NODOS - 1.
 */
#include "celdas.h"

#include <cstdint>
#include <string>
#include <vector>

#include "flooding/relato.h"
#include "idioma/idioma.h"
#include "network/red.h"
#include "platform/animacion.h"
#include "simulacion/explicacion.h"

namespace {

using idioma::rellenar;

std::string numero(std::int64_t n) { return std::to_string(n); }

// The links of `nodo`, both ways first, then those of one way: "enlaces con 1 y 5; en un solo
// sentido, hacia 4 y desde 9".
std::string enlaces_de(int nodo) {
    // One bit per node, so NODOS can't pass 32. For node 7, links both ways with 2 set bit 2 of
    // `ambos` (4); one only towards 8 sets bit 8 of `hacia` (256).
    std::uint32_t ambos = 0, hacia = 0, desde = 0;
    for (int otro = 0; otro < NODOS; ++otro) {
        const bool ida = grafo[nodo][otro] == 1, vuelta = grafo[otro][nodo] == 1;
        const std::uint32_t bit = 1u << otro;
        // A link to itself counts as both ways, so it is kept out here and told last.
        ambos |= ida && vuelta && otro != nodo ? bit : 0;
        hacia |= ida && !vuelta ? bit : 0;
        desde |= vuelta && !ida ? bit : 0;
    }
    std::vector<std::string> partes;
    if (ambos != 0) {
        partes.push_back(rellenar(_("enlaces con {}"), {lista_de_nodos(ambos, NODOS)}));
    }
    const std::string a = lista_de_nodos(hacia, NODOS), de = lista_de_nodos(desde, NODOS);
    if (hacia != 0 && desde != 0) {
        partes.push_back(rellenar(_("en un solo sentido, hacia {} y desde {}"), {a, de}));
    } else if (hacia != 0) {
        partes.push_back(rellenar(_("en un solo sentido, hacia {}"), {a}));
    } else if (desde != 0) {
        partes.push_back(rellenar(_("en un solo sentido, desde {}"), {de}));
    }
    if (grafo[nodo][nodo] == 1) {
        partes.emplace_back(_("un enlace consigo mismo"));
    }
    std::string texto;
    for (const std::string& parte : partes) {
        texto += (texto.empty() ? "" : "; ") + parte;
    }
    return texto.empty() ? _("sin enlaces") : texto;
}

// What the node did with its copies, as explain mode's panel counts them.
std::string copias_de(const CuentaNodo& n) {
    if (n.primeras + n.duplicadas == 0) {
        return _("no ha recibido copias");
    }
    // Each mix of singular and plural is a whole sentence to translate: 1 first and 2 duplicates
    // take the second form, with 3 as the total.
    std::string texto = rellenar(
        n.primeras == 1 ? (n.duplicadas == 1 ? _("recibe {} ({} primera, {} duplicada)")
                                             : _("recibe {} ({} primera, {} duplicadas)"))
                        : (n.duplicadas == 1 ? _("recibe {} ({} primeras, {} duplicada)")
                                             : _("recibe {} ({} primeras, {} duplicadas)")),
        {numero(n.primeras + n.duplicadas), numero(n.primeras), numero(n.duplicadas)});
    texto += rellenar(_(", reenvía {}"), {numero(n.reenvios)});
    // Without drops the list of reasons would be empty after its colon.
    if (n.descartes > 0) {
        texto += rellenar(_(", descarta {}: {}"), {numero(n.descartes), descartes_de(n)});
    }
    return texto;
}

} // namespace

std::string texto_de_celda(int nodo) {
    const plataforma::Marcador& m = plataforma::marcador_en_pantalla();
    const Explicacion& e = explicacion();
    const bool en_curso = e.hay && m.metodo != nullptr;
    std::string texto = rellenar(_("Nodo {}"), {numero(nodo)});
    texto += en_curso && nodo == m.origen ? _(", el origen") : "";
    texto += en_curso && nodo == m.destino ? _(", el destino") : "";
    texto += " · " + enlaces_de(nodo);
    return en_curso ? texto + " · " + copias_de(e.nodos[nodo]) : texto;
}

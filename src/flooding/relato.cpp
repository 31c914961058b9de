/*
 * Gathers the events of each node in a pass and words them as one Spanish sentence. Events add to
 * one record per node; when an event of another pass arrives, or the run ends, the records are
 * told in node order and cleared. The sentence opens with the pass and node, then takes one of
 * three forms: the origin's first emission, a single copy received, or several. The fragments
 * bring their own leading space or punctuation, so they must be joined in that order.
 */
#include "relato.h"

#include <bit>

#include "idioma/idioma.h"

namespace {

using idioma::rellenar;

// Senders or links named one by one up to here; past it, counted.
constexpr int NOMBRADOS_MAXIMO = 8;
// The limit in lines about several copies: three nodes are still named, four become "4 vecinos".
constexpr int NOMBRADOS_EN_RESUMEN = 3;

std::string numero(std::int64_t n) { return std::to_string(n); }

// "1 salto", "4 saltos".
std::string contado(std::int64_t n, std::string_view singular, std::string_view plural) {
    return numero(n) + " " + std::string(n == 1 ? singular : plural);
}

} // namespace

std::string lista_de_nodos(std::uint32_t nodos, int maximo) {
    const int cuantos = std::popcount(nodos);
    if (cuantos > maximo) {
        return contado(cuantos, _("vecino"), _("vecinos"));
    }
    // For nodes 2, 8 and 12, `cuantos` is 3: before 8 one has been said, so ", " goes in; before
    // 12 two have, and 2 + 1 == 3 gives " y ". A single node gets no separator.
    std::string lista;
    int dichos = 0;
    for (int nodo = 0; nodo < NODOS; ++nodo) {
        if ((nodos >> nodo & 1u) == 0) {
            continue;
        }
        if (dichos > 0) {
            lista += dichos + 1 == cuantos ? _(" y ") : ", ";
        }
        lista += numero(nodo);
        ++dichos;
    }
    return lista;
}

namespace {

std::string comienzo(const PasadaDeNodo& p, int nodo, const DatosRelato& d) {
    std::string frase = rellenar(_("Pasada {} · el nodo {}"), {numero(p.pasada), numero(nodo)});
    // Tested first, as either of the tests below would name only one of the two roles.
    if (nodo == d.origen && nodo == d.destino) {
        return frase + _(", origen y destino,");
    }
    if (nodo == d.origen) {
        return frase + _(", el origen,");
    }
    return nodo == d.destino ? frase + _(", el destino,") : frase;
}

std::int64_t descartadas(const PasadaDeNodo& p, Motivo m) {
    // The array is indexed by the enum's value, so a reason added to Motivo needs a larger array
    // in PasadaDeNodo.
    return p.descartadas[static_cast<std::size_t>(m)];
}

// The origin's first copies, which no arrival brought.
std::string emision(const PasadaDeNodo& p, const DatosRelato& d) {
    // The mask has one bit per link, so its bit count tells whether the sentence speaks of one
    // copy or of one for each neighbour.
    std::string frase =
        rellenar(std::popcount(p.emision) == 1 ? _(" envía una copia a {}")
                                               : _(" envía una copia a cada uno de {}"),
                 {lista_de_nodos(p.emision, NOMBRADOS_MAXIMO)});
    if (d.con_contador) {
        frase += rellenar(_(" (con {})"), {contado(p.saltos_emision, _("salto"), _("saltos"))});
    }
    return frase;
}

// What a node did with its one copy of the pass.
std::string destino_de_una(const PasadaDeNodo& p) {
    if (p.reenviadas > 0) {
        return rellenar(_("; la reenvía a {}"), {lista_de_nodos(p.hacia, NOMBRADOS_MAXIMO)});
    }
    if (descartadas(p, Motivo::ColaLlena) > 0) {
        return _("; la cola se llena y la simulación se para");
    }
    if (descartadas(p, Motivo::Contador) > 0) {
        return _("; la descarta: no le quedan saltos");
    }
    if (descartadas(p, Motivo::SinEnlace) > 0) {
        return _("; la descarta: no tiene por dónde reenviarla");
    }
    // What is left is a copy with none of the reasons above, such as one that ended at the
    // destination. A copy dropped as already seen never gets here: una_copia returns before.
    return _("; no la reenvía");
}

std::string una_copia(const PasadaDeNodo& p, const DatosRelato& d) {
    const std::string de = numero(p.desde);
    if (descartadas(p, Motivo::YaVisto) > 0) {
        // Ends the sentence here, as the reason already tells what became of the copy.
        return rellenar(_(" descarta la copia de {}: ya la había recibido"), {de});
    }
    std::string frase = rellenar(
        p.primera ? _(" recibe de {} su primera copia") : _(" recibe de {} otra copia"), {de});
    if (p.entregas > 0) {
        frase += rellenar(_(" tras {}"), {contado(p.enlaces, _("salto"), _("saltos"))});
    } else if (d.con_contador && p.reenviadas > 0) {
        // The counter noted is the one the copy arrived with, and this node spends one: arriving
        // with 5, it goes on with 4. It is told only for a forwarded copy.
        const int quedan = p.saltos - 1;
        frase += quedan == 1 ? _(" (queda 1 salto)")
                             : rellenar(_(" (quedan {} saltos)"), {numero(quedan)});
    }
    return frase + destino_de_una(p);
}

// The copies dropped for a reason other than the end of their way, by reason: "1 repetida",
// "2 sin saltos, 1 sin enlace"; `total` counts them.
std::string motivos_contados(const PasadaDeNodo& p, std::int64_t& total, int& motivos) {
    struct Nombre {
        Motivo motivo;
        const char *singular, *plural;
    };
    // The order here is the order in the sentence. Destino and ColaLlena are left out because the
    // callers word them themselves, so `total` doesn't include them.
    static constexpr Nombre MOTIVOS[] = {
        {Motivo::Contador, N_("sin saltos"), N_("sin saltos")},
        {Motivo::YaVisto, N_("repetida"), N_("repetidas")},
        {Motivo::SinEnlace, N_("sin enlace"), N_("sin enlace")},
    };
    std::string partes;
    total = 0;
    motivos = 0;
    for (const Nombre& m : MOTIVOS) {
        if (const std::int64_t n = descartadas(p, m.motivo); n > 0) {
            partes += (motivos > 0 ? ", " : "") + contado(n, _(m.singular), _(m.plural));
            total += n;
            ++motivos;
        }
    }
    return partes;
}

// "descarta 1 repetida", "descarta 3 (2 sin saltos, 1 sin enlace)"; empty for none.
std::string descartes_contados(const PasadaDeNodo& p) {
    std::int64_t total = 0;
    int motivos = 0;
    const std::string partes = motivos_contados(p, total, motivos);
    if (motivos == 0) {
        return "";
    }
    // With one reason its own count is enough; with several, the total goes first and the parts in
    // brackets.
    return motivos == 1 ? rellenar(_("descarta {}"), {partes})
                        : rellenar(_("descarta {} ({})"), {numero(total), partes});
}

// What a node did with the several copies of its pass.
std::string destino_de_varias(const PasadaDeNodo& p) {
    // The destination forwards none; those the method would drop anywhere are told by their
    // reason, which says as much in fewer words.
    if (descartadas(p, Motivo::Destino) > 0) {
        std::int64_t total = 0;
        int motivos = 0;
        const std::string partes = motivos_contados(p, total, motivos);
        return motivos == 0 ? _("; no las reenvía") : ": " + partes;
    }
    const std::string descartes = descartes_contados(p);
    std::string frase;
    // `reenviadas` counts arrived copies that were forwarded, not the copies sent out, so it can
    // be compared with `copias` even when each went to several links. With 3 copies, 2 forwarded
    // and 1 repeated, the line says "reenvía 2 y descarta 1 repetida".
    if (p.reenviadas == p.copias) {
        frase = rellenar(_("; las reenvía a {}"), {lista_de_nodos(p.hacia, NOMBRADOS_EN_RESUMEN)});
    } else if (p.reenviadas > 0) {
        frase = rellenar(_("; reenvía {}"), {numero(p.reenviadas)}) +
                (descartes.empty() ? "" : _(" y ") + descartes);
    } else if (!descartes.empty()) {
        frase = "; " + descartes;
    }
    if (descartadas(p, Motivo::ColaLlena) > 0) {
        frase += _("; la cola se llena y la simulación se para");
    }
    return frase;
}

std::string varias_copias(const PasadaDeNodo& p) {
    // Senders are kept as bits, so one that sent two copies is named once: the number of copies
    // may exceed the names listed.
    const std::string de = lista_de_nodos(p.de, NOMBRADOS_EN_RESUMEN);
    std::string frase = p.primera ? rellenar(_(" recibe su primera copia y {} más, de {}"),
                                             {numero(p.copias - 1), de})
                                  : rellenar(_(" recibe {} copias, de {}"), {numero(p.copias), de});
    if (p.entregas > 0) {
        // One figure serves all the copies, since those arriving in the same pass have travelled
        // the same number of links.
        frase += rellenar(_(", tras {}"), {contado(p.enlaces, _("salto"), _("saltos"))});
    }
    return frase + destino_de_varias(p);
}

} // namespace

void anotar_suceso(PasadaDeNodo& p, const Suceso& s) {
    p.pasada = s.pasada;
    switch (s.tipo) {
    case TipoSuceso::Envio:
        // Only the origin's first copies come with no arrival before them.
        if (p.copias == 0) {
            // Node numbers serve as bit positions here and in the other masks, so they must stay
            // below 32.
            p.emision |= 1u << s.otro;
            p.saltos_emision = s.saltos;
        }
        return;
    case TipoSuceso::Llegada:
        // The count is tested before it grows, so only the first arrival sets sender and counter.
        // They are read only when it was the sole copy.
        if (p.copias++ == 0) {
            p.desde = s.otro;
            p.saltos = s.saltos;
        }
        // Once true it stays true, whichever of the copies was the first.
        p.primera = p.primera || s.primera;
        p.de |= 1u << s.otro;
        return;
    case TipoSuceso::Reenvio:
        ++p.reenviadas;
        p.hacia |= s.hacia;
        return;
    case TipoSuceso::Descarte:
        ++p.descartadas[static_cast<std::size_t>(s.motivo)];
        return;
    case TipoSuceso::Entrega:
        ++p.entregas;
        // Each delivery overwrites the figure rather than adding to it, as links are not summed
        // over copies.
        p.enlaces = s.saltos;
        return;
    }
}

std::string frase_de_pasada(const PasadaDeNodo& p, int nodo, const DatosRelato& datos) {
    // The empty text is what lets terminar_relato skip the nodes where nothing happened.
    if (p.copias == 0 && p.emision == 0) {
        return "";
    }
    const std::string inicio = comienzo(p, nodo, datos);
    if (p.copias == 0) {
        return inicio + emision(p, datos);
    }
    return inicio + (p.copias == 1 ? una_copia(p, datos) : varias_copias(p));
}

std::string relatar(std::span<const Suceso> sucesos, const DatosRelato& datos) {
    PasadaDeNodo p;
    for (const Suceso& s : sucesos) {
        anotar_suceso(p, s);
    }
    // The first event gives the node for the whole line, so all events must belong to one node and
    // one pass.
    return sucesos.empty() ? "" : frase_de_pasada(p, sucesos.front().nodo, datos);
}

void oir_suceso(Relato& r, const Suceso& s) {
    if (s.pasada != r.pasada) {
        // The old pass is told before `pasada` changes, so `escribir` still finds in it the pass
        // its lines are about. At the first event all records are empty and nothing is written.
        terminar_relato(r);
        r.pasada = s.pasada;
    }
    anotar_suceso(r.nodos[static_cast<std::size_t>(s.nodo)], s);
}

void terminar_relato(Relato& r) {
    // The node where the queue filled stopped the run: its line, which says so, comes last.
    int detenido = -1;
    for (int nodo = 0; nodo < NODOS; ++nodo) {
        PasadaDeNodo& p = r.nodos[static_cast<std::size_t>(nodo)];
        if (descartadas(p, Motivo::ColaLlena) > 0) {
            detenido = nodo;
        } else if (const std::string linea = frase_de_pasada(p, nodo, r.datos); !linea.empty()) {
            r.escribir(nodo, linea);
        }
    }
    if (detenido >= 0) {
        r.escribir(detenido,
                   frase_de_pasada(r.nodos[static_cast<std::size_t>(detenido)], detenido, r.datos));
    }
    // Cleared so that the next pass counts from zero; a second call in a row then writes nothing.
    r.nodos.fill(PasadaDeNodo{});
}

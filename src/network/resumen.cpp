/*
 * Turns a link matrix into figures and words them as a report of several lines or as one short
 * line. cifras_red gathers the counts, the lists and the first pair without a path, and both
 * summaries format that one result, so they agree. Only a cell equal to 1 is a link throughout,
 * and the matrix is never changed.
 */
#include "resumen.h"

#include <vector>

#include "idioma/idioma.h"

namespace {

using Matriz = const std::int16_t (*)[NODOS];

// A count followed by the items it counts, on one line.
std::string lista(const char* titulo, const std::vector<std::string>& elementos) {
    // The title arrives untranslated, marked with N_ by the caller, and is translated here. Two
    // items give "title: 2 (3, 7)"; an empty list gives "title: 0" without parentheses.
    std::string s = std::string(_(titulo)) + ": " + std::to_string(elementos.size());
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        s += (i == 0 ? " (" : ", ") + elementos[i];
    }
    return s + (elementos.empty() ? "\n" : ")\n");
}

// A count and its first items, for a line that must stay short.
std::string breve(std::size_t cuenta, const char* que, const std::vector<std::string>& elementos) {
    // The count covers the whole list though at most three items are named: five isolated nodes 1,
    // 4, 6, 8, 9 end in " (1, 4, 6…)".
    constexpr std::size_t NOMBRADOS = 3;
    std::string s = idioma::rellenar(_(que), {std::to_string(cuenta)});
    for (std::size_t i = 0; i < elementos.size() && i < NOMBRADOS; ++i) {
        s += (i == 0 ? " (" : ", ") + elementos[i];
    }
    if (elementos.size() > NOMBRADOS) {
        s += "…";
    }
    return s + (elementos.empty() ? "" : ")");
}

std::string pareja(int i, int j) {
    return idioma::rellenar(_("el {} no llega al {}"), {std::to_string(i), std::to_string(j)});
}

} // namespace

CifrasRed cifras_red(Matriz m) {
    CifrasRed c;
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            if (m[i][j] != 1) {
                continue;
            }
            ++c.enlaces;
            // A self link is its own reverse, so it is taken out before the one-way test; it still
            // adds one to the total.
            if (i == j) {
                c.a_si_mismo.push_back(std::to_string(i));
            } else if (m[j][i] != 1) {
                c.un_sentido.push_back(std::to_string(i) + "→" + std::to_string(j));
            }
        }
    }
    for (int i = 0; i < NODOS; ++i) {
        // A node whose only link is to itself is listed here too, since nodo_enlazado ignores the
        // diagonal.
        if (!nodo_enlazado(m, i)) {
            c.aislados.push_back(std::to_string(i));
        }
    }
    primer_par_sin_camino(m, c.sin_camino_desde, c.sin_camino_hasta);
    return c;
}

// Whether every node reaches every other along the links; the first pair that does not, or -1.
void primer_par_sin_camino(Matriz m, int& desde, int& hasta) {
    bool llega[NODOS][NODOS];
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            // Each node reaches itself without a link, so the diagonal can never be the reported
            // pair.
            llega[i][j] = i == j || m[i][j] == 1;
        }
    }
    // Transitive closure: after pass k, paths through intermediate nodes 0 to k are known. The
    // intermediate node must stay the outermost loop, or longer paths can be missed. With 0→1 and
    // 1→2, pass k = 1 sets llega[0][2].
    for (int k = 0; k < NODOS; ++k) {
        for (int i = 0; i < NODOS; ++i) {
            for (int j = 0; j < NODOS; ++j) {
                llega[i][j] = llega[i][j] || (llega[i][k] && llega[k][j]);
            }
        }
    }
    // Stays -1 when the scan finds no gap; callers test for a negative origin. Otherwise the
    // lowest origin wins, then its lowest target.
    desde = hasta = -1;
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            if (!llega[i][j]) {
                desde = i;
                hasta = j;
                return;
            }
        }
    }
}

std::string resumen_red(Matriz m) {
    const CifrasRed c = cifras_red(m);
    const std::string alcance =
        c.sin_camino_desde < 0
            ? _("sí")
            : idioma::rellenar(_("no ({})"), {pareja(c.sin_camino_desde, c.sin_camino_hasta)});
    return idioma::rellenar(_("Enlaces (cada sentido cuenta uno): {}\n"),
                            {std::to_string(c.enlaces)}) +
           lista(N_("Enlaces en un solo sentido"), c.un_sentido) +
           lista(N_("Enlaces de un nodo a sí mismo"), c.a_si_mismo) +
           lista(N_("Nodos sin enlaces"), c.aislados) +
           idioma::rellenar(_("Todos los nodos llegan a todos los demás: {}\n"), {alcance});
}

std::string resumen_breve(Matriz m) {
    const CifrasRed c = cifras_red(m);
    std::string s = idioma::rellenar(_("{} enlaces"), {std::to_string(c.enlaces)}) + " · " +
                    breve(c.aislados.size(), N_("{} sin enlaces"), c.aislados) + " · " +
                    breve(c.un_sentido.size(), N_("{} en un sentido"), c.un_sentido);
    // Self links are mentioned only when there are some, while the other counts appear even at
    // zero.
    if (!c.a_si_mismo.empty()) {
        s += " · " + breve(c.a_si_mismo.size(), N_("{} a sí mismo"), c.a_si_mismo);
    }
    return s + " · " +
           (c.sin_camino_desde < 0 ? std::string(_("todos llegan a todos"))
                                   : pareja(c.sin_camino_desde, c.sin_camino_hasta));
}

bool nodo_enlazado(Matriz m, int nodo) {
    for (int j = 0; j < NODOS; ++j) {
        // Either direction is enough, so a node that only receives links is not isolated.
        if (j != nodo && (m[nodo][j] == 1 || m[j][nodo] == 1)) {
            return true;
        }
    }
    return false;
}

/*
 * Turns a run's events into arrows on a time diagram, with one horizontal lane a node, and draws
 * it on the graphics screen. The notes are begun once, fed every event in the order it happened,
 * and then give up the finished diagram. They remember the latest arrival, so the sends, discards
 * and deliveries that follow are tied to the copy that caused them. Drawing works on the loose
 * arrows or, past a limit, on bundles of them, and paints in layers, so what comes later covers
 * what came before.
 */
#include "diagrama.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "flooding/inundacion.h"
#include "flooding/transito.h"
#include "grafica.h"
#include "idioma/idioma.h"
#include "lienzo.h"
#include "network/red.h"
#include "platform/graficos.h"

namespace plt = plataforma;

namespace {

// The two directions of a link have different indices, so copies that cross on it never share a
// queue.
int enlace(int desde, int hacia) { return desde * NODOS + hacia; }

// The arrow of the copy that has just arrived at `s.nodo` from `s.otro`: the first one on that
// link that went out a link's passes before with the counter it arrives with.
int flecha_que_llega(Apuntes& a, const Suceso& s) {
    // The arrival names its own node first and the sender second, the reverse of a send, so the
    // arguments are swapped here to reach the queue the send filled.
    std::deque<int>& pendientes = a.en_enlace[static_cast<std::size_t>(enlace(s.otro, s.nodo))];
    for (auto i = pendientes.begin(); i != pendientes.end(); ++i) {
        const Flecha& f = a.d.flechas[static_cast<std::size_t>(*i)];
        // With links of 10 passes, a copy that arrives at pass 40 with counter 3 matches an arrow
        // that left at pass 30 with counter 3. Equal copies are matched in the order they left.
        if (f.salida + PASOS_ENLACE == s.pasada && f.saltos == s.saltos) {
            const int n = *i;
            // A matched arrow leaves the queue, so that an identical copy arriving next takes the
            // following arrow and not this one again.
            pendientes.erase(i);
            return n;
        }
    }
    // No arrow matches: the caller then marks none, and what is sent next gets no parent.
    return -1;
}

} // namespace

Apuntes empezar_diagrama(int metodo, int origen, int destino) {
    Apuntes a;
    a.d.metodo = metodo;
    a.d.origen = origen;
    a.d.destino = destino;
    // The origin has its lane from the start, since no arrival is needed for it to hold the
    // packet. One bit a node needs NODOS to be at most 32.
    a.d.alcanzados = 1u << origen;
    a.en_enlace.resize(NODOS * NODOS);
    return a;
}

// Depends on the order of events: an arrival sets `ultima_llegada`, and the sends, discards and
// deliveries up to the next arrival are charged to that arrow.
void apuntar(Apuntes& a, const Suceso& s) {
    a.d.ultima = std::max(a.d.ultima, s.pasada);
    switch (s.tipo) {
    case TipoSuceso::Envio: {
        Flecha f;
        f.salida = s.pasada;
        f.desde = s.nodo;
        f.hacia = s.otro;
        f.saltos = s.saltos;
        f.padre = a.ultima_llegada;
        // The size before the push is the index the new arrow will have. Indices are kept, not
        // pointers, because the vector may move its arrows as it grows.
        a.en_enlace[static_cast<std::size_t>(enlace(s.nodo, s.otro))].push_back(
            static_cast<int>(a.d.flechas.size()));
        a.d.flechas.push_back(f);
        return;
    }
    case TipoSuceso::Llegada:
        a.ultima_llegada = flecha_que_llega(a, s);
        if (a.ultima_llegada >= 0) {
            Flecha& f = a.d.flechas[static_cast<std::size_t>(a.ultima_llegada)];
            f.llegadas = 1;
            f.primeras = s.primera ? 1 : 0;
        }
        // Set even when no arrow was matched: the node was reached and must have its lane.
        a.d.alcanzados |= 1u << s.nodo;
        return;
    case TipoSuceso::Descarte:
        // A copy the destination keeps is delivered, not lost.
        if (a.ultima_llegada >= 0 && s.motivo != Motivo::Destino) {
            a.d.flechas[static_cast<std::size_t>(a.ultima_llegada)].descartadas = 1;
        }
        return;
    case TipoSuceso::Entrega:
        if (a.ultima_llegada >= 0 && !a.entregada) {
            a.entregada = true;
            // Walks back from the delivered copy through the arrivals that caused each send. A
            // parent is always an earlier arrow than its child, so the walk ends. Later deliveries
            // leave the path as it is.
            for (int n = a.ultima_llegada; n >= 0;
                 n = a.d.flechas[static_cast<std::size_t>(n)].padre) {
                a.d.flechas[static_cast<std::size_t>(n)].camino = true;
            }
        }
        return;
    case TipoSuceso::Reenvio:
        return;
    }
}

Diagrama terminar_diagrama(Apuntes&& a) { return std::move(a.d); }

// Joins the arrows that leave on the same directed link at the same pass. They would be drawn on
// the same line, so one arrow with summed counts stands for them.
Diagrama agrupar(const Diagrama& d) {
    Diagrama g{d.metodo, d.origen, d.destino, {}, d.ultima, d.alcanzados, true};
    std::map<std::tuple<std::int64_t, int, int>, std::size_t> donde;
    for (const Flecha& f : d.flechas) {
        // The value offered is the index the arrow would have if it were new; for a known key, the
        // map keeps the index of the bundle already there.
        const auto [i, nueva] = donde.try_emplace({f.salida, f.desde, f.hacia}, g.flechas.size());
        if (nueva) {
            g.flechas.push_back(f);
            // Parents are indices into the loose list and would point at the wrong arrows here.
            // The path is not lost, as every arrow on it already carries its own mark.
            g.flechas.back().padre = -1;
            continue;
        }
        Flecha& h = g.flechas[i->second];
        h.copias += f.copias;
        h.llegadas += f.llegadas;
        h.primeras += f.primeras;
        h.descartadas += f.descartadas;
        h.camino = h.camino || f.camino;
    }
    return g;
}

namespace {

// The plot, edges included; the lanes' names to its left, the axis under it.
constexpr int X0 = 88, X1 = 624, Y0 = 66, Y1 = 400;
constexpr int COLOR_PRIMERA = plt::LIGHTGREEN, COLOR_DUPLICADA = plt::LIGHTGRAY;
constexpr int COLOR_DESCARTE = plt::LIGHTRED, COLOR_CAMINO = plt::YELLOW;
constexpr int COLOR_CARRIL = plt::DARKGRAY, COLOR_COPIAS = plt::LIGHTCYAN;
// A duplicate's line: so many pixels drawn, as many left out.
constexpr int TRAZO_DISCONTINUO = 3;

// The row of every node's lane; -1 for a node without one.
struct Carriles {
    int y[NODOS] = {};
    int cuantos = 0;
};

// The destination has its lane even when no copy reached it, which is what the picture then shows.
Carriles carriles(const Diagrama& d) {
    Carriles c;
    const std::uint32_t con_carril = d.alcanzados | 1u << d.destino;
    c.cuantos = std::popcount(con_carril);
    int i = 0;
    for (int nodo = 0; nodo < NODOS; ++nodo) {
        const bool tiene = (con_carril >> nodo & 1u) != 0;
        // The middle of the lane's equal share of the height. With two lanes the rows are 66 + 334
        // / 4 = 149 and 66 + 3 * 334 / 4 = 316. The destination's bit keeps the divisor above
        // zero.
        c.y[nodo] = tiene ? Y0 + (2 * i + 1) * (Y1 - Y0) / (2 * c.cuantos) : -1;
        i += tiene ? 1 : 0;
    }
    return c;
}

struct Punto {
    int x, y;
};

// Where an arrow starts and ends; one still on its link when the run ended stops at the last
// pass, the part of its link it covered.
std::pair<Punto, Punto> extremos(const Flecha& f, const Diagrama& d, const Carriles& c) {
    const std::int64_t llega = f.salida + PASOS_ENLACE;
    const std::int64_t hasta = f.llegadas > 0 ? llega : std::min(llega, d.ultima);
    const int y1 = c.y[f.desde], y2 = c.y[f.hacia];
    // The row is in proportion to the passes covered. From row 149 to 316, a copy sent at pass 40
    // in a run that ended at 44 covers 4 of 10 passes and stops at row 149 + 66 = 215.
    const int y = y1 + static_cast<int>((y2 - y1) * (hasta - f.salida) / PASOS_ENLACE);
    return {{x_de_pasada(f.salida, d.ultima), y1}, {x_de_pasada(hasta, d.ultima), y}};
}

// A line drawn pixel by pixel, `lleno` of every 2 * TRAZO_DISCONTINUO pixels set: all of them
// for a full line.
void trazar(Punto a, Punto b, int color, int lleno) {
    // One step for each pixel of the longer side leaves no gaps; the least of 1 avoids dividing by
    // zero when both ends are the same point.
    const int pasos = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
    for (int i = 0; i <= pasos; ++i) {
        if (i % (2 * TRAZO_DISCONTINUO) < lleno) {
            plt::putpixel(a.x + (b.x - a.x) * i / pasos, a.y + (b.y - a.y) * i / pasos, color);
        }
    }
}

void aspa(Punto p, int color) {
    trazar({p.x - 4, p.y - 4}, {p.x + 4, p.y + 4}, color, 2 * TRAZO_DISCONTINUO);
    trazar({p.x - 4, p.y + 4}, {p.x + 4, p.y - 4}, color, 2 * TRAZO_DISCONTINUO);
}

// The arrival: a filled square for a first copy, a ring for a duplicate.
void llegada(Punto p, bool primera, int color) {
    if (primera) {
        caja(p.x - 2, p.y - 2, p.x + 2, p.y + 2, color);
        return;
    }
    plt::setcolor(color);
    plt::rectangle(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
}

// In a bundle, a single first copy is enough for the full line and the square. A copy still on its
// link gets no mark at its end.
void flecha(const Flecha& f, const Diagrama& d, const Carriles& c) {
    const auto [a, b] = extremos(f, d, c);
    const bool primera = f.primeras > 0;
    const int color = primera ? COLOR_PRIMERA : COLOR_DUPLICADA;
    trazar(a, b, color, primera ? 2 * TRAZO_DISCONTINUO : TRAZO_DISCONTINUO);
    if (f.llegadas > 0) {
        llegada(b, primera, color);
    }
}

// The first delivery's way, two pixels thick over everything else.
void camino(const Flecha& f, const Diagrama& d, const Carriles& c) {
    const auto [a, b] = extremos(f, d, c);
    trazar(a, b, COLOR_CAMINO, 2 * TRAZO_DISCONTINUO);
    trazar({a.x, a.y - 1}, {b.x, b.y - 1}, COLOR_CAMINO, 2 * TRAZO_DISCONTINUO);
    llegada(b, true, COLOR_CAMINO);
}

// Every bundle's number, three quarters of the way along it, the largest first; one that would
// cover another is left out. Returns how many were.
int numeros(const Diagrama& d, const Carriles& c) {
    std::vector<const Flecha*> grupos;
    for (const Flecha& f : d.flechas) {
        if (f.copias > 1) {
            grupos.push_back(&f);
        }
    }
    // Stable, so bundles of equal size keep the order they were sent in and the same run leaves
    // out the same numbers.
    std::stable_sort(grupos.begin(), grupos.end(),
                     [](const Flecha* a, const Flecha* b) { return a->copias > b->copias; });
    std::vector<plt::Rect> puestos;
    int omitidos = 0;
    for (const Flecha* f : grupos) {
        const auto [a, b] = extremos(*f, d, c);
        const std::string n = std::to_string(f->copias);
        const int x = a.x + 3 * (b.x - a.x) / 4 - ancho_texto(n) / 2;
        const int y = a.y + 3 * (b.y - a.y) / 4 - plt::ALTO_CELDA / 2;
        // The box has a pixel to spare on each side of the text; it is both what the overlap test
        // compares and what is blanked under the number.
        const plt::Rect r{x - 1, y, x + ancho_texto(n), y + plt::ALTO_CELDA - 1};
        if (std::any_of(puestos.begin(), puestos.end(), [&](const plt::Rect& p) {
                return r.x1 <= p.x2 && p.x1 <= r.x2 && r.y1 <= p.y2 && p.y1 <= r.y2;
            })) {
            ++omitidos;
            continue;
        }
        puestos.push_back(r);
        caja(r.x1, r.y1, r.x2, r.y2, plt::BLACK);
        texto(x, y, n, COLOR_COPIAS);
    }
    return omitidos;
}

void nombres_de_carriles(const Diagrama& d, const Carriles& c) {
    for (int nodo = 0; nodo < NODOS; ++nodo) {
        if (c.y[nodo] < 0) {
            continue;
        }
        caja(X0, c.y[nodo], X1, c.y[nodo], COLOR_CARRIL);
        // The origin is tested first, so a node that is both origin and destination is named as
        // origin.
        const std::string nombre =
            nodo == d.origen ? idioma::rellenar(C_("carril", "origen {}"), {std::to_string(nodo)})
            : nodo == d.destino
                ? idioma::rellenar(C_("carril", "destino {}"), {std::to_string(nodo)})
                : std::to_string(nodo);
        texto(X0 - 6 - ancho_texto(nombre), c.y[nodo] - plt::ALTO_CELDA / 2, nombre,
              nodo == d.origen || nodo == d.destino ? plt::WHITE : plt::LIGHTGRAY);
    }
}

void eje_de_pasadas(std::int64_t ultima) {
    const std::int64_t paso = paso_redondo(ultima, 10);
    // The last pass has a mark only when it is a multiple of the step. The step must be above zero
    // for the loop to end.
    for (std::int64_t p = 0; p <= ultima; p += paso) {
        const int x = x_de_pasada(p, ultima);
        caja(x, Y1 + 1, x, Y1 + 3, plt::LIGHTGRAY);
        const std::string s = std::to_string(p);
        // Centred under its mark, but pushed left when it would run past the screen's right edge.
        texto(std::min(x - ancho_texto(s) / 2, plt::ANCHO - ancho_texto(s)), Y1 + 4, s,
              plt::LIGHTGRAY);
        const std::string t = segundos_con_un_decimal(p);
        texto(std::min(x - ancho_texto(t) / 2, plt::ANCHO - ancho_texto(t)), Y1 + 20, t,
              plt::LIGHTGRAY);
    }
    texto_centrado((X0 + X1) / 2, Y1 + 40,
                   _("pasadas de dibujo (y segundos de animación); un enlace, 10 pasadas"),
                   plt::LIGHTGRAY);
}

void leyenda() {
    int x = 8;
    const int y = 24, medio = y + plt::ALTO_CELDA / 2;
    // Writes the name beside the sample and moves `x` on to the next one, so each sample must be
    // drawn before this is called.
    const auto muestra = [&](const char* nombre) {
        texto(x + 24, y, nombre, plt::LIGHTGRAY);
        x += 24 + ancho_texto(nombre) + 16;
    };
    trazar({x, medio}, {x + 14, medio}, COLOR_PRIMERA, 2 * TRAZO_DISCONTINUO);
    llegada({x + 16, medio}, true, COLOR_PRIMERA);
    muestra(_("1.ª copia"));
    trazar({x, medio}, {x + 14, medio}, COLOR_DUPLICADA, TRAZO_DISCONTINUO);
    llegada({x + 16, medio}, false, COLOR_DUPLICADA);
    muestra(_("duplicada"));
    aspa({x + 12, medio}, COLOR_DESCARTE);
    muestra(_("descartada"));
    caja(x, medio - 1, x + 14, medio, COLOR_CAMINO);
    llegada({x + 16, medio}, true, COLOR_CAMINO);
    muestra(_("camino de la 1.ª entrega"));
}

} // namespace

// Column of a pass, held within the plot. In a run of 200 passes, pass 50 is at 88 + 50 * 536 /
// 200 = 222. A run with no passes counts as one, to avoid dividing by zero.
int x_de_pasada(std::int64_t pasada, std::int64_t ultima) {
    const std::int64_t pasadas = std::max<std::int64_t>(ultima, 1);
    return X0 +
           static_cast<int>(std::clamp<std::int64_t>(pasada, 0, pasadas) * (X1 - X0) / pasadas);
}

// The inverse of `x_de_pasada`, rounded to the nearest pass: column 222 of 200 passes gives (134 *
// 200 + 268) / 536 = 50. Columns outside the plot give its first or last pass. Past 536 passes,
// several share a column and only one of them comes back.
std::int64_t pasada_de_x(int x, std::int64_t ultima) {
    const std::int64_t pasadas = std::max<std::int64_t>(ultima, 1);
    const std::int64_t p = (std::int64_t{x - X0} * pasadas + (X1 - X0) / 2) / (X1 - X0);
    return std::clamp<std::int64_t>(p, 0, pasadas);
}

void dibujar_diagrama(const Diagrama& suelto) {
    const bool agrupado = suelto.flechas.size() > FLECHAS_SUELTAS_MAXIMAS;
    const Diagrama d = agrupado ? agrupar(suelto) : suelto;
    const Carriles c = carriles(d);
    pantalla_en_blanco();
    const Metodo* m = metodo_numero(d.metodo);
    texto(8, 4,
          idioma::rellenar(_("Las copias en el tiempo, método {} {}, de {} a {}"),
                           {std::to_string(d.metodo), m != nullptr ? _(m->nombre) : "",
                            std::to_string(d.origen), std::to_string(d.destino)}),
          plt::WHITE);
    leyenda();
    // The count is of nodes reached, not of lanes; when the destination was not reached, its extra
    // lane is mentioned apart.
    texto(8, 44,
          idioma::rellenar(_("Un carril por nodo alcanzado ({} de {})"),
                           {std::to_string(std::popcount(d.alcanzados)), std::to_string(NODOS)}) +
              ((d.alcanzados >> d.destino & 1u) != 0 ? "" : _(" y el destino")) +
              (agrupado ? "" : _("; cada flecha, una copia")),
          plt::LIGHTGRAY);
    nombres_de_carriles(d, c);
    eje_de_pasadas(d.ultima);
    // Duplicates go first, so that first copies are drawn over them where lines cross.
    for (bool primeras : {false, true}) {
        for (const Flecha& f : d.flechas) {
            if ((f.primeras > 0) == primeras) {
                flecha(f, d, c);
            }
        }
    }
    // A pass of its own after all the lines, so that no arrow covers a cross. One discarded copy
    // is enough to mark a whole bundle.
    for (const Flecha& f : d.flechas) {
        if (f.descartadas > 0) {
            aspa(extremos(f, d, c).second, COLOR_DESCARTE);
        }
    }
    for (const Flecha& f : d.flechas) {
        if (f.camino) {
            camino(f, d, c);
        }
    }
    if (!agrupado) {
        return;
    }
    // Last of all, because each number blanks the box under it and a line drawn later would cross
    // it out.
    const int omitidos = numeros(d, c);
    texto(8, Y1 + 60,
          idioma::rellenar(
              _("Agrupadas por enlace y pasada: {} copias, {} flechas"),
              {std::to_string(suelto.flechas.size()), std::to_string(d.flechas.size())}) +
              (omitidos > 0 ? idioma::rellenar(_("; {} sin número"), {std::to_string(omitidos)})
                            : ""),
          plt::LIGHTGRAY);
}

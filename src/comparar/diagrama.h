#pragma once

// The flood drawn over time: one lane per node the run reached, time to the right in passes, and
// every copy an arrow from its sender's lane to its receiver's over the passes of its link. The
// arrows are read off the run's events, so the picture shows what the run did and no second
// version of the rules.

#include <cstdint>
#include <deque>
#include <vector>

#include "flooding/sucesos.h"

// One copy on its link, or a bundle of the copies that went out on one link in one pass.
struct Flecha {
    std::int64_t salida = 0; // the pass it goes out in; it arrives PASOS_ENLACE passes later
    int desde = 0, hacia = 0;
    int saltos = 0;      // the hop counter it goes out with
    int copias = 1;      // more than one only in a bundle
    int llegadas = 0;    // those that arrived before the run ended
    int primeras = 0;    // those that were their receiver's first copy
    int descartadas = 0; // those their receiver forwarded nothing of, the destination apart
    bool camino = false; // on the way of the first copy the destination received
    int padre = -1;      // the arrow whose arrival sent it; -1 for the origin's and a bundle
};

struct Diagrama {
    int metodo = 0, origen = 0, destino = 0;
    std::vector<Flecha> flechas;  // in the order the copies went out
    std::int64_t ultima = 0;      // the last pass with an event
    std::uint32_t alcanzados = 0; // bit n for node n: the origin and every node a copy reached
    bool agrupado = false;        // one arrow for each link and pass, with their number
};

// The diagram being built from the events of a run, one by one.
struct Apuntes {
    Diagrama d;
    std::vector<std::deque<int>> en_enlace; // by link, the arrows not yet arrived
    int ultima_llegada = -1;                // the arrow whose node forwards next
    bool entregada = false;                 // the destination has had its first copy
};

Apuntes empezar_diagrama(int metodo, int origen, int destino);
void apuntar(Apuntes& a, const Suceso& s);
// The diagram once the run is over: the first delivery's way marked.
Diagrama terminar_diagrama(Apuntes&& a);

// The copies of each link and pass in one arrow, in the order they went out.
Diagrama agrupar(const Diagrama& d);

// The most arrows drawn one by one: past them, a diagram is drawn bundled.
constexpr std::size_t FLECHAS_SUELTAS_MAXIMAS = 2000;

// Draws the diagram on the screen, bundled when it has more than FLECHAS_SUELTAS_MAXIMAS arrows.
void dibujar_diagrama(const Diagrama& d);

// The screen column of pass `pasada` on a diagram whose last pass is `ultima`, and the pass of a
// column (clamped to the passes drawn): the page puts its line on the pass shown and goes to the
// pass clicked.
int x_de_pasada(std::int64_t pasada, std::int64_t ultima);
std::int64_t pasada_de_x(int x, std::int64_t ultima);

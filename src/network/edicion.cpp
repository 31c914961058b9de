/*
 * Converts a network between its matrix and link bits, applies picks, writes the bits as text and
 * keeps the undo history. con_eleccion returns a changed copy, which anotar stores whole unless it
 * equals the current state. deshacer and rehacer then only move the index, which relies on
 * historial_desde having put in a first state.
 */
#include "edicion.h"

Enlaces enlaces_de(const std::int16_t (*matriz)[NODOS]) {
    Enlaces e;
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            // Only the value 1 counts as a link; any other value becomes no link.
            e.poner(i, j, matriz[i][j] == 1);
        }
    }
    return e;
}

void copiar_enlaces(const Enlaces& enlaces, std::int16_t (*matriz)[NODOS]) {
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            matriz[i][j] = enlaces.hay(i, j) ? 1 : 0;
        }
    }
}

Enlaces con_eleccion(Enlaces enlaces, int a, int b, bool un_sentido) {
    if (a == b) {
        return enlaces;
    }
    if (un_sentido) {
        enlaces.poner(a, b, !enlaces.hay(a, b));
        return enlaces;
    }
    // A pair linked one way counts as linked, so the pick clears it instead of completing it.
    const bool habia = enlaces.hay(a, b) || enlaces.hay(b, a);
    enlaces.poner(a, b, !habia);
    enlaces.poner(b, a, !habia);
    return enlaces;
}

std::string texto_de_red(const Enlaces& enlaces) {
    std::string texto;
    for (int i = 0; i < NODOS; ++i) {
        std::string vecinos;
        int cuenta = 0;
        for (int j = 0; j < NODOS; ++j) {
            if (enlaces.hay(i, j)) {
                vecinos += "," + std::to_string(j);
                ++cuenta;
            }
        }
        if (cuenta > 0) {
            texto += std::to_string(i) + "," + std::to_string(cuenta) + vecinos + "\n";
        }
    }
    return texto;
}

Historial historial_desde(const Enlaces& inicial) { return {{inicial}, 0}; }

const Enlaces& estado_actual(const Historial& h) { return h.estados[h.actual]; }

bool anotar(Historial& h, const Enlaces& nuevo) {
    if (nuevo == estado_actual(h)) {
        return false;
    }
    // Cuts the undone states: with 4 states and actual at 1, two stay and the new one lands at
    // index 2.
    h.estados.resize(h.actual + 1);
    h.estados.push_back(nuevo);
    ++h.actual;
    return true;
}

bool deshacer(Historial& h) {
    if (h.actual == 0) {
        return false;
    }
    --h.actual;
    return true;
}

bool rehacer(Historial& h) {
    if (h.actual + 1 >= h.estados.size()) {
        return false;
    }
    ++h.actual;
    return true;
}

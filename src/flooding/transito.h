#pragma once

#include "display/bolas.h"
#include "queue/cola.h"

// The steps of a packet along a link: its ball is drawn at every tenth of it.
constexpr int PASOS_ENLACE = 10;

// Puts a new packet at the start of the link from nodo_origen to nodo_destino, at the tail of c.
inline void enviar_paquete(int nodo_origen, int nodo_destino, int cont) {
    Meter(cola_del_hilo,
          paquetes{static_cast<std::int16_t>(nodo_origen), static_cast<std::int16_t>(nodo_destino),
                   0, static_cast<std::int16_t>(cont)});
}

// Where the centre of the ball of a packet `inc_pos` tenths along the link from `origen` to
// `destino` stands.
struct PuntoBola {
    int x, y;
};
PuntoBola posicion_de_bola(int origen, int destino, int inc_pos);

// Draws the ball of a packet `inc_pos` tenths along its link.
void dibujar_bola(const paquetes& p);

// Moves the head packet of c one tenth further along its link and draws its ball there, putting
// it back at the tail (result 0); or, once it has covered its link, removes it (result 1).
// `p` is a copy of the head packet. The run loop calls it for every packet of every pass, so it
// is defined here, inline.
inline int dibujar_paquete(paquetes p) {
    if (p.inc_pos >= PASOS_ENLACE) {
        Sacar(cola_del_hilo);
        return 1;
    }
    if (bolas_visibles()) {
        dibujar_bola(p);
    }
    ++p.inc_pos;
    // Stored before the head is removed: the queue briefly holds one packet more.
    Meter(cola_del_hilo, p);
    Sacar(cola_del_hilo);
    return 0;
}

#include "transito.h"

#include "display/bolas.h"
#include "network/red.h"

void enviar_paquete(int nodo_origen, int nodo_destino, int cont) {
    paquetes p{static_cast<std::int16_t>(nodo_origen), static_cast<std::int16_t>(nodo_destino), 0,
               static_cast<std::int16_t>(cont)};
    Meter(&c, p);
}

int dibujar_paquete(paquetes p) {
    int x1 = red[p.origen].posicionx, y1 = red[p.origen].posiciony;
    int x2 = red[p.destino].posicionx, y2 = red[p.destino].posiciony;
    if (p.inc_pos >= 10) {
        Sacar(&c);
        return 1;
    }
    int tamx = x1 < x2 ? x2 - x1 : x1 - x2;
    int sentido_horizontal = x1 < x2 ? 0 : 1;
    int tamy = y1 > y2 ? y1 - y2 : y2 - y1;
    int sentido_vertical = y1 > y2 ? 1 : 0;
    // The step is divided first and multiplied afterwards, so the last ball falls short of the
    // far node by a step and the remainder.
    tamx /= 10;
    tamy /= 10;
    int xx = sentido_horizontal == 0 ? x1 + tamx * p.inc_pos : x1 - tamx * p.inc_pos;
    int yy = sentido_vertical == 0 ? y1 + tamy * p.inc_pos : y1 - tamy * p.inc_pos;
    dibujar_pelota(xx, yy);
    ++p.inc_pos;
    // Stored before the head is removed: the queue briefly holds one packet more.
    Meter(&c, p);
    Sacar(&c);
    return 0;
}

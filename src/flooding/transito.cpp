#include "transito.h"

#include "network/red.h"

// The step is divided first and multiplied afterwards, so the last ball falls short of the far
// node by a step and the remainder.
void dibujar_bola(const paquetes& p) {
    int x1 = red[p.origen].posicionx, y1 = red[p.origen].posiciony;
    int x2 = red[p.destino].posicionx, y2 = red[p.destino].posiciony;
    int tamx = x1 < x2 ? x2 - x1 : x1 - x2;
    int sentido_horizontal = x1 < x2 ? 0 : 1;
    int tamy = y1 > y2 ? y1 - y2 : y2 - y1;
    int sentido_vertical = y1 > y2 ? 1 : 0;
    tamx /= PASOS_ENLACE;
    tamy /= PASOS_ENLACE;
    int xx = sentido_horizontal == 0 ? x1 + tamx * p.inc_pos : x1 - tamx * p.inc_pos;
    int yy = sentido_vertical == 0 ? y1 + tamy * p.inc_pos : y1 - tamy * p.inc_pos;
    dibujar_pelota(xx, yy);
}

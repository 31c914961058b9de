#include "transito.h"

#include "network/red.h"

// The step is divided first and multiplied afterwards, so the last ball falls short of the far
// node by a step and the remainder.
PuntoBola posicion_de_bola(int origen, int destino, int inc_pos) {
    int x1 = red[origen].posicionx, y1 = red[origen].posiciony;
    int x2 = red[destino].posicionx, y2 = red[destino].posiciony;
    int tamx = x1 < x2 ? x2 - x1 : x1 - x2;
    int sentido_horizontal = x1 < x2 ? 0 : 1;
    int tamy = y1 > y2 ? y1 - y2 : y2 - y1;
    int sentido_vertical = y1 > y2 ? 1 : 0;
    tamx /= PASOS_ENLACE;
    tamy /= PASOS_ENLACE;
    int xx = sentido_horizontal == 0 ? x1 + tamx * inc_pos : x1 - tamx * inc_pos;
    int yy = sentido_vertical == 0 ? y1 + tamy * inc_pos : y1 - tamy * inc_pos;
    return {xx, yy};
}

void dibujar_bola(const paquetes& p) {
    const PuntoBola centro = posicion_de_bola(p.origen, p.destino, p.inc_pos);
    dibujar_pelota(centro.x, centro.y);
}

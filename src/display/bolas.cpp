#include "bolas.h"

#include <cstdint>

#include "dibujo.h"
#include "platform/framebuffer.h"
#include "platform/graficos.h"

using namespace plataforma;

TablaBolas tabla_bolas;

namespace {

constexpr int RADIO = 3;
constexpr int TAMANO_FONDO = 4 + (2 * RADIO + 1) * (2 * RADIO + 1);

// One background buffer per table entry, allocated once: the entry that uses it owns it.
unsigned char fondos[MAX_BOLAS][TAMANO_FONDO];

// Which square positions hold a ball of the current pass: `pasada_de[y][x]` equals `pasada`.
std::uint32_t pasada_de[ALTO][ANCHO];
std::uint32_t pasada = 1;

long sin_dibujar = 0;

bool en_pantalla(int x, int y) { return x >= 0 && x < ANCHO && y >= 0 && y < ALTO; }

} // namespace

void dibujar_pelota(int xx, int yy) {
    int x = xx - RADIO, y = yy - RADIO;
    bool ya_registrada = en_pantalla(x, y) && pasada_de[y][x] == pasada;
    if (!ya_registrada) {
        if (tabla_bolas.primera_bola == MAX_BOLAS || memoria > TAMANO_FONDO) {
            ++sin_dibujar;
            return;
        }
        bola& b = tabla_bolas.posicion[tabla_bolas.primera_bola];
        b.l = fondos[tabla_bolas.primera_bola];
        getimage(x, y, xx + RADIO, yy + RADIO, b.l);
        b.x = x;
        b.y = y;
        ++tabla_bolas.primera_bola;
        if (en_pantalla(x, y)) {
            pasada_de[y][x] = pasada;
        }
    }
    putimage(x, y, P, COPY_PUT);
}

Tecla borrar_bolas_en_pantalla() {
    Tecla tecla = plataforma::delay(120);
    quitar_bolas();
    return tecla;
}

void quitar_bolas() {
    // The latest ball first: each square put back holds what lay under that ball, so
    // overlapping balls restore the picture exactly.
    while (tabla_bolas.primera_bola != 0) {
        bola& b = tabla_bolas.posicion[tabla_bolas.primera_bola - 1];
        putimage(b.x, b.y, b.l, COPY_PUT);
        b.l = nullptr;
        --tabla_bolas.primera_bola;
    }
    ++pasada;
}

long bolas_sin_dibujar() { return sin_dibujar; }

void reiniciar_bolas() {
    tabla_bolas.primera_bola = 0;
    ++pasada;
    sin_dibujar = 0;
}

#include "bolas.h"

#include <algorithm>
#include <cstdint>

#include "dibujo.h"
#include "platform/framebuffer.h"
#include "platform/graficos.h"
#include "platform/ritmo.h"

using namespace plataforma;

// F1's help, the manual and the README give the pace as 15 to 960 ms a pass, 120 ms at first.
static_assert(pausa_con_potencia(PAUSA_MS, VELOCIDAD_MINIMA) == 15 && PAUSA_MS == 120 &&
              pausa_con_potencia(PAUSA_MS, VELOCIDAD_MAXIMA) == 960);

TablaBolas tabla_bolas;
bool bolas_a_la_vista = true;

namespace {

constexpr int RADIO = 3;
constexpr int TAMANO_FONDO = 4 + (2 * RADIO + 1) * (2 * RADIO + 1);

// One background buffer per table entry, allocated once: the entry that uses it owns it.
unsigned char fondos[MAX_BOLAS][TAMANO_FONDO];

// Which square positions hold a ball of the current pass (`pasada_de[y][x]` equals `pasada`),
// and the table entry that recorded it.
std::uint32_t pasada_de[ALTO][ANCHO];
std::uint16_t entrada_de[ALTO][ANCHO];
thread_local std::uint32_t pasada = 1;

// Order of the latest stamp of every entry in this pass, and that of the first stamp put off
// (0 when none is).
std::uint32_t sello[MAX_BOLAS];
std::uint32_t sellos = 0;
thread_local std::uint32_t primera_repetida = 0;

long sin_dibujar = 0;

bool en_pantalla(int x, int y) { return x >= 0 && x < ANCHO && y >= 0 && y < ALTO; }

// A ball stamped again on its own square is put on top once, just before the frame is shown:
// the balls stamped since the first such repeat are stamped again in the order of their latest
// stamp, so every pixel ends up as the latest ball over it made it. Only the squares of earlier
// entries can differ meanwhile, and the erase puts those back last, so it stays exact too.
void sellar_repetidas() {
    if (primera_repetida == 0) {
        return;
    }
    int orden[MAX_BOLAS];
    int n = 0;
    for (int i = 0; i < tabla_bolas.primera_bola; ++i) {
        if (sello[i] >= primera_repetida) {
            orden[n++] = i;
        }
    }
    std::sort(orden, orden + n, [](int a, int b) { return sello[a] < sello[b]; });
    for (int i = 0; i < n; ++i) {
        const bola& b = tabla_bolas.posicion[orden[i]];
        putimage(b.x, b.y, P, COPY_PUT);
    }
    primera_repetida = 0;
}

} // namespace

void dibujar_pelota(int xx, int yy) {
    if (!bolas_a_la_vista) {
        return;
    }
    int x = xx - RADIO, y = yy - RADIO;
    if (en_pantalla(x, y) && pasada_de[y][x] == pasada) {
        sello[entrada_de[y][x]] = ++sellos;
        if (primera_repetida == 0) {
            primera_repetida = sellos;
        }
        return;
    }
    int entrada = tabla_bolas.primera_bola;
    if (entrada == MAX_BOLAS || memoria > TAMANO_FONDO) {
        ++sin_dibujar;
        return;
    }
    bola& b = tabla_bolas.posicion[entrada];
    b.l = fondos[entrada];
    getimage(x, y, xx + RADIO, yy + RADIO, b.l);
    b.x = x;
    b.y = y;
    sello[entrada] = ++sellos;
    ++tabla_bolas.primera_bola;
    if (en_pantalla(x, y)) {
        pasada_de[y][x] = pasada;
        entrada_de[y][x] = static_cast<std::uint16_t>(entrada);
    }
    putimage(x, y, P, COPY_PUT);
}

Orden borrar_bolas_en_pantalla(bool dibujada, const Marcador& m) {
    sellar_repetidas();
    Orden orden = pausa_animacion(PAUSA_MS, dibujada, m);
    quitar_bolas();
    return orden;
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
    primera_repetida = 0;
}

long bolas_sin_dibujar() { return sin_dibujar; }

void mostrar_bolas(bool si) { bolas_a_la_vista = si; }

void reiniciar_bolas() {
    tabla_bolas.primera_bola = 0;
    bolas_a_la_vista = true;
    primera_repetida = 0;
    ++pasada;
    sin_dibujar = 0;
}

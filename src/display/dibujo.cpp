/*
 * Paints the network's picture and makes the two images it is stamped from. The icon and the ball
 * are each drawn once on the screen, captured into `PC` and `P`, and wiped. dibujar_grafo does all
 * this from a fresh graphics mode; redibujar_red then repaints only the network with the icon
 * already captured, so it must come between dibujar_grafo and liberar_imagenes.
 */
#include "dibujo.h"

#include <cstdlib>
#include <cstring>

#include "idioma/idioma.h"
#include "network/red.h"
#include "platform/framebuffer.h"
#include "platform/graficos.h"
#include "platform/rotulos.h"

using namespace plataforma;

unsigned char* PC = nullptr;
unsigned char* P = nullptr;
// Bytes of the image captured last: the icon's, then the ball's. After dibujar_grafo it is the
// ball's, the size dibujar_pelota checks against its background buffers.
unsigned memoria = 0;

namespace {

std::string error_grafico(const char* motivo) {
    return idioma::rellenar(_("Error grafico: {}\n"), {motivo});
}

const char* const SIN_MEMORIA = N_("memoria insuficiente para las imagenes");

// "" or the line to write when the graphics mode cannot start.
std::string iniciar_graficos() {
    // The result is kept in `error` because BGI's graphresult clears it when read.
    int driver = VGA, modo = VGAHI;
    initgraph(&driver, &modo, "");
    int error = graphresult();
    return error == grOk ? "" : error_grafico(grapherrormsg(error));
}

} // namespace

// Every outline is drawn in DARKGRAY before the area inside it is filled, since the fills stop
// only at that colour: a gap would let one spill over the picture. Some seeds have no room to
// move: xx + 8 is the single column between the frames at xx + 7 and xx + 9.
void dibujar_icono(int xx, int yy) {
    setcolor(DARKGRAY);
    rectangle(xx + 7, yy + 5, xx + 26, yy + 19);
    line(xx + 10, yy + 2, xx + 29, yy + 2);
    line(xx + 29, yy + 2, xx + 29, yy + 16);
    line(xx + 7, yy + 5, xx + 10, yy + 2);
    line(xx + 26, yy + 5, xx + 29, yy + 2);
    line(xx + 26, yy + 19, xx + 29, yy + 16);
    rectangle(xx + 5, yy + 21, xx + 27, yy + 27);
    rectangle(xx + 9, yy + 7, xx + 24, yy + 17);
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(xx + 10, yy + 12, DARKGRAY);
    moveto(xx + 5, yy + 27);
    lineto(xx + 1, yy + 32);
    lineto(xx + 23, yy + 32);
    lineto(xx + 27, yy + 27);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    floodfill(xx + 8, yy + 12, DARKGRAY);
    floodfill(xx + 6, yy + 22, DARKGRAY);
    floodfill(xx + 16, yy + 3, DARKGRAY);
    floodfill(xx + 28, yy + 15, DARKGRAY);
    floodfill(xx + 10, yy + 28, DARKGRAY);
}

namespace {

// Builds the icon at (300, 100), captures it into PC and removes it again. False when the
// image gets no memory.
bool capturar_icono() {
    const int xx = 300, yy = 100;
    dibujar_icono(xx, yy);
    const int izquierda = xx + ICONO_IZQUIERDA, arriba = yy + ICONO_ARRIBA;
    memoria = imagesize(izquierda, arriba, xx + ICONO_DERECHA, yy + ICONO_ABAJO);
    // Each repetition of the dialogue captures again, so the previous image is released first; the
    // first time it is null, which free accepts.
    std::free(PC);
    PC = static_cast<unsigned char*>(std::malloc(memoria));
    if (PC == nullptr) {
        return false;
    }
    getimage(izquierda, arriba, xx + ICONO_DERECHA, yy + ICONO_ABAJO, PC);
    // An image XORed with itself gives 0, black, whatever it held. The spot must therefore be
    // empty beforehand, which is why the icon is captured before the network is drawn.
    putimage(izquierda, arriba, PC, XOR_PUT);
    return true;
}

// Builds a green disc at (10, 100), captures its square into P and removes it again. False when
// the image gets no memory.
bool capturar_bola() {
    setcolor(GREEN);
    setfillstyle(SOLID_FILL, GREEN);
    circle(10, 100, RADIO_BOLA);
    floodfill(10, 100, GREEN);
    memoria = imagesize(10 - RADIO_BOLA, 100 - RADIO_BOLA, 10 + RADIO_BOLA, 100 + RADIO_BOLA);
    std::free(P);
    P = static_cast<unsigned char*>(std::malloc(memoria));
    if (P == nullptr) {
        return false;
    }
    getimage(10 - RADIO_BOLA, 100 - RADIO_BOLA, 10 + RADIO_BOLA, 100 + RADIO_BOLA, P);
    putimage(10 - RADIO_BOLA, 100 - RADIO_BOLA, P, XOR_PUT);
    return true;
}

} // namespace

namespace {

void dibujar_iconos_y_enlaces() {
    for (const elemento& nodo : red) {
        putimage(nodo.posicionx - ICONO_DESDE_EL_CENTRO_X, nodo.posiciony - ICONO_DESDE_EL_CENTRO_Y,
                 PC, COPY_PUT);
    }
    // Links run from centre to centre over the icons; a link given both ways is drawn twice.
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            if (grafo[i][j] == 1) {
                line(red[i].posicionx, red[i].posiciony, red[j].posicionx, red[j].posiciony);
            }
        }
    }
}

} // namespace

std::string dibujar_grafo() {
    if (std::string error = iniciar_graficos(); !error.empty()) {
        return error;
    }
    rectangle(0, 0, 639, 479);
    rectangle(0, ARRIBA_DE_LA_RED, 639, 479);
    colocar_nodos();
    if (!capturar_icono()) {
        return error_grafico(_(SIN_MEMORIA));
    }
    // The links are drawn in the DARKGRAY that dibujar_icono left as current colour; capturar_bola
    // changes it to GREEN, so it comes after.
    dibujar_iconos_y_enlaces();
    return capturar_bola() ? "" : error_grafico(_(SIN_MEMORIA));
}

void marcar_origen_y_destino(int pc_origen, int pc_destino) {
    setfillstyle(SOLID_FILL, GREEN);
    setcolor(LIGHTGRAY);
    for (int nodo : {pc_origen, pc_destino}) {
        int px = red[nodo].posicionx, py = red[nodo].posiciony;
        rectangle(px - 6, py - 10, px + 9, py + 2);
    }
    for (int nodo : {pc_origen, pc_destino}) {
        // The fill runs from the node's centre to the LIGHTGRAY frame, passing over the DARKGRAY
        // link ends inside it.
        floodfill(red[nodo].posicionx, red[nodo].posiciony, LIGHTGRAY);
    }
    setcolor(DARKGRAY);
}

// Clears the inside of the network's frame, leaving the one-pixel border, and draws icons and
// links again from the present `grafo`; origin and destination marks go too. The pixels are
// written directly, so the changed area is reported by hand. The caller's drawing colour is put
// back at the end.
void redibujar_red() {
    Framebuffer& fb = pantalla();
    for (int y = ARRIBA_DE_LA_RED + 1; y < ALTO - 1; ++y) {
        std::memset(&fb.pixeles[std::size_t(y) * ANCHO + 1], BLACK, ANCHO - 2);
    }
    fb.cambios.dibujo(1, ARRIBA_DE_LA_RED + 1, ANCHO - 2, ALTO - 2);
    borrar_rotulos(Lugar::Pantalla, 1, ARRIBA_DE_LA_RED + 1, ANCHO - 2, ALTO - 2);
    const int color = getcolor();
    setcolor(DARKGRAY);
    dibujar_iconos_y_enlaces();
    setcolor(color);
}

void liberar_imagenes() {
    std::free(PC);
    std::free(P);
    // Null pointers make a second call harmless and let dibujar_grafo start over.
    PC = P = nullptr;
    memoria = 0;
}

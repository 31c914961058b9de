#pragma once

// The balls on screen: each is stamped over the picture after the square under it is saved,
// and all of a drawing pass are erased together by putting the saved squares back.

#include "platform/animacion.h"

constexpr int MAX_BOLAS = 300;

// The pause at the end of every drawing pass, in milliseconds: a link takes ten of them.
constexpr int PAUSA_MS = 120;

struct bola {
    int x; // left column of the saved square (ball centre x - 3)
    int y; // top row of the saved square (ball centre y - 3)
    unsigned char* l;
};

struct TablaBolas {
    bola posicion[MAX_BOLAS];
    int primera_bola; // balls recorded, and the next entry to fill
};

extern TablaBolas tabla_bolas;

// Draws a ball centred at (xx, yy) and records it, unless a ball of this pass already stands on
// exactly that square: it is stamped again but not recorded twice, so the erase stays exact.
void dibujar_pelota(int xx, int yy);

// Shows the balls for the pause (PAUSA_MS at the system's speed, or as the user held or paced
// it), then erases them all. `dibujada` tells a drawing pass from an arrival pass; `m` holds the
// run's live figures. Returns what the user asked for meanwhile.
plataforma::Orden borrar_bolas_en_pantalla(bool dibujada = true,
                                           const plataforma::Marcador& m = {});

// Whether the balls are drawn at all. A batch run that shows no picture turns them off: the run,
// its pauses and its figures stay the same, only the framebuffer is left alone.
void mostrar_bolas(bool si);
// Whether they are drawn: when not, the transit step need not work out where a ball would go.
// It asks for every packet of every pass, so the answer is read inline.
extern bool bolas_a_la_vista;
inline bool bolas_visibles() { return bolas_a_la_vista; }

// Erases every recorded ball at once, without the pause.
void quitar_bolas();

// Balls that could not be drawn since the program started, because a pass had more than
// MAX_BOLAS distinct ball squares.
long bolas_sin_dibujar();

// An empty table, as at program start.
void reiniciar_bolas();

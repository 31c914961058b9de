#pragma once

// The picture of the network: frame, computer icons, links, and the green marks of the two
// nodes the user chose. Also builds the ball image that the animation stamps.

#include <string>

// The captured icon image and the captured ball image, replaced at every drawing.
extern unsigned char* PC;
extern unsigned char* P;
// Byte size of an image of the ball's 7 x 7 square.
extern unsigned memoria;

// Starts the graphics mode afresh and draws the whole network. Returns "" or, when the graphics
// mode cannot start or the images get no memory, the line to write: "Error grafico: ...".
std::string dibujar_grafo();

// The computer icon, a monitor in oblique view over a system unit and a keyboard, drawn at
// (xx, yy): it covers the pixels from (xx + ICONO_IZQUIERDA, yy + ICONO_ARRIBA) to
// (xx + ICONO_DERECHA, yy + ICONO_ABAJO), the square captured as PC.
constexpr int ICONO_IZQUIERDA = 1, ICONO_ARRIBA = 2, ICONO_DERECHA = 29, ICONO_ABAJO = 32;
// A node's icon is drawn at its centre less these.
constexpr int ICONO_DESDE_EL_CENTRO_X = 14, ICONO_DESDE_EL_CENTRO_Y = 15;
// The radius of a ball, drawn in a square of 2 RADIO_BOLA + 1 pixels.
constexpr int RADIO_BOLA = 3;
void dibujar_icono(int xx, int yy);

// The row of the frame's line between the dialogue's band and the network.
constexpr int ARRIBA_DE_LA_RED = 90;

// The network drawn again inside its frame, as `dibujar_grafo` draws it, over a black ground:
// after an edit of its links.
void redibujar_red();

// Turns the monitor screens of the two nodes' icons green.
void marcar_origen_y_destino(int pc_origen, int pc_destino);

// Releases both images (at the end of the program, or to start afresh).
void liberar_imagenes();

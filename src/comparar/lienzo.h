#pragma once

// What the race, the maps and the chart are drawn with: screens put side by side in one
// picture, and on the screen filled boxes and text at any pixel in the console font, through the
// program's own drawing layer. Nothing here writes a file: inundar writes the pictures, the web
// page shows them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framebuffer.h"

// One picture of several whole screens, two to a row: panel n at column n % 2, row n / 2.
struct Mosaico {
    int paneles = 0;
    int ancho = 0, alto = 0;
    std::vector<std::uint8_t> pixeles;
};

Mosaico mosaico(int paneles);
int x_panel(int panel);
int y_panel(int panel);

// Copies the screen rows desde_y..hasta_y, columns desde_x..hasta_x, into the same place of
// panel `panel`.
void copiar_pantalla(Mosaico& m, int panel, const plataforma::Framebuffer& fb, int desde_y = 0,
                     int hasta_y = plataforma::ALTO - 1, int desde_x = 0,
                     int hasta_x = plataforma::ANCHO - 1);

// The rectangle where two pictures of `ancho` x `alto` differ; empty when they are the same.
// Their rows start `paso` bytes apart (`ancho` when 0): a panel of a mosaic is a picture too.
plataforma::Rect zona_cambiada(const std::uint8_t* antes, const std::uint8_t* ahora, int ancho,
                               int alto, int paso = 0);

// The screen blank, as the graphics mode starts.
void pantalla_en_blanco();

// A filled box, both corners included.
void caja(int x1, int y1, int x2, int y2, int color);

// The patterns that tell a box apart by more than its colour: stripes rising to the right, one
// diagonal in four, or a dot in every square of three. True where the pixel (dx, dy) from the
// box's top left corner is the pattern's.
enum class Trama { Ninguna, Rayas, Puntos };
bool en_la_trama(Trama t, int dx, int dy);
// A filled box of `fondo` with the pattern `t` over it in `color_trama`.
void caja_con_trama(int x1, int y1, int x2, int y2, int fondo, Trama t, int color_trama);

// Text in the console font with its top left corner at (x, y): the glyphs' pixels in `color`,
// the pixels between them left as they are. Characters are 8 x 16.
void texto(int x, int y, const std::string& s, int color);
int ancho_texto(const std::string& s);
// Centred on column `x`.
void texto_centrado(int x, int y, const std::string& s, int color);

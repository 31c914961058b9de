#pragma once

// Our own stand-in for the graphics library the program was first written against: the same
// operation names and effects, drawing into the framebuffer of framebuffer.h.

#include <cstddef>
#include <string>

namespace plataforma {

constexpr int VGA = 9;
constexpr int VGAHI = 2;

enum Color {
    BLACK = 0,
    BLUE = 1,
    GREEN = 2,
    CYAN = 3,
    RED = 4,
    MAGENTA = 5,
    BROWN = 6,
    LIGHTGRAY = 7,
    DARKGRAY = 8,
    LIGHTBLUE = 9,
    LIGHTGREEN = 10,
    LIGHTCYAN = 11,
    LIGHTRED = 12,
    LIGHTMAGENTA = 13,
    YELLOW = 14,
    WHITE = 15
};

constexpr int SOLID_FILL = 1;

enum ModoPut { COPY_PUT = 0, XOR_PUT = 1 };

constexpr int grOk = 0;
constexpr int grNotDetected = -2;

// Starts the graphics mode: opens the back end's screen the first time, and on every call
// blanks it and resets colour WHITE, fill SOLID_FILL in WHITE, position (0, 0).
void initgraph(int* driver, int* modo, const char* ruta);
int graphresult();
// The text of the last start-up failure, as the window system gave it.
const char* grapherrormsg(int codigo);
void closegraph();

void setcolor(int color);
int getcolor();
void setfillstyle(int patron, int color);
void line(int x1, int y1, int x2, int y2);
void rectangle(int izquierda, int arriba, int derecha, int abajo);
void moveto(int x, int y);
void lineto(int x, int y);
void circle(int x, int y, int radio);
void floodfill(int x, int y, int borde);
void putpixel(int x, int y, int color);

// Images: a 4-byte header (width - 1 and height - 1, 16 bits each) followed by one byte a pixel.
unsigned imagesize(int izquierda, int arriba, int derecha, int abajo);
void getimage(int izquierda, int arriba, int derecha, int abajo, void* imagen);
void putimage(int izquierda, int arriba, const void* imagen, int modo);

} // namespace plataforma

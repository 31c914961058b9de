#pragma once

// Stand-ins for the console text operations that work on the graphics screen: a text window of
// 8 x 16 character cells, a cursor, formatted writes, a number read straight from the keyboard
// and a line-buffered character read.

#include <cstdint>
#include <string>

namespace plataforma {

constexpr int COLUMNAS = 80;
constexpr int FILAS = 30;
constexpr int ANCHO_CELDA = 8;
constexpr int ALTO_CELDA = 16;

// Result of a read: a value was taken, the keys were refused, or input has ended.
constexpr int LEIDO = 1;
constexpr int RECHAZADO = 0;
constexpr int FIN_ENTRADA = -1;
// Enter with nothing typed, for the reads that take it as an answer.
constexpr int VACIO = 2;

// Back to the whole screen, cursor at (1, 1), no pending line: the state at program start.
void reiniciar_consola();

// Writes UTF-8 text in `color` over `fondo` from the character cell (columna, fila) of the whole
// screen, counted from 1, cut at its edges; the window, the cursor and the colours of the console
// stay as they are. `ultima` is the last column the text is meant to reach (a box's edge).
void rotular(int columna, int fila, const char* texto, int color, int fondo, int ultima = COLUMNAS);

void window(int izquierda, int arriba, int derecha, int abajo);
void gotoxy(int columna, int fila);
void clrscr();
void textcolor(int color);
// Writes UTF-8 text at the cursor, wrapping at the window's right side.
int printf(const char* formato, ...) __attribute__((format(printf, 1, 2)));
// The question the next read of a number or of a line answers, and why it is asked again (empty
// at its first asking): the back end is told them, with the keys typed so far, until it is
// answered. Both are the dialogue's constants, kept as they are, not copied.
void preguntar(const char* que, const char* motivo);
// Reads a decimal number from the keyboard, keys not shown ("%d" only).
int cscanf(const char* formato, std::int16_t* valor);
// Reads what cscanf reads, a sign and digits, but hands it over as typed, for a number of any
// size; Enter with nothing typed gives VACIO instead of being skipped.
int leer_cifras(std::string* cifras);
// Takes the next character of the typed line, reading a new line when none is left ("%c" only).
int scanf(const char* formato, char* caracter);

} // namespace plataforma

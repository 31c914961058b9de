#pragma once

// A clean program state on the scripted back end for every test.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/guion.h"

class EntornoGrafo : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a network from the text of a network file; fails the test when it is refused.
    void cargar_red(const std::string& texto);
    // The text of window row `fila` (1..4 of the dialogue window), read back from the screen.
    std::string fila_ventana(int fila) const;
    // Loads a network file of examples/ by its name.
    void cargar_ejemplo(const std::string& nombre);

    plataforma::BackendGuion guion;
};

// The character drawn in the screen cell (column, row), counted from 1; '\0' if none matches.
char32_t caracter_en_celda(int columna, int fila);
std::string texto_en_celdas(int columna, int fila, int ancho);
// UTF-8 of one code point.
std::string utf8(char32_t c);

// Networks of the worked examples, in the file format.
extern const char* const RED_EJEMPLO; // 0-1, 0-5, 1-5, 1-2 both ways
extern const char* const RED_LINEA;   // 0-1-2 both ways
std::string red_malla();              // full 4 x 5 grid
std::string red_malla_diagonales();   // full grid and every diagonal
std::string red_completa();           // every node linked to every other: method 1 fills the queue

// A hash of a whole screen (or of several side by side), to compare the frames of two runs.
std::uint64_t huella(std::span<const std::uint8_t> pixeles);

// The colour number of a screen pixel, as a number (so that a failed check prints it as one).
int color_en(int x, int y);

// A copy of the whole screen, and how many pixels differ from it now from row `desde_y` down.
std::vector<std::uint8_t> foto_pantalla();
long pixeles_distintos(const std::vector<std::uint8_t>& foto, int desde_y = 0);

// No ball recorded and no background buffer held by any entry of the ball table.
bool tabla_bolas_vacia();

// Writes `contenido` byte for byte to a file of the test's own temporary folder; returns its path.
std::string archivo_temporal(const std::string& nombre, const std::string& contenido);

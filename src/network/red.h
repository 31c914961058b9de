#pragma once

// The network: the link matrix read from the network file and the fixed grid of the 20 nodes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int NODOS = 20;

// grafo[i][j] is 1 when a one-way link leads from node i to node j.
extern std::int16_t grafo[NODOS][NODOS];

struct elemento {
    std::int16_t posicionx;
    std::int16_t posiciony;
};

// Screen position of every node's centre, filled by `colocar_nodos`.
extern elemento red[NODOS];

void inicializa_tabla();

// Node i stands in grid column i mod 5 + 1 and row i div 5 + 1: x = column * 107,
// y = row * 78 + 90, below the band of the dialogue.
void colocar_nodos();

// One fault of a network file, at a line and column counted from 1.
struct FalloRed {
    int linea;
    int columna;
    std::string texto;
};

// Adds the links of the text of a network file to `matriz`. Stops at the first fault unless
// `todos`, in which case it goes on with the next line after each fault. Returns the faults.
std::vector<FalloRed> leer_red(std::string_view texto, std::int16_t (*matriz)[NODOS],
                               bool todos = false);

// The whole content of a file; false when it cannot be opened or read (a folder, say).
bool leer_archivo(const char* nombre, std::string* contenido);

// "Error en el archivo ... (linea L, columna C): ..." with its line end.
std::string mensaje_fallo(const char* nombre_fichero, const FalloRed& fallo);

// Adds the links of the network file to `grafo`; false, with the line to write, when the file
// cannot be opened or is refused.
bool cargar_fichero(const char* nombre_fichero, std::string* mensaje);

// Reads the network file into `grafo`, or writes its message and ends the program with status 1.
void leer_fichero(const char* nombre_fichero);

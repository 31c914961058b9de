#pragma once

// The network: the link matrix read from the network file and the fixed grid of the 20 nodes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr int NODOS = 20;
// The nodes stand in a grid of this many columns, numbered row by row.
constexpr int COLUMNAS_RED = 5;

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

// The most bytes a network is read from. Every link of 20 nodes listed takes under 2 KiB, so
// whatever is longer is no network of ours; a device or a pipe that never ends stops here.
constexpr long long LIMITE_RED = 16LL * 1024 * 1024;
// The limit as the messages and the README name it.
constexpr const char* LIMITE_RED_TEXTO = "16 MiB";

// One fault of a network file, at a line and column counted from 1. The limit keeps both far
// below the range of an int.
struct FalloRed {
    int linea;
    int columna;
    std::string texto;

    bool operator==(const FalloRed&) const = default;
};

// Whether the fault is the one where the file passed LIMITE_RED: the reading stopped there.
bool es_corte(const FalloRed& fallo);

// Receives each fault as the reader finds it.
using AvisoFallo = std::function<void(const FalloRed&)>;

// Where the bytes of a network come from: puts up to `tamano` bytes in `destino` and returns
// how many, 0 at the end, or -1 with errno set when the read fails.
using FuenteRed = std::function<long(char* destino, std::size_t tamano)>;

// Adds the links of the network that `fuente` gives to `matriz`, reading it as a stream in
// constant memory. Every fault goes to `aviso` as it is found; the reading stops at the first
// unless `todos`, in which case it goes on with the next line after each. It also stops past
// LIMITE_RED bytes, with a fault there. Returns 0, or the errno of a read that failed, where the
// reading stopped.
int leer_red_de(const FuenteRed& fuente, std::int16_t (*matriz)[NODOS], bool todos,
                const AvisoFallo& aviso);

// The same from the text of a network file in memory. Returns the faults.
std::vector<FalloRed> leer_red(std::string_view texto, std::int16_t (*matriz)[NODOS],
                               bool todos = false);

// The same from the network file `nombre`: a file, a device or a pipe, read as it comes. False,
// with the lines to write in `error`, when it cannot be opened or a read fails.
bool leer_red_de_archivo(const char* nombre, std::int16_t (*matriz)[NODOS], bool todos,
                         const AvisoFallo& aviso, std::string* error);

// "Error al abrir el archivo ..." and, on the next line, the system's reason for `numero_error`.
std::string mensaje_al_abrir(const char* nombre_fichero, int numero_error);

// "Error en el archivo ... (linea L, columna C): ..." with its line end.
std::string mensaje_fallo(const char* nombre_fichero, const FalloRed& fallo);

// Adds the links of the network file to `grafo`. False, with the lines to write in `mensaje`,
// when the file cannot be opened or read, or is refused at its first fault.
bool leer_fichero(const char* nombre_fichero, std::string* mensaje);

// The whole content of a file; false when it cannot be opened or a read fails (a folder, say).
bool leer_archivo(const char* nombre, std::string* contenido);

#include "redes.h"

#include <array>
#include <numeric>
#include <utility>
#include <vector>

#include "network/red.h"

namespace {

constexpr int COLUMNAS = 5;
constexpr int FILAS = NODOS / COLUMNAS;
// Beyond the tree, each link across the grid is added with 2 chances in 5, each diagonal with
// 1 in 6: at most 8 links a node, and method 1's count under 10,000 with a counter of 4.
constexpr int CRUZADO_DE = 5, CRUZADO_SI = 2;
constexpr int DIAGONAL_DE = 6, DIAGONAL_SI = 1;

struct Candidato {
    int a, b;
    bool diagonal;
};

// Every link the grid allows, once: right, down, and the two diagonals down.
std::vector<Candidato> candidatos() {
    std::vector<Candidato> lista;
    for (int n = 0; n < NODOS; ++n) {
        const int fila = n / COLUMNAS, columna = n % COLUMNAS;
        if (columna + 1 < COLUMNAS) {
            lista.push_back({n, n + 1, false});
        }
        if (fila + 1 < FILAS) {
            lista.push_back({n, n + COLUMNAS, false});
        }
        if (fila + 1 < FILAS && columna + 1 < COLUMNAS) {
            lista.push_back({n, n + COLUMNAS + 1, true});
        }
        if (fila + 1 < FILAS && columna > 0) {
            lista.push_back({n, n + COLUMNAS - 1, true});
        }
    }
    return lista;
}

int raiz(std::array<int, NODOS>& padre, int n) {
    while (padre[n] != n) {
        n = padre[n] = padre[padre[n]];
    }
    return n;
}

std::string texto_de_red(const std::array<std::array<bool, NODOS>, NODOS>& enlace) {
    std::string texto;
    for (int n = 0; n < NODOS; ++n) {
        std::string vecinos;
        int cuantos = 0;
        for (int v = 0; v < NODOS; ++v) {
            if (enlace[n][v]) {
                vecinos += "," + std::to_string(v);
                ++cuantos;
            }
        }
        texto += std::to_string(n) + "," + std::to_string(cuantos) + vecinos + "\n";
    }
    return texto;
}

} // namespace

std::string red_al_azar(Azar& azar) {
    std::vector<Candidato> lista = candidatos();
    // Shuffled, then taken in turn: a link that joins two parts so far apart goes in the tree.
    for (std::size_t i = lista.size() - 1; i > 0; --i) {
        std::swap(lista[i], lista[static_cast<std::size_t>(entre(azar, static_cast<int>(i) + 1))]);
    }
    std::array<int, NODOS> padre{};
    std::iota(padre.begin(), padre.end(), 0);
    std::array<std::array<bool, NODOS>, NODOS> enlace{};
    for (const Candidato& c : lista) {
        const int ra = raiz(padre, c.a), rb = raiz(padre, c.b);
        const bool en_el_arbol = ra != rb;
        padre[ra] = rb;
        const bool anadido = c.diagonal ? entre(azar, DIAGONAL_DE) < DIAGONAL_SI
                                        : entre(azar, CRUZADO_DE) < CRUZADO_SI;
        if (en_el_arbol || anadido) {
            enlace[c.a][c.b] = enlace[c.b][c.a] = true;
        }
    }
    return texto_de_red(enlace);
}

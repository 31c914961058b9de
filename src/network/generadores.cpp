#include "generadores.h"

#include <array>
#include <iterator>
#include <utility>

#include "idioma/idioma.h"

namespace {

constexpr int PARES = NODOS * (NODOS - 1) / 2;

void unir(Enlaces& e, int a, int b) {
    e.poner(a, b, true);
    e.poner(b, a, true);
}

int columna(int nodo) { return nodo % COLUMNAS_RED; }

Enlaces malla(const Azar&) {
    Enlaces e;
    for (int i = 0; i < NODOS; ++i) {
        if (columna(i) + 1 < COLUMNAS_RED) {
            unir(e, i, i + 1);
        }
        if (i + COLUMNAS_RED < NODOS) {
            unir(e, i, i + COLUMNAS_RED);
        }
    }
    return e;
}

Enlaces malla_con_diagonales(const Azar& azar) {
    Enlaces e = malla(azar);
    for (int i = 0; i + COLUMNAS_RED < NODOS; ++i) {
        if (columna(i) + 1 < COLUMNAS_RED) {
            unir(e, i, i + COLUMNAS_RED + 1);
        }
        if (columna(i) > 0) {
            unir(e, i, i + COLUMNAS_RED - 1);
        }
    }
    return e;
}

// Along the grid, so that no link crosses another: the top row, then the other rows snaking
// from right to left and back, and up the first column home.
Enlaces anillo(const Azar&) {
    constexpr std::array<int, NODOS> vuelta = {0,  1,  2,  3,  4,  9,  8,  7,  6,  11,
                                               12, 13, 14, 19, 18, 17, 16, 15, 10, 5};
    Enlaces e;
    for (std::size_t k = 0; k < vuelta.size(); ++k) {
        unir(e, vuelta[k], vuelta[(k + 1) % vuelta.size()]);
    }
    return e;
}

// Centred on a node inside the grid, so that its links fan out to every side.
Enlaces estrella(const Azar&) {
    constexpr int CENTRO = 7;
    Enlaces e;
    for (int i = 0; i < NODOS; ++i) {
        if (i != CENTRO) {
            unir(e, CENTRO, i);
        }
    }
    return e;
}

// A comb: the top row, and every column hanging from it.
Enlaces arbol(const Azar&) {
    Enlaces e;
    for (int i = 0; i < NODOS; ++i) {
        if (i + 1 < COLUMNAS_RED) {
            unir(e, i, i + 1);
        }
        if (i + COLUMNAS_RED < NODOS) {
            unir(e, i, i + COLUMNAS_RED);
        }
    }
    return e;
}

Enlaces sin_enlaces(const Azar&) { return {}; }

// splitmix64: the same draws from a seed on every machine and in the page.
std::uint64_t sorteo(std::uint64_t& estado) {
    std::uint64_t z = (estado += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int hasta(std::uint64_t& estado, int n) { return int(sorteo(estado) % std::uint64_t(n)); }

// A random tree first, each node in a shuffled order joined to one before it, which keeps every
// node reaching every other; then other pairs at random until the density is reached.
Enlaces aleatoria(const Azar& azar) {
    std::uint64_t estado = azar.semilla;
    std::array<int, NODOS> orden{};
    for (int i = 0; i < NODOS; ++i) {
        orden[std::size_t(i)] = i;
    }
    for (int i = NODOS - 1; i > 0; --i) {
        std::swap(orden[std::size_t(i)], orden[std::size_t(hasta(estado, i + 1))]);
    }
    Enlaces e;
    for (int i = 1; i < NODOS; ++i) {
        unir(e, orden[std::size_t(i)], orden[std::size_t(hasta(estado, i))]);
    }
    int pares = NODOS - 1;
    const int meta = PARES * azar.densidad / 100;
    while (pares < meta) {
        const int a = hasta(estado, NODOS), b = hasta(estado, NODOS);
        if (a != b && !e.hay(a, b)) {
            unir(e, a, b);
            ++pares;
        }
    }
    return e;
}

} // namespace

const Generador GENERADORES[7] = {
    {U'm', N_("malla"), malla, false},
    {U'd', N_("malla con diagonales"), malla_con_diagonales, false},
    {U'a', N_("anillo"), anillo, false},
    {U'e', N_("estrella"), estrella, false},
    {U'b', N_("árbol"), arbol, false},
    {U'v', N_("sin enlaces"), sin_enlaces, false},
    {U'r', N_("aleatoria"), aleatoria, true},
};

const Generador* generador_de(char32_t tecla) {
    for (const Generador& g : GENERADORES) {
        if (g.tecla == tecla) {
            return &g;
        }
    }
    return nullptr;
}

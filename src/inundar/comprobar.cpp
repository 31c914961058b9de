#include "comprobar.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "network/red.h"

namespace {

using Matriz = std::int16_t[NODOS][NODOS];

// A count followed by the items it counts, on one line.
void escribir_lista(const char* titulo, const std::vector<std::string>& elementos) {
    std::printf("%s: %zu", titulo, elementos.size());
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        std::printf("%s%s", i == 0 ? " (" : ", ", elementos[i].c_str());
    }
    std::printf("%s\n", elementos.empty() ? "" : ")");
}

void escribir_enlaces(const Matriz& m) {
    int enlaces = 0;
    std::vector<std::string> un_sentido, a_si_mismo;
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            if (m[i][j] != 1) {
                continue;
            }
            ++enlaces;
            if (i == j) {
                a_si_mismo.push_back(std::to_string(i));
            } else if (m[j][i] != 1) {
                un_sentido.push_back(std::to_string(i) + "→" + std::to_string(j));
            }
        }
    }
    std::printf("Enlaces (cada sentido cuenta uno): %d\n", enlaces);
    escribir_lista("Enlaces en un solo sentido", un_sentido);
    escribir_lista("Enlaces de un nodo a sí mismo", a_si_mismo);
}

void escribir_nodos_aislados(const Matriz& m) {
    std::vector<std::string> aislados;
    for (int i = 0; i < NODOS; ++i) {
        bool enlazado = false;
        for (int j = 0; j < NODOS; ++j) {
            enlazado = enlazado || (j != i && (m[i][j] == 1 || m[j][i] == 1));
        }
        if (!enlazado) {
            aislados.push_back(std::to_string(i));
        }
    }
    escribir_lista("Nodos sin enlaces", aislados);
}

// Whether every node reaches every other along the links, and the first pair that does not.
void escribir_alcance(const Matriz& m) {
    bool llega[NODOS][NODOS];
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            llega[i][j] = i == j || m[i][j] == 1;
        }
    }
    for (int k = 0; k < NODOS; ++k) {
        for (int i = 0; i < NODOS; ++i) {
            for (int j = 0; j < NODOS; ++j) {
                llega[i][j] = llega[i][j] || (llega[i][k] && llega[k][j]);
            }
        }
    }
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            if (!llega[i][j]) {
                std::printf("Todos los nodos llegan a todos los demás: no (el %d no llega al %d)\n",
                            i, j);
                return;
            }
        }
    }
    std::printf("Todos los nodos llegan a todos los demás: sí\n");
}

} // namespace

int comprobar_red(const char* nombre) {
    Matriz m = {};
    long long fallos = 0;
    FalloRed ultimo{};
    auto escribir_fallo = [&fallos, &ultimo, nombre](const FalloRed& f) {
        if (++fallos <= FALLOS_LISTADOS) {
            std::fputs(mensaje_fallo(nombre, f).c_str(), stdout);
        }
        ultimo = f;
    };
    std::string error;
    if (!leer_red_de_archivo(nombre, m, true, escribir_fallo, &error)) {
        std::fputs(error.c_str(), stderr);
        return 1;
    }
    // The cut is the last fault, and where the reading stopped: said whatever came before it.
    if (fallos > FALLOS_LISTADOS && es_corte(ultimo)) {
        std::fputs(mensaje_fallo(nombre, ultimo).c_str(), stdout);
        std::printf("Y %lld fallos más: se listan los %lld primeros y el último, donde se corta "
                    "el archivo.\n",
                    fallos - FALLOS_LISTADOS - 1, FALLOS_LISTADOS);
    } else if (fallos > FALLOS_LISTADOS) {
        std::printf("Y %lld fallos más: se listan los %lld primeros.\n", fallos - FALLOS_LISTADOS,
                    FALLOS_LISTADOS);
    }
    if (fallos == 0) {
        std::printf("Sin fallos.\n");
    } else {
        std::printf("Fallos: %lld. El resumen cuenta los enlaces que se pudieron leer.\n", fallos);
    }
    escribir_enlaces(m);
    escribir_nodos_aislados(m);
    escribir_alcance(m);
    return fallos == 0 ? 0 : 1;
}

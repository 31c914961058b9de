#include "resumen.h"

#include <vector>

namespace {

using Matriz = const std::int16_t (*)[NODOS];

// A count followed by the items it counts, on one line.
std::string lista(const char* titulo, const std::vector<std::string>& elementos) {
    std::string s = std::string(titulo) + ": " + std::to_string(elementos.size());
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        s += (i == 0 ? " (" : ", ") + elementos[i];
    }
    return s + (elementos.empty() ? "\n" : ")\n");
}

std::string enlaces(Matriz m) {
    int cuenta = 0;
    std::vector<std::string> un_sentido, a_si_mismo;
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            if (m[i][j] != 1) {
                continue;
            }
            ++cuenta;
            if (i == j) {
                a_si_mismo.push_back(std::to_string(i));
            } else if (m[j][i] != 1) {
                un_sentido.push_back(std::to_string(i) + "→" + std::to_string(j));
            }
        }
    }
    return "Enlaces (cada sentido cuenta uno): " + std::to_string(cuenta) + "\n" +
           lista("Enlaces en un solo sentido", un_sentido) +
           lista("Enlaces de un nodo a sí mismo", a_si_mismo);
}

std::string nodos_aislados(Matriz m) {
    std::vector<std::string> aislados;
    for (int i = 0; i < NODOS; ++i) {
        if (!nodo_enlazado(m, i)) {
            aislados.push_back(std::to_string(i));
        }
    }
    return lista("Nodos sin enlaces", aislados);
}

// Whether every node reaches every other along the links, and the first pair that does not.
std::string alcance(Matriz m) {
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
                return "Todos los nodos llegan a todos los demás: no (el " + std::to_string(i) +
                       " no llega al " + std::to_string(j) + ")\n";
            }
        }
    }
    return "Todos los nodos llegan a todos los demás: sí\n";
}

} // namespace

bool nodo_enlazado(Matriz m, int nodo) {
    for (int j = 0; j < NODOS; ++j) {
        if (j != nodo && (m[nodo][j] == 1 || m[j][nodo] == 1)) {
            return true;
        }
    }
    return false;
}

std::string resumen_red(Matriz m) { return enlaces(m) + nodos_aislados(m) + alcance(m); }

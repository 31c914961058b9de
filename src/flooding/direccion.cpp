#include "direccion.h"

#include <vector>

#include "network/red.h"
#include "platform/backend.h"

namespace {
// A linear congruential generator of the classic kind, so that the draws of a given second are
// the same on every machine.
thread_local unsigned estado_azar = SEMILLA_INICIAL;

thread_local std::vector<std::int64_t> sorteos;
thread_local std::size_t siguiente_sorteo = 0;
} // namespace

std::int64_t segundos_del_sorteo() {
    if (siguiente_sorteo == sorteos.size()) {
        sorteos.push_back(plataforma::time_segundos());
    }
    return sorteos[siguiente_sorteo++];
}

void olvidar_sorteos() {
    std::vector<std::int64_t>().swap(sorteos);
    siguiente_sorteo = 0;
}

void repetir_sorteos() { siguiente_sorteo = 0; }

void sembrar(unsigned semilla) { estado_azar = semilla; }

int azar() {
    estado_azar = estado_azar * 22695477u + 1u;
    return static_cast<int>((estado_azar >> 16) & 0x7fff);
}

int situacion(int nodo_origen, int nodo_destino) {
    const elemento& a = red[nodo_origen];
    const elemento& b = red[nodo_destino];
    if (a.posicionx == b.posicionx) {
        return a.posiciony < b.posiciony ? 4 : 0;
    }
    if (a.posicionx > b.posicionx) {
        return a.posiciony == b.posiciony ? 6 : (a.posiciony < b.posiciony ? 5 : 7);
    }
    return a.posiciony == b.posiciony ? 2 : (a.posiciony < b.posiciony ? 3 : 1);
}

int adecuado(int direccion_general, int nodo1, int nodo2) {
    int direccion = situacion(nodo1, nodo2);
    return direccion_general == direccion || direccion_general == direccion + 1 ||
                   direccion_general == direccion - 1
               ? 1
               : 0;
}

int calculo_posibles(int n1, int s) {
    int posibles = 0;
    for (int i = 0; i < NODOS; ++i) {
        if (grafo[n1][i] == 1 && adecuado(s, n1, i) == 1) {
            ++posibles;
        }
    }
    return posibles;
}

int aleatorio(int set, int nodo, int numero_de_posibilidades) {
    if (numero_de_posibilidades == 0) {
        return -1;
    }
    sembrar(static_cast<unsigned>(segundos_del_sorteo()));
    int elegido = azar() % numero_de_posibilidades;
    int es_este_numero = 0;
    for (int i = 0; i < NODOS; ++i) {
        if (grafo[nodo][i] == 1 && adecuado(set, nodo, i) == 1) {
            if (es_este_numero == elegido) {
                return i;
            }
            ++es_este_numero;
        }
    }
    return -1;
}

#include "direccion.h"

#include <vector>

#include "network/red.h"
#include "platform/backend.h"

namespace {
// A linear congruential generator of the classic kind, so that the draws of a given second are
// the same on every machine.
thread_local unsigned estado_azar = SEMILLA_INICIAL;

// From draw number `sorteo` on, until the next change, the draws read `segundos`.
struct CambioDeSorteo {
    std::uint64_t sorteo;
    std::int64_t segundos;
};

// Those of the run in this thread: the runs of a batch may go on in several at once.
thread_local std::vector<CambioDeSorteo> cambios;
std::size_t cambios_maximos = CAMBIOS_DE_SORTEO_MAXIMOS;
thread_local std::uint64_t sorteos_hechos = 0;   // the draws the run has made, its furthest point
thread_local std::uint64_t siguiente_sorteo = 0; // the number of the next draw, less in a replay
thread_local std::size_t cambio_en_vigor = 0;    // the change that holds for the next draw
// What the run's first draw read, kept when the draws before a kept state are forgotten.
thread_local std::int64_t primer_segundo = -1;

void poner_en_vigor() {
    while (cambio_en_vigor + 1 < cambios.size() &&
           cambios[cambio_en_vigor + 1].sorteo <= siguiente_sorteo) {
        ++cambio_en_vigor;
    }
}
} // namespace

std::int64_t segundos_del_sorteo() {
    if (siguiente_sorteo == sorteos_hechos) {
        const std::int64_t ahora = plataforma::time_segundos();
        if (cambios.empty() || cambios.back().segundos != ahora) {
            cambios.push_back({sorteos_hechos, ahora});
        }
        if (sorteos_hechos == 0) {
            primer_segundo = ahora;
        }
        ++sorteos_hechos;
    }
    poner_en_vigor();
    // A replay from a kept state makes the run's first draws again before it takes up that
    // state; what they read is thrown away with them.
    ++siguiente_sorteo;
    return cambios[cambio_en_vigor].segundos;
}

void olvidar_sorteos() {
    std::vector<CambioDeSorteo>().swap(cambios);
    sorteos_hechos = siguiente_sorteo = 0;
    cambio_en_vigor = 0;
    primer_segundo = -1;
}

std::int64_t primer_sorteo() { return primer_segundo; }

void repetir_sorteos() { repetir_sorteos_desde(0); }

bool sorteos_llenos() { return cambios.size() >= cambios_maximos; }

std::uint64_t olvidar_sorteos_anteriores() {
    poner_en_vigor();
    cambios.erase(cambios.begin(), cambios.begin() + static_cast<std::ptrdiff_t>(cambio_en_vigor));
    cambio_en_vigor = 0;
    return siguiente_sorteo;
}

std::uint64_t sorteo_en_curso() { return siguiente_sorteo; }

void repetir_sorteos_desde(std::uint64_t sorteo) {
    siguiente_sorteo = sorteo;
    cambio_en_vigor = 0;
}

void limitar_sorteos(std::size_t n) { cambios_maximos = n; }

void reiniciar_sorteos() {
    olvidar_sorteos();
    cambios_maximos = CAMBIOS_DE_SORTEO_MAXIMOS;
}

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

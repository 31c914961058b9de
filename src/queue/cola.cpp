#include "cola.h"

Cola c;

namespace {
std::int32_t siguiente(std::int32_t posicion) {
    ++posicion;
    return posicion == POSICIONES_COLA ? 0 : posicion;
}
} // namespace

void Crear(Cola* q) {
    q->primero = 0;
    q->ultimo = 0;
}

void Meter(Cola* q, paquetes nuevo) {
    q->paq[q->ultimo] = nuevo;
    q->ultimo = siguiente(q->ultimo);
}

void Sacar(Cola* q) { q->primero = siguiente(q->primero); }

paquetes Consultar(const Cola* q) { return q->paq[q->primero]; }

int Vacio(const Cola* q) { return q->primero == q->ultimo ? 1 : 0; }

std::int32_t long_cola(const Cola* q) {
    std::int32_t n = q->ultimo - q->primero;
    return n < 0 ? n + POSICIONES_COLA : n;
}

bool Lleno(const Cola* q) { return long_cola(q) >= POSICIONES_COLA - 1; }

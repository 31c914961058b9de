#pragma once

// The one queue of packets in flight that drives every flooding run: a fixed ring of packet
// records, taken from the head and stored at the tail.

#include <cstdint>

struct paquetes {
    std::int16_t origen;   // node where the packet's current link starts
    std::int16_t destino;  // node where it ends
    std::int16_t inc_pos;  // tenths of the link covered: 0 when sent, 10 when arrived
    std::int16_t contador; // hop counter set by the flooding method
};

// Positions of the ring. One stays free, so that a full ring can be told from an empty one;
// the transit step may take it for a moment, as it stores before it removes.
constexpr std::int32_t POSICIONES_COLA = 262144;

struct Cola {
    paquetes paq[POSICIONES_COLA];
    std::int32_t primero; // position of the head packet
    std::int32_t ultimo;  // position where the next packet is stored
};

// The queue of the program. It is large, so it lives in static storage and is emptied in place.
extern Cola c;

void Crear(Cola* q);
void Meter(Cola* q, paquetes nuevo);
void Sacar(Cola* q);
paquetes Consultar(const Cola* q);
int Vacio(const Cola* q);
// Packets held, also after the ring has wrapped.
std::int32_t long_cola(const Cola* q);
// True when a new packet would leave no position free for the transit step's store.
bool Lleno(const Cola* q);

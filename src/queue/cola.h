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
// the transit step may take it for a moment, as it stores before it removes. A power of two, so
// that a position wraps by a mask.
constexpr std::int32_t POSICIONES_COLA = 262144;
static_assert((POSICIONES_COLA & (POSICIONES_COLA - 1)) == 0);

struct Cola {
    paquetes paq[POSICIONES_COLA];
    std::int32_t primero; // position of the head packet
    std::int32_t ultimo;  // position where the next packet is stored
};

// The queue of the program's main thread. It is large, so it lives in static storage and is
// emptied in place.
extern Cola c;
// The queue the runs of this thread use: `c`, or in a thread that runs simulations beside
// others, a queue of its own.
extern thread_local constinit Cola* cola_del_hilo;

// The run loop calls these millions of times a run, so they are defined here, inline.
inline std::int32_t siguiente_posicion(std::int32_t posicion) {
    return (posicion + 1) & (POSICIONES_COLA - 1);
}

inline void Crear(Cola* q) {
    q->primero = 0;
    q->ultimo = 0;
}

inline void Meter(Cola* q, paquetes nuevo) {
    q->paq[q->ultimo] = nuevo;
    q->ultimo = siguiente_posicion(q->ultimo);
}

inline void Sacar(Cola* q) { q->primero = siguiente_posicion(q->primero); }

inline paquetes Consultar(const Cola* q) { return q->paq[q->primero]; }

inline int Vacio(const Cola* q) { return q->primero == q->ultimo ? 1 : 0; }

// Packets held, also after the ring has wrapped.
inline std::int32_t long_cola(const Cola* q) {
    return (q->ultimo - q->primero) & (POSICIONES_COLA - 1);
}

// True when a new packet would leave no position free for the transit step's store.
inline bool Lleno(const Cola* q) { return long_cola(q) >= POSICIONES_COLA - 1; }

#pragma once

// Where one node lies as seen from another, and which links lead roughly towards a node.

#include <cstddef>
#include <cstdint>

// Direction code 0..7, clockwise from straight up, of nodo_destino seen from nodo_origen.
int situacion(int nodo_origen, int nodo_destino);

// 1 when the link from nodo1 to nodo2 lies within one code of direccion_general (no wrap
// between 7 and 0).
int adecuado(int direccion_general, int nodo1, int nodo2);

// Number of suitable links of n1 for the general direction s.
int calculo_posibles(int n1, int s);

// One suitable link of `nodo` chosen at random (the node at its other end), or -1 when there is
// none. The generator is reseeded from the clock's whole seconds before every draw.
int aleatorio(int set, int nodo, int numero_de_posibilidades);

// The seconds method 4 seeds a draw with. A run records them as it reads them from the clock,
// so that when it is replayed (the user went back a pass) it draws the same. The record keeps
// only the draws where the seconds changed, and at most CAMBIOS_DE_SORTEO_MAXIMOS of them: once
// it holds that many, the run keeps its state at its next pause and forgets the draws before,
// and a replay starts from there (see `inundar`).
std::int64_t segundos_del_sorteo();
constexpr std::size_t CAMBIOS_DE_SORTEO_MAXIMOS = 1 << 16;
// A new run: the record is emptied and its memory given back.
void olvidar_sorteos();
// The seconds of the first draw since they were forgotten; -1 before any.
std::int64_t primer_sorteo();
// A replay: the record is read again from its start, then the clock goes on.
void repetir_sorteos();
// Whether the record holds as many changes as it may.
bool sorteos_llenos();
// The draws before the next one are forgotten; returns the next draw's number.
std::uint64_t olvidar_sorteos_anteriores();
// The number of the next draw, which a state kept at a pause notes.
std::uint64_t sorteo_en_curso();
// A replay from a kept state: the next draw is number `sorteo`.
void repetir_sorteos_desde(std::uint64_t sorteo);
// A smaller record, for the tests; reiniciar_sorteos brings back the program's.
void limitar_sorteos(std::size_t cambios);
// As at program start: an empty record of the program's size.
void reiniciar_sorteos();

// The generator: seeded with a number, each draw gives 0..32767. Before any seed it draws as if
// seeded with SEMILLA_INICIAL.
constexpr unsigned SEMILLA_INICIAL = 1;
void sembrar(unsigned semilla);
int azar();

#pragma once

// The runs of --todos split over the machine's cores.

#include <functional>

#include "comparar/ejecucion.h"

// Threads enough for the runs of any machine: each may fill a queue of 2 MiB, and the memory of
// them all stays bounded.
constexpr int HILOS_MAXIMO = 16;

// The processors this process may run on, up to HILOS_MAXIMO.
int hilos_disponibles();

// Runs number 0 to corridas - 1, each `correr(b, i)` on some back end, over `hilos` threads,
// each on a back end and a queue of its own with the clock and the time limit of `b`, nothing
// drawn: the results handed to `al_terminar` in the order of their numbers, each as soon as it
// and every one before it are done. Once it returns false no more runs start, and those under
// way stop at their next pause. With one thread, or when no thread can start, every run is on
// `b`.
void ejecutar_en_hilos(BackendInundar& b, std::size_t corridas,
                       const std::function<Resultado(BackendInundar&, std::size_t)>& correr,
                       const std::function<bool(const Resultado&)>& al_terminar, int hilos);

// The runs of ejecutar_todos over `hilos` threads, each on a back end and a queue of its own
// with the clock and the time limit of `b`: the same results, handed to `al_terminar` in the
// same order, each as soon as it and every one before it are done. Once it returns false no
// more runs start, and those under way stop at their next pause. With one thread, or when no
// thread can start, it is ejecutar_todos on `b`.
void ejecutar_todos_en_hilos(BackendInundar& b, const bool metodos[NUM_METODOS + 1],
                             const std::function<bool(const Resultado&)>& al_terminar, int hilos);

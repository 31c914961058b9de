#pragma once

// Standard output with every write checked. The first write that fails is kept with the
// system's reason and nothing is written after it, so that a run can stop at once and the
// program can say why instead of ending as if everything had gone out.

#include <string>

// printf to standard output; false once any write to it has failed.
bool escribir(const char* formato, ...) __attribute__((format(printf, 1, 2)));

// Whether every write so far went out, as far as the stream can tell before its flush.
bool salida_correcta();

// Flushes standard output; false, with the reason of the first failure, when anything written
// to it was lost, whoever wrote it.
bool terminar_salida(std::string& motivo);

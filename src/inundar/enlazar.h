#pragma once

// inundar --enlace: the page's link of a network file, and of a run on it.

#include "opciones.h"

// Reads the network file of `op` and writes its link on standard output; the reader's lines or
// the link's refusal on standard error. Returns the program's status.
int escribir_enlace(const Opciones& op);

#pragma once

// The events of one run as JSON Lines, for --eventos: one object per event, with its type, the
// run's method and pair, then the event's own fields.

#include <cstdio>
#include <string>

#include "flooding/relato.h"
#include "flooding/sucesos.h"

// One event as one JSON object on one line, its end of line included. A method whose packets
// carry no hop counter gives no "saltos" in its envio and llegada.
std::string linea_de_suceso(const Suceso& s, int metodo, int origen, int destino);

// A listener that writes every event it hears into `f`, as linea_de_suceso writes it.
OyenteSucesos escritor_de_sucesos(std::FILE* f, int metodo, int origen, int destino);

// The run told in words into `f`, for --eventos --texto: one line per node and pass, each pass
// written as the next starts and the last by terminar_relato.
Relato relato_en_fichero(std::FILE* f, int metodo, int origen, int destino);

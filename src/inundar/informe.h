#pragma once

// The reports of inundar on standard output: the table of one pair, the JSON lines, and the
// summary over every pair.

#include <string>
#include <vector>

#include "comparar/ejecucion.h"
#include "comparar/sorteos.h"
#include "flooding/pasadas.h"
#include "opciones.h"

// The shortest decimal text that reads back as the same number: "1234567.5".
std::string exacto(double valor);

// What was run: the file, the pair or all pairs, the clock and the time limit.
void escribir_cabecera(const Opciones& op);

// One row per run of the same pair.
void escribir_tabla(const std::vector<Resultado>& resultados);

// The head of --pasadas as text: what was run, what the figures are and the columns' titles.
void escribir_titulos_de_pasadas(const Opciones& op);
// One pass under those titles.
void escribir_fila_de_pasada(const FilaPasada& f);

// One JSON object on one line.
void escribir_json(const Resultado& r, std::int64_t reloj);

// The figures of one method over all pairs, gathered run by run.
struct ResumenMetodo {
    int metodo = 0;
    int pares = 0;
    long long suma_paquetes = 0;
    long long suma_enviados = 0;
    Resultado mayor{}; // the run with the most packets transmitted
    int llegan = 0;    // runs in which the destination got a packet
    long long suma_pausas_primera_entrega = 0;
    std::vector<Resultado> sin_terminar;
};

void anotar(ResumenMetodo& s, const Resultado& r);

// One row per method, then the pairs that did not end.
void escribir_resumen_todos(const std::vector<ResumenMetodo>& resumenes);

// The distribution of the runs of --sorteos, then each run with its clock, run i on the clock
// op.reloj + i.
void escribir_sorteos(const Opciones& op, const std::vector<Resultado>& resultados);

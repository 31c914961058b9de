#pragma once

// The network file: loaded for the runs, or only checked.

// Reads the file into `grafo`; false, with the reader's text on standard error, when the file
// cannot be opened or is refused.
bool cargar_red(const char* nombre);

// Writes every fault of the file and a summary of the network it describes. Returns the exit
// status: 1 when the file cannot be opened or has a fault, else 0.
int comprobar_red(const char* nombre);

#pragma once

// The network file checked, without any run.

constexpr long long FALLOS_LISTADOS = 1000;

// Writes the faults of the file as they are found (the first FALLOS_LISTADOS, then how many
// more there were) and a summary of the network it describes. Returns the exit status: 1 when
// the file cannot be opened or read, or has a fault, else 0.
int comprobar_red(const char* nombre);

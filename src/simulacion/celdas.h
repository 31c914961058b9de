#pragma once

// The network told node by node, for a view without the picture (the page's grid of nodes): a
// node's number, its links, the one-way ones said, and during and after a run the copies it
// received, forwarded and dropped, with why: explain mode's figures, the same as its panel's
// row for the node.

#include <string>

// "Nodo 7, el destino · enlaces con 2, 6 y 12; en un solo sentido, hacia 8 · recibe 3 (1
// primera, 2 duplicadas), reenvía 0, descarta 3: 2 ya visto, 1 destino", on the links of
// `grafo` and the figures of the run heard last.
std::string texto_de_celda(int nodo);

#pragma once

#include "queue/cola.h"

// Puts a new packet at the start of the link from nodo_origen to nodo_destino, at the tail of c.
void enviar_paquete(int nodo_origen, int nodo_destino, int cont);

// Moves the head packet of c one tenth further along its link and draws its ball there, putting
// it back at the tail (result 0); or, once it has covered its link, removes it (result 1).
// `p` is a copy of the head packet.
int dibujar_paquete(paquetes p);

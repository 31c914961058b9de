#pragma once

// An animated GIF of the screen, written frame by frame as the run shows it.

#include <cstdint>
#include <string>

#include "codificador_gif.h"
#include "ficheros.h"

struct EscritorGif {
    int ancho = plataforma::ANCHO, alto = plataforma::ALTO; // of every frame
    FicheroNuevo fichero;
    CodificadorGif codigo;
    std::uint64_t bytes = 0; // written to the file so far
    int error = 0;           // errno of the first write that failed
    bool fallo = false;
};

// Creates the file with the 16-colour palette of the screen, for frames of e.ancho x e.alto;
// false, with the reason, when it cannot. A file already open in e.fichero is the one written.
bool abrir_gif(EscritorGif& e, const char* nombre, std::string& motivo);

// One frame of e.ancho x e.alto colour numbers, row by row, shown for `ms` (see
// codificador_gif.h for how that becomes the GIF's delays).
void cuadro_gif(EscritorGif& e, const std::uint8_t* pixeles, long long ms);

// Hands what is written so far to the system, so that a full disk shows at the frame that met
// it; false when anything could not be written (the writer has then failed).
bool vaciar_gif(EscritorGif& e);

// Ends the file, the last frame held, and puts it in its place; false, with the reason, when
// anything could not be written, and then nothing of it is left.
bool cerrar_gif(EscritorGif& e, std::string& motivo);

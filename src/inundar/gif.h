#pragma once

// An animated GIF of the screen, written frame by frame as the run shows it.

#include <cstdio>
#include <vector>

#include <gif_lib.h>

#include "platform/framebuffer.h"

struct EscritorGif {
    int ancho = plataforma::ANCHO, alto = plataforma::ALTO; // of every frame
    std::FILE* fichero = nullptr;
    GifFileType* gif = nullptr;
    std::vector<std::uint8_t> anterior; // the screen of the last frame written
    bool fallo = false;
};

// Creates the file with the 16-colour palette of the screen, for frames of e.ancho x e.alto;
// false when it cannot.
bool abrir_gif(EscritorGif& e, const char* nombre);

// One frame, shown for 12 hundredths of a second: only the part of the screen that changed.
void cuadro_gif(EscritorGif& e, const plataforma::Framebuffer& fb);
// The same for a picture of e.ancho x e.alto colour numbers, row by row.
void cuadro_gif(EscritorGif& e, const std::uint8_t* pixeles);

// Ends the file; false when anything could not be written.
bool cerrar_gif(EscritorGif& e);

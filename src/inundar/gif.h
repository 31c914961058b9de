#pragma once

// An animated GIF of the screen, written frame by frame as the run shows it.

#include <cstdio>
#include <vector>

#include <gif_lib.h>

#include "platform/framebuffer.h"

struct EscritorGif {
    std::FILE* fichero = nullptr;
    GifFileType* gif = nullptr;
    std::vector<std::uint8_t> anterior; // the screen of the last frame written
    bool fallo = false;
};

// Creates the file with the 16-colour palette of the screen; false when it cannot.
bool abrir_gif(EscritorGif& e, const char* nombre);

// One frame, shown for 12 hundredths of a second: only the part of the screen that changed.
void cuadro_gif(EscritorGif& e, const plataforma::Framebuffer& fb);

// Ends the file; false when anything could not be written.
bool cerrar_gif(EscritorGif& e);

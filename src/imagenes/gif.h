#pragma once

// An animated GIF of the screen, written frame by frame as the run shows it.

#include <cstdint>
#include <string>
#include <vector>

#include <gif_lib.h>

#include "ficheros.h"
#include "platform/framebuffer.h"

// The largest GIF recorded: past it the recording stops (see grabar_gif and grafo's F9).
constexpr std::uint64_t LIMITE_GIF_MIB = 64;

struct EscritorGif {
    int ancho = plataforma::ANCHO, alto = plataforma::ALTO; // of every frame
    FicheroNuevo fichero;
    GifFileType* gif = nullptr;
    std::vector<std::uint8_t> anterior; // the screen of the last frame written
    std::uint64_t bytes = 0;            // written to the file so far
    int error = 0;                      // errno of the first write that failed
    int error_gif = 0;                  // giflib's code of the first failure
    bool fallo = false;
};

// Creates the file with the 16-colour palette of the screen, for frames of e.ancho x e.alto;
// false, with the reason, when it cannot. A file already open in e.fichero is the one written.
bool abrir_gif(EscritorGif& e, const char* nombre, std::string& motivo);

// One frame of e.ancho x e.alto colour numbers, row by row, shown for that many hundredths of a
// second: only the part that changed.
void cuadro_gif(EscritorGif& e, const std::uint8_t* pixeles, int centesimas);

// Hands what is written so far to the system, so that a full disk shows at the frame that met
// it; false when anything could not be written (the writer has then failed).
bool vaciar_gif(EscritorGif& e);

// Ends the file and puts it in its place; false, with the reason, when anything could not be
// written, and then nothing of it is left.
bool cerrar_gif(EscritorGif& e, std::string& motivo);

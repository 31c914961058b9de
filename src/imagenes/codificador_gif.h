#pragma once

// The animated GIF of the screen, coded in memory: the 16 colours of the palette, every frame
// only the rectangle that changed, LZW-coded. inundar, the window's F9 and the page (its F9 and
// the race of the "Comparar" view) all code their GIFs here; writing the bytes out is theirs.
//
// Time is given in milliseconds, as the frames were shown, and the delays are written so that
// the GIF plays for the very same time: each delay is the time up to the end of its frame,
// rounded to hundredths, less the delays written before it, so no remainder is lost. Many
// viewers play a delay under 2 hundredths as 10, so a frame that would get less is dropped and
// its time goes to the next. The last frame is held two seconds more before the GIF starts
// again, so that the result can be read.

#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

// The largest GIF recorded: past it the recording stops (see grabar_gif and grafo's F9).
constexpr std::uint64_t LIMITE_GIF_MIB = 64;
// The shortest delay written, in hundredths of a second.
constexpr int MENOR_DEMORA_CS = 2;
// How long the last frame is held, beyond its own time, before the animation starts again.
constexpr int ESPERA_FINAL_MS = 2000;

struct CodificadorGif {
    int ancho = plataforma::ANCHO, alto = plataforma::ALTO; // of every frame
    std::vector<std::uint8_t> bytes;                        // coded, not yet taken out
    std::vector<std::uint8_t> escrito;                      // the picture of the last frame coded
    std::vector<std::uint8_t> pendiente; // the last frame given: coded once the next comes
    long long ms_antes = 0;              // time of the frames given before the pending one
    long long ms_pendiente = 0;
    long long centesimas = 0;             // of the delays coded so far
    std::vector<std::uint16_t> sucesores; // the LZW table: code * 16 + colour -> code
};

// The delay of a frame that ends `ms_hasta` after the start when `centesimas` were coded before
// it; under MENOR_DEMORA_CS the frame is dropped.
int demora_de(long long ms_hasta, long long centesimas);

// The header, the palette and the endless loop, for frames of `ancho` x `alto`.
void empezar_gif(CodificadorGif& g, int ancho, int alto);

// One frame of g.ancho x g.alto colour numbers, row by row, shown for `ms`.
void anadir_cuadro(CodificadorGif& g, const std::uint8_t* pixeles, long long ms);

// The last frame, held ESPERA_FINAL_MS more, and the trailer.
void acabar_gif(CodificadorGif& g);

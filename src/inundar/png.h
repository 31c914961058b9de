#pragma once

// The screen as a 16-colour PNG.

#include "platform/framebuffer.h"

// False when the file cannot be written.
bool escribir_png(const char* nombre, const plataforma::Framebuffer& fb);
// A picture of `ancho` x `alto` colour numbers, row by row, the same way.
bool escribir_png(const char* nombre, int ancho, int alto, const std::uint8_t* pixeles);

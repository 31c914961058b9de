#pragma once

// Pictures of the 16 screen colours as PNG files.

#include <cstdint>
#include <string>

#include "ficheros.h"
#include "platform/framebuffer.h"

// A picture of colour numbers 0..15, one a byte, row after row; `transparente` is the colour
// number left out (the background of an icon), or -1 for none.
struct ImagenIndexada {
    int ancho = 0;
    int alto = 0;
    const std::uint8_t* pixeles = nullptr;
    int transparente = -1;
};

// False, with the reason, when the file cannot be written; then nothing of it is left.
bool escribir_png(const char* nombre, const ImagenIndexada& imagen, std::string& motivo);

// The same into a file already open, which it completes or discards.
bool escribir_png(FicheroNuevo& fichero, const ImagenIndexada& imagen, std::string& motivo);

// The whole screen.
bool escribir_png(const char* nombre, const plataforma::Framebuffer& fb, std::string& motivo);

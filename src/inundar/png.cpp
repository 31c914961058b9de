#include "png.h"

#include <cstddef>
#include <cstdio>

#include <png.h>

namespace plt = plataforma;

namespace {

// libpng reports errors by longjmp, so this holds no object that needs its destructor run.
bool escribir(std::FILE* f, png_structp png, png_infop info, const ImagenIndexada& imagen) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, imagen.ancho, imagen.alto, 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color paleta[16];
    png_byte opacidad[16];
    for (int i = 0; i < 16; ++i) {
        paleta[i] = {plt::PALETA[i].r, plt::PALETA[i].g, plt::PALETA[i].b};
        opacidad[i] = i == imagen.transparente ? 0 : 255;
    }
    png_set_PLTE(png, info, paleta, 16);
    if (imagen.transparente >= 0) {
        // Only the colours up to the transparent one need their opacity written.
        png_set_tRNS(png, info, opacidad, imagen.transparente + 1, nullptr);
    }
    png_write_info(png, info);
    // One colour number a byte in the picture, two a byte in the file.
    png_set_packing(png);
    for (int y = 0; y < imagen.alto; ++y) {
        png_write_row(png, imagen.pixeles + std::ptrdiff_t(y) * imagen.ancho);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool escribir_png(const char* nombre, const ImagenIndexada& imagen) {
    std::FILE* f = std::fopen(nombre, "wb");
    if (f == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    bool escrito = info != nullptr && escribir(f, png, info, imagen);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && escrito;
}

bool escribir_png(const char* nombre, const plt::Framebuffer& fb) {
    return escribir_png(nombre, ImagenIndexada{plt::ANCHO, plt::ALTO, fb.pixeles.data()});
}

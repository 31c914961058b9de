/*
 * Writes colour numbers as a 4-bit palette PNG through libpng. The framebuffer overload hands its
 * size and pixels to the general one, which owns the file and the libpng structures and releases
 * them whatever the outcome. Between the two, escribir emits header, palette, rows and end, in
 * that order.
 */
#include "png.h"

#include <cstdio>

#include <png.h>

namespace plt = plataforma;

namespace {

// libpng reports errors by longjmp, so this holds no object that needs its destructor run.
bool escribir(std::FILE* f, png_structp png, png_infop info, int ancho, int alto,
              const std::uint8_t* pixeles) {
    // A libpng error in the calls below lands here a second time, with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, ancho, alto, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color paleta[16];
    for (int i = 0; i < 16; ++i) {
        paleta[i] = {plt::PALETA[i].r, plt::PALETA[i].g, plt::PALETA[i].b};
    }
    png_set_PLTE(png, info, paleta, 16);
    png_write_info(png, info);
    // One colour number a byte in the framebuffer, two a byte in the file.
    png_set_packing(png);
    // Rows are ancho bytes apart; the offset is widened before multiplying so it cannot overflow
    // int.
    for (int y = 0; y < alto; ++y) {
        png_write_row(png, pixeles + static_cast<std::ptrdiff_t>(y) * ancho);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool escribir_png(const char* nombre, const plt::Framebuffer& fb) {
    return escribir_png(nombre, plt::ANCHO, plt::ALTO, fb.pixeles.data());
}

bool escribir_png(const char* nombre, int ancho, int alto, const std::uint8_t* pixeles) {
    std::FILE* f = std::fopen(nombre, "wb");
    if (f == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    bool escrito = info != nullptr && escribir(f, png, info, ancho, alto, pixeles);
    png_destroy_write_struct(&png, &info);
    // fclose comes first so the file is closed even after a failure, and its flush can still fail.
    return std::fclose(f) == 0 && escrito;
}

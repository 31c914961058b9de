#include "png.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <png.h>

#include "ficheros.h"

namespace plt = plataforma;

namespace {

// Where libpng writes, and why it stopped: the system's reason of a failed write, or libpng's.
struct DestinoPng {
    std::FILE* fichero;
    int error = 0;
    char mensaje[128] = "";
};

void escribir_bytes(png_structp png, png_bytep datos, png_size_t n) {
    auto* d = static_cast<DestinoPng*>(png_get_io_ptr(png));
    if (std::fwrite(datos, 1, n, d->fichero) != n) {
        d->error = errno != 0 ? errno : EIO;
        png_error(png, "escritura");
    }
}

void vaciar(png_structp png) {
    auto* d = static_cast<DestinoPng*>(png_get_io_ptr(png));
    if (std::fflush(d->fichero) != 0) {
        d->error = errno != 0 ? errno : EIO;
        png_error(png, "escritura");
    }
}

// libpng's errors end by longjmp back into escribir; its own handler would also print them.
[[noreturn]] void al_fallar(png_structp png, png_const_charp texto) {
    auto* d = static_cast<DestinoPng*>(png_get_error_ptr(png));
    std::snprintf(d->mensaje, sizeof d->mensaje, "%s", texto);
    png_longjmp(png, 1);
}

// libpng reports errors by longjmp, so this holds no object that needs its destructor run.
bool escribir(DestinoPng& d, png_structp png, png_infop info, const ImagenIndexada& imagen) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &d, escribir_bytes, vaciar);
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

bool escribir_png(const char* nombre, const ImagenIndexada& imagen, std::string& motivo) {
    FicheroNuevo fichero;
    return fichero.abrir(nombre, motivo) && escribir_png(fichero, imagen, motivo);
}

bool escribir_png(FicheroNuevo& fichero, const ImagenIndexada& imagen, std::string& motivo) {
    DestinoPng d{fichero.fichero()};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &d, al_fallar, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    bool escrito = info != nullptr && escribir(d, png, info, imagen);
    png_destroy_write_struct(&png, &info);
    if (!escrito) {
        bool sin_memoria = d.error == 0 && d.mensaje[0] == '\0';
        motivo =
            d.error != 0 || sin_memoria ? std::strerror(sin_memoria ? ENOMEM : d.error) : d.mensaje;
        fichero.descartar();
        return false;
    }
    return fichero.terminar(motivo);
}

bool escribir_png(const char* nombre, const plt::Framebuffer& fb, std::string& motivo) {
    return escribir_png(nombre, ImagenIndexada{plt::ANCHO, plt::ALTO, fb.pixeles.data()}, motivo);
}

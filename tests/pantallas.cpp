/*
 * Checks a screen against a stored PNG by turning the file's colours back into palette numbers and
 * comparing those. Both pantalla_como_en overloads end in the Vista one, which either rewrites the
 * expected picture or reads it and compares. A mismatch leaves an actual picture, and a difference
 * picture when there was something to compare with, before fallo builds the message. Reading and
 * writing share PALETA, so a picture written here reads back as the same numbers as long as the
 * sixteen colours are distinct.
 */
#include "pantallas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <png.h>

#include "platform/graficos.h"

using namespace plataforma;

namespace {

const char* const VARIABLE_ACTUALIZAR = "GRAFO_ACTUALIZAR_PANTALLAS";

std::string ruta_pantalla(const std::string& nombre, const char* sufijo = "") {
    return std::string(CARPETA_PANTALLAS) + "/" + nombre + sufijo + ".png";
}

// The palette colour of an RGB triple, or -1 when none has it.
int numero_de_color(const std::uint8_t* rgb) {
    // The lowest number wins if two palette entries share a colour.
    for (int i = 0; i < 16; ++i) {
        if (PALETA[i].r == rgb[0] && PALETA[i].g == rgb[1] && PALETA[i].b == rgb[2]) {
            return i;
        }
    }
    return -1;
}

// Where the screens differ, on a dimmed copy of the expected one: the same pixels as dark grey
// over black, the different ones light red.
Vista diferencia(const Vista& esperada, const Vista& actual) {
    // The copy supplies the width and size. Both views must have equally many pixels, which the
    // caller ensures by reading the expected one at the actual width.
    Vista d = actual;
    for (std::size_t i = 0; i < d.pixeles.size(); ++i) {
        const std::uint8_t e = esperada.pixeles[i];
        // The difference is tested first, so a pixel drawn where BLACK was expected shows light
        // red rather than staying black.
        d.pixeles[i] = e != actual.pixeles[i] ? LIGHTRED : e != BLACK ? DARKGRAY : BLACK;
    }
    return d;
}

// Wraps the fixed-size screen as a view of width ANCHO, so both kinds of picture go through the
// same code.
Vista vista_de_pixeles(const PixelesPantalla& pixeles) {
    return Vista{ANCHO, std::vector<std::uint8_t>(pixeles.begin(), pixeles.end())};
}

// The colour numbers of a PNG of `ancho` x 480 whose every colour is one of the palette's.
std::optional<Vista> leer_png_vista(const std::string& ruta, int ancho) {
    // The simplified libpng interface requires a zeroed structure with its version set before the
    // first call.
    png_image imagen{};
    imagen.version = PNG_IMAGE_VERSION;
    // This reads only the header, so a picture of the wrong size is turned away before any pixel
    // buffer is allocated.
    if (!png_image_begin_read_from_file(&imagen, ruta.c_str()) || int(imagen.width) != ancho ||
        imagen.height != ALTO) {
        // A wrong size comes after a successful open, whose read state must be released here.
        png_image_free(&imagen);
        return std::nullopt;
    }
    // The format must be set before PNG_IMAGE_SIZE, which uses it. libpng then converts a
    // colour-mapped file to three bytes per pixel.
    imagen.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(imagen));
    // This call releases the read state whether it succeeds or fails, so no png_image_free
    // follows.
    if (!png_image_finish_read(&imagen, nullptr, rgb.data(), 0, nullptr)) {
        return std::nullopt;
    }
    Vista v{ancho, std::vector<std::uint8_t>(std::size_t(ancho) * ALTO)};
    for (std::size_t i = 0; i < v.pixeles.size(); ++i) {
        // Pixel i starts at byte 3 * i: pixel 2 is bytes 6 to 8.
        int color = numero_de_color(&rgb[3 * i]);
        // One colour outside the palette rejects the whole picture, since it has no number to
        // compare.
        if (color < 0) {
            return std::nullopt;
        }
        v.pixeles[i] = static_cast<std::uint8_t>(color);
    }
    return v;
}

// The pixels are stored as indexes into a 16-entry colour map, so their values must be below 16.
bool escribir_png_vista(const std::string& ruta, const Vista& v) {
    png_image imagen{};
    imagen.version = PNG_IMAGE_VERSION;
    imagen.width = png_uint_32(v.ancho);
    imagen.height = ALTO;
    imagen.format = PNG_FORMAT_RGB_COLORMAP;
    imagen.colormap_entries = 16;
    std::uint8_t paleta[16 * 3];
    for (int i = 0; i < 16; ++i) {
        paleta[3 * i] = PALETA[i].r;
        paleta[3 * i + 1] = PALETA[i].g;
        paleta[3 * i + 2] = PALETA[i].b;
    }
    // The first 0 keeps the 8-bit samples as they are; the second is the row stride, meaning rows
    // follow each other without padding.
    return png_image_write_to_file(&imagen, ruta.c_str(), 0, v.pixeles.data(), 0, paleta) != 0;
}

std::string prueba_en_curso() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and name joined by a dot form the pattern that fallo gives to ctest. Outside a running
    // test it is empty.
    return info == nullptr ? "" : std::string(info->test_suite_name()) + "." + info->name();
}

::testing::AssertionResult fallo(const std::string& nombre, const std::string& que) {
    return ::testing::AssertionFailure()
           << "screen '" << nombre << "': " << que << "\n  expected: " << ruta_pantalla(nombre)
           << "\n  actual:   " << ruta_pantalla(nombre, "_actual")
           << "\n  diff:     " << ruta_pantalla(nombre, "_diferencia")
           << "\n  after a deliberate change, accept it with: " << VARIABLE_ACTUALIZAR
           << "=1 ctest --preset dev -R '^" << prueba_en_curso() << "$'";
}

} // namespace

std::optional<PixelesPantalla> leer_png_pantalla(const std::string& ruta) {
    std::optional<Vista> v = leer_png_vista(ruta, ANCHO);
    if (!v) {
        return std::nullopt;
    }
    PixelesPantalla pixeles{};
    // The view was read at ANCHO x ALTO, so it fills the array exactly.
    std::copy(v->pixeles.begin(), v->pixeles.end(), pixeles.begin());
    return pixeles;
}

bool escribir_png_pantalla(const std::string& ruta, const PixelesPantalla& pixeles) {
    return escribir_png_vista(ruta, vista_de_pixeles(pixeles));
}

::testing::AssertionResult pantalla_como_en(const std::string& nombre,
                                            const PixelesPantalla& pixeles) {
    // The argument is now a Vista, which selects the other overload instead of calling this one
    // again.
    return pantalla_como_en(nombre, vista_de_pixeles(pixeles));
}

::testing::AssertionResult pantalla_como_en(const std::string& nombre, const Vista& vista) {
    // Only the exact value "1" rewrites pictures; unset or anything else compares.
    if (const char* v = std::getenv(VARIABLE_ACTUALIZAR); v != nullptr && std::string(v) == "1") {
        if (!escribir_png_vista(ruta_pantalla(nombre), vista)) {
            return ::testing::AssertionFailure() << "cannot write " << ruta_pantalla(nombre);
        }
        return ::testing::AssertionSuccess();
    }
    std::optional<Vista> esperada = leer_png_vista(ruta_pantalla(nombre), vista.ancho);
    if (esperada && esperada->pixeles == vista.pixeles) {
        return ::testing::AssertionSuccess();
    }
    // Written before the missing-picture check, so both kinds of failure leave the actual screen
    // to look at. The write's result is not needed, as the test fails either way.
    escribir_png_vista(ruta_pantalla(nombre, "_actual"), vista);
    if (!esperada) {
        return fallo(nombre, "the expected picture is missing or is not " +
                                 std::to_string(vista.ancho) + " x 480");
    }
    escribir_png_vista(ruta_pantalla(nombre, "_diferencia"), diferencia(*esperada, vista));
    long distintos = 0;
    std::size_t primero = 0;
    // Going backwards leaves primero at the lowest differing index. The test and decrement are
    // joined because an unsigned index cannot go below zero.
    for (std::size_t i = vista.pixeles.size(); i-- > 0;) {
        if (esperada->pixeles[i] != vista.pixeles[i]) {
            ++distintos;
            primero = i;
        }
    }
    const std::size_t ancho = std::size_t(vista.ancho);
    // The index is split by the width: at 640 wide, 1283 is column 3 of row 2.
    return fallo(nombre, std::to_string(distintos) + " pixels differ; the first at (" +
                             std::to_string(primero % ancho) + ", " +
                             std::to_string(primero / ancho) + "): expected colour " +
                             std::to_string(esperada->pixeles[primero]) + ", actual colour " +
                             std::to_string(vista.pixeles[primero]));
}

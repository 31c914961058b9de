#include "pantallas.h"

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
    for (int i = 0; i < 16; ++i) {
        if (PALETA[i].r == rgb[0] && PALETA[i].g == rgb[1] && PALETA[i].b == rgb[2]) {
            return i;
        }
    }
    return -1;
}

// Where the screens differ, on a dimmed copy of the expected one: the same pixels as dark grey
// over black, the different ones light red.
PixelesPantalla diferencia(const PixelesPantalla& esperada, const PixelesPantalla& actual) {
    PixelesPantalla d{};
    for (std::size_t i = 0; i < d.size(); ++i) {
        d[i] = esperada[i] != actual[i] ? LIGHTRED : esperada[i] != BLACK ? DARKGRAY : BLACK;
    }
    return d;
}

std::string prueba_en_curso() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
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
    png_image imagen{};
    imagen.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&imagen, ruta.c_str()) || imagen.width != ANCHO ||
        imagen.height != ALTO) {
        png_image_free(&imagen);
        return std::nullopt;
    }
    imagen.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(imagen));
    if (!png_image_finish_read(&imagen, nullptr, rgb.data(), 0, nullptr)) {
        return std::nullopt;
    }
    PixelesPantalla pixeles{};
    for (std::size_t i = 0; i < pixeles.size(); ++i) {
        int color = numero_de_color(&rgb[3 * i]);
        if (color < 0) {
            return std::nullopt;
        }
        pixeles[i] = static_cast<std::uint8_t>(color);
    }
    return pixeles;
}

bool escribir_png_pantalla(const std::string& ruta, const PixelesPantalla& pixeles) {
    png_image imagen{};
    imagen.version = PNG_IMAGE_VERSION;
    imagen.width = ANCHO;
    imagen.height = ALTO;
    imagen.format = PNG_FORMAT_RGB_COLORMAP;
    imagen.colormap_entries = 16;
    std::uint8_t paleta[16 * 3];
    for (int i = 0; i < 16; ++i) {
        paleta[3 * i] = PALETA[i].r;
        paleta[3 * i + 1] = PALETA[i].g;
        paleta[3 * i + 2] = PALETA[i].b;
    }
    return png_image_write_to_file(&imagen, ruta.c_str(), 0, pixeles.data(), 0, paleta) != 0;
}

::testing::AssertionResult pantalla_como_en(const std::string& nombre,
                                            const PixelesPantalla& pixeles) {
    if (const char* v = std::getenv(VARIABLE_ACTUALIZAR); v != nullptr && std::string(v) == "1") {
        if (!escribir_png_pantalla(ruta_pantalla(nombre), pixeles)) {
            return ::testing::AssertionFailure() << "cannot write " << ruta_pantalla(nombre);
        }
        return ::testing::AssertionSuccess();
    }
    std::optional<PixelesPantalla> esperada = leer_png_pantalla(ruta_pantalla(nombre));
    if (esperada && *esperada == pixeles) {
        return ::testing::AssertionSuccess();
    }
    escribir_png_pantalla(ruta_pantalla(nombre, "_actual"), pixeles);
    if (!esperada) {
        return fallo(nombre, "the expected picture is missing or is not a 640 x 480 screen");
    }
    escribir_png_pantalla(ruta_pantalla(nombre, "_diferencia"), diferencia(*esperada, pixeles));
    long distintos = 0;
    std::size_t primero = 0;
    for (std::size_t i = pixeles.size(); i-- > 0;) {
        if ((*esperada)[i] != pixeles[i]) {
            ++distintos;
            primero = i;
        }
    }
    return fallo(nombre, std::to_string(distintos) + " pixels differ; the first at (" +
                             std::to_string(primero % ANCHO) + ", " +
                             std::to_string(primero / ANCHO) + "): expected colour " +
                             std::to_string((*esperada)[primero]) + ", actual colour " +
                             std::to_string(pixeles[primero]));
}

// The desktop icon as generar_icono renders it: the computer that grafo stamps at every node,
// pixel for pixel, each pixel a block of the scale, centred, with the black behind it clear.

#include "entorno.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "display/dibujo.h"
#include "network/red.h"
#include "platform/framebuffer.h"
#include "platform/graficos.h"

using namespace plataforma;

namespace {

int generar_icono(const std::string& argumentos) {
    std::string orden =
        std::string("'") + PROGRAMA_GENERAR_ICONO + "' " + argumentos + " 2>/dev/null";
    int estado = std::system(orden.c_str());
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

std::vector<Rgba> leer_rgba(const std::string& ruta, int& ancho, int& alto) {
    png_image imagen{};
    imagen.version = PNG_IMAGE_VERSION;
    std::vector<Rgba> pixeles;
    if (!png_image_begin_read_from_file(&imagen, ruta.c_str())) {
        return pixeles;
    }
    imagen.format = PNG_FORMAT_RGBA;
    ancho = int(imagen.width);
    alto = int(imagen.height);
    pixeles.resize(std::size_t(ancho) * alto);
    if (!png_image_finish_read(&imagen, nullptr, pixeles.data(), 0, nullptr)) {
        pixeles.clear();
    }
    return pixeles;
}

} // namespace

class Icono : public EntornoGrafo, public ::testing::WithParamInterface<int> {};

TEST_P(Icono, EsElDeLosNodosAEscalaYCentrado) {
    const int tamano = GetParam(), escala = tamano / 32;
    const std::string png = archivo_temporal("icono.png", "");
    ASSERT_EQ(generar_icono(std::to_string(tamano) + " '" + png + "'"), 0);
    int ancho = 0, alto = 0;
    std::vector<Rgba> pixeles = leer_rgba(png, ancho, alto);
    ASSERT_FALSE(pixeles.empty()) << png << " no se puede leer";
    ASSERT_EQ(ancho, tamano);
    ASSERT_EQ(alto, tamano);

    // The icon at node 0 spans 29 x 31 pixels from the node's centre less (14, 15).
    dibujar_grafo();
    const int izquierda = red[0].posicionx - 14, arriba = red[0].posiciony - 15;
    const int iw = ICONO_DERECHA - ICONO_IZQUIERDA + 1, ih = ICONO_ABAJO - ICONO_ARRIBA + 1;
    const int mx = (tamano - iw * escala) / 2, my = (tamano - ih * escala) / 2;
    int distintos = 0, opacos = 0;
    for (int y = 0; y < tamano; ++y) {
        for (int x = 0; x < tamano; ++x) {
            const int ix = (x - mx) / escala, iy = (y - my) / escala;
            const bool dentro = x >= mx && y >= my && ix < iw && iy < ih;
            const int color = dentro ? int(pantalla().en(izquierda + ix, arriba + iy)) : int(BLACK);
            const ColorRgb c = PALETA[color];
            const Rgba esperado = color == BLACK ? Rgba{0, 0, 0, 0} : Rgba{c.r, c.g, c.b, 255};
            // libpng gives a clear pixel as all zeros.
            const Rgba visto = pixeles[std::size_t(y) * tamano + x];
            distintos += visto == esperado ? 0 : 1;
            opacos += visto.a == 255 ? 1 : 0;
        }
    }
    EXPECT_EQ(distintos, 0);
    // The icon drawn covers more than half the square: none of it is transparent by mistake.
    EXPECT_GT(opacos, tamano * tamano / 2);
}

INSTANTIATE_TEST_SUITE_P(Tamanos, Icono, ::testing::Values(32, 64),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(IconoOrden, TamanoNoValidoOFicheroImposible) {
    const std::string png = archivo_temporal("nunca.png", "");
    std::remove(png.c_str());
    for (const char* tamano : {"0", "16", "33", "x"}) {
        EXPECT_EQ(generar_icono(std::string(tamano) + " '" + png + "'"), 2) << tamano;
    }
    EXPECT_EQ(generar_icono("32"), 2);
    EXPECT_NE(access(png.c_str(), F_OK), 0) << "a refused size still wrote " << png;
    EXPECT_EQ(generar_icono("32 /no/existe/icono.png"), 1);
}

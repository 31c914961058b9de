// generar_icono TAMAÑO SALIDA.png: the computer icon of the network picture as a square PNG of
// TAMAÑO pixels (32 or a multiple of it), for the desktop. The icon is drawn by the program's
// own drawing code on the scripted back end, each of its pixels a block of TAMAÑO / 32, in the
// middle of the square; black, the screen behind it, is left transparent.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/dibujo.h"
#include "imagenes/png.h"
#include "platform/graficos.h"
#include "platform/guion.h"

namespace plt = plataforma;

namespace {

constexpr int LADO = 32;        // the icon's square at one pixel a pixel
constexpr int X = 100, Y = 100; // where it is drawn on the screen

std::vector<std::uint8_t> icono(int tamano) {
    plt::BackendGuion guion;
    plt::usar_backend(&guion);
    int driver = plt::VGA, modo = plt::VGAHI;
    plt::initgraph(&driver, &modo, "");
    dibujar_icono(X, Y);
    const int escala = tamano / LADO;
    const int ancho = ICONO_DERECHA - ICONO_IZQUIERDA + 1, alto = ICONO_ABAJO - ICONO_ARRIBA + 1;
    const int margen_x = (tamano - ancho * escala) / 2, margen_y = (tamano - alto * escala) / 2;
    std::vector<std::uint8_t> pixeles(std::size_t(tamano) * tamano, plt::BLACK);
    for (int y = 0; y < alto * escala; ++y) {
        for (int x = 0; x < ancho * escala; ++x) {
            pixeles[std::size_t(margen_y + y) * tamano + margen_x + x] =
                plt::pantalla().en(X + ICONO_IZQUIERDA + x / escala, Y + ICONO_ARRIBA + y / escala);
        }
    }
    plt::closegraph();
    plt::usar_backend(nullptr);
    return pixeles;
}

} // namespace

int main(int argc, char** argv) {
    const int tamano = argc == 3 ? std::atoi(argv[1]) : 0;
    if (tamano < LADO || tamano % LADO != 0) {
        std::fputs("uso: generar_icono TAMAÑO SALIDA.png (TAMAÑO: 32, 64, ...)\n", stderr);
        return 2;
    }
    const std::vector<std::uint8_t> pixeles = icono(tamano);
    std::string motivo;
    if (!escribir_png(argv[2], ImagenIndexada{tamano, tamano, pixeles.data(), plt::BLACK},
                      motivo)) {
        std::fprintf(stderr, "generar_icono: no se pudo escribir el fichero %s: %s\n", argv[2],
                     motivo.c_str());
        return 1;
    }
    return 0;
}

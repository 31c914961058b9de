/*
 * Holds the one screen that drawing writes to and the palette its numbers index, and joins screen
 * and panel into a single picture of unbroken rows.
 */
#include "framebuffer.h"

namespace plataforma {

Framebuffer pantalla_;

Vista vista_de(const Framebuffer& fb) {
    Vista v;
    // With a panel a row is 640 + 320 = 960 pixels, so row 2 starts at 1920 here but at 1280 and
    // 640 in its sources.
    v.ancho = ANCHO + (fb.panel != nullptr ? PANEL_ANCHO : 0);
    v.pixeles.resize(std::size_t(v.ancho) * ALTO);
    for (int y = 0; y < ALTO; ++y) {
        std::uint8_t* fila = &v.pixeles[std::size_t(y) * std::size_t(v.ancho)];
        std::memcpy(fila, &fb.pixeles[std::size_t(y) * ANCHO], ANCHO);
        if (fb.panel != nullptr) {
            std::memcpy(fila + ANCHO, &fb.panel->pixeles[std::size_t(y) * PANEL_ANCHO],
                        PANEL_ANCHO);
        }
    }
    return v;
}

const std::array<ColorRgb, 16> PALETA = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

} // namespace plataforma

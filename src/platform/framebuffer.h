#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace plataforma {

constexpr int ANCHO = 640;
constexpr int ALTO = 480;

// An inclusive rectangle of screen pixels; vacio() when nothing is in it.
struct Rect {
    int x1 = ANCHO, y1 = ALTO, x2 = -1, y2 = -1;
    bool vacio() const { return x2 < x1 || y2 < y1; }
    void unir(int ax1, int ay1, int ax2, int ay2) {
        x1 = ax1 < x1 ? ax1 : x1;
        y1 = ay1 < y1 ? ay1 : y1;
        x2 = ax2 > x2 ? ax2 : x2;
        y2 = ay2 > y2 ? ay2 : y2;
    }
};

// What changed on the screen since the back end last showed it, so a frame can send only
// that. Images put (the balls of the animation) are kept as a list of small zones; any other
// drawing only widens the bounding rectangle and the list no longer says it all.
struct Cambios {
    static constexpr int MAX_ZONAS = 1024;
    Rect sucio;                        // everything that changed
    std::array<Rect, MAX_ZONAS> zonas; // the images put, while `solo_zonas`
    int num_zonas = 0;
    bool solo_zonas = true;

    void dibujo(int x1, int y1, int x2, int y2) {
        sucio.unir(x1, y1, x2, y2);
        solo_zonas = false;
    }
    void imagen(int x1, int y1, int x2, int y2) {
        sucio.unir(x1, y1, x2, y2);
        if (num_zonas < MAX_ZONAS) {
            zonas[num_zonas++] = Rect{x1, y1, x2, y2};
        } else {
            solo_zonas = false;
        }
    }
    void olvidar() {
        sucio = Rect{};
        num_zonas = 0;
        solo_zonas = true;
    }
};

// Explain mode's panel, shown on the right of the picture: 40 columns of the console's font, as
// high as the screen, in the same colour numbers.
constexpr int PANEL_ANCHO = 320;
struct Panel {
    std::array<std::uint8_t, PANEL_ANCHO * ALTO> pixeles{};
};

// The 640 x 480 screen as colour numbers 0..15.
struct Framebuffer {
    std::array<std::uint8_t, ANCHO * ALTO> pixeles{};
    Cambios cambios;
    // The panel to show beside it; null for none, as the program's own screen always has.
    const Panel* panel = nullptr;

    std::uint8_t en(int x, int y) const { return pixeles[y * ANCHO + x]; }
};

// Copies one row of pixels. A ball's rows are 7 pixels: two overlapping 4-byte moves cost far
// less than a call of memcpy, and the animation copies millions of them.
inline void copiar_fila(std::uint8_t* destino, const std::uint8_t* origen, int n) {
    if (n >= 4 && n <= 8) {
        std::uint32_t a, b;
        std::memcpy(&a, origen, 4);
        std::memcpy(&b, origen + n - 4, 4);
        std::memcpy(destino, &a, 4);
        std::memcpy(destino + n - 4, &b, 4);
    } else {
        std::memcpy(destino, origen, static_cast<std::size_t>(n));
    }
}

// The picture as it is seen: the screen, and on its right the panel when there is one.
struct Vista {
    int ancho = ANCHO;
    std::vector<std::uint8_t> pixeles; // ancho x ALTO, row after row
};
Vista vista_de(const Framebuffer& fb);

// The screen every drawing operation writes to.
extern Framebuffer pantalla_;
inline Framebuffer& pantalla() { return pantalla_; }

struct ColorRgb {
    std::uint8_t r, g, b;
};

// The default 16-colour palette of the VGA graphics mode.
extern const std::array<ColorRgb, 16> PALETA;

} // namespace plataforma

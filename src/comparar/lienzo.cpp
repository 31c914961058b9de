/*
 * Paints filled boxes and text on the graphics layer's one current screen, and gathers finished
 * screens into a larger picture. A panel is drawn on that screen first and then moved by
 * copiar_pantalla into its place in a Mosaico, one byte per pixel, before the next drawing
 * replaces it. zona_cambiada stands apart: it compares two raw pixel buffers and never touches the
 * screen.
 */
#include "lienzo.h"

#include <algorithm>
#include <cstring>

#include "platform/consola.h"
#include "platform/fuente.h"
#include "platform/graficos.h"
#include "platform/utf8.h"

namespace plt = plataforma;

// Three panels give two columns and (3 + 1) / 2 = 2 rows; the fourth quarter, with no panel, stays
// black.
Mosaico mosaico(int paneles) {
    Mosaico m;
    m.paneles = paneles;
    m.ancho = plt::ANCHO * std::min(paneles, 2);
    m.alto = plt::ALTO * ((paneles + 1) / 2);
    m.pixeles.assign(static_cast<std::size_t>(m.ancho) * m.alto, plt::BLACK);
    return m;
}

int x_panel(int panel) { return plt::ANCHO * (panel % 2); }
int y_panel(int panel) { return plt::ALTO * (panel / 2); }

void copiar_pantalla(Mosaico& m, int panel, const plt::Framebuffer& fb, int desde_y, int hasta_y,
                     int desde_x, int hasta_x) {
    const int x0 = x_panel(panel), y0 = y_panel(panel);
    for (int y = desde_y; y <= hasta_y; ++y) {
        std::memcpy(&m.pixeles[static_cast<std::size_t>(y0 + y) * m.ancho + x0 + desde_x],
                    &fb.pixeles[y * plt::ANCHO + desde_x], hasta_x - desde_x + 1);
    }
}

plt::Rect zona_cambiada(const std::uint8_t* antes, const std::uint8_t* ahora, int ancho, int alto,
                        int paso) {
    paso = paso == 0 ? ancho : paso;
    plt::Rect r{ancho, alto, -1, -1};
    for (int y = 0; y < alto; ++y) {
        const std::uint8_t* a = antes + static_cast<std::ptrdiff_t>(y) * paso;
        const std::uint8_t* b = ahora + static_cast<std::ptrdiff_t>(y) * paso;
        if (std::memcmp(a, b, ancho) == 0) {
            continue;
        }
        // memcmp has found a difference in this row, so both scans stop inside it without a bounds
        // test.
        int x1 = 0, x2 = ancho - 1;
        while (a[x1] == b[x1]) {
            ++x1;
        }
        while (a[x2] == b[x2]) {
            --x2;
        }
        r.unir(x1, y, x2, y);
    }
    return r;
}

void pantalla_en_blanco() {
    int driver = plt::VGA, modo = plt::VGAHI;
    plt::initgraph(&driver, &modo, "");
}

void caja(int x1, int y1, int x2, int y2, int color) {
    // The current colour is state of the whole drawing layer, so it is put back for the caller.
    int antes = plt::getcolor();
    plt::setcolor(color);
    for (int y = y1; y <= y2; ++y) {
        plt::line(x1, y, x2, y);
    }
    plt::setcolor(antes);
}

bool en_la_trama(Trama t, int dx, int dy) {
    switch (t) {
    case Trama::Rayas:
        // The top row is marked at dx 3, 7, 11; each row down moves the marks one pixel left.
        return (dx + dy) % 4 == 3;
    case Trama::Puntos:
        return dx % 3 == 2 && dy % 3 == 2;
    case Trama::Ninguna:
        break;
    }
    return false;
}

void caja_con_trama(int x1, int y1, int x2, int y2, int fondo, Trama t, int color_trama) {
    caja(x1, y1, x2, y2, fondo);
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (en_la_trama(t, x - x1, y - y1)) {
                plt::putpixel(x, y, color_trama);
            }
        }
    }
}

void texto(int x, int y, const std::string& s, int color) {
    const auto* c = reinterpret_cast<const unsigned char*>(s.c_str());
    while (*c != 0) {
        plt::CodigoUtf8 u = plt::decodificar_utf8(c);
        // A byte that does not decode is drawn as the code point of its own value and skipped
        // alone, so the loop always advances.
        const std::uint8_t* filas = plt::glifo(u.bytes == 0 ? char32_t(*c) : u.codigo);
        for (int fila = 0; fila < plt::ALTO_CELDA; ++fila) {
            for (int bit = 0; bit < plt::ANCHO_CELDA; ++bit) {
                if ((filas[fila] & (0x80 >> bit)) != 0) {
                    plt::putpixel(x + bit, y + fila, color);
                }
            }
        }
        x += plt::ANCHO_CELDA;
        c += u.bytes == 0 ? 1 : u.bytes;
    }
}

int ancho_texto(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) {
        // Continuation bytes add no width: "línea" is 6 bytes but 5 characters, 40 pixels.
        n += (c & 0xc0) != 0x80 ? 1 : 0;
    }
    return n * plt::ANCHO_CELDA;
}

void texto_centrado(int x, int y, const std::string& s, int color) {
    texto(x - ancho_texto(s) / 2, y, s, color);
}

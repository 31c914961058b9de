/*
 * Draws lines, circles, fills and saved images into the shared framebuffer as colour numbers,
 * clipped to the screen. Outlines and fills go point by point through `pintar`, while images are
 * clipped as whole rectangles and copied by rows. Both ways note what they touched in the
 * framebuffer's `cambios`, from which the back end learns what to show. The colours, the pen
 * position and the outcome of opening are kept in `estado`, which initgraph sets up and closegraph
 * puts back to its defaults.
 */
#include "graficos.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backend.h"
#include "framebuffer.h"
#include "rotulos.h"

namespace plataforma {

namespace {

struct EstadoGrafico {
    bool abierto = false;
    int resultado = grOk;
    // grapherrormsg hands out a pointer into this string, good only until the next failed
    // initgraph or closegraph changes it.
    std::string mensaje;
    int color = WHITE;
    int color_relleno = WHITE;
    int x = 0, y = 0;
};

EstadoGrafico estado;

bool dentro(int x, int y) { return x >= 0 && x < ANCHO && y >= 0 && y < ALTO; }

void pintar(int x, int y, int color) {
    // Points off the screen are dropped one by one, so a shape may cross the edges and its visible
    // part is still right.
    if (!dentro(x, y)) {
        return;
    }
    Framebuffer& fb = pantalla();
    fb.pixeles[y * ANCHO + x] = static_cast<std::uint8_t>(color & 15);
    fb.cambios.dibujo(x, y, x, y);
}

// The part of a rectangle that lies on the screen; false when none does.
bool recortar(int& x1, int& y1, int& x2, int& y2) {
    // The arguments are narrowed in place even when the answer is false; a caller needing the
    // original corner must keep its own copy.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, ANCHO - 1);
    y2 = std::min(y2, ALTO - 1);
    return x1 <= x2 && y1 <= y2;
}

struct Cabecera {
    int ancho, alto;
};

Cabecera leer_cabecera(const std::uint8_t* imagen) {
    // Each size is stored less one, low byte first: a 7 x 7 image begins 6, 0, 6, 0.
    return {(imagen[0] | imagen[1] << 8) + 1, (imagen[2] | imagen[3] << 8) + 1};
}

} // namespace

void initgraph(int* driver, int* modo, const char* /*ruta*/) {
    // A second call without closegraph keeps the back end open, but still clears the screen and
    // resets colours and pen.
    if (!estado.abierto) {
        std::string error;
        if (!backend().abrir(error)) {
            estado.resultado = grNotDetected;
            estado.mensaje = error;
            return;
        }
        estado.abierto = true;
    }
    *driver = VGA;
    *modo = VGAHI;
    estado.resultado = grOk;
    estado.color = WHITE;
    estado.color_relleno = WHITE;
    estado.x = estado.y = 0;
    Framebuffer& fb = pantalla();
    fb.pixeles.fill(BLACK);
    fb.cambios.dibujo(0, 0, ANCHO - 1, ALTO - 1);
    borrar_rotulos(Lugar::Pantalla, 0, 0, ANCHO - 1, ALTO - 1);
}

int graphresult() {
    int r = estado.resultado;
    // Reading the result clears it, so a failure is reported once.
    estado.resultado = grOk;
    return r;
}

const char* grapherrormsg(int /*codigo*/) { return estado.mensaje.c_str(); }

void closegraph() {
    if (estado.abierto) {
        backend().cerrar();
    }
    estado = EstadoGrafico{};
}

void setcolor(int color) { estado.color = color & 15; }
int getcolor() { return estado.color; }
void setfillstyle(int /*patron*/, int color) { estado.color_relleno = color & 15; }
void putpixel(int x, int y, int color) { pintar(x, y, color); }

// Bresenham's line, both ends drawn.
void line(int x1, int y1, int x2, int y2) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int paso_x = x1 < x2 ? 1 : -1, paso_y = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        pintar(x1, y1, estado.color);
        if (x1 == x2 && y1 == y2) {
            return;
        }
        // Both tests use this one value, so a step can move in x and y together. From (0, 0) to
        // (3, 1) the error starts at 3 - 1 = 2 and the points are (0, 0), (1, 0), (2, 1), (3, 1).
        int doble = 2 * error;
        if (doble >= dy) {
            error += dy;
            x1 += paso_x;
        }
        if (doble <= dx) {
            error += dx;
            y1 += paso_y;
        }
    }
}

void rectangle(int izquierda, int arriba, int derecha, int abajo) {
    line(izquierda, arriba, derecha, arriba);
    line(derecha, arriba, derecha, abajo);
    line(derecha, abajo, izquierda, abajo);
    line(izquierda, abajo, izquierda, arriba);
}

void moveto(int x, int y) {
    estado.x = x;
    estado.y = y;
}

void lineto(int x, int y) {
    line(estado.x, estado.y, x, y);
    moveto(x, y);
}

// Midpoint circle: the eight symmetric points of every step.
void circle(int cx, int cy, int radio) {
    // A negative `error` keeps x for the next row, otherwise x drops by one. Radius 3 starts at -2
    // and gives (3, 0), (3, 1), (2, 2) before y passes x; a negative radius draws nothing.
    int x = radio, y = 0, error = 1 - radio;
    while (x >= y) {
        const int puntos[8][2] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                                  {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (const auto& p : puntos) {
            pintar(cx + p[0], cy + p[1], estado.color);
        }
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
}

// Fills the 4-connected region about the seed that the border colour encloses, painting every
// other colour; diagonal steps of a line therefore keep the fill in.
void floodfill(int x, int y, int borde) {
    borde &= 15;
    if (!dentro(x, y) || pantalla().en(x, y) == borde) {
        return;
    }
    // Pixels reached by this fill carry its number; no clearing between fills.
    static std::vector<std::uint32_t> visto(ANCHO * ALTO, 0);
    static std::uint32_t relleno = 0;
    // When the counter wraps to 0, old marks could match a reused number, so they are wiped and
    // counting restarts at 1; 0 stands for never reached.
    if (++relleno == 0) {
        std::fill(visto.begin(), visto.end(), 0);
        relleno = 1;
    }
    static std::vector<std::pair<int, int>> pendientes;
    pendientes.assign(1, {x, y});
    while (!pendientes.empty()) {
        auto [px, py] = pendientes.back();
        pendientes.pop_back();
        // Neighbours are pushed unchecked, perhaps several times, and judged here. The mark is
        // needed besides the border test: painted pixels do not stop the fill, which would
        // otherwise go round for ever.
        if (!dentro(px, py) || visto[py * ANCHO + px] == relleno ||
            pantalla().en(px, py) == borde) {
            continue;
        }
        visto[py * ANCHO + px] = relleno;
        pintar(px, py, estado.color_relleno);
        pendientes.push_back({px + 1, py});
        pendientes.push_back({px - 1, py});
        pendientes.push_back({px, py + 1});
        pendientes.push_back({px, py - 1});
    }
}

unsigned imagesize(int izquierda, int arriba, int derecha, int abajo) {
    unsigned ancho = static_cast<unsigned>(std::abs(derecha - izquierda) + 1);
    unsigned alto = static_cast<unsigned>(std::abs(abajo - arriba) + 1);
    // Four bytes of header and one per pixel: 7 x 7 takes 53. getimage writes this many at most,
    // so the buffer must hold them.
    return 4 + ancho * alto;
}

// Pixels of the rectangle that lie off the screen are saved as BLACK.
void getimage(int izquierda, int arriba, int derecha, int abajo, void* imagen) {
    auto* bytes = static_cast<std::uint8_t*>(imagen);
    int ancho = derecha - izquierda + 1, alto = abajo - arriba + 1;
    bytes[0] = static_cast<std::uint8_t>((ancho - 1) & 0xff);
    bytes[1] = static_cast<std::uint8_t>((ancho - 1) >> 8);
    bytes[2] = static_cast<std::uint8_t>((alto - 1) & 0xff);
    bytes[3] = static_cast<std::uint8_t>((alto - 1) >> 8);
    std::uint8_t* destino = bytes + 4;
    int x1 = izquierda, y1 = arriba, x2 = derecha, y2 = abajo;
    bool parcial = x1 < 0 || y1 < 0 || x2 >= ANCHO || y2 >= ALTO;
    if (parcial) {
        std::memset(destino, BLACK, static_cast<std::size_t>(ancho * alto));
    }
    if (!recortar(x1, y1, x2, y2)) {
        return;
    }
    const Framebuffer& fb = pantalla();
    for (int y = y1; y <= y2; ++y) {
        // The offset counts from the unclipped corner and width, so pixels keep their place: with
        // `izquierda` -3, the screen's column 0 lands in the image's column 3.
        copiar_fila(destino + (y - arriba) * ancho + (x1 - izquierda), &fb.pixeles[y * ANCHO + x1],
                    x2 - x1 + 1);
    }
}

void putimage(int izquierda, int arriba, const void* imagen, int modo) {
    const auto* bytes = static_cast<const std::uint8_t*>(imagen);
    Cabecera c = leer_cabecera(bytes);
    const std::uint8_t* origen = bytes + 4;
    int x1 = izquierda, y1 = arriba, x2 = izquierda + c.ancho - 1, y2 = arriba + c.alto - 1;
    if (!recortar(x1, y1, x2, y2)) {
        return;
    }
    Framebuffer& fb = pantalla();
    const int ancho = x2 - x1 + 1;
    const std::uint8_t* fila = origen + (y1 - arriba) * c.ancho + (x1 - izquierda);
    std::uint8_t* destino = &fb.pixeles[y1 * ANCHO + x1];
    const int filas = y2 - y1 + 1;
    // XOR with the same image at the same place twice brings back what was there; any other mode
    // overwrites.
    if (modo == XOR_PUT) {
        for (int y = 0; y < filas; ++y, fila += c.ancho, destino += ANCHO) {
            for (int i = 0; i < ancho; ++i) {
                destino[i] ^= fila[i];
            }
        }
    } else {
        for (int y = 0; y < filas; ++y, fila += c.ancho, destino += ANCHO) {
            copiar_fila(destino, fila, ancho);
        }
    }
    // Noted as an image, not as a drawing, so the list of zones stays complete while it has room.
    fb.cambios.imagen(x1, y1, x2, y2);
}

} // namespace plataforma

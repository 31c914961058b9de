/*
 * Holds the drawn network to fixed coordinates, colours and an icon map, pixel by pixel. Tests
 * that need links load a network text or write the table directly, then call dibujar_grafo and
 * read the screen back with color_en or compare it with a foto_pantalla snapshot. The order
 * matters: a snapshot has to precede the links, marks or stamps whose effect it isolates, and P
 * and PC are stamped after a drawing. The last two tests script a failed graphics start and follow
 * its message, first as a return value, then as process output and exit status.
 */
#include "entorno.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "control/programa.h"
#include "display/dibujo.h"
#include "network/red.h"
#include "platform/framebuffer.h"
#include "platform/graficos.h"

using namespace plataforma;

namespace {

// The icon as stamped at a node, 29 x 31 pixels from (x - 14, y - 15), one hex digit a colour:
// 0 BLACK, 1 BLUE, 7 LIGHTGRAY, 8 DARKGRAY. The slanted sides of the keyboard are the pixels
// our line drawing picks; every other pixel follows from the icon's calls alone.
const std::vector<std::string> ICONO = {
    "00000000088888888888888888888", "00000000877777777777777777788",
    "00000008777777777777777777878", "00000088888888888888888888778",
    "00000087777777777777777778778", "00000087888888888888888878778",
    "00000087811111111111111878778", "00000087811111111111111878778",
    "00000087811111111111111878778", "00000087811111111111111878778",
    "00000087811111111111111878778", "00000087811111111111111878778",
    "00000087811111111111111878778", "00000087811111111111111878778",
    "00000087811111111111111878778", "00000087888888888888888878780",
    "00000087777777777777777778800", "00000088888888888888888888000",
    "00000000000000000000000000000", "00008888888888888888888888800",
    "00008777777777777777777777800", "00008777777777777777777777800",
    "00008777777777777777777777800", "00008777777777777777777777800",
    "00008777777777777777777777800", "00008888888888888888888888800",
    "00087777777777777777777778000", "00877777777777777777777780000",
    "00877777777777777777777780000", "08777777777777777777777800000",
    "88888888888888888888888000000",
};

// Reads rows top to bottom, giving one string per row in the same form as ICONO, so that the two
// compare directly.
std::vector<std::string> filas_en(int x0, int y0, int ancho, int alto) {
    std::vector<std::string> filas;
    for (int y = y0; y < y0 + alto; ++y) {
        std::string fila;
        for (int x = x0; x < x0 + ancho; ++x) {
            // The colour is the index into the sixteen digits, so it must lie in 0 to 15;
            // LIGHTGRAY, 7, gives '7'.
            fila += "0123456789abcdef"[color_en(x, y)];
        }
        filas.push_back(fila);
    }
    return filas;
}

// Prints the rows as quoted, comma-ended lines, the layout of ICONO's initialiser, so a failure
// message can be set beside the table.
std::string juntar(const std::vector<std::string>& filas) {
    std::string s;
    for (const auto& f : filas) {
        s += "    \"" + f + "\",\n";
    }
    return s;
}

} // namespace

class Dibujo : public EntornoGrafo {
  protected:
    // The monitor screen of node i: (x - 6, y - 10)-(x + 9, y), the node's centre on its bottom.
    static bool en_pantalla_del_monitor(int nodo, int x, int y) {
        int px = red[nodo].posicionx, py = red[nodo].posiciony;
        return x >= px - 6 && x <= px + 9 && y >= py - 10 && y <= py;
    }
};

// No network is loaded here because links are drawn over the icons: a vertical one crosses the
// bezel and the monitor screen and would alter the rows.
TEST_F(Dibujo, IconoEnCadaNodo) {
    dibujar_grafo();
    for (int nodo = 0; nodo < NODOS; ++nodo) {
        auto filas = filas_en(red[nodo].posicionx - 14, red[nodo].posiciony - 15, 29, 31);
        // The assertion stops at the first wrong node, so the failure prints one icon and not the
        // same difference for each node.
        ASSERT_EQ(filas, ICONO) << "icon of node " << nodo << ", actual rows:\n" << juntar(filas);
    }
}

// The coordinates follow from node 0's centre at (107, 168). Its icon spans (93, 153) to (121,
// 183), so link 0-1 first shows beside it at x = 122; node 1's centre is at x = 214, its icon
// starts at 200, and the link's last pixel before it is 199.
TEST_F(Dibujo, PixelesQueFijaElDiseno) {
    // Link 0-1 is listed from node 0 alone, while 0-5 is listed from both ends; both have to be
    // drawn.
    cargar_red("0,2,1,5\n5,1,0\n");
    dibujar_grafo();
    const struct {
        const char* nombre;
        int x, y, color;
    } casos[] = {
        {"frame top left", 0, 0, WHITE},
        {"frame top right", 639, 0, WHITE},
        {"frame bottom left", 0, 479, WHITE},
        {"frame bottom right", 639, 479, WHITE},
        {"frame top side", 320, 0, WHITE},
        {"frame left side in the band", 0, 45, WHITE},
        {"frame right side", 639, 300, WHITE},
        {"frame bottom side", 320, 479, WHITE},
        {"line under the band, left", 1, 90, WHITE},
        {"line under the band", 320, 90, WHITE},
        {"line under the band, right", 638, 90, WHITE},
        {"band above the line", 320, 89, BLACK},
        {"below the line", 320, 91, BLACK},
        {"inside the band", 1, 1, BLACK},
        {"node 0 monitor screen, top left", 102, 159, BLUE},
        {"node 0 monitor screen, bottom right", 115, 167, BLUE},
        {"node 0 monitor screen outline", 101, 158, DARKGRAY},
        {"node 0 bezel, left", 100, 160, LIGHTGRAY},
        {"node 0 bezel, below the screen", 112, 169, LIGHTGRAY},
        {"node 0 front face", 99, 156, DARKGRAY},
        {"node 0 icon's top right corner", 121, 153, DARKGRAY},
        {"node 0 icon's bottom left corner", 93, 183, DARKGRAY},
        {"left of node 0's icon", 92, 183, BLACK},
        {"node 19 monitor screen", 540, 395, BLUE},
        {"link 0-1 between the icons", 160, 168, DARKGRAY},
        {"link 0-1 leaving node 0's icon", 122, 168, DARKGRAY},
        {"link 0-1 reaching node 1's icon", 199, 168, DARKGRAY},
        {"above link 0-1", 160, 167, BLACK},
        {"below link 0-1", 160, 169, BLACK},
        {"link 0-5 over node 0's bezel", 107, 169, DARKGRAY},
        {"link 0-5 between the icons", 107, 210, DARKGRAY},
        {"link 0-5 over node 5's monitor screen", 107, 240, DARKGRAY},
        {"beside link 0-5 on node 5's screen", 108, 240, BLUE},
        {"left of link 0-5", 106, 210, BLACK},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(color_en(c.x, c.y), c.color) << c.nombre << " (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(Dibujo, ZonasDeConstruccionNegrasTrasDibujar) {
    // The grid with every diagonal is used so that links, too, are shown to stay out of the zones.
    cargar_red(red_malla_diagonales());
    dibujar_grafo();
    // Corners are inclusive: the first zone is 29 x 31, the icon's size, and the second 7 x 7, the
    // ball's.
    const struct { int x1, y1, x2, y2; } zonas[] = {{301, 102, 329, 132}, {7, 97, 13, 103}};
    for (auto z : zonas) {
        for (int y = z.y1; y <= z.y2; ++y) {
            for (int x = z.x1; x <= z.x2; ++x) {
                ASSERT_EQ(color_en(x, y), BLACK) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(memoria, imagesize(7, 97, 13, 103));
}

TEST_F(Dibujo, ImagenDeLaBola) {
    dibujar_grafo();
    // The 7 x 7 target is painted WHITE first, so a pixel that the image fails to cover stays
    // WHITE and fails the GREEN or BLACK check below.
    for (int y = 40; y < 47; ++y) {
        for (int x = 50; x < 57; ++x) {
            putpixel(x, y, WHITE);
        }
    }
    putimage(50, 40, P, COPY_PUT);
    auto en = [](int dx, int dy) { return color_en(53 + dx, 43 + dy); };
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            int color = en(dx, dy);
            EXPECT_TRUE(color == GREEN || color == BLACK) << dx << "," << dy << ": " << color;
            // Offsets within radius 3 must be GREEN: (2, 2) gives 8 and is required, (3, 1) gives
            // 10 and may be either colour, as the rounding of the circle decides.
            if (dx * dx + dy * dy <= 9) {
                EXPECT_EQ(color, GREEN) << dx << "," << dy;
            }
            // Mirroring left to right and swapping the axes together generate all eight symmetries
            // of the square, so these two checks are enough.
            EXPECT_EQ(color, en(-dx, dy)) << dx << "," << dy;
            EXPECT_EQ(color, en(dy, dx)) << dx << "," << dy;
        }
    }
    for (auto [dx, dy] : {std::pair{-3, -3}, {3, -3}, {-3, 3}, {3, 3}}) {
        EXPECT_EQ(en(dx, dy), BLACK) << "corner " << dx << "," << dy;
    }
}

TEST_F(Dibujo, EnlacesSobreElDibujoSinEnlaces) {
    dibujar_grafo();
    const auto sin_enlaces = foto_pantalla();
    struct Entrada {
        int i, j, valor;
    };
    const struct {
        const char* nombre;
        std::vector<Entrada> entradas;
        std::function<bool(int, int)> en_la_linea; // where changed pixels may be
        int cambios_minimos;
    } casos[] = {
        // The one pixel of a self-link is the centre, already on the screen's bottom side.
        {"enlace_a_si_mismo", {{12, 12, 1}}, [](int, int) { return false; }, 0},
        {"entrada_2", {{0, 1, 2}}, [](int, int) { return false; }, 0},
        {"entrada_menos_1", {{3, 4, -1}}, [](int, int) { return false; }, 0},
        {"horizontal_0_1",
         {{0, 1, 1}},
         [](int x, int y) { return y == 168 && x >= 107 && x <= 214; },
         70},
        {"horizontal_en_ambos_sentidos",
         {{0, 1, 1}, {1, 0, 1}},
         [](int x, int y) { return y == 168 && x >= 107 && x <= 214; },
         70},
        {"vertical_5_0",
         {{5, 0, 1}},
         [](int x, int y) { return x == 107 && y >= 168 && y <= 246; },
         40},
        {"diagonal_0_6",
         {{0, 6, 1}},
         [](int x, int y) { return x >= 107 && x <= 214 && y >= 168 && y <= 246; },
         60},
    };
    // The first three cases allow no changed pixel at all. The others confine changes to the
    // link's line, or to its bounding box for the diagonal, whose exact pixels depend on the line
    // drawing.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Without this, links from the case before would still be drawn and count as changes
        // outside this case's line.
        inicializa_tabla();
        for (auto e : caso.entradas) {
            // Writing the table directly allows entries such as 2 and -1, which must draw nothing;
            // of the values tried, 1 alone makes a link.
            grafo[e.i][e.j] = static_cast<std::int16_t>(e.valor);
        }
        dibujar_grafo();
        int cambios = 0;
        for (int y = 0; y < ALTO; ++y) {
            for (int x = 0; x < ANCHO; ++x) {
                if (color_en(x, y) != sin_enlaces[y * ANCHO + x]) {
                    ++cambios;
                    EXPECT_TRUE(caso.en_la_linea(x, y)) << x << "," << y;
                    EXPECT_EQ(color_en(x, y), DARKGRAY) << x << "," << y;
                }
            }
        }
        // Link pixels that fall on DARKGRAY parts of an icon are not changes, so the minimum is
        // below the line's length: link 0-1 covers 108 pixels, 78 of them between the icons, and
        // 70 are asked for.
        EXPECT_GE(cambios, caso.cambios_minimos);
    }
}

TEST_F(Dibujo, MarcasVerdes) {
    const struct {
        const char* nombre;
        const char* red;
        int origen, destino;
        int verde_x = -1, verde_y = -1; // a link pixel that the mark turns green
    } casos[] = {
        {"esquinas_sin_enlaces", "", 0, 19},
        {"origen_igual_a_destino", "", 7, 7},
        // The link's pixels over the screen and across the bezel row turn green too.
        {"con_enlace_vertical", "0,1,5\n5,1,0\n", 0, 5, 107, 169},
        {"con_enlaces_en_todas_direcciones", nullptr, 6, 12, 215, 247},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        inicializa_tabla();
        cargar_red(caso.red != nullptr ? caso.red : red_malla_diagonales());
        dibujar_grafo();
        // Taken after the links and before the marks, because the expected colour inside a mark
        // depends on what was there.
        const auto antes = foto_pantalla();
        marcar_origen_y_destino(caso.origen, caso.destino);
        EXPECT_EQ(getcolor(), DARKGRAY);
        // The rectangle (x - 6, y - 10)-(x + 9, y + 2) of a marked node: its sides LIGHTGRAY,
        // everything inside that is not LIGHTGRAY turned GREEN.
        auto esperado = [&](int x, int y) -> int {
            // The first node whose rectangle holds the pixel decides. Rectangles of different
            // nodes cannot overlap, being 16 x 13 on a much wider grid, and equal origin and
            // destination share one.
            for (int nodo : {caso.origen, caso.destino}) {
                int px = red[nodo].posicionx, py = red[nodo].posiciony;
                if (x < px - 6 || x > px + 9 || y < py - 10 || y > py + 2) {
                    continue;
                }
                bool lado = x == px - 6 || x == px + 9 || y == py - 10 || y == py + 2;
                // The conditional binds looser than ||, so a pixel is LIGHTGRAY if it is on a side
                // or was LIGHTGRAY before, and GREEN otherwise.
                return lado || antes[y * ANCHO + x] == LIGHTGRAY ? LIGHTGRAY : GREEN;
            }
            return antes[y * ANCHO + x];
        };
        for (int y = 0; y < ALTO; ++y) {
            for (int x = 0; x < ANCHO; ++x) {
                ASSERT_EQ(color_en(x, y), esperado(x, y)) << x << "," << y;
            }
        }
        for (int nodo : {caso.origen, caso.destino}) {
            int px = red[nodo].posicionx, py = red[nodo].posiciony;
            EXPECT_EQ(color_en(px, py), GREEN) << "centre of node " << nodo;
            // The ends of the bezel row are tested because a link leaving the centre crosses that
            // row near its middle, where it turns GREEN.
            EXPECT_EQ(color_en(px - 5, py + 1), LIGHTGRAY) << "bezel row of node " << nodo;
            EXPECT_EQ(color_en(px + 8, py + 1), LIGHTGRAY) << "bezel row of node " << nodo;
        }
        // A negative verde_x means the case names no link pixel. (215, 247) is one step down and
        // right of node 6's centre, on its diagonal to node 12.
        if (caso.verde_x >= 0) {
            EXPECT_EQ(antes[caso.verde_y * ANCHO + caso.verde_x], DARKGRAY);
            EXPECT_EQ(color_en(caso.verde_x, caso.verde_y), GREEN);
        }
    }
}

TEST_F(Dibujo, RepeticionSinMarcasNiBolas) {
    cargar_red(RED_EJEMPLO);
    dibujar_grafo();
    const auto primera = foto_pantalla();
    const unsigned bytes_bola = memoria;
    marcar_origen_y_destino(0, 2);
    putimage(150, 165, P, COPY_PUT);
    putimage(600, 450, PC, COPY_PUT);
    // Guards the comparison after the redraw, which would prove nothing if the marks and stamps
    // had left the screen unchanged.
    ASSERT_NE(pixeles_distintos(primera), 0);
    dibujar_grafo();
    EXPECT_EQ(pixeles_distintos(primera), 0);
    // The redraw must neither add to the byte count nor open the graphics a second time.
    EXPECT_EQ(memoria, bytes_bola);
    EXPECT_EQ(guion.aperturas(), 1);
}

TEST_F(Dibujo, ArranqueFallidoDevuelveSuMensajeSinDibujarNada) {
    guion.fallar_al_abrir("no hay pantalla");
    EXPECT_EQ(dibujar_grafo(), "Error grafico: no hay pantalla\n");
    EXPECT_EQ(pixeles_distintos(std::vector<std::uint8_t>(ANCHO * ALTO, BLACK)), 0);
    EXPECT_EQ(PC, nullptr);
    EXPECT_EQ(P, nullptr);
}

// grafo writes the line on standard output (sent to stderr here, which the death test sees) and
// ends with status 1.
TEST_F(Dibujo, GrafoTerminaConElMensajeDelArranqueFallido) {
    guion.fallar_al_abrir("no hay pantalla");
    std::string ruta = archivo_temporal("red.txt", RED_EJEMPLO);
    // A lambda keeps the commas of the braced argv out of the EXPECT_EXIT macro, which would split
    // its arguments there. The path is taken by value so that data() gives the writable characters
    // argv needs.
    auto grafo_con = [](std::string ruta) {
        // EXPECT_EXIT matches its pattern against standard error, so descriptor 1 is redirected
        // there first; this happens in the child process and leaves the test's own output alone.
        dup2(2, 1);
        char programa[] = "grafo";
        char* argv[] = {programa, ruta.data(), nullptr};
        // std::exit turns the returned value into the process status and flushes stdio, so a
        // buffered message still reaches the pattern.
        std::exit(programa_grafo(2, argv));
    };
    EXPECT_EXIT(grafo_con(ruta), ::testing::ExitedWithCode(1),
                "^Error grafico: no hay pantalla\n$");
}

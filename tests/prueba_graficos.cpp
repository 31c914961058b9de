#include "entorno.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "platform/backend.h"
#include "platform/framebuffer.h"
#include "platform/graficos.h"

using namespace plataforma;

namespace {

using Pixeles = std::set<std::tuple<int, int, int>>; // x, y, colour

// Every pixel that is not BLACK.
Pixeles pintados() {
    Pixeles p;
    for (int y = 0; y < ALTO; ++y) {
        for (int x = 0; x < ANCHO; ++x) {
            if (color_en(x, y) != BLACK) {
                p.insert({x, y, color_en(x, y)});
            }
        }
    }
    return p;
}

void borrar_pantalla() {
    pantalla().pixeles.fill(BLACK);
    pantalla().cambios.olvidar();
}

void pintar_rect(int x1, int y1, int x2, int y2, int color) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            putpixel(x, y, color);
        }
    }
}

bool en_pantalla(const Rect& r) {
    return r.vacio() || (r.x1 >= 0 && r.y1 >= 0 && r.x2 < ANCHO && r.y2 < ALTO);
}

// The changes the back end is told of lie on the screen.
bool cambios_en_pantalla() {
    const Cambios& c = pantalla().cambios;
    bool bien = en_pantalla(c.sucio);
    for (int i = 0; i < c.num_zonas; ++i) {
        bien = bien && en_pantalla(c.zonas[i]);
    }
    return bien;
}

// Whether the back end, sending only what changed, would send pixel (x, y).
bool se_enviaria(int x, int y) {
    const Cambios& c = pantalla().cambios;
    auto dentro = [x, y](const Rect& r) {
        return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
    };
    if (c.solo_zonas && c.num_zonas > 0) {
        return std::any_of(c.zonas.begin(), c.zonas.begin() + c.num_zonas, dentro);
    }
    return dentro(c.sucio);
}

// A test pattern using all 16 colours, BLACK included.
int color_de_muestra(int x, int y) { return (x * 7 + y * 3) % 16; }

} // namespace

class Graficos : public EntornoGrafo {
  protected:
    void SetUp() override {
        EntornoGrafo::SetUp();
        iniciar();
    }
    void iniciar() {
        int driver = VGA, modo = VGAHI;
        initgraph(&driver, &modo, "");
        ASSERT_EQ(graphresult(), grOk);
    }
};

TEST_F(Graficos, LineasConAmbosExtremos) {
    const struct {
        const char* nombre;
        int x1, y1, x2, y2;
    } casos[] = {
        {"punto", 10, 10, 10, 10},
        {"horizontal", 5, 7, 40, 7},
        {"horizontal_al_reves", 40, 7, 5, 7},
        {"vertical", 3, 2, 3, 30},
        {"diagonal", 0, 0, 20, 20},
        {"antidiagonal", 20, 0, 0, 20},
        {"pendiente_suave", 0, 0, 30, 7},
        {"pendiente_fuerte", 5, 40, 12, 0},
        {"lado_del_teclado", 305, 127, 301, 132},
    };
    setcolor(GREEN);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        borrar_pantalla();
        line(c.x1, c.y1, c.x2, c.y2);
        const int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
        const bool x_mayor = dx >= dy;
        Pixeles p = pintados();
        EXPECT_EQ(p.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
        EXPECT_TRUE(p.count({c.x1, c.y1, GREEN}));
        EXPECT_TRUE(p.count({c.x2, c.y2, GREEN}));
        // One pixel for every step along the major axis, the nearest one to the true line.
        std::set<int> pasos;
        for (auto [x, y, color] : p) {
            EXPECT_EQ(color, GREEN);
            int mayor = x_mayor ? x : y, menor = x_mayor ? y : x;
            pasos.insert(mayor);
            if (dx != 0 || dy != 0) {
                double t =
                    x_mayor ? double(x - c.x1) / (c.x2 - c.x1) : double(y - c.y1) / (c.y2 - c.y1);
                double ideal = x_mayor ? c.y1 + t * (c.y2 - c.y1) : c.x1 + t * (c.x2 - c.x1);
                EXPECT_LE(std::abs(menor - ideal), 0.5 + 1e-9) << x << "," << y;
            }
        }
        EXPECT_EQ(pasos.size(), p.size());
    }
}

TEST_F(Graficos, LinetoDibujaDesdeLaPosicionYLaMueve) {
    setcolor(LIGHTGRAY);
    moveto(10, 10);
    lineto(20, 10);
    lineto(20, 14);
    Pixeles esperados;
    for (int x = 10; x <= 20; ++x) {
        esperados.insert({x, 10, LIGHTGRAY});
    }
    for (int y = 10; y <= 14; ++y) {
        esperados.insert({20, y, LIGHTGRAY});
    }
    EXPECT_EQ(pintados(), esperados);
}

TEST_F(Graficos, RectanguloDeUnPixel) {
    setcolor(DARKGRAY);
    rectangle(10, 20, 30, 25);
    Pixeles esperados;
    for (int x = 10; x <= 30; ++x) {
        esperados.insert({x, 20, DARKGRAY});
        esperados.insert({x, 25, DARKGRAY});
    }
    for (int y = 20; y <= 25; ++y) {
        esperados.insert({10, y, DARKGRAY});
        esperados.insert({30, y, DARKGRAY});
    }
    EXPECT_EQ(pintados(), esperados);
}

TEST_F(Graficos, CirculoDeRadio3) {
    setcolor(GREEN);
    circle(100, 100, 3);
    Pixeles p = pintados();
    for (auto [x, y, color] : p) {
        double d = std::hypot(x - 100, y - 100);
        EXPECT_TRUE(d >= 2.5 && d <= 3.5) << x << "," << y;
        // Symmetric under the eight reflections of the square.
        int u = x - 100, v = y - 100;
        for (auto [a, b] : {std::pair{-u, v}, {u, -v}, {v, u}}) {
            EXPECT_TRUE(p.count({100 + a, 100 + b, color})) << x << "," << y;
        }
    }
    for (auto [x, y] : {std::pair{103, 100}, {97, 100}, {100, 103}, {100, 97}}) {
        EXPECT_TRUE(p.count({x, y, GREEN})) << x << "," << y;
    }
}

// Each shape drawn at (300, 220) and then moved across the edges of the screen and far beyond:
// the screen shows exactly the moved pixels that fall on it, and the changes noted for the back
// end stay on the screen and cover them.
TEST_F(Graficos, TodoSeRecortaALaPantalla) {
    std::vector<std::uint8_t> muestra(imagesize(0, 0, 11, 8));
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            putpixel(200 + x, 200 + y, color_de_muestra(x, y));
        }
    }
    getimage(200, 200, 211, 208, muestra.data());
    const struct {
        const char* nombre;
        std::function<void(int, int)> dibujar;
    } figuras[] = {
        {"horizontal", [](int x, int y) { line(x, y + 5, x + 40, y + 5); }},
        {"vertical", [](int x, int y) { line(x + 5, y, x + 5, y + 30); }},
        {"diagonal", [](int x, int y) { line(x, y, x + 30, y + 30); }},
        {"rectangulo", [](int x, int y) { rectangle(x, y, x + 40, y + 30); }},
        {"circulo", [](int x, int y) { circle(x + 3, y + 3, 3); }},
        {"lineto",
         [](int x, int y) {
             moveto(x + 40, y);
             lineto(x, y + 40);
         }},
        {"imagen_copy", [&](int x, int y) { putimage(x, y, muestra.data(), COPY_PUT); }},
        {"imagen_xor", [&](int x, int y) { putimage(x, y, muestra.data(), XOR_PUT); }},
    };
    const std::pair<int, int> lugares[] = {
        {-20, 220}, {620, 220}, {300, -15},   {300, 465},  {-20, -15},       {625, 470},
        {639, 479}, {-40, 220}, {-1000, 220}, {300, 5000}, {-30000, -30000}, {30000, 30000},
        {-6, -6},   {636, 200}, {300, -30},   {-12, 475},
    };
    setcolor(WHITE);
    for (const auto& figura : figuras) {
        borrar_pantalla();
        figura.dibujar(300, 220);
        const Pixeles referencia = pintados();
        ASSERT_FALSE(referencia.empty()) << figura.nombre;
        for (auto [ox, oy] : lugares) {
            SCOPED_TRACE(std::string(figura.nombre) + " at " + std::to_string(ox) + "," +
                         std::to_string(oy));
            borrar_pantalla();
            figura.dibujar(ox, oy);
            Pixeles esperados;
            for (auto [x, y, color] : referencia) {
                int mx = x - 300 + ox, my = y - 220 + oy;
                if (mx >= 0 && mx < ANCHO && my >= 0 && my < ALTO) {
                    esperados.insert({mx, my, color});
                }
            }
            Pixeles p = pintados();
            EXPECT_EQ(p, esperados);
            EXPECT_TRUE(cambios_en_pantalla());
            for (auto [x, y, color] : p) {
                EXPECT_TRUE(se_enviaria(x, y))
                    << "changed pixel " << x << "," << y << " outside the region to show";
            }
        }
    }
}

TEST_F(Graficos, RellenoPintaEncimaDeTodoMenosDelBorde) {
    setcolor(DARKGRAY);
    rectangle(50, 50, 90, 80);
    // Inside: spots of other colours, and a wall in the fill colour itself, which is no border.
    putpixel(60, 60, BLUE);
    putpixel(85, 75, LIGHTGRAY);
    setcolor(WHITE);
    line(52, 78, 88, 52);
    setcolor(GREEN);
    line(70, 51, 70, 79);
    // Outside: left alone.
    putpixel(40, 40, BLUE);
    setcolor(LIGHTGRAY);
    line(100, 50, 100, 80);
    const auto antes = foto_pantalla();

    setfillstyle(SOLID_FILL, GREEN);
    floodfill(55, 55, DARKGRAY);
    for (int y = 0; y < ALTO; ++y) {
        for (int x = 0; x < ANCHO; ++x) {
            bool dentro = x > 50 && x < 90 && y > 50 && y < 80;
            int esperado = dentro ? int{GREEN} : antes[y * ANCHO + x];
            ASSERT_EQ(color_en(x, y), esperado) << x << "," << y;
        }
    }
}

TEST_F(Graficos, RellenoNoSeEscapaPorLosPasosDiagonales) {
    setcolor(WHITE);
    // A diamond of 45-degree sides, whose pixels touch only at their corners.
    moveto(200, 100);
    lineto(230, 130);
    lineto(200, 160);
    lineto(170, 130);
    lineto(200, 100);
    // A thin wedge of shallow lines, full of diagonal steps.
    line(300, 300, 400, 310);
    line(300, 300, 400, 320);
    line(400, 310, 400, 320);
    const auto antes = foto_pantalla();
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(200, 130, WHITE);
    floodfill(395, 314, WHITE);
    for (int y = 0; y < ALTO; ++y) {
        for (int x = 0; x < ANCHO; ++x) {
            bool en_rombo = std::abs(x - 200) + std::abs(y - 130) < 30;
            bool cerca_de_la_cuna = x >= 300 && x <= 400 && y >= 300 && y <= 320;
            if (en_rombo) {
                ASSERT_EQ(color_en(x, y), BLUE) << x << "," << y;
            } else if (!cerca_de_la_cuna) {
                ASSERT_EQ(color_en(x, y), antes[y * ANCHO + x]) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(color_en(395, 314), BLUE);
    EXPECT_EQ(color_en(330, 300), BLACK) << "above the wedge";
    EXPECT_EQ(color_en(330, 309), BLACK) << "below the wedge";
}

TEST_F(Graficos, RellenoAcotadoPorLosBordesDeLaPantalla) {
    setcolor(DARKGRAY);
    line(320, 0, 320, 479);
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(10, 10, DARKGRAY);
    for (int y = 0; y < ALTO; ++y) {
        for (int x = 0; x < ANCHO; ++x) {
            int esperado = x < 320 ? BLUE : x == 320 ? DARKGRAY : BLACK;
            ASSERT_EQ(color_en(x, y), esperado) << x << "," << y;
        }
    }
}

TEST_F(Graficos, RellenoDelColorDelBorde) {
    setcolor(GREEN);
    circle(100, 100, 10);
    setfillstyle(SOLID_FILL, GREEN);
    floodfill(100, 100, GREEN);
    for (int y = 85; y <= 115; ++y) {
        for (int x = 85; x <= 115; ++x) {
            double d = std::hypot(x - 100, y - 100);
            if (d < 9) {
                EXPECT_EQ(color_en(x, y), GREEN) << x << "," << y;
            } else if (d > 11) {
                EXPECT_EQ(color_en(x, y), BLACK) << x << "," << y;
            }
        }
    }
}

TEST_F(Graficos, RellenoQueNoEmpiezaNoPintaNada) {
    setcolor(DARKGRAY);
    rectangle(10, 10, 40, 40);
    const auto antes = foto_pantalla();
    setfillstyle(SOLID_FILL, GREEN);
    for (auto [x, y] : {std::pair{10, 20}, {-1, 5}, {640, 5}, {5, -1}, {5, 480}, {-30000, 30000}}) {
        floodfill(x, y, DARKGRAY);
        EXPECT_EQ(pixeles_distintos(antes), 0) << "seed " << x << "," << y;
    }
}

TEST_F(Graficos, ImagesizeSoloDependeDelTamanoYBasta) {
    const struct { int ancho, alto; } tamanos[] = {{1, 1}, {7, 7}, {29, 31}, {640, 480}};
    for (auto [ancho, alto] : tamanos) {
        SCOPED_TRACE(std::to_string(ancho) + "x" + std::to_string(alto));
        unsigned bytes = imagesize(0, 0, ancho - 1, alto - 1);
        EXPECT_EQ(imagesize(640 - ancho, 480 - alto, 639, 479), bytes);
        EXPECT_EQ(imagesize(3, 9, 3 + ancho - 1, 9 + alto - 1), bytes);
        // getimage writes no byte past the size imagesize gave.
        std::vector<std::uint8_t> buffer(bytes + 64, 0xab);
        getimage(640 - ancho, 480 - alto, 639, 479, buffer.data());
        EXPECT_TRUE(std::all_of(buffer.begin() + bytes, buffer.end(),
                                [](std::uint8_t b) { return b == 0xab; }));
    }
}

TEST_F(Graficos, GetimagePutimageCopyYXor) {
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 29; ++x) {
            putpixel(301 + x, 102 + y, color_de_muestra(x, y));
        }
    }
    std::vector<std::uint8_t> imagen(imagesize(301, 102, 329, 132));
    getimage(301, 102, 329, 132, imagen.data());

    // COPY_PUT sets every saved pixel, BLACK ones too, over whatever is there.
    pintar_rect(40, 290, 90, 340, WHITE);
    putimage(50, 300, imagen.data(), COPY_PUT);
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 29; ++x) {
            ASSERT_EQ(color_en(50 + x, 300 + y), color_de_muestra(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(color_en(49, 300), WHITE);
    EXPECT_EQ(color_en(79, 300), WHITE);
    EXPECT_EQ(color_en(50, 331), WHITE);

    // XOR_PUT onto the place of capture leaves it BLACK.
    putpixel(300, 102, WHITE);
    putpixel(330, 132, WHITE);
    putimage(301, 102, imagen.data(), XOR_PUT);
    for (int y = 102; y <= 132; ++y) {
        for (int x = 301; x <= 329; ++x) {
            ASSERT_EQ(color_en(x, y), BLACK) << x << "," << y;
        }
    }
    EXPECT_EQ(color_en(300, 102), WHITE);
    EXPECT_EQ(color_en(330, 132), WHITE);

    // Twice over anything, it gives back what was there.
    const auto antes = foto_pantalla();
    putimage(45, 310, imagen.data(), XOR_PUT);
    EXPECT_NE(pixeles_distintos(antes), 0);
    putimage(45, 310, imagen.data(), XOR_PUT);
    EXPECT_EQ(pixeles_distintos(antes), 0);
}

TEST_F(Graficos, InitgraphBorraYReiniciaSinReabrir) {
    auto comprobar_estado_inicial = [this](const char* cuando) {
        SCOPED_TRACE(cuando);
        EXPECT_TRUE(guion.abierto());
        EXPECT_EQ(guion.aperturas(), 1);
        EXPECT_TRUE(pintados().empty());
        EXPECT_EQ(getcolor(), WHITE);
        // The position is (0, 0) and lines are WHITE.
        lineto(3, 0);
        EXPECT_EQ(pintados(),
                  (Pixeles{{0, 0, WHITE}, {1, 0, WHITE}, {2, 0, WHITE}, {3, 0, WHITE}}));
        // The fill is SOLID_FILL in WHITE.
        floodfill(320, 240, BLUE);
        EXPECT_EQ(color_en(320, 240), WHITE);
        EXPECT_EQ(color_en(639, 479), WHITE);
    };
    comprobar_estado_inicial("first start-up");

    setcolor(GREEN);
    setfillstyle(SOLID_FILL, BLUE);
    moveto(200, 200);
    lineto(300, 300);
    pantalla().pixeles.fill(LIGHTMAGENTA);
    iniciar();
    comprobar_estado_inicial("started again while active");

    closegraph();
    EXPECT_FALSE(guion.abierto());
}

TEST_F(Graficos, ArranqueFallidoDaElTextoDelSistemaYNoDibuja) {
    closegraph();
    guion.fallar_al_abrir("no se puede abrir la pantalla :0");
    pantalla().pixeles.fill(CYAN);
    const auto antes = foto_pantalla();
    int driver = VGA, modo = VGAHI;
    initgraph(&driver, &modo, "");
    int codigo = graphresult();
    EXPECT_LT(codigo, 0);
    EXPECT_STREQ(grapherrormsg(codigo), "no se puede abrir la pantalla :0");
    EXPECT_FALSE(guion.abierto());
    EXPECT_EQ(pixeles_distintos(antes), 0);
}

// Whatever back end a pause runs on, the keys that came during it are judged by one rule.
TEST(TeclaDePausa, LaMasUrgenteGanaYLasDemasSeDescartan) {
    const Tecla esc{TipoTecla::Escape, 0}, fin{TipoTecla::FinEntrada, 0};
    const Tecla letra = caracter(U'a'), otra{TipoTecla::Otra, 0};
    struct Caso {
        const char* nombre;
        std::vector<Tecla> recibidas;
        TipoTecla esperada;
    };
    const Caso casos[] = {
        {"none", {}, TipoTecla::Ninguna},
        {"characters and other keys are dropped",
         {letra, otra, caracter(U'\n')},
         TipoTecla::Ninguna},
        {"Esc among other keys", {letra, esc, otra}, TipoTecla::Escape},
        {"the end of input before Esc", {esc, fin}, TipoTecla::FinEntrada},
        {"the end of input before Esc, whatever the order", {fin, esc}, TipoTecla::FinEntrada},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(tecla_de_pausa(caso.recibidas).tipo, caso.esperada) << caso.nombre;
    }
}

// The picture in the space of a window or a whole screen: crisp whole numbers while they fill
// most of it, else as large as its shape allows.
TEST(Encaje, LaImagenLlenaElEspacio) {
    struct Caso {
        const char* espacio;
        int ancho, alto;
        Encaje encaje;
    };
    const Caso casos[] = {
        {"exactly 1x", 640, 480, {640, 480, 1}},
        {"exactly 2x", 1280, 960, {1280, 960, 2}},
        {"a 1920 x 1080 screen: 2x fills 89 % of its height", 1920, 1080, {1280, 960, 2}},
        {"a 1024 x 768 screen: 1x would fill 62 %", 1024, 768, {1024, 768, 0}},
        {"a 1366 x 768 screen: the height decides", 1366, 768, {1024, 768, 0}},
        {"a tall space: the width decides", 1000, 1400, {1000, 750, 0}},
        {"a 1600 x 1200 screen: 2x would fill 80 %", 1600, 1200, {1600, 1200, 0}},
        {"3x fills 85 % of 2260 x 1700", 2260, 1694, {1920, 1440, 3}},
        {"just under 85 %: fractional", 2260, 1700, {2260, 1695, 0}},
        {"smaller than the picture: 1x, cut", 600, 400, {640, 480, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.espacio);
        const Encaje e = encaje_de_la_imagen(c.ancho, c.alto);
        EXPECT_EQ(e.ancho, c.encaje.ancho);
        EXPECT_EQ(e.alto, c.encaje.alto);
        EXPECT_EQ(e.escala, c.encaje.escala);
    }
}

// Full screen or maximised, bands for the notices over the picture and the figures under it;
// the picture as large as what they leave allows. No bands where they would leave less than
// 640 x 480, nor in a window of its own size.
TEST(Disposicion, LasBandasDejanLaImagenTanGrandeComoCabe) {
    struct Caso {
        const char* espacio;
        int ancho, alto;
        bool con_bandas;
        Disposicion esperada;
    };
    const Caso casos[] = {
        {"a 1920 x 1080 screen: still 2x", 1920, 1080, true, {{1280, 960, 2}, 320, 44, 2}},
        {"a 1024 x 768 screen", 1024, 768, true, {{884, 663, 0}, 70, 36, 2}},
        {"a 3840 x 2160 screen: a larger font, 4x",
         3840,
         2160,
         true,
         {{2560, 1920, 4}, 640, 88, 4}},
        {"too low for bands", 800, 560, true, {{640, 480, 1}, 80, 40, 0}},
        {"a window: no bands", 1024, 768, false, {{1024, 768, 0}, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.espacio);
        const Disposicion d = disponer(c.ancho, c.alto, c.con_bandas);
        EXPECT_EQ(d.imagen.ancho, c.esperada.imagen.ancho);
        EXPECT_EQ(d.imagen.alto, c.esperada.imagen.alto);
        EXPECT_EQ(d.imagen.escala, c.esperada.imagen.escala);
        EXPECT_EQ(d.x0, c.esperada.x0);
        EXPECT_EQ(d.y0, c.esperada.y0);
        EXPECT_EQ(d.letra, c.esperada.letra);
        // The bands lie wholly on the screen, the picture between them.
        if (d.letra != 0) {
            EXPECT_GE(d.y0, alto_de_banda(LINEAS_DE_AVISOS, d.letra));
            EXPECT_LE(d.y0 + d.imagen.alto + alto_de_banda(LINEAS_DE_CIFRAS, d.letra), c.alto);
        }
    }
}

// Explain mode's panel goes right of the picture at the picture's whole scale: a window grown
// by the panel keeps its picture, a full screen gives the panel its bars when they are wide
// enough and else makes the picture smaller; a window too small for both cuts the panel.
TEST(Disposicion, ElPanelVaALaDerechaDeLaImagen) {
    struct Caso {
        const char* espacio;
        int ancho, alto;
        bool con_bandas;
        Disposicion esperada;
    };
    const Caso casos[] = {
        {"a 1x window grown by the panel", 960, 480, false, {{640, 480, 1}, 0, 0, 0, 1}},
        {"a 2x window grown by the panel", 1920, 960, false, {{1280, 960, 2}, 0, 0, 0, 2}},
        {"a 1920 x 1080 screen: 2x, the panel in the bars",
         1920,
         1080,
         true,
         {{1280, 960, 2}, 0, 44, 2, 2}},
        {"a 1366 x 768 screen: the panel in the bars",
         1366,
         768,
         true,
         {{884, 663, 0}, 81, 36, 2, 1}},
        {"a 1024 x 768 screen: the picture gives the panel room",
         1024,
         768,
         true,
         {{640, 480, 1}, 32, 128, 2, 1}},
        {"a 3840 x 2160 screen: 4x beside a 4x panel",
         3840,
         2160,
         true,
         {{2560, 1920, 4}, 0, 88, 4, 4}},
        {"a window too small for both: the panel is cut",
         800,
         600,
         false,
         {{640, 480, 1}, 0, 60, 0, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.espacio);
        const Disposicion d = disponer_con_panel(c.ancho, c.alto, c.con_bandas);
        EXPECT_EQ(d.imagen.ancho, c.esperada.imagen.ancho);
        EXPECT_EQ(d.imagen.alto, c.esperada.imagen.alto);
        EXPECT_EQ(d.imagen.escala, c.esperada.imagen.escala);
        EXPECT_EQ(d.x0, c.esperada.x0);
        EXPECT_EQ(d.y0, c.esperada.y0);
        EXPECT_EQ(d.letra, c.esperada.letra);
        EXPECT_EQ(d.panel, c.esperada.panel);
        // The panel is never taller than the picture, nor drawn over it.
        EXPECT_LE(ALTO * d.panel, d.imagen.alto);
    }
}

// Presenter mode: the picture as large as the screen allows with a column of figures on its
// right in a font at least twice the console's, larger where the room left allows; on a 4:3
// projector the picture gives the column its room. Picture and column lie on the screen, side by
// side, centred together.
TEST(Disposicion, ElPresentadorPoneLasCifrasALaDerecha) {
    struct Caso {
        const char* espacio;
        int ancho, alto;
        Disposicion esperada;
    };
    const Caso casos[] = {
        {"a 1920 x 1080 screen: 2x, the font 3x", 1920, 1080, {{1280, 960, 2}, 68, 60, 3}},
        {"a 1024 x 768 projector: 1x", 1024, 768, {{640, 480, 1}, 24, 144, 2}},
        {"a 1280 x 720 projector: fractional", 1280, 720, {{944, 708, 0}, 0, 6, 2}},
        {"a 3840 x 2160 screen: 4x, the font 7x", 3840, 2160, {{2560, 1920, 4}, 52, 120, 7}},
        {"too small for both: 1x, the column cut", 800, 600, {{640, 480, 1}, 0, 60, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.espacio);
        const Disposicion d = disponer_presentador(c.ancho, c.alto);
        EXPECT_EQ(d.imagen.ancho, c.esperada.imagen.ancho);
        EXPECT_EQ(d.imagen.alto, c.esperada.imagen.alto);
        EXPECT_EQ(d.imagen.escala, c.esperada.imagen.escala);
        EXPECT_EQ(d.x0, c.esperada.x0);
        EXPECT_EQ(d.y0, c.esperada.y0);
        EXPECT_EQ(d.letra, c.esperada.letra);
        EXPECT_EQ(d.columna, d.x0 + d.imagen.ancho);
        EXPECT_EQ(d.panel, 0);
        const int ancho_columna = (COLUMNAS_DEL_PRESENTADOR + 1) * ANCHO_CELDA * d.letra;
        if (d.letra >= 2) {
            EXPECT_LE(d.columna + ancho_columna, c.ancho);
            EXPECT_LE(LINEAS_DEL_PRESENTADOR * ALTO_CELDA * d.letra, c.alto);
        }
    }
}

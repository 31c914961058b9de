#include "entorno.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "display/bolas.h"
#include "display/dibujo.h"
#include "network/red.h"
#include "platform/framebuffer.h"
#include "platform/graficos.h"

using namespace plataforma;

class TablaDeBolas : public EntornoGrafo {
  protected:
    void SetUp() override {
        EntornoGrafo::SetUp();
        cargar_red(RED_EJEMPLO);
        dibujar_grafo();
        marcar_origen_y_destino(0, 2);
        guion.al_presentar = [this](const Framebuffer& fb) {
            cuadro.assign(fb.pixeles.begin(), fb.pixeles.end());
        };
    }

    std::vector<std::uint8_t> cuadro; // the frame last shown
};

TEST_F(TablaDeBolas, BorrarSinBolasSoloEspera) {
    auto antes = foto_pantalla();
    borrar_bolas_en_pantalla();
    EXPECT_EQ(guion.esperas(), 1);
    EXPECT_EQ(guion.ms_esperados(), 120);
    EXPECT_EQ(pixeles_distintos(antes), 0);
    EXPECT_TRUE(tabla_bolas_vacia());
}

// Each pass of balls is shown for one pause exactly as if every ball had been stamped in turn,
// and the erase gives back the screen before the pass, pixel for pixel.
TEST_F(TablaDeBolas, ElBorradoDevuelveLaPantallaExacta) {
    using Centros = std::vector<std::pair<int, int>>;
    struct Caso {
        const char* nombre;
        Centros centros;
        int entradas; // distinct squares, the entries recorded
    };
    const Caso casos[] = {
        {"overlapping on a link", {{150, 168}, {153, 170}, {156, 166}, {151, 169}}, 4},
        {"on the marked node 0", {{107, 168}, {110, 165}, {104, 171}, {107, 164}}, 4},
        {"same square three times", {{300, 300}, {300, 300}, {300, 300}}, 1},
        {"a ball again over a later one", {{150, 168}, {153, 170}, {150, 168}}, 2},
        {"again, several times over",
         {{214, 168}, {216, 168}, {214, 168}, {212, 170}, {216, 168}, {214, 168}},
         3},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto antes = foto_pantalla();
        for (auto [x, y] : caso.centros) {
            putimage(x - 3, y - 3, P, COPY_PUT);
        }
        auto esperado = foto_pantalla();
        std::copy(antes.begin(), antes.end(), pantalla().pixeles.begin());

        for (auto [x, y] : caso.centros) {
            dibujar_pelota(x, y);
        }
        EXPECT_EQ(tabla_bolas.primera_bola, caso.entradas);
        borrar_bolas_en_pantalla();
        ASSERT_EQ(cuadro.size(), esperado.size());
        long distintos = 0;
        for (std::size_t i = 0; i < cuadro.size(); ++i) {
            distintos += cuadro[i] != esperado[i] ? 1 : 0;
        }
        EXPECT_EQ(distintos, 0) << "pixels of the frame shown";
        EXPECT_EQ(pixeles_distintos(antes), 0) << "pixels left after the erase";
        EXPECT_TRUE(tabla_bolas_vacia());
    }
    // The green screen of the marked node is back.
    EXPECT_EQ(color_en(red[0].posicionx, red[0].posiciony - 5), GREEN);
}

// Past 300 distinct squares in one pass, further balls are left undrawn; the next pass draws
// again from an empty table.
TEST_F(TablaDeBolas, MasDeTrescientasCasillasDistintas) {
    auto centro = [](int i) { return std::pair{12 + 8 * (i % 75), 100 + 8 * (i / 75)}; };
    auto antes = foto_pantalla();
    const long sin_dibujar = bolas_sin_dibujar();
    for (int i = 0; i < MAX_BOLAS + 20; ++i) {
        auto [x, y] = centro(i);
        dibujar_pelota(x, y);
    }
    EXPECT_EQ(tabla_bolas.primera_bola, MAX_BOLAS);
    EXPECT_EQ(bolas_sin_dibujar() - sin_dibujar, 20);
    for (int i = 0; i < MAX_BOLAS + 20; ++i) {
        auto [x, y] = centro(i);
        bool dibujada = color_en(x, y) == GREEN;
        EXPECT_EQ(dibujada, i < MAX_BOLAS) << "ball " << i;
    }
    // A ball on a square already recorded still shows, and takes no entry.
    auto [x0, y0] = centro(0);
    dibujar_pelota(x0, y0);
    EXPECT_EQ(tabla_bolas.primera_bola, MAX_BOLAS);
    EXPECT_EQ(bolas_sin_dibujar() - sin_dibujar, 20);

    borrar_bolas_en_pantalla();
    EXPECT_EQ(pixeles_distintos(antes), 0);
    EXPECT_TRUE(tabla_bolas_vacia());

    auto [x, y] = centro(MAX_BOLAS + 5);
    dibujar_pelota(x, y);
    EXPECT_EQ(tabla_bolas.primera_bola, 1);
    EXPECT_EQ(color_en(x, y), GREEN);
    borrar_bolas_en_pantalla();
    EXPECT_EQ(pixeles_distintos(antes), 0);
    EXPECT_TRUE(tabla_bolas_vacia());
}

// A square recorded in one pass is recorded again in the next.
TEST_F(TablaDeBolas, LaMismaCasillaEnPasadasSucesivas) {
    auto antes = foto_pantalla();
    for (int pasada = 0; pasada < 3; ++pasada) {
        dibujar_pelota(180, 168);
        EXPECT_EQ(tabla_bolas.primera_bola, 1) << "pass " << pasada;
        EXPECT_EQ(color_en(180, 168), GREEN) << "pass " << pasada;
        borrar_bolas_en_pantalla();
        EXPECT_EQ(pixeles_distintos(antes), 0);
        EXPECT_TRUE(tabla_bolas_vacia());
    }
    EXPECT_EQ(guion.esperas(), 3);
}

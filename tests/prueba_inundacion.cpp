#include "entorno.h"

#include "flooding/inundacion.h"
#include "display/dibujo.h"
#include "network/red.h"

class Humo : public EntornoGrafo {};

TEST_F(Humo, Ejemplos) {
    cargar_red(RED_EJEMPLO);
    dibujar_grafo();
    EXPECT_EQ(inundacion1(0, 2), 17);
    EXPECT_EQ(ultima_ejecucion.pausas, 71);
    EXPECT_EQ(inundacion2(0, 2), 4);
    EXPECT_EQ(ultima_ejecucion.pausas, 21);
}

TEST_F(Humo, Malla) {
    cargar_red(red_malla());
    dibujar_grafo();
    EXPECT_EQ(inundacion3(5, 13), 39);
    EXPECT_EQ(inundacion1(0, 19), 0);
    EXPECT_EQ(ultima_ejecucion.max_en_vuelo, 295);
    EXPECT_EQ(inundacion4(0, 19), 7);
}

TEST_F(Humo, Diagonales) {
    cargar_red(red_malla_diagonales());
    dibujar_grafo();
    EXPECT_EQ(inundacion1(7, 15), 166793);
    EXPECT_EQ(ultima_ejecucion.max_en_vuelo, 133275);
}

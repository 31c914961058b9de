#include "entorno.h"

#include "flooding/direccion.h"
#include "network/red.h"

class Direccion : public EntornoGrafo {
  protected:
    void SetUp() override {
        EntornoGrafo::SetUp();
        colocar_nodos();
    }

    // A second whose draw gives `rango` among `cuenta` candidates.
    static long segundo_con_rango(int rango, int cuenta) {
        for (long s = 1000;; ++s) {
            sembrar(static_cast<unsigned>(s));
            if (azar() % cuenta == rango) {
                return s;
            }
        }
    }
};

// The neighbours of node 7 (column 3, row 2) by the code they have seen from it.
constexpr int VECINO_DE_7[8] = {2, 3, 8, 13, 12, 11, 6, 1};

TEST_F(Direccion, CodigosDesdeElNodo7) {
    for (int codigo = 0; codigo < 8; ++codigo) {
        EXPECT_EQ(situacion(7, VECINO_DE_7[codigo]), codigo) << "node " << VECINO_DE_7[codigo];
    }
    EXPECT_EQ(situacion(7, 7), 0);
}

TEST_F(Direccion, ParesDeNodos) {
    for (int n = 0; n < NODOS; ++n) {
        EXPECT_EQ(situacion(n, n), 0) << n;
    }
    // Only the signs of the differences count, not their size.
    const int pares[][3] = {{0, 19, 3}, {19, 0, 7}, {4, 15, 5}, {15, 4, 1},
                            {2, 17, 4}, {17, 2, 0}, {0, 6, 3}};
    for (const auto& p : pares) {
        EXPECT_EQ(situacion(p[0], p[1]), p[2]) << p[0] << " -> " << p[1];
    }
}

// No wrap between 7 and 0. The network is empty: adecuado looks at positions only.
TEST_F(Direccion, EnlacesAdecuadosPorDireccionGeneral) {
    const char* const adecuados[8] = {
        // codes 0..7 of the link
        "11000000", "11100000", "01110000", "00111000",
        "00011100", "00001110", "00000111", "00000011",
    };
    for (int g = 0; g < 8; ++g) {
        for (int codigo = 0; codigo < 8; ++codigo) {
            EXPECT_EQ(adecuado(g, 7, VECINO_DE_7[codigo]), adecuados[g][codigo] - '0')
                << "general " << g << ", link code " << codigo;
        }
    }
    EXPECT_EQ(adecuado(0, 7, 3), 1);
    EXPECT_EQ(adecuado(0, 7, 1), 0);
    EXPECT_EQ(adecuado(7, 7, 6), 1);
    EXPECT_EQ(adecuado(7, 7, 2), 0);
}

TEST_F(Direccion, EjemploEnLaMallaCompleta) {
    cargar_red(red_malla());
    struct Caso {
        int nodo, destino, general, cuenta;
        int eleccion_rango_0, eleccion_rango_1; // -1 when there is a single candidate
    };
    const Caso casos[] = {
        {7, 0, 7, 1, 6, -1}, {7, 13, 3, 2, 8, 12}, {7, 2, 0, 1, 2, -1},
        {1, 0, 6, 1, 0, -1}, {4, 19, 4, 1, 9, -1}, {6, 6, 0, 1, 1, -1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.nodo) + " towards " + std::to_string(caso.destino));
        int g = situacion(caso.nodo, caso.destino);
        EXPECT_EQ(g, caso.general);
        EXPECT_EQ(calculo_posibles(caso.nodo, g), caso.cuenta);
        if (caso.cuenta == 1) {
            // The single candidate, whatever is drawn.
            for (long s : {0L, 1L, 2L, 3L, 1766400000L}) {
                guion.segundos_fijados({s});
                EXPECT_EQ(aleatorio(g, caso.nodo, 1), caso.eleccion_rango_0) << "second " << s;
            }
        } else {
            guion.segundos_fijados({segundo_con_rango(0, 2), segundo_con_rango(1, 2)});
            EXPECT_EQ(aleatorio(g, caso.nodo, 2), caso.eleccion_rango_0);
            EXPECT_EQ(aleatorio(g, caso.nodo, 2), caso.eleccion_rango_1);
        }
    }
}

TEST_F(Direccion, SinEnlacesAdecuadosNoSeTocaElGenerador) {
    cargar_red(red_malla());
    EXPECT_EQ(calculo_posibles(0, 7), 0); // node 0 has links right and down only
    EXPECT_EQ(calculo_posibles(19, 3), 0);
    inicializa_tabla();
    for (int g = 0; g < 8; ++g) {
        EXPECT_EQ(calculo_posibles(7, g), 0);
    }

    sembrar(777);
    int esperado = azar();
    sembrar(777);
    guion.segundos_fijados({42});
    EXPECT_EQ(aleatorio(7, 0, 0), -1);
    EXPECT_EQ(azar(), esperado) << "the generator was reseeded or drawn";
    EXPECT_EQ(guion.segundos(), 42) << "the clock was read";
}

// Reseeded from the clock before every draw: within one second, the same count gives the same
// rank at any node, however many draws came before.
TEST_F(Direccion, DosLlamadasEnElMismoSegundo) {
    cargar_red(red_malla());
    // Node 7 towards 13 (general 3): candidates 8, 12. Node 6 towards 12 (general 3): 7, 11.
    bool vistos[2] = {false, false};
    for (long s = 1766400000L; s < 1766400040L; ++s) {
        guion.segundos_fijados({s, s, s});
        int a = aleatorio(3, 7, 2);
        int b = aleatorio(3, 6, 2);
        int otra = aleatorio(3, 7, 2);
        ASSERT_TRUE(a == 8 || a == 12) << a;
        int rango = a == 8 ? 0 : 1;
        EXPECT_EQ(b, rango == 0 ? 7 : 11) << "second " << s;
        EXPECT_EQ(otra, a) << "second " << s;
        vistos[rango] = true;
    }
    EXPECT_TRUE(vistos[0] && vistos[1]) << "the draws never changed with the second";
}

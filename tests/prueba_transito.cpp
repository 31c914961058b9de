/*
 * Checks how a packet travels along a link, one visit at a time. Each test fills the shared queue
 * `c`, has `dibujar_paquete` handle the packet at its head, and reads the outcome from the ball
 * table, the screen and the queue. A visit returns 0 when it draws a ball and puts the packet back
 * with `inc_pos` one higher, and 1 when `inc_pos` was already 10, which takes the packet out and
 * draws nothing.
 */
#include "entorno.h"

#include "display/bolas.h"
#include "display/dibujo.h"
#include "flooding/transito.h"
#include "network/red.h"
#include "platform/framebuffer.h"
#include "platform/graficos.h"

using namespace plataforma;

class Transito : public EntornoGrafo {
  protected:
    void SetUp() override {
        EntornoGrafo::SetUp();
        dibujar_grafo();
    }

    // One visit of the head packet; the centre of the ball it drew, if any.
    int visitar(int* xx = nullptr, int* yy = nullptr) {
        int antes = tabla_bolas.primera_bola;
        int final = dibujar_paquete(Consultar(&c));
        // A new ball lands in the slot `primera_bola` pointed to before the visit. With no ball
        // the outputs keep their old values, so a caller's -1 shows that nothing was drawn. Pass
        // both pointers or neither: only `xx` is tested.
        if (tabla_bolas.primera_bola == antes + 1 && xx != nullptr) {
            const bola& b = tabla_bolas.posicion[antes];
            *xx = b.x + 3;
            *yy = b.y + 3;
        }
        return final;
    }
};

// Nodes 0 (107, 168), 1 (214, 168), 5 (107, 246), 6 (214, 246), 19 (535, 402): the step is the
// difference divided by 10 first, so the last ball falls short of the far node.
TEST_F(Transito, PosicionesDeLasBolasAlLargoDelEnlace) {
    struct Caso {
        int origen, destino;
        int x0, y0, paso_x, paso_y;
    };
    // Division truncates toward zero: 19 to 0 gives -428 / 10 = -42, and 5 to 1 gives -78 / 10 =
    // -7.
    const Caso casos[] = {
        {0, 1, 107, 168, 10, 0},     {1, 0, 214, 168, -10, 0}, {0, 5, 107, 168, 0, 7},
        {5, 1, 107, 246, 10, -7},    {6, 6, 214, 246, 0, 0},   {0, 19, 107, 168, 42, 23},
        {19, 0, 535, 402, -42, -23},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.origen) + "->" + std::to_string(caso.destino));
        enviar_paquete(caso.origen, caso.destino, 5);
        for (int k = 0; k < 10; ++k) {
            int xx = -1, yy = -1;
            ASSERT_EQ(visitar(&xx, &yy), 0) << "step " << k;
            EXPECT_EQ(xx, caso.x0 + caso.paso_x * k) << "step " << k;
            EXPECT_EQ(yy, caso.y0 + caso.paso_y * k) << "step " << k;
            EXPECT_EQ(color_en(xx, yy), GREEN);
            // Empties the ball table at each step, as the check after the loop expects it at 0.
            quitar_bolas();
            ASSERT_EQ(long_cola(&c), 1);
            EXPECT_EQ(Consultar(&c).inc_pos, k + 1);
            EXPECT_EQ(Consultar(&c).contador, 5);
        }
        auto antes = foto_pantalla();
        EXPECT_EQ(visitar(), 1);
        EXPECT_EQ(Vacio(&c), 1);
        EXPECT_EQ(tabla_bolas.primera_bola, 0);
        EXPECT_EQ(pixeles_distintos(antes), 0);
    }
}

TEST_F(Transito, LlegadaNoDibujaYSacaLaCabeza) {
    // The fields are origin, destination, `inc_pos` and hop counter, so this packet has arrived
    // and the next has not.
    Meter(&c, {0, 1, 10, 3});
    Meter(&c, {5, 6, 2, 4});
    auto antes = foto_pantalla();
    paquetes p = Consultar(&c);
    EXPECT_EQ(dibujar_paquete(p), 1);
    EXPECT_EQ(tabla_bolas.primera_bola, 0);
    EXPECT_EQ(pixeles_distintos(antes), 0);
    ASSERT_EQ(long_cola(&c), 1);
    EXPECT_EQ(Consultar(&c).origen, 5);
    EXPECT_EQ(Consultar(&c).inc_pos, 2);
}

TEST_F(Transito, ElPaqueteMovidoVaAlFinal) {
    Meter(&c, {0, 1, 3, 7});
    Meter(&c, {1, 2, 0, 6});
    Meter(&c, {5, 1, 9, 4});
    int xx = 0, yy = 0;
    EXPECT_EQ(visitar(), 0);
    EXPECT_EQ(visitar(), 0);
    EXPECT_EQ(visitar(&xx, &yy), 0);
    EXPECT_EQ(xx, 197); // nine steps of 5->1
    EXPECT_EQ(yy, 183);
    const paquetes esperados[] = {{0, 1, 4, 7}, {1, 2, 1, 6}, {5, 1, 10, 4}};
    for (const paquetes& e : esperados) {
        ASSERT_EQ(Vacio(&c), 0);
        paquetes p = Consultar(&c);
        EXPECT_EQ(p.origen, e.origen);
        EXPECT_EQ(p.destino, e.destino);
        EXPECT_EQ(p.inc_pos, e.inc_pos);
        EXPECT_EQ(p.contador, e.contador);
        Sacar(&c);
    }
    EXPECT_EQ(Vacio(&c), 1);
    quitar_bolas();
}

TEST_F(Transito, UnaVisitaConLaColaAlMaximo) {
    const std::int32_t caben = POSICIONES_COLA - 1;
    for (std::int32_t i = 0; i < caben; ++i) {
        // The counter serves as a tag: the head carries 0 and the packet behind it 1.
        enviar_paquete(0, 1, i % 1000);
    }
    EXPECT_EQ(visitar(), 0);
    EXPECT_EQ(long_cola(&c), caben);
    EXPECT_EQ(Consultar(&c).contador, 1);
    EXPECT_EQ(Consultar(&c).inc_pos, 0);
    // `ultimo` is one past the last packet, so at 0 the last one sits in the array's final slot.
    paquetes cola = c.paq[c.ultimo == 0 ? POSICIONES_COLA - 1 : c.ultimo - 1];
    EXPECT_EQ(cola.contador, 0);
    EXPECT_EQ(cola.inc_pos, 1);
    quitar_bolas();
}

#include "entorno.h"

#include "queue/cola.h"

namespace {

constexpr std::int32_t CABEN = POSICIONES_COLA - 1; // packets the ring can tell from empty

// A packet that carries its number i in its fields, so that order and integrity can be checked.
paquetes numerado(std::int32_t i) {
    return {static_cast<std::int16_t>(i % 20), static_cast<std::int16_t>((i / 20) % 20),
            static_cast<std::int16_t>(i & 0x7fff), static_cast<std::int16_t>(i >> 15)};
}

std::int32_t numero(const paquetes& p) { return (p.contador << 15) | p.inc_pos; }

// Takes every packet out and checks they are desde, desde + 1, ... in that order.
void vaciar_en_orden(std::int32_t desde, std::int32_t cuantos) {
    for (std::int32_t i = 0; i < cuantos; ++i) {
        ASSERT_EQ(Vacio(&c), 0) << "empty after " << i << " of " << cuantos;
        paquetes p = Consultar(&c);
        ASSERT_EQ(numero(p), desde + i);
        ASSERT_EQ(p.origen, numerado(desde + i).origen);
        ASSERT_EQ(p.destino, numerado(desde + i).destino);
        Sacar(&c);
    }
    EXPECT_EQ(Vacio(&c), 1);
}

} // namespace

class ColaPaquetes : public EntornoGrafo {};

TEST_F(ColaPaquetes, UnPaqueteEntraYSaleCampoACampo) {
    EXPECT_EQ(Vacio(&c), 1);
    EXPECT_EQ(long_cola(&c), 0);
    Meter(&c, {3, 17, 9, -2});
    EXPECT_EQ(Vacio(&c), 0);
    EXPECT_EQ(long_cola(&c), 1);
    paquetes p = Consultar(&c);
    EXPECT_EQ(p.origen, 3);
    EXPECT_EQ(p.destino, 17);
    EXPECT_EQ(p.inc_pos, 9);
    EXPECT_EQ(p.contador, -2);
    EXPECT_EQ(Vacio(&c), 0) << "Consultar must leave the packet in place";
    Sacar(&c);
    EXPECT_EQ(Vacio(&c), 1);
}

TEST_F(ColaPaquetes, DaLaVueltaAlFinalDelAnillo) {
    c.primero = c.ultimo = POSICIONES_COLA - 1;
    Meter(&c, numerado(1));
    EXPECT_EQ(c.ultimo, 0);
    EXPECT_EQ(numero(c.paq[POSICIONES_COLA - 1]), 1);
    Meter(&c, numerado(2));
    EXPECT_EQ(c.ultimo, 1);
    EXPECT_EQ(numero(c.paq[0]), 2);
    EXPECT_EQ(long_cola(&c), 2);
    Sacar(&c);
    EXPECT_EQ(c.primero, 0);
    vaciar_en_orden(2, 1);
}

// The ring holds CABEN packets and no more; they come out intact and in order, also when the
// stretch they occupy crosses the end of the ring.
TEST_F(ColaPaquetes, LlenaASuCapacidadReal) {
    for (std::int32_t inicio : {0, POSICIONES_COLA / 2}) {
        SCOPED_TRACE(inicio);
        c.primero = c.ultimo = inicio;
        for (std::int32_t i = 0; i < CABEN - 1; ++i) {
            Meter(&c, numerado(i));
        }
        EXPECT_FALSE(Lleno(&c));
        Meter(&c, numerado(CABEN - 1));
        EXPECT_TRUE(Lleno(&c));
        EXPECT_EQ(Vacio(&c), 0);
        EXPECT_EQ(long_cola(&c), CABEN);
        vaciar_en_orden(0, CABEN);
        EXPECT_FALSE(Lleno(&c));
    }
}

// The transit step stores the moved packet before it removes the head: with the ring at its
// maximum the indices meet for a moment, and nothing may be lost or overwritten.
TEST_F(ColaPaquetes, GuardarAntesDeSacarConElAnilloAlMaximo) {
    c.primero = c.ultimo = 5;
    for (std::int32_t i = 0; i < CABEN; ++i) {
        Meter(&c, numerado(i));
    }
    for (std::int32_t vuelta = 0; vuelta < 10; ++vuelta) {
        paquetes cabeza = Consultar(&c);
        Meter(&c, numerado(CABEN + vuelta));
        EXPECT_EQ(numero(Consultar(&c)), numero(cabeza)) << "the store overwrote the head";
        Sacar(&c);
        EXPECT_EQ(long_cola(&c), CABEN);
        EXPECT_TRUE(Lleno(&c));
    }
    vaciar_en_orden(10, CABEN);
}

TEST_F(ColaPaquetes, CrearVaciaEnSuSitio) {
    c.primero = c.ultimo = POSICIONES_COLA - 3;
    for (std::int32_t i = 0; i < 100; ++i) {
        Meter(&c, numerado(i));
    }
    Sacar(&c);
    Crear(&c);
    EXPECT_EQ(c.primero, 0);
    EXPECT_EQ(c.ultimo, 0);
    EXPECT_EQ(Vacio(&c), 1);
    EXPECT_EQ(long_cola(&c), 0);
    Meter(&c, numerado(7));
    vaciar_en_orden(7, 1);
}

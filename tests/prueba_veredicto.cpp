// The check of a student's answer: against the exercise's figures, which the run gave, for each
// kind of question, with the answers a student types, right, wrong and unreadable.

#include "entorno.h"

#include <string>

#include "ejercicios/veredicto.h"

namespace {

Ejercicio ejercicio(const char* red, Pregunta tipo, int metodo, int origen, int destino,
                    int nodo = -1) {
    Planteamiento p;
    p.red = red;
    p.tipo = tipo;
    p.metodo = tipo == Pregunta::Orden ? 0 : metodo;
    p.origen = origen;
    p.destino = destino;
    p.saltos = 7;
    p.nodo = nodo;
    Ejercicio e;
    std::string error;
    EXPECT_TRUE(plantear(p, e, error)) << error;
    return e;
}

enum class Esperado { Bien, Mal, NoSeLee };

struct CasoRespuesta {
    const char* respuesta;
    Esperado esperado;
};

void comprobar(const Ejercicio& e, std::initializer_list<CasoRespuesta> casos) {
    for (const CasoRespuesta& c : casos) {
        SCOPED_TRACE(std::string("answer \"") + c.respuesta + "\"");
        const Veredicto v = comprobar_respuesta(e, c.respuesta);
        EXPECT_EQ(v.leida, c.esperado != Esperado::NoSeLee) << v.motivo;
        EXPECT_EQ(v.bien, c.esperado == Esperado::Bien);
        EXPECT_EQ(v.motivo.empty(), v.leida);
    }
}

} // namespace

// Improved flooding from 0 to 2 on the worked example transmits 4.
TEST(Veredicto, LaCuenta) {
    const Ejercicio e = ejercicio(RED_EJEMPLO, Pregunta::Cuenta, 2, 0, 2);
    ASSERT_EQ(e.valor, 4);
    const std::string treinta_cifras(30, '4');
    const std::string diez_mil_letras(10000, 'x');
    comprobar(e, {{"4", Esperado::Bien},
                  {" 4 paquetes", Esperado::Bien},
                  {"0004", Esperado::Bien},
                  {"5", Esperado::Mal},
                  {"0", Esperado::Mal},
                  {"ninguna", Esperado::Mal},
                  {"", Esperado::NoSeLee},
                  {"cuatro", Esperado::NoSeLee},
                  {"4 5", Esperado::NoSeLee},
                  {treinta_cifras.c_str(), Esperado::NoSeLee},
                  {diez_mil_letras.c_str(), Esperado::NoSeLee}});
}

// Node 1 gets its first copy from 0 and, with improved flooding, sends it on to 2 and 5; node 2,
// the destination, keeps its copy.
TEST(Veredicto, ElReenvio) {
    const Ejercicio reenvia = ejercicio(RED_EJEMPLO, Pregunta::Reenvio, 2, 0, 2, 1);
    comprobar(reenvia, {{"2 5", Esperado::Bien},
                        {"5, 2", Esperado::Bien},
                        {"a 2 y 5", Esperado::Bien},
                        {"2, 2, 5", Esperado::Bien},
                        {"2", Esperado::Mal},
                        {"0 2 5", Esperado::Mal},
                        {"ninguno", Esperado::Mal},
                        {"25", Esperado::NoSeLee},
                        {"todos", Esperado::NoSeLee}});
    const Ejercicio descarta = ejercicio(RED_EJEMPLO, Pregunta::Reenvio, 2, 0, 2, 2);
    ASSERT_TRUE(descarta.hacia.empty());
    comprobar(descarta, {{"ninguno", Esperado::Bien},
                         {"No la reenvía: es el destino", Esperado::Bien},
                         {"Descarta", Esperado::Bien},
                         {"1", Esperado::Mal}});
}

// The order the core gives is right, its reverse wrong; methods that tie go either way.
TEST(Veredicto, ElOrden) {
    const Ejercicio e = ejercicio(RED_EJEMPLO, Pregunta::Orden, 0, 0, 2);
    ASSERT_EQ(e.orden.size(), 4u);
    std::string dado, al_reves;
    for (int m : e.orden) {
        dado += std::to_string(m) + " ";
        al_reves = std::to_string(m) + " < " + al_reves;
    }
    ASSERT_LT(e.paquetes[std::size_t(e.orden.front() - 1)],
              e.paquetes[std::size_t(e.orden.back() - 1)]);
    comprobar(e, {{dado.c_str(), Esperado::Bien},
                  {al_reves.c_str(), Esperado::Mal},
                  {"1 2 3", Esperado::NoSeLee},
                  {"1 2 3 3", Esperado::NoSeLee},
                  {"1 2 3 4 5", Esperado::NoSeLee}});
    // On the line 0-1-2 every method transmits 2.
    const Ejercicio empate = ejercicio(RED_LINEA, Pregunta::Orden, 0, 0, 2);
    ASSERT_EQ(empate.paquetes, (std::array<std::int64_t, NUM_METODOS>{2, 2, 2, 2}));
    comprobar(empate, {{"1 2 3 4", Esperado::Bien}, {"4 = 3 = 2 = 1", Esperado::Bien}});
}

// The first copy reaches 2 after two links, and the least hop counter that gets one there is 2.
TEST(Veredicto, LaLlegadaYElMenorContador) {
    for (Pregunta tipo : {Pregunta::Llegada, Pregunta::MenorContador}) {
        const Ejercicio e = ejercicio(RED_EJEMPLO, tipo, 1, 0, 2);
        ASSERT_EQ(e.valor, 2);
        comprobar(e, {{"2", Esperado::Bien},
                      {"3", Esperado::Mal},
                      {"ninguna", Esperado::Mal},
                      {"nada que ver", Esperado::Mal},
                      {"?", Esperado::NoSeLee}});
    }
}

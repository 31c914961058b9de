// inundar's figures over every pair and method against those it gave when every run was drawn,
// recorded in tests/cifras/ with --reloj 1766400000; and a drawn run against one that is not.

#include "casos.h"
#include "entorno.h"
#include "programa_inundar.h"

#include <fstream>

#include "network/red.h"

namespace {

struct CasoCifras {
    const char* nombre;
    const char* red;
    const char* grabadas; // file under tests/cifras/
    const char* opciones;
};

const CasoCifras CASOS_CIFRAS[] = {
    {"malla", "malla.txt", "malla_todos.jsonl", ""},
    {"malla_saltos_7", "malla.txt", "malla_todos.jsonl", "--saltos 7"},
    {"diagonales", "malla_diagonales.txt", "malla_diagonales_todos.jsonl", ""},
    {"diagonales_saltos_7", "malla_diagonales.txt", "malla_diagonales_todos.jsonl", "--saltos 7"},
};

void PrintTo(const CasoCifras& caso, std::ostream* os) { *os << caso.nombre; }

std::vector<std::string> lineas_de(const std::string& ruta) {
    std::string texto;
    EXPECT_TRUE(leer_archivo(ruta.c_str(), &texto)) << ruta;
    return lineas(texto);
}

// The links that leave every node of a network file of examples/.
std::vector<int> enlaces_de(const char* red) {
    std::string texto, ruta = std::string(CARPETA_EJEMPLOS) + "/" + red;
    EXPECT_TRUE(leer_archivo(ruta.c_str(), &texto)) << ruta;
    std::int16_t matriz[NODOS][NODOS] = {};
    leer_red(texto, matriz);
    std::vector<int> enlaces(NODOS, 0);
    for (int n = 0; n < NODOS; ++n) {
        for (int m = 0; m < NODOS; ++m) {
            enlaces[n] += matriz[n][m];
        }
    }
    return enlaces;
}

Objeto sin(Objeto o, const std::string& clave) {
    std::erase_if(o, [&](const auto& campo) { return campo.first == clave; });
    return o;
}

} // namespace

class InundarCifras : public ::testing::TestWithParam<CasoCifras> {};

// Every key recorded keeps its value and its place; the packets sent come beside them, and in
// methods 1 and 2 exceed grafo's count by the origin's first emission, one packet a link, less
// the one that count starts with.
TEST_P(InundarCifras, TodosLosParesComoAntes) {
    const CasoCifras& caso = GetParam();
    Salida s = inundar(std::string("--todos --json --reloj 1766400000 ") + caso.opciones + " " +
                       ejemplo(caso.red));
    ASSERT_EQ(s.estado, 0) << s.errores;
    std::vector<std::string> ahora = lineas(s.salida);
    std::vector<std::string> antes = lineas_de(std::string(CARPETA_CIFRAS) + "/" + caso.grabadas);
    ASSERT_EQ(antes.size(), 1520u);
    ASSERT_EQ(ahora.size(), antes.size());
    std::vector<int> enlaces = enlaces_de(caso.red);
    for (std::size_t i = 0; i < ahora.size(); ++i) {
        Objeto o = objeto_json(ahora[i]);
        ASSERT_EQ(sin(o, "paquetes_enviados"), objeto_json(antes[i])) << ahora[i];
        ASSERT_EQ(o[5].first, "paquetes_enviados");
        if (valor(o, "metodo") == "1" || valor(o, "metodo") == "2") {
            long esperados = std::stol(valor(o, "paquetes_transmitidos")) - 1 +
                             enlaces[std::stoi(valor(o, "origen"))];
            ASSERT_EQ(valor(o, "paquetes_enviados"), std::to_string(esperados)) << ahora[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grabadas, InundarCifras, ::testing::ValuesIn(CASOS_CIFRAS),
                         [](const auto& info) { return std::string(info.param.nombre); });

class InundarDibujado : public ::testing::TestWithParam<CasoInundacion> {};

// A run that draws every ball for its GIF gives the same figures as one that draws nothing.
TEST_P(InundarDibujado, MismasCifrasQueSinDibujar) {
    const CasoInundacion& caso = GetParam();
    std::string par = "--json -m " + std::to_string(caso.metodo) + " -o " +
                      std::to_string(caso.origen) + " -d " + std::to_string(caso.destino) +
                      " --reloj " + std::to_string(caso.reloj) + " --saltos " +
                      std::to_string(caso.saltos) + " " + ejemplo(caso.red);
    Salida sin_dibujar = inundar(par);
    Salida dibujada = inundar("--gif '" + archivo_temporal("r.gif", "") + "' " + par);
    ASSERT_EQ(dibujada.estado, 0) << dibujada.errores;
    EXPECT_EQ(dibujada.salida, sin_dibujar.salida);
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, InundarDibujado, ::testing::ValuesIn(CASOS_INUNDACION),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The runs that stop before their end, drawn for a GIF and not: a full queue in the middle of
// an arrival pass, the time limit in the middle of the passes along a link and at an arrival,
// method 4 drawing from a clock that moves on for a minute.
TEST(InundarDibujado, LasParadasComoSinDibujar) {
    const std::string casos[] = {
        "-m 1 -o 7 -d 15 --saltos 15 --reloj 5 " + ejemplo("malla_diagonales.txt"),
        "-m 1 -o 7 -d 15 --saltos 15 --reloj 5 --limite 3 " + ejemplo("malla_diagonales.txt"),
        "-m 3 -o 0 -d 19 --reloj 0 --limite 0.5 " + ejemplo("malla.txt"),
        "-m 2 -o 6 -d 2 --reloj 0 --limite 1.32 " + ejemplo("aleatoria_sin_fin.txt"),
        "-m 4 -o 6 -d 2 --reloj 1766400007 --limite 30 " + ejemplo("aleatoria_sin_fin.txt"),
        "-m 4 -o 11 -d 1 --reloj 1766400000 --limite 60 " + ejemplo("aleatoria_creciente.txt"),
    };
    for (const std::string& par : casos) {
        SCOPED_TRACE(par);
        Salida sin_dibujar = inundar("--json " + par);
        Salida dibujada = inundar("--gif '" + archivo_temporal("r.gif", "") + "' --json " + par);
        ASSERT_EQ(dibujada.estado, 0) << dibujada.errores;
        EXPECT_EQ(dibujada.salida, sin_dibujar.salida);
        EXPECT_NE(valor(objeto_json(sin_dibujar.salida), "fin"), "\"fin\"");
    }
}

#include "entorno.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "casos.h"
#include "control/programa.h"
#include "display/dibujo.h"
#include "network/red.h"
#include "platform/graficos.h"

using namespace plataforma;

namespace {

using Ventana = std::vector<std::string>; // the four rows of the dialogue window

std::string utf8(std::u32string_view texto) {
    std::string s;
    for (char32_t c : texto) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else {
            s += static_cast<char>(0xc0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return s;
}

// A window row as the texts written at their columns make it, later ones over earlier ones.
std::string fila(std::initializer_list<std::pair<int, std::u32string_view>> escritos) {
    std::u32string celdas(78, U' ');
    for (auto [columna, texto] : escritos) {
        celdas.replace(static_cast<std::size_t>(columna - 1), texto.size(), texto);
    }
    return utf8(celdas.substr(0, celdas.find_last_not_of(U' ') + 1));
}

const Ventana MENU = {
    fila({{5, U"Eliga opción : "}, {22, U"1-. Inundación simple."}}),
    fila({{22, U"2-. Inundación mejorado."}}),
    fila({{22, U"3-. Inundación selectiva."}}),
    fila({{22, U"4-. Inundación aleatoria."}}),
};
const std::string NOTA_1 =
    fila({{5, U"Los nodos se encuentran numerados del 0 al 19, siendo el 0 "}});
const std::string NOTA_2 =
    fila({{5, U"el nodo sup.izq, y el 19 el inf.der. Los nodos se numeran de izq a der."}});
const std::string ORIGEN = fila({{5, U"Origen : "}});
const std::string DESTINO = fila({{5, U"Destino : "}});
constexpr std::u32string_view PREGUNTA = U" ¿Desea repetir (s/n)? : ";

// The number written with "%2d" at column 13, over the prompt's own text.
std::string origen_es(std::u32string_view dos_cifras) {
    return fila({{5, U"Origen : "}, {13, dos_cifras}});
}

Ventana resultado(std::int64_t paquetes, std::u32string_view eco = U"") {
    std::string linea = "Numero de paquetes transmitidos : " + std::to_string(paquetes);
    std::u32string linea32(linea.begin(), linea.end());
    return {"", fila({{25, linea32}}), fila({{28, PREGUNTA}, {28 + PREGUNTA.size(), eco}}), ""};
}

// RED_EJEMPLO from 0 to 2, whose runs have known figures.
const CasoInundacion& SIMPLE = caso_conocido("simple_ejemplo");
const CasoInundacion& MEJORADO = caso_conocido("mejorado_ejemplo");

// The scripted keys, which also keep the window's text at the moment they run out: the screen
// that the user would be looking at while the program waits for the next key.
class Teclado : public BackendGuion {
  public:
    Ventana al_acabarse;

    Tecla siguiente_tecla() override {
        if (teclas_pendientes() == 0 && al_acabarse.empty()) {
            for (int f = 1; f <= 4; ++f) {
                al_acabarse.push_back(texto_en_celdas(2, f + 1, 78));
            }
        }
        return BackendGuion::siguiente_tecla();
    }
};

} // namespace

class Dialogo : public EntornoGrafo {
  protected:
    void SetUp() override {
        EntornoGrafo::SetUp();
        usar_backend(&teclado);
    }

    // Keys as typed, '\n' for Enter and '\b' for Backspace.
    void teclear(std::string_view teclas) {
        for (char c : teclas) {
            teclado.pulsar(c == '\b' ? Tecla{TipoTecla::Retroceso, 0}
                                     : caracter(static_cast<unsigned char>(c)));
        }
    }

    int ejecutar(const std::string& texto_red = RED_EJEMPLO) {
        std::string ruta = archivo_temporal("red.txt", texto_red);
        char programa[] = "grafo";
        char* argv[] = {programa, ruta.data(), nullptr};
        return programa_grafo(2, argv);
    }

    Ventana ventana_ahora() const {
        Ventana v;
        for (int f = 1; f <= 4; ++f) {
            v.push_back(fila_ventana(f));
        }
        return v;
    }

    Teclado teclado;
};

namespace {

struct CasoDialogo {
    const char* nombre;
    const char* teclas;
    Ventana ventana; // when the keys ran out
};

// The case's name, for the test list.
void PrintTo(const CasoDialogo& caso, std::ostream* os) { *os << caso.nombre; }

std::string nombre_caso(const ::testing::TestParamInfo<CasoDialogo>& info) {
    return info.param.nombre;
}

} // namespace

class DialogoTeclas : public Dialogo, public ::testing::WithParamInterface<CasoDialogo> {};

TEST_P(DialogoTeclas, VentanaAlAcabarseLasTeclas) {
    teclear(GetParam().teclas);
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(teclado.teclas_pendientes(), 0u);
    EXPECT_EQ(teclado.al_acabarse, GetParam().ventana);
    EXPECT_FALSE(teclado.abierto()) << "graphics left at the end of input";
}

INSTANTIATE_TEST_SUITE_P(
    Metodo, DialogoTeclas,
    ::testing::Values(
        CasoDialogo{"nada_tecleado", "", MENU}, CasoDialogo{"cero", "0\n", MENU},
        CasoDialogo{"cinco", "5\n", MENU}, CasoDialogo{"menos_uno", "-1\n", MENU},
        CasoDialogo{"letra", "x\n", MENU}, CasoDialogo{"cifra_seguida_de_letra", "2x\n", MENU},
        CasoDialogo{"signo_solo", "+\n", MENU}, CasoDialogo{"enter_solo", "\n\n\n", MENU},
        CasoDialogo{"aceptado_tras_rechazos", "0\n5\n-1\nx\n\n2\n", {NOTA_1, NOTA_2, ORIGEN, ""}},
        CasoDialogo{"mas_tres", "+3\n", {NOTA_1, NOTA_2, ORIGEN, ""}},
        CasoDialogo{"retroceso", "5\b2\n", {NOTA_1, NOTA_2, ORIGEN, ""}},
        CasoDialogo{"enter_tras_la_cifra_basta", "4\n", {NOTA_1, NOTA_2, ORIGEN, ""}},
        CasoDialogo{"blanco_tras_la_cifra_basta", "1 ", {NOTA_1, NOTA_2, ORIGEN, ""}}),
    nombre_caso);

INSTANTIATE_TEST_SUITE_P(
    Nodos, DialogoTeclas,
    ::testing::Values(
        CasoDialogo{"origen_20", "2\n20\n", {NOTA_1, NOTA_2, ORIGEN, ""}},
        CasoDialogo{"origen_menos_1", "2\n-1\n", {NOTA_1, NOTA_2, ORIGEN, ""}},
        CasoDialogo{"origen_letra", "2\nq\n", {NOTA_1, NOTA_2, ORIGEN, ""}},
        // A one-digit origin leaves the label's blank; two digits fill it.
        CasoDialogo{"origen_0", "2\n0\n", {NOTA_1, NOTA_2, origen_es(U" 0"), DESTINO}},
        CasoDialogo{"origen_19", "2\n19\n", {NOTA_1, NOTA_2, origen_es(U"19"), DESTINO}},
        CasoDialogo{"origen_mas_7", "2\n+7\n", {NOTA_1, NOTA_2, origen_es(U" 7"), DESTINO}},
        CasoDialogo{
            "origen_tras_enter_solo", "2\n\n\n4\n", {NOTA_1, NOTA_2, origen_es(U" 4"), DESTINO}},
        // The refused entry is dropped whole: neither 12 nor 1 and then 2 for the destination.
        CasoDialogo{
            "origen_con_letra_en_medio", "2\n1x2\n", {NOTA_1, NOTA_2, origen_es(U" 2"), DESTINO}},
        CasoDialogo{"origen_retroceso", "2\n15\b\n", {NOTA_1, NOTA_2, origen_es(U" 1"), DESTINO}},
        CasoDialogo{"origen_retroceso_de_mas",
                    "2\n1\b\b\b17\n",
                    {NOTA_1, NOTA_2, origen_es(U"17"), DESTINO}},
        CasoDialogo{
            "destino_rechazado", "2\n0\n20\n-1\nq\n", {NOTA_1, NOTA_2, origen_es(U" 0"), DESTINO}}),
    nombre_caso);

INSTANTIATE_TEST_SUITE_P(
    Repetir, DialogoTeclas,
    ::testing::Values(
        CasoDialogo{"resultado_y_pregunta", "2\n0\n2\n", resultado(MEJORADO.paquetes)},
        CasoDialogo{"el_metodo_elegido_es_el_que_corre", "1\n0\n2\n", resultado(SIMPLE.paquetes)},
        // Only method 3 gives 2 here: 0-1 and 1-2, both towards node 2.
        CasoDialogo{"mas_tres_es_tres", "+3\n0\n2\n", resultado(2)},
        // From 1 to itself: the count starts at 1 whatever 1 sends, then 0 and 5 send to each
        // other.
        CasoDialogo{"origen_igual_a_destino", "2\n1\n1\n", resultado(3)},
        CasoDialogo{"eco_y_retroceso", "2\n0\n2\nsx\b", resultado(MEJORADO.paquetes, U"s")},
        CasoDialogo{"x_s_enter_en_una_linea", "2\n0\n2\nxs\n", MENU},
        CasoDialogo{"s_mayuscula", "2\n0\n2\nS\n", MENU},
        // After "s" nothing is preselected: origin and destination are asked again.
        CasoDialogo{"s_vuelve_a_preguntar_todo",
                    "2\n0\n2\ns\n2\n5\n",
                    {NOTA_1, NOTA_2, origen_es(U" 5"), DESTINO}}),
    nombre_caso);

namespace {

struct CasoFin {
    const char* nombre;
    const char* teclas;
    long pausas; // of all the runs, which tells how many repetitions there were
};

// The case's name, for the test list.
void PrintTo(const CasoFin& caso, std::ostream* os) { *os << caso.nombre; }

} // namespace

class DialogoFin : public Dialogo, public ::testing::WithParamInterface<CasoFin> {};

TEST_P(DialogoFin, TerminaTrasBorrarLaVentana) {
    teclear(GetParam().teclas);
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(teclado.teclas_pendientes(), 0u);
    EXPECT_TRUE(teclado.al_acabarse.empty()) << "ended by the answer, not by the end of input";
    EXPECT_EQ(teclado.esperas(), GetParam().pausas);
    EXPECT_EQ(ventana_ahora(), Ventana(4, ""));
    EXPECT_FALSE(teclado.abierto());
    EXPECT_EQ(P, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Respuestas, DialogoFin,
    ::testing::Values(
        CasoFin{"n", "2\n0\n2\nn\n", MEJORADO.pausas},
        CasoFin{"N", "2\n0\n2\nN\n", MEJORADO.pausas},
        CasoFin{"x_y_luego_n", "2\n0\n2\nx\nn\n", MEJORADO.pausas},
        CasoFin{"s_borrada_y_n", "2\n0\n2\ns\bn\n", MEJORADO.pausas},
        // The line end left after "s" is refused at the second question before "n" is read.
        CasoFin{"dos_repeticiones", "2\n0\n2\ns\n1\n0\n2\nn\n", MEJORADO.pausas + SIMPLE.pausas}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Dialogo, LaNuevaRepeticionNoMuestraLasMarcas) {
    teclear("2\n0\n2\ns\n");
    EXPECT_EQ(ejecutar(), 0);
    ASSERT_EQ(teclado.al_acabarse, MENU);
    for (int nodo : {0, 2}) {
        EXPECT_EQ(color_en(red[nodo].posicionx + 1, red[nodo].posiciony - 5), BLUE)
            << "screen of node " << nodo;
    }
}

namespace {

// Keys nobody means to type: long numbers, held keys, a very long answer.
const std::string TREINTA_CIFRAS = "2" + std::string(29, '7') + "\n";
const std::string METODO_MANTENIDO = std::string(300, '2') + "\n";
const std::string ORIGEN_MANTENIDO = "2\n" + std::string(300, 'x') + "\n";
const std::string DESTINO_MANTENIDO = "2\n0\n" + std::string(300, '9') + "\n2\n";
const std::string REPETIR_MANTENIDO = "2\n0\n2\n" + std::string(300, 'x');
const std::string LINEA_DE_MIL = "2\n0\n2\n" + std::string(999, 'x') + "s\n";
// What fits of the echo: the row ends at the window's right side, and nothing scrolls.
const std::u32string ECO_HASTA_EL_BORDE(78 - 27 - PREGUNTA.size(), U'x');

} // namespace

INSTANTIATE_TEST_SUITE_P(
    EntradasMalas, DialogoTeclas,
    ::testing::Values(CasoDialogo{"treinta_cifras", TREINTA_CIFRAS.c_str(), MENU},
                      CasoDialogo{"signo_menos_solo", "-\n", MENU},
                      CasoDialogo{"enter_solo_en_cada_pregunta", "\n\n2\n\n0\n\n2\n",
                                  resultado(MEJORADO.paquetes)},
                      CasoDialogo{"cifra_mantenida_en_el_metodo", METODO_MANTENIDO.c_str(), MENU},
                      CasoDialogo{"letra_mantenida_en_el_origen",
                                  ORIGEN_MANTENIDO.c_str(),
                                  {NOTA_1, NOTA_2, ORIGEN, ""}},
                      CasoDialogo{"cifra_mantenida_en_el_destino", DESTINO_MANTENIDO.c_str(),
                                  resultado(MEJORADO.paquetes)},
                      CasoDialogo{"letra_mantenida_al_repetir", REPETIR_MANTENIDO.c_str(),
                                  resultado(MEJORADO.paquetes, ECO_HASTA_EL_BORDE)},
                      CasoDialogo{"linea_de_mil_al_repetir", LINEA_DE_MIL.c_str(), MENU}),
    nombre_caso);

namespace {

// Predicting, turned on with F3 before the keys: the guess is asked beside the origin's row,
// the reason it is asked again beside the destination's.
constexpr std::u32string_view PREDICCION = U"¿Cuántos paquetes crees que se transmitirán? ";
constexpr std::u32string_view VACIA = U"Escribe un número y pulsa Intro.";
constexpr std::u32string_view LETRAS = U"Solo cifras: escribe un número y pulsa Intro.";
constexpr std::u32string_view NEGATIVA = U"No puede ser negativo: escribe 0 o más.";
constexpr std::u32string_view GRANDE = U"Demasiado grande: 9 cifras como mucho.";

Ventana se_pregunta(std::u32string_view motivo = U"") {
    return {NOTA_1, NOTA_2, fila({{5, U"Origen : "}, {13, U" 0"}, {25, PREDICCION}}),
            fila({{5, U"Destino : "}, {13, U" 2"}, {25, motivo}})};
}

// The result line with the guess on its left, and the count's breakdown by links travelled on
// the last row.
Ventana predicho(std::int64_t paquetes, std::u32string_view prediccion,
                 std::u32string_view desglose) {
    Ventana v = resultado(paquetes);
    std::string linea = "Numero de paquetes transmitidos : " + std::to_string(paquetes);
    v[1] = fila({{1, prediccion}, {25, std::u32string(linea.begin(), linea.end())}});
    v[3] = fila({{1, desglose}});
    return v;
}

// Improved flooding from 0 to 2: the origin's copy, then the three copies sent by 1 and 5.
const std::u32string_view DESGLOSE_MEJORADO = U"1 + 3 = 4 transmitidos · 2 duplicadas";

const std::string DIEZ_CIFRAS = "2\n0\n2\n1234567890\n";
const std::string DIEZ_MIL_CIFRAS = "2\n0\n2\n" + std::string(10000, '9') + "\n";
const std::string CEROS_DELANTE = "2\n0\n2\n" + std::string(20, '0') + "7\n";

} // namespace

class DialogoPrediciendo : public Dialogo, public ::testing::WithParamInterface<CasoDialogo> {};

TEST_P(DialogoPrediciendo, VentanaAlAcabarseLasTeclas) {
    teclado.pulsar({TipoTecla::F3, 0});
    teclear(GetParam().teclas);
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(teclado.teclas_pendientes(), 0u);
    EXPECT_EQ(teclado.al_acabarse, GetParam().ventana);
}

INSTANTIATE_TEST_SUITE_P(
    Prediccion, DialogoPrediciendo,
    ::testing::Values(
        CasoDialogo{"se_pregunta_tras_el_destino", "2\n0\n2\n", se_pregunta()},
        CasoDialogo{"y_se_ve_junto_al_resultado", "2\n0\n2\n7\n",
                    predicho(MEJORADO.paquetes, U"Predicción : 7", DESGLOSE_MEJORADO)},
        CasoDialogo{"cero", "2\n0\n2\n0\n",
                    predicho(MEJORADO.paquetes, U"Predicción : 0", DESGLOSE_MEJORADO)},
        CasoDialogo{"menos_cero_es_cero", "2\n0\n2\n-0\n",
                    predicho(MEJORADO.paquetes, U"Predicción : 0", DESGLOSE_MEJORADO)},
        CasoDialogo{"ceros_delante", CEROS_DELANTE.c_str(),
                    predicho(MEJORADO.paquetes, U"Predicción : 7", DESGLOSE_MEJORADO)},
        CasoDialogo{"nueve_cifras", "2\n0\n2\n999999999\n",
                    predicho(MEJORADO.paquetes, U"Predicción : 999999999", DESGLOSE_MEJORADO)},
        CasoDialogo{"retroceso", "2\n0\n2\n45\b\n",
                    predicho(MEJORADO.paquetes, U"Predicción : 4", DESGLOSE_MEJORADO)},
        // Asked again after every refusal, the last reason shown until it is answered.
        CasoDialogo{"aceptada_tras_rechazos", "2\n0\n2\n\nx\n-3\n12\n",
                    predicho(MEJORADO.paquetes, U"Predicción : 12", DESGLOSE_MEJORADO)},
        // "s" asks everything again, the guess too.
        CasoDialogo{"s_la_pregunta_otra_vez", "2\n0\n2\n7\ns\n2\n0\n2\n", se_pregunta()}),
    nombre_caso);

INSTANTIATE_TEST_SUITE_P(
    PrediccionRechazada, DialogoPrediciendo,
    ::testing::Values(CasoDialogo{"enter_solo", "2\n0\n2\n\n", se_pregunta(VACIA)},
                      CasoDialogo{"letra", "2\n0\n2\nx", se_pregunta(LETRAS)},
                      // The Enter that ends a refused entry says nothing new; the next one does,
                      // and its shorter reason leaves nothing of the longer one.
                      CasoDialogo{"letra_y_enter", "2\n0\n2\nx\n", se_pregunta(LETRAS)},
                      CasoDialogo{"letra_y_dos_enter", "2\n0\n2\nx\n\n", se_pregunta(VACIA)},
                      CasoDialogo{"cifra_seguida_de_letra", "2\n0\n2\n5x\n", se_pregunta(LETRAS)},
                      CasoDialogo{"signo_solo", "2\n0\n2\n+\n", se_pregunta(LETRAS)},
                      CasoDialogo{"negativa", "2\n0\n2\n-5\n", se_pregunta(NEGATIVA)},
                      CasoDialogo{"retroceso_hasta_vaciar", "2\n0\n2\n5\b\n", se_pregunta(VACIA)},
                      CasoDialogo{"diez_cifras", DIEZ_CIFRAS.c_str(), se_pregunta(GRANDE)},
                      CasoDialogo{"diez_mil_cifras", DIEZ_MIL_CIFRAS.c_str(), se_pregunta(GRANDE)}),
    nombre_caso);

// F3 twice, or not at all: the dialogue is the design's, screen for screen of its window.
TEST_F(Dialogo, PredecirDosVecesEsElDialogoDeSiempre) {
    teclado.pulsar({TipoTecla::F3, 0});
    teclado.pulsar({TipoTecla::F3, 0});
    teclear("2\n0\n2\n");
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(teclado.al_acabarse, resultado(MEJORADO.paquetes));
}

// F3 during a run is heard there, for the next question; the run goes on as it was.
TEST_F(Dialogo, PredecirDuranteLaEjecucionValeParaLaSiguiente) {
    teclado.tecla_en_espera(5, {TipoTecla::F3, 0});
    teclear("2\n0\n2\ns\n2\n0\n2\n");
    EXPECT_EQ(ejecutar(), 0);
    EXPECT_EQ(teclado.esperas(), MEJORADO.pausas);
    EXPECT_EQ(teclado.al_acabarse, se_pregunta());
}

// The breakdown too long for the row loses its duplicates first: simple flooding from 7 to 15
// on the grid with every diagonal.
TEST_F(Dialogo, ElDesgloseLargoCabeEnSuFila) {
    teclado.pulsar({TipoTecla::F3, 0});
    teclear("1\n7\n15\n1\n");
    std::string ruta = archivo_temporal("red.txt", red_malla_diagonales());
    char programa[] = "grafo";
    char* argv[] = {programa, ruta.data(), nullptr};
    EXPECT_EQ(programa_grafo(2, argv), 0);
    ASSERT_EQ(teclado.al_acabarse.size(), 4u);
    EXPECT_EQ(teclado.al_acabarse[3],
              "1 + 47 + 222 + 1068 + 5374 + 26807 + 133274 = 166793 transmitidos");
}

// The line beside the picture follows each question: the keys typed so far, which the picture
// does not show, and, once an answer is refused, why, until one is taken; nothing between
// questions. A letter is refused as a number out of range is; the repeat question too.
TEST_F(Dialogo, LaPreguntaDiceLoTecleadoYPorQueSeRepite) {
    struct Estado {
        std::string que, tecleado, motivo;
        bool operator==(const Estado&) const = default;
    };
    std::vector<Estado> estados;
    teclado.al_preguntar = [&estados](const Pregunta& p) {
        estados.push_back({std::string(p.que), std::string(p.tecleado), std::string(p.motivo)});
    };
    teclear("7\n2\n25\bx3\n12\b9\nx\nn\n");
    EXPECT_EQ(ejecutar(), 0);
    const std::string metodo = "El método ha de ser 1, 2, 3 o 4", nodos = "Los nodos van de 0 a 19";
    const std::string repetir = "¿Desea repetir? (s/n)", s_o_n = "Responda s o n";
    const std::vector<Estado> esperados = {
        {"Método", "", ""},
        {"Método", "7", ""},
        {},
        {"Método", "", metodo},
        {"Método", "2", metodo},
        {},
        {"Origen", "", ""},
        {"Origen", "2", ""},
        {"Origen", "25", ""},
        {"Origen", "2", ""},
        {},
        {"Origen", "", nodos},
        {"Origen", "3", nodos},
        {},
        {"Destino", "", ""},
        {"Destino", "1", ""},
        {"Destino", "12", ""},
        {"Destino", "1", ""},
        {"Destino", "19", ""},
        {},
        // The repeat question's line is typed where the picture shows it; its reason comes
        // once a line of other answers is used up.
        {repetir, "", ""},
        {repetir, "x", ""},
        {},
        {repetir, "", s_o_n},
        {repetir, "n", s_o_n},
        {},
    };
    ASSERT_EQ(estados.size(), esperados.size());
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(estados[i], esperados[i]) << "estado " << i << ": " << estados[i].que << " | "
                                            << estados[i].tecleado << " | " << estados[i].motivo;
    }
}

/*
 * Checks how the text of a network file becomes a 20 x 20 matrix of directed links, and what is
 * reported when it cannot. A case's text goes through leer_red, or through leer_red_de in small
 * pieces, into a fresh MatrizVigilada; enlaces_de then turns the matrix into a set of pairs to
 * compare with the links expected. The table FALLOS serves twice: for the line, column and message
 * of a fault, and as texts that must read alike whole and in pieces. The last tests go through a
 * file on disk and the program's exit status, and check the nodes' places on the grid.
 */
#include "entorno.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/programa.h"
#include "network/red.h"

namespace {

using Enlaces = std::set<std::pair<int, int>>;

// The worked example of the network file and the links it declares.
constexpr const char* EJEMPLO = "0,2,1,5\n1,3,0,2,6\n2,1,1\n5,1,0\n6,1,1\n";
// A record is a node, a count and that many neighbours: "0,2,1,5" gives {0, 1} and {0, 5}. Links
// have a direction, so {1, 0} is here only because node 1's record declares it too.
const Enlaces ENLACES_EJEMPLO = {{0, 1}, {0, 5}, {1, 0}, {1, 2}, {1, 6}, {2, 1}, {5, 0}, {6, 1}};
// Apart, so that no digit after it is taken into the escape.
const std::string CTRL_Z = "\x1a";

// `de` must not be empty: an empty text is found at every position, and the loop would not end.
std::string reemplazar(std::string texto, const std::string& de, const std::string& por) {
    // The search goes on after the text just put in, not at it. Turning "\n" into "\r\n" would
    // otherwise find its own "\n" again and never finish: in "a\nb" the match is at 1 and the next
    // search starts at 3.
    for (std::size_t i = texto.find(de); i != std::string::npos;
         i = texto.find(de, i + por.size())) {
        texto.replace(i, de.size(), por);
    }
    return texto;
}

// A matrix with a guard row on each side, so that a write outside the 20 x 20 links shows.
struct MatrizVigilada {
    // Neither 0 nor 1, so a link written or cleared over a guard changes it.
    static constexpr std::int16_t GUARDA = 0x5a5a;
    std::int16_t filas[NODOS + 2][NODOS];

    // The whole block is zeroed first and the guards are set after it; the other way round the
    // zeros would wipe them.
    MatrizVigilada() {
        for (auto& fila : filas) {
            std::fill(std::begin(fila), std::end(fila), 0);
        }
        std::fill(std::begin(filas[0]), std::end(filas[0]), GUARDA);
        std::fill(std::begin(filas[NODOS + 1]), std::end(filas[NODOS + 1]), GUARDA);
    }
    // Row 0 of the result is filas[1], so index -1 falls on the first guard and index NODOS on the
    // last. The pointer is good only while this object lives.
    std::int16_t (*matriz())[NODOS] { return &filas[1]; }

    // Sees writes that land in the row before or after the matrix, such as node 20 used as a row.
    // A column too far in an inner row lands in the next row of links instead, and it is the
    // comparison of links that shows it.
    bool guardas_intactas() const {
        auto intacta = [](const std::int16_t* f) {
            return std::all_of(f, f + NODOS, [](std::int16_t v) { return v == GUARDA; });
        };
        return intacta(filas[0]) && intacta(filas[NODOS + 1]);
    }
};

// The links of a matrix; fails the test on any entry other than 0 or 1.
Enlaces enlaces_de(const std::int16_t (*m)[NODOS]) {
    Enlaces e;
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            // EXPECT and not ASSERT: the scan goes on after a bad entry, which is reported with
            // its indices and left out of the set.
            EXPECT_TRUE(m[i][j] == 0 || m[i][j] == 1) << "[" << i << "][" << j << "] = " << m[i][j];
            if (m[i][j] == 1) {
                e.insert({i, j});
            }
        }
    }
    return e;
}

// `nombre` becomes part of the test's name, so it must be unique within its suite and keep to
// letters, digits and underscores.
struct CasoTexto {
    const char* nombre;
    std::string texto;
    Enlaces enlaces;
};

// The case's name, for the test list.
void PrintTo(const CasoTexto& caso, std::ostream* os) { *os << caso.nombre; }

std::string nombre_caso(const auto& info) { return info.param.nombre; }

} // namespace

class LeerRed : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(LeerRed, DaLosEnlacesDelTexto) {
    MatrizVigilada m;
    auto fallos = leer_red(GetParam().texto, m.matriz());
    // The message is built only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(fallos.empty()) << "line " << fallos.front().linea << ", column "
                                << fallos.front().columna << ": " << fallos.front().texto;
    EXPECT_EQ(enlaces_de(m.matriz()), GetParam().enlaces);
    EXPECT_TRUE(m.guardas_intactas());
}

// Every way of writing the worked example gives its matrix.
INSTANTIATE_TEST_SUITE_P(
    VariantesDelEjemplo, LeerRed,
    ::testing::Values(
        CasoTexto{"comas", EJEMPLO, ENLACES_EJEMPLO},
        CasoTexto{"blancos", reemplazar(EJEMPLO, ",", " "), ENLACES_EJEMPLO},
        CasoTexto{"una_linea", reemplazar(EJEMPLO, "\n", ",") + "\n", ENLACES_EJEMPLO},
        CasoTexto{"registros_partidos_y_mezclados",
                  "  0,2\n1\n5 1,3,0\t2,6\n\n2,1,1 5,1,0\n6,\n1,\n1\n", ENLACES_EJEMPLO},
        CasoTexto{"cr_lf", reemplazar(EJEMPLO, "\n", "\r\n"), ENLACES_EJEMPLO},
        // A lone CR ends a line: dropped, it would join "5" and "1" into 51.
        CasoTexto{"solo_cr", reemplazar(EJEMPLO, "\n", "\r"), ENLACES_EJEMPLO},
        CasoTexto{"ctrl_z_y_basura_detras", EJEMPLO + CTRL_Z + "7,1,8\n9,x", ENLACES_EJEMPLO},
        CasoTexto{"cr_lf_y_ctrl_z", reemplazar(EJEMPLO, "\n", "\r\n") + CTRL_Z, ENLACES_EJEMPLO},
        CasoTexto{"sin_fin_de_linea", "0,2,1,5\n1,3,0,2,6\n2,1,1\n5,1,0\n6,1,1", ENLACES_EJEMPLO},
        CasoTexto{"ctrl_z_tras_la_ultima_cifra", "0,2,1,5\n1,3,0,2,6\n2,1,1\n5,1,0\n6,1,1" + CTRL_Z,
                  ENLACES_EJEMPLO},
        CasoTexto{"cualquier_separador", "0;2;1;5|1;3;0;2;6x2;1;1.5;1;0/6;1;1", ENLACES_EJEMPLO},
        CasoTexto{"signo_mas", "+0,+2,+1,+5\n1,3,+0,2,6\n2,1,1\n5,1,0\n6,1,+1\n", ENLACES_EJEMPLO},
        CasoTexto{"otro_orden", "6,1,1\n5,1,0\n2,1,1\n1,3,0,2,6\n0,2,1,5\n", ENLACES_EJEMPLO},
        CasoTexto{"lineas_vacias_alrededor", "\n\n" + std::string(EJEMPLO) + "\n \t\n\n",
                  ENLACES_EJEMPLO},
        CasoTexto{"acumulado_y_repetido",
                  "0,1,1\n1,2,0,2\n0,2,5,1\n1,1,6\n2,1,1\n5,1,0\n6,2,1,1\n6,1,1\n",
                  ENLACES_EJEMPLO},
        CasoTexto{"registros_sin_enlaces", "3,0\n" + std::string(EJEMPLO) + "19,0",
                  ENLACES_EJEMPLO}),
    [](const auto& info) { return nombre_caso(info); });

// Networks other than the worked example, down to none at all. Two records of one node add up:
// "3,1,4" and "3,2,4,9" give {3, 4} and {3, 9}, the repeated link counting once. A node may link
// to itself, and a Ctrl-Z at the very start leaves an empty network whatever follows it.
INSTANTIATE_TEST_SUITE_P(
    OtrasRedes, LeerRed,
    ::testing::Values(CasoTexto{"un_enlace_de_ida", "0,1,1\n", {{0, 1}}},
                      CasoTexto{"un_enlace_sin_fin_de_linea", "0,1,1", {{0, 1}}},
                      CasoTexto{"vacio", "", {}}, CasoTexto{"solo_blancos", " \r\n\t\r\n", {}},
                      CasoTexto{"ctrl_z_al_principio", CTRL_Z + "0,1,1\n", {}},
                      CasoTexto{"cuenta_cero", "4,0\n", {}},
                      CasoTexto{"nodo_en_dos_registros", "3,1,4\n3,2,4,9\n", {{3, 4}, {3, 9}}},
                      CasoTexto{"enlace_a_si_mismo", "12,1,12\n", {{12, 12}}},
                      CasoTexto{"nodos_extremos", "19,1,0\n0,1,19\n", {{19, 0}, {0, 19}}}),
    [](const auto& info) { return nombre_caso(info); });

namespace {

// `linea` and `columna` count from 1. The column is that of the first character of the bad number,
// its sign included, or the place where the text ends when a record is cut short.
struct CasoFallo {
    const char* nombre;
    std::string texto;
    int linea, columna;
    const char* mensaje;
};

const CasoFallo FALLOS[] = {
    {"nodo_20", "20,1,0\n", 1, 1, "nodo 20 fuera del rango 0..19"},
    {"nodo_negativo", "-1,1,0\n", 1, 1, "nodo -1 fuera del rango 0..19"},
    {"nodo_mas_20", "+20,1,0\n", 1, 1, "nodo 20 fuera del rango 0..19"},
    {"adyacente_20", "0,1,20\n", 1, 5, "nodo 20 fuera del rango 0..19"},
    {"adyacente_negativo", "0,1,-3\n", 1, 5, "nodo -3 fuera del rango 0..19"},
    // Kept in 16 bits these would be 0, a valid node.
    {"adyacente_65536", "0,1,65536\n", 1, 5, "nodo 65536 fuera del rango 0..19"},
    {"nodo_4294967296", "4294967296,1,0\n", 1, 1, "nodo 4294967296 fuera del rango 0..19"},
    {"segunda_linea_cr_lf", "0,1,1\r\n1,1,25\r\n", 2, 5, "nodo 25 fuera del rango 0..19"},
    {"segunda_linea_solo_cr", "0,1,1\r1,1,25\r", 2, 5, "nodo 25 fuera del rango 0..19"},
    {"tras_lineas_vacias", "\n\n   7,1,30\n", 3, 8, "nodo 30 fuera del rango 0..19"},
    {"tabulador_es_una_columna", "\t0,1,x\n", 1, 6, "se esperaba un numero"},
    {"letra_en_nodo", "a,1,1\n", 1, 1, "se esperaba un numero"},
    {"letra_en_cuenta", "0,b,1\n", 1, 3, "se esperaba un numero"},
    {"segundo_separador", "0,,1\n", 1, 3, "se esperaba un numero"},
    {"signo_solo", "0,1,+\n", 1, 5, "se esperaba un numero"},
    {"signo_y_letra", "0,1,-x\n", 1, 5, "se esperaba un numero"},
    {"cuenta_negativa", "0,-1,1\n", 1, 3, "numero de enlaces negativo"},
    {"cortado_tras_el_nodo", "0,1,1\n5\n", 3, 1, "registro incompleto al final del archivo"},
    {"cortado_sin_fin_de_linea", "0,2,1", 1, 6, "registro incompleto al final del archivo"},
    {"cortado_por_ctrl_z", "0,2,1" + CTRL_Z + ",5\n", 1, 6,
     "registro incompleto al final del archivo"},
    // Kept in 16 bits the count would be 0 and the record complete.
    {"cuenta_65536", "0,65536,1\n", 2, 1, "registro incompleto al final del archivo"},
};

} // namespace

TEST(LeerRedFallos, CadaFalloConSuLineaYColumna) {
    for (const CasoFallo& caso : FALLOS) {
        SCOPED_TRACE(caso.nombre);
        MatrizVigilada m;
        auto fallos = leer_red(caso.texto, m.matriz());
        // Without the third argument the reading stops at the first fault, so exactly one is
        // expected.
        ASSERT_EQ(fallos.size(), 1u);
        EXPECT_EQ(fallos[0].linea, caso.linea);
        EXPECT_EQ(fallos[0].columna, caso.columna);
        EXPECT_EQ(fallos[0].texto, caso.mensaje);
        EXPECT_TRUE(m.guardas_intactas());
        // Called for its checks alone: links read before the fault may stay in the matrix, but a
        // half-written value may not.
        enlaces_de(m.matriz());
    }
}

TEST(LeerRedFallos, TodosSigueEnLaLineaSiguiente) {
    MatrizVigilada m;
    // After a fault the rest of its line is dropped. If ",3" on the third line were still read, it
    // would start a record of node 3 with 3 links, swallow "3,1,4" and end in an incomplete
    // record; dropped, the last line gives {3, 4}.
    auto fallos = leer_red("20,1,0\n0,1,1\n0,x,3\n3,1,4", m.matriz(), true);
    ASSERT_EQ(fallos.size(), 2u);
    EXPECT_EQ(std::make_pair(fallos[0].linea, fallos[0].columna), std::make_pair(1, 1));
    EXPECT_EQ(std::make_pair(fallos[1].linea, fallos[1].columna), std::make_pair(3, 3));
    EXPECT_EQ(enlaces_de(m.matriz()), (Enlaces{{0, 1}, {3, 4}}));
}

// A fault as the test output shows it.
static void PrintTo(const FalloRed& f, std::ostream* os) {
    *os << "(" << f.linea << ", " << f.columna << ") " << f.texto;
}

namespace {

// A stream that gives `texto` in pieces of `trozo` bytes at most, as a pipe may, and then fails
// with EIO instead of ending when `falla` is set.
FuenteRed a_trozos(std::string_view texto, std::size_t trozo, bool falla = false) {
    // The view is the lambda's own copy and shrinks with each call, which is why it is mutable. It
    // does not own the characters: the text must outlive the source.
    return [texto, trozo, falla](char* destino, std::size_t tamano) mutable -> long {
        // The failure comes only once the whole text has been handed over. Without `falla` the
        // same call returns 0 bytes, which marks the end.
        if (texto.empty() && falla) {
            errno = EIO;
            return -1;
        }
        // With pieces of 2, "0,1,1\n" comes as 2, 2 and 2 bytes and then the end. A `trozo` of 0
        // would look like an end at the first call.
        const std::size_t n = std::min({tamano, trozo, texto.size()});
        std::memcpy(destino, texto.data(), n);
        texto.remove_prefix(n);
        return static_cast<long>(n);
    };
}

// `error` is 0 after a reading that reached its end, or the errno of the read that failed; faults
// in the text itself go to `fallos`.
struct LecturaATrozos {
    int error;
    std::vector<FalloRed> fallos;
    Enlaces enlaces;
};

LecturaATrozos leer_a_trozos(std::string_view texto, std::size_t trozo, bool falla = false,
                             bool todos = false) {
    MatrizVigilada m;
    LecturaATrozos r;
    // Faults arrive one by one through the callback, which holds `r` by reference, so they are
    // gathered in the order reported.
    r.error = leer_red_de(a_trozos(texto, trozo, falla), m.matriz(), todos,
                          [&r](const FalloRed& f) { r.fallos.push_back(f); });
    EXPECT_TRUE(m.guardas_intactas());
    r.enlaces = enlaces_de(m.matriz());
    return r;
}

const std::string MARCA_DE_ORDEN = "\xEF\xBB\xBF";

} // namespace

// However the stream comes in pieces (a CR LF, a byte-order mark or a number split between two),
// it reads as the whole text does.
TEST(LeerRedDeUnaFuente, ATrozosComoEnteroElTexto) {
    // Besides the line ends, these are the awkward places to split: a mark with nothing after it,
    // a mark the text cuts short, bytes behind Ctrl-Z that must stay unread, and a number of 100
    // digits longer than any piece.
    std::vector<std::string> textos = {reemplazar(EJEMPLO, "\n", "\r\n"),
                                       reemplazar(EJEMPLO, "\n", "\r"),
                                       MARCA_DE_ORDEN + EJEMPLO,
                                       MARCA_DE_ORDEN,
                                       "\xEF\xBB",
                                       EJEMPLO + CTRL_Z + "7,1,8\n",
                                       "0,1," + std::string(100, '5') + "\n"};
    for (const CasoFallo& caso : FALLOS) {
        textos.push_back(caso.texto);
    }
    for (const std::string& texto : textos) {
        MatrizVigilada entero;
        std::vector<FalloRed> fallos = leer_red(texto, entero.matriz());
        // Pieces of 1 split whatever is longer than a byte; 2 splits the three-byte mark and 3
        // delivers it whole; 7 cuts records at shifting places.
        for (std::size_t trozo : {1, 2, 3, 7}) {
            SCOPED_TRACE(::testing::Message() << '"' << texto << "\" in pieces of " << trozo);
            LecturaATrozos r = leer_a_trozos(texto, trozo);
            EXPECT_EQ(r.error, 0);
            EXPECT_EQ(r.fallos, fallos);
            EXPECT_EQ(r.enlaces, enlaces_de(entero.matriz()));
        }
    }
}

TEST(LeerRedDeUnaFuente, MarcaDeOrdenSoloAlPrincipio) {
    MatrizVigilada m;
    EXPECT_TRUE(leer_red(MARCA_DE_ORDEN + EJEMPLO, m.matriz()).empty());
    EXPECT_EQ(enlaces_de(m.matriz()), ENLACES_EJEMPLO);
    // One blank before the mark is enough to make it ordinary text, refused in column 2 as any
    // other character that starts no number.
    auto fallos = leer_red(" " + MARCA_DE_ORDEN + EJEMPLO, m.matriz());
    ASSERT_EQ(fallos.size(), 1u);
    EXPECT_EQ(fallos[0], (FalloRed{1, 2, "se esperaba un numero"}));
}

// A read that fails is no end of the text: whatever stands before it, the reading stops with
// the failure and no fault of its own, whether every fault is asked for or only the first.
TEST(LeerRedDeUnaFuente, UnaLecturaQueFallaNoEsElFin) {
    // `fallos` holds what was already wrong before the failure. The texts cut in mid-record or
    // mid-number must not add an "incompleto" fault, as they would if the failure passed for the
    // end.
    const struct {
        const char* nombre;
        std::string texto;
        std::vector<FalloRed> fallos;
    } casos[] = {
        {"nada antes", "", {}},
        {"un registro entero", "0,1,1\n", {}},
        {"un registro a medias", "0,2,1,", {}},
        {"un numero a medias", "0,1,1", {}},
        {"el principio de una marca de orden", "\xEF", {}},
        {"un fallo antes", "x\n0,1,1\n", {{1, 1, "se esperaba un numero"}}},
    };
    for (const auto& caso : casos) {
        for (bool todos : {false, true}) {
            SCOPED_TRACE(::testing::Message() << caso.nombre << (todos ? ", all faults" : ""));
            LecturaATrozos r = leer_a_trozos(caso.texto, 2, true, todos);
            // When only the first fault is asked for, the reading may stop at it before meeting
            // the failed read, so the error is checked only where the source is read to its
            // failure.
            if (caso.fallos.empty() || todos) {
                EXPECT_EQ(r.error, EIO);
            }
            EXPECT_EQ(r.fallos, caso.fallos);
        }
    }
}

TEST(LeerRedFallos, MensajeCompleto) {
    EXPECT_EQ(mensaje_fallo("redes/mala.txt", {3, 7, "se esperaba un numero"}),
              "Error en el archivo redes/mala.txt (linea 3, columna 7): se esperaba un numero\n");
    // A name of 300 characters must come out whole, with the line and column still behind it.
    std::string largo(300, 'n');
    EXPECT_EQ(mensaje_fallo(largo.c_str(), {12, 140, "numero de enlaces negativo"}),
              "Error en el archivo " + largo +
                  " (linea 12, columna 140): numero de enlaces negativo\n");
}

class LeerFichero : public EntornoGrafo {};

TEST_F(LeerFichero, LeeLosBytesTalCual) {
    // Had the bytes behind Ctrl-Z been read, the link {8, 9} would show in the comparison.
    std::string ruta =
        archivo_temporal("dos.txt", reemplazar(EJEMPLO, "\n", "\r\n") + CTRL_Z + "8,1,9");
    std::string mensaje;
    ASSERT_TRUE(leer_fichero(ruta.c_str(), &mensaje)) << mensaje;
    // leer_fichero is given no matrix; the links are looked for in `grafo`.
    EXPECT_EQ(enlaces_de(grafo), ENLACES_EJEMPLO);
}

// grafo writes the refusal on standard output and ends with status 1; here standard output is
// sent to stderr, which the death test can see.
TEST_F(LeerFichero, GrafoTerminaConSuMensajeYEstado1) {
    std::string mala = archivo_temporal("mala.txt", "0,1,1\n1,x\n");
    // The folder of the temporary file serves as a path that exists but cannot be read as a file,
    // which gives EISDIR.
    std::string carpeta = mala.substr(0, mala.rfind('/'));
    std::string falta = carpeta + "/no existe.txt";
    struct {
        std::string ruta, salida;
    } casos[] = {
        {falta, "Error al abrir el archivo " + falta + "\nMotivo: " + std::strerror(ENOENT) + "\n"},
        {carpeta,
         "Error al abrir el archivo " + carpeta + "\nMotivo: " + std::strerror(EISDIR) + "\n"},
        {mala,
         "Error en el archivo " + mala + " \\(linea 2, columna 3\\): se esperaba un numero\n"},
    };
    for (auto& caso : casos) {
        // Runs in the death test's child process, so the changed environment, the redirected
        // output and the exit do not touch the tests that follow.
        auto grafo_con = [](std::string ruta) {
            setenv("LC_ALL", "C", 1);
            dup2(2, 1);
            char programa[] = "grafo";
            char* argv[] = {programa, ruta.data(), nullptr};
            std::exit(programa_grafo(2, argv));
        };
        // The anchors ask for the message and nothing else: a stray line before or after it fails
        // the case.
        EXPECT_EXIT(grafo_con(caso.ruta), ::testing::ExitedWithCode(1), "^" + caso.salida + "$")
            << caso.ruta;
    }
}

TEST(ColocarNodos, PosicionesDeLaRejilla) {
    // Five nodes to a row, 107 apart across and 78 down from 168. Node 7 is in column 2 of row 1:
    // x = 107 * 3 = 321, y = 168 + 78 = 246. The cases take in the four corners, 0, 4, 15 and 19.
    const struct {
        int nodo, x, y;
    } casos[] = {{0, 107, 168},  {4, 535, 168},  {5, 107, 246}, {7, 321, 246},
                 {12, 321, 324}, {15, 107, 402}, {19, 535, 402}};
    colocar_nodos();
    for (const auto& caso : casos) {
        EXPECT_EQ(red[caso.nodo].posicionx, caso.x) << "node " << caso.nodo;
        EXPECT_EQ(red[caso.nodo].posiciony, caso.y) << "node " << caso.nodo;
    }
}

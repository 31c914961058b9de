// The exercises: what a seed asks and answers, the answers against the runs inundar reports,
// the random networks, the sheet, a teacher's set, and the bad input of each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "comparar/ejecucion.h"
#include "ejercicios/azar.h"
#include "ejercicios/conjunto.h"
#include "ejercicios/ejercicio.h"
#include "ejercicios/redes.h"
#include "ejercicios/textos.h"
#include "entorno.h"
#include "flooding/sucesos.h"
#include "network/red.h"
#include "platform/backend.h"
#include "programa_inundar.h"

namespace plt = plataforma;

namespace {

// The seeds the answers are checked on; GRAFO_SEMILLAS sets how many, for the longer run.
std::int64_t semillas_a_probar() {
    const char* n = std::getenv("GRAFO_SEMILLAS");
    return n != nullptr ? std::atoll(n) : 1000;
}

struct Vista {
    ResumenEjecucion resumen;
    std::vector<Suceso> sucesos;
};

// A run as inundar makes it for this network, method, pair, hop counter and clock, every event
// heard.
Vista como_inundar(const std::string& red, int metodo, int origen, int destino, int saltos,
                   std::int64_t reloj) {
    Vista v;
    const OyenteSucesos oyente = [&v](const Suceso& s) { v.sucesos.push_back(s); };
    inicializa_tabla();
    EXPECT_TRUE(leer_red(red, grafo).empty());
    fijar_saltos(saltos > 0 ? saltos : SALTOS_POR_OMISION);
    BackendInundar b(reloj, 3600LL * 1000);
    plt::usar_backend(&b);
    preparar_sin_pantalla();
    escuchar_sucesos(&oyente);
    v.resumen = contar(b, metodo, origen, destino).resumen;
    escuchar_sucesos(nullptr);
    plt::usar_backend(nullptr);
    EXPECT_EQ(v.resumen.fin, FinEjecucion::Fin);
    return v;
}

Vista como_inundar(const Ejercicio& e, int metodo, int saltos) {
    return como_inundar(e.p.red, metodo, e.p.origen, e.p.destino, saltos, e.p.reloj);
}

// Question 2: what the events say the node does with the copy the question describes.
void comprobar_reenvio(const Ejercicio& e) {
    const Vista v = como_inundar(e, e.p.metodo, e.p.saltos);
    for (std::size_t i = 0; i < v.sucesos.size(); ++i) {
        const Suceso& s = v.sucesos[i];
        if (s.tipo != TipoSuceso::Llegada || s.pasada != e.pasada || s.nodo != e.p.nodo ||
            s.otro != e.desde || s.saltos != e.contador) {
            continue;
        }
        auto decision =
            std::find_if(v.sucesos.begin() + static_cast<std::ptrdiff_t>(i), v.sucesos.end(),
                         [](const Suceso& d) {
                             return d.tipo == TipoSuceso::Reenvio || d.tipo == TipoSuceso::Descarte;
                         });
        ASSERT_NE(decision, v.sucesos.end());
        std::vector<int> hacia;
        for (int n = 0; n < NODOS; ++n) {
            if (decision->tipo == TipoSuceso::Reenvio && ((decision->hacia >> n) & 1U)) {
                hacia.push_back(n);
            }
        }
        EXPECT_EQ(hacia, e.hacia) << "semilla " << e.semilla << ", copia en la pasada " << s.pasada;
        EXPECT_EQ(decision->tipo == TipoSuceso::Descarte ? decision->motivo : Motivo::Ninguno,
                  e.motivo);
    }
}

std::int64_t llegadas_a(const Vista& v, int nodo) {
    return std::count_if(v.sucesos.begin(), v.sucesos.end(), [nodo](const Suceso& s) {
        return s.tipo == TipoSuceso::Llegada && s.nodo == nodo;
    });
}

// The answer of the exercise against the runs themselves, question by question.
void comprobar_respuesta(const Ejercicio& e) {
    SCOPED_TRACE("semilla " + std::to_string(e.semilla));
    switch (e.p.tipo) {
    case Pregunta::Cuenta: {
        const ResumenEjecucion r = como_inundar(e, e.p.metodo, e.p.saltos).resumen;
        EXPECT_EQ(e.valor, e.p.forma == 1 ? r.total_paquetes : r.enviados);
        return;
    }
    case Pregunta::Reenvio:
        comprobar_reenvio(e);
        return;
    case Pregunta::Llegada: {
        const Vista v = como_inundar(e, e.p.metodo, e.p.saltos);
        const ResumenEjecucion& r = v.resumen;
        EXPECT_EQ(e.valor, e.p.forma == 2                 ? llegadas_a(v, e.p.nodo)
                           : r.pausas_primera_entrega < 0 ? -1
                                                          : r.pausas_primera_entrega / 10);
        return;
    }
    case Pregunta::Orden:
        for (const Metodo& m : METODOS) {
            EXPECT_EQ(e.paquetes[static_cast<std::size_t>(m.numero - 1)],
                      como_inundar(e, m.numero, e.p.saltos).resumen.total_paquetes);
        }
        for (std::size_t i = 1; i < e.orden.size(); ++i) {
            EXPECT_LE(e.paquetes[static_cast<std::size_t>(e.orden[i - 1] - 1)],
                      e.paquetes[static_cast<std::size_t>(e.orden[i] - 1)]);
        }
        return;
    case Pregunta::MenorContador:
        ASSERT_GE(e.valor, 1);
        EXPECT_GT(como_inundar(e, 1, static_cast<int>(e.valor)).resumen.entregas, 0);
        if (e.valor > 1) {
            EXPECT_EQ(como_inundar(e, 1, static_cast<int>(e.valor) - 1).resumen.entregas, 0);
        }
        return;
    }
}

// The value of `clave` in one of the exercises' JSON objects as written: a number, null, or a
// string with its escapes undone.
std::string campo(const std::string& json, const std::string& clave) {
    std::size_t i = json.find("\"" + clave + "\":");
    if (i == std::string::npos) {
        return "(falta)";
    }
    i += clave.size() + 3;
    if (json[i] != '"') {
        return json.substr(i, json.find_first_of(",}", i) - i);
    }
    std::string texto;
    for (++i; json[i] != '"'; ++i) {
        if (json[i] == '\\') {
            ++i;
            texto += json[i] == 'n' ? '\n' : json[i];
        } else {
            texto += json[i];
        }
    }
    return texto;
}

} // namespace

// A seed always gives the same question and answer; one of every kind, on the worked examples
// where they can be followed by hand, on the grid and on a random network.
TEST(Ejercicios, SemillasConocidas) {
    struct Caso {
        std::int64_t semilla;
        const char* pregunta;
        const char* respuesta;
    };
    const Caso casos[] = {
        {303,
         "Con la inundación mejorado (método 2) del nodo 0 al 2 y un contador de 4 saltos, una "
         "copia del nodo 0 llega al nodo 1 tras recorrer 1 enlace (pasada 11). ¿Por qué enlaces "
         "la reenvía? Si no la reenvía, ¿por qué?",
         "La reenvía a 2 y 5."},
        {179,
         "Con la inundación mejorado (método 2) del nodo 2 al 0 y un contador de 4 saltos, una "
         "copia del nodo 1 llega al nodo 5 tras recorrer 2 enlaces (pasada 21). ¿Por qué enlaces "
         "la reenvía? Si no la reenvía, ¿por qué?",
         "La reenvía a 0."},
        {74,
         "Con la inundación mejorado (método 2) del nodo 9 al 13 y un contador de 5 saltos, una "
         "copia del nodo 11 llega al nodo 12 tras recorrer 5 enlaces (pasada 51). ¿Por qué "
         "enlaces la reenvía? Si no la reenvía, ¿por qué?",
         "No la reenvía: el nodo ya había recibido una copia antes."},
        {0,
         "Con la inundación selectiva (método 3) del nodo 8 al 1, una copia del nodo 2 llega al "
         "nodo 1 tras recorrer 2 enlaces (pasada 21). ¿Por qué enlaces la reenvía? Si no la "
         "reenvía, ¿por qué?",
         "No la reenvía: el nodo es el destino."},
        {11,
         "Con la inundación selectiva (método 3) del nodo 2 al 0, ¿tras cuántos saltos llega la "
         "primera copia al destino?",
         "2 (pasada 21)"},
        {153,
         "Con la inundación mejorado (método 2) del nodo 0 al 2 y un contador de 2 saltos, "
         "¿cuántas copias recibe el nodo 5?",
         "2"},
        {236,
         "Con la inundación simple (método 1) del nodo 5 al 2 y un contador de 4 saltos, "
         "¿cuántos paquetes se envían en total, contando la primera emisión del origen?",
         "10"},
        {368,
         "Con la inundación simple (método 1) del nodo 16 al 13 y un contador de 2 saltos, "
         "¿cuántos paquetes se transmiten?",
         "7"},
        {193,
         "Del nodo 0 al 7, con un contador de 3 saltos para los métodos 1 y 2 y el reloj en 193 "
         "para los sorteos del 4, ordene los cuatro métodos de menos a más paquetes transmitidos.",
         "2 < 1 = 3 = 4 (mejorado 6, simple 7, selectiva 7, aleatoria 7)"},
        {49,
         "Del nodo 7 al 1, ¿cuál es el menor contador de saltos con el que la inundación simple "
         "(método 1) llega al destino?",
         "2"},
    };
    for (const Caso& c : casos) {
        Ejercicio e;
        std::string error;
        ASSERT_TRUE(ejercicio_de_semilla(c.semilla, e, error)) << error;
        EXPECT_EQ(e.pregunta, c.pregunta) << "semilla " << c.semilla;
        EXPECT_EQ(e.respuesta, c.respuesta) << "semilla " << c.semilla;
    }
}

// For every seed checked, the answer is what the runs report for that network, method, pair,
// hop counter and clock (for question 2, what the events say the node does), every run ends by
// itself, each of the five questions comes up, and the program's state is left as it was.
TEST(Ejercicios, LasRespuestasSonLasDeLaSimulacion) {
    inicializa_tabla();
    grafo[3][4] = 1;
    fijar_saltos(9);
    std::set<int> tipos;
    for (std::int64_t semilla = 0; semilla < semillas_a_probar(); ++semilla) {
        Ejercicio e;
        std::string error;
        ASSERT_TRUE(ejercicio_de_semilla(semilla, e, error)) << error;
        EXPECT_EQ(saltos_origen(), 9);
        EXPECT_EQ(grafo[3][4], 1);
        EXPECT_EQ(grafo[0][1], 0);
        EXPECT_EQ(plt::backend_en_uso(), nullptr);
        EXPECT_EQ(oyente_sucesos(), nullptr);
        tipos.insert(static_cast<int>(e.p.tipo));
        EXPECT_NE(e.p.origen, e.p.destino);
        comprobar_respuesta(e);
        inicializa_tabla();
        grafo[3][4] = 1;
        fijar_saltos(9);
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    EXPECT_EQ(tipos.size(), static_cast<std::size_t>(NUM_PREGUNTAS));
    fijar_saltos(SALTOS_POR_OMISION);
}

// The same, end to end: inundar --ejercicio --json, its network written to a file, and inundar
// itself run on it with the exercise's method, pair, hop counter and clock.
TEST(Ejercicios, LasRespuestasSonLasQueDaInundar) {
    for (int semilla = 4100; semilla < 4130; ++semilla) {
        SCOPED_TRACE("semilla " + std::to_string(semilla));
        const Salida s = inundar("--ejercicio " + std::to_string(semilla) + " --json");
        ASSERT_EQ(s.estado, 0) << s.errores;
        const std::string red = archivo_temporal("red.txt", campo(s.salida, "red"));
        const std::string tipo = campo(s.salida, "tipo"), metodo = campo(s.salida, "metodo");
        const std::string saltos =
            campo(s.salida, "saltos") == "null" ? "" : " --saltos " + campo(s.salida, "saltos");
        const std::string par = " -o " + campo(s.salida, "origen") + " -d " +
                                campo(s.salida, "destino") + " --reloj " +
                                campo(s.salida, "reloj") + saltos + " '" + red + "'";
        if (tipo == "1" || (tipo == "3" && campo(s.salida, "forma") == "1")) {
            const Objeto o = objeto_json(inundar("--json -m " + metodo + par).salida);
            const std::string clave = tipo == "3"                       ? "primera_entrega_enlaces"
                                      : campo(s.salida, "forma") == "1" ? "paquetes_transmitidos"
                                                                        : "paquetes_enviados";
            EXPECT_EQ(valor(o, clave), campo(s.salida, "valor"));
        } else if (tipo == "4") {
            std::string paquetes;
            for (const std::string& l : lineas(inundar("--json" + par).salida)) {
                paquetes +=
                    (paquetes.empty() ? "" : ",") + valor(objeto_json(l), "paquetes_transmitidos");
            }
            EXPECT_NE(s.salida.find("\"paquetes\":[" + paquetes + "]"), std::string::npos);
        } else if (tipo == "2") {
            // The copy's arrival, then the node's decision, in the events inundar writes.
            const std::vector<std::string> sucesos =
                lineas(inundar("--eventos - -m " + metodo + par).salida);
            auto es_la_copia = [&s](const std::string& l) {
                return campo(l, "tipo") == "llegada" &&
                       campo(l, "pasada") == campo(s.salida, "pasada") &&
                       campo(l, "nodo") == campo(s.salida, "nodo") &&
                       campo(l, "desde") == campo(s.salida, "desde");
            };
            auto llegada = std::find_if(sucesos.begin(), sucesos.end(), es_la_copia);
            ASSERT_NE(llegada, sucesos.end());
            auto decision = std::find_if(llegada, sucesos.end(), [](const std::string& l) {
                return campo(l, "tipo") == "reenvio" || campo(l, "tipo") == "descarte";
            });
            ASSERT_NE(decision, sucesos.end());
            if (campo(*decision, "tipo") == "reenvio") {
                const std::size_t hacia = s.salida.find("\"hacia\":");
                EXPECT_NE(decision->find(s.salida.substr(hacia, s.salida.find(']', hacia) - hacia)),
                          std::string::npos)
                    << *decision;
                EXPECT_EQ(campo(s.salida, "motivo"), "null");
            } else {
                EXPECT_EQ(campo(s.salida, "hacia"), "[]");
                EXPECT_EQ(campo(*decision, "motivo"), campo(s.salida, "motivo"));
            }
        }
    }
}

// Random networks: valid network files that read back to the same links, both ways, only
// between neighbours of the grid across or diagonally, every node reaching every other; and
// method 1's count with a counter of 4 under 10,000 between every pair of a sample.
TEST(Ejercicios, LasRedesAlAzar) {
    for (std::uint64_t semilla = 0; semilla < 2000; ++semilla) {
        Azar azar{semilla * 7919};
        const std::string texto = red_al_azar(azar);
        std::int16_t m[NODOS][NODOS] = {};
        ASSERT_TRUE(leer_red(texto, m).empty()) << texto;
        std::string otra;
        for (int a = 0; a < NODOS; ++a) {
            std::string vecinos;
            int cuantos = 0;
            for (int b = 0; b < NODOS; ++b) {
                ASSERT_EQ(m[a][b], m[b][a]) << texto;
                const int filas = std::abs(a / 5 - b / 5), columnas = std::abs(a % 5 - b % 5);
                if (m[a][b] != 0) {
                    ASSERT_TRUE(filas <= 1 && columnas <= 1 && a != b) << a << " " << b;
                    vecinos += "," + std::to_string(b);
                    ++cuantos;
                }
            }
            otra += std::to_string(a) + "," + std::to_string(cuantos) + vecinos + "\n";
        }
        EXPECT_EQ(otra, texto);
        bool alcanzado[NODOS] = {true};
        std::vector<int> pendientes = {0};
        while (!pendientes.empty()) {
            const int a = pendientes.back();
            pendientes.pop_back();
            for (int b = 0; b < NODOS; ++b) {
                if (m[a][b] != 0 && !alcanzado[b]) {
                    alcanzado[b] = true;
                    pendientes.push_back(b);
                }
            }
        }
        EXPECT_EQ(std::count(std::begin(alcanzado), std::end(alcanzado), true), NODOS) << texto;
    }
    for (std::uint64_t semilla = 0; semilla < 10; ++semilla) {
        Azar azar{semilla};
        const std::string red = archivo_temporal("red.txt", red_al_azar(azar));
        const Salida comprobada = inundar("--comprobar '" + red + "'");
        EXPECT_EQ(comprobada.estado, 0);
        EXPECT_NE(comprobada.salida.find("Todos los nodos llegan a todos los demás: sí"),
                  std::string::npos);
        std::int64_t mayor = 0;
        for (const std::string& l :
             lineas(inundar("--todos -m 1 --saltos 4 --json --reloj 0 '" + red + "'").salida)) {
            mayor = std::max<std::int64_t>(
                mayor, std::stoll(valor(objeto_json(l), "paquetes_transmitidos")));
        }
        EXPECT_GT(mayor, 0);
        EXPECT_LT(mayor, 10000);
    }
}

// The same seed gives the same bytes, run twice and from another folder; the sheet's questions
// and answers are those of each seed's exercise.
TEST(Ejercicios, LaHojaYSuRepeticion) {
    const Salida hoja = inundar("--ejercicios 4127 4");
    ASSERT_EQ(hoja.estado, 0) << hoja.errores;
    EXPECT_EQ(inundar("--ejercicios 4127 4").salida, hoja.salida);
    const std::string json = inundar("--ejercicios 4127 4 --json").salida;
    const std::string copia = archivo_temporal("copia.jsonl", "");
    const std::string carpeta = std::filesystem::path(copia).parent_path();
    ASSERT_EQ(std::system(("cd '" + carpeta + "' && '" + PROGRAMA_INUNDAR +
                           "' --ejercicios 4127 4 --json > copia.jsonl")
                              .c_str()),
              0);
    std::string desde_otra;
    ASSERT_TRUE(leer_archivo(copia.c_str(), &desde_otra));
    EXPECT_EQ(desde_otra, json);
    EXPECT_EQ(lineas(json).size(), 4U);
    const std::size_t soluciones = hoja.salida.find("\nSoluciones\n\n");
    ASSERT_NE(soluciones, std::string::npos);
    std::size_t antes = 0;
    for (int i = 0; i < 4; ++i) {
        const std::string semilla = std::to_string(4127 + i);
        const std::string uno = inundar("--ejercicio " + semilla + " --json").salida;
        EXPECT_EQ(uno, lineas(json)[static_cast<std::size_t>(i)] + "\n");
        const std::string n = std::to_string(i + 1) + ". ";
        const std::size_t titulo = hoja.salida.find(n + "Ejercicio " + semilla + "\n");
        ASSERT_NE(titulo, std::string::npos) << semilla;
        EXPECT_GT(titulo, antes);
        EXPECT_LT(titulo, soluciones);
        antes = titulo;
        EXPECT_NE(hoja.salida.find("\n" + n + campo(uno, "respuesta").substr(0, 20), soluciones),
                  std::string::npos)
            << semilla;
        const Salida sola = inundar("--ejercicio " + semilla);
        EXPECT_NE(sola.salida.find("Respuesta: " + campo(uno, "respuesta").substr(0, 20)),
                  std::string::npos);
    }
}

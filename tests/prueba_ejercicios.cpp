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
    // The variable is read again at each call, and the loop that uses it calls this before every
    // seed. A value that is not a number becomes 0: no seed is then checked, and the count of
    // question kinds after the loop fails.
    const char* n = std::getenv("GRAFO_SEMILLAS");
    return n != nullptr ? std::atoll(n) : 1000;
}

// One run seen both ways: the totals it reports and its events in the order they were heard.
// Questions about a single node are answered from the events, the others from the totals.
struct Vista {
    ResumenEjecucion resumen;
    std::vector<Suceso> sucesos;
};

// A run as inundar makes it for this network, method, pair, hop counter and clock, every event
// heard.
Vista como_inundar(const std::string& red, int metodo, int origen, int destino, int saltos,
                   std::int64_t reloj) {
    // The listener writes into v by reference, and the program keeps only pointers to the listener
    // and to the backend below. All three are locals, so both pointers must be taken back before
    // the return, or the next run would use dead objects.
    Vista v;
    const OyenteSucesos oyente = [&v](const Suceso& s) { v.sucesos.push_back(s); };
    // The links of an earlier run must go first. The network is read into the global table, and
    // links left there would join those of this exercise.
    inicializa_tabla();
    EXPECT_TRUE(leer_red(red, grafo).empty());
    // The hop counter is global and outlives a run. A count of 0 or less means that none is given,
    // and then the default has to be set explicitly, or the run would use the counter of the one
    // before.
    fijar_saltos(saltos > 0 ? saltos : SALTOS_POR_OMISION);
    BackendInundar b(reloj, 3600LL * 1000);
    plt::usar_backend(&b);
    preparar_sin_pantalla();
    // The listener is in place before the run starts, so that the first events are heard too.
    escuchar_sucesos(&oyente);
    v.resumen = contar(b, metodo, origen, destino).resumen;
    escuchar_sucesos(nullptr);
    plt::usar_backend(nullptr);
    // The figures stand for an answer only if the run came to its own end. One stopped for another
    // reason would leave partial counts, so that is reported here and not as a wrong answer later.
    EXPECT_EQ(v.resumen.fin, FinEjecucion::Fin);
    return v;
}

// Method and counter are parameters and not read from the exercise, because question 4 runs the
// same network with all four methods and question 5 tries counters the exercise does not carry.
Vista como_inundar(const Ejercicio& e, int metodo, int saltos) {
    return como_inundar(e.p.red, metodo, e.p.origen, e.p.destino, saltos, e.p.reloj);
}

// Question 2: what the events say the node does with the copy the question describes.
void comprobar_reenvio(const Ejercicio& e) {
    // The run is repeated with the exercise's own method and counter, and its events are searched
    // for arrivals that match the copy described in the question. Every match is checked, not just
    // the first.
    const Vista v = como_inundar(e, e.p.metodo, e.p.saltos);
    for (std::size_t i = 0; i < v.sucesos.size(); ++i) {
        const Suceso& s = v.sucesos[i];
        // Four things identify the copy: the pass, the node it reaches, the node it comes from and
        // its hop counter. A node can receive several copies in one run, so the node alone would
        // not be enough.
        if (s.tipo != TipoSuceso::Llegada || s.pasada != e.pasada || s.nodo != e.p.nodo ||
            s.otro != e.desde || s.saltos != e.contador) {
            continue;
        }
        // The decision is the first forward or discard from the arrival onwards, taken without
        // looking at its node. This relies on the run telling what happens to one copy before it
        // tells the decision on another.
        auto decision =
            std::find_if(v.sucesos.begin() + static_cast<std::ptrdiff_t>(i), v.sucesos.end(),
                         [](const Suceso& d) {
                             return d.tipo == TipoSuceso::Reenvio || d.tipo == TipoSuceso::Descarte;
                         });
        ASSERT_NE(decision, v.sucesos.end());
        std::vector<int> hacia;
        // The event holds its targets as a bit mask, bit n for node n. A copy forwarded to 2 and 5
        // has the mask 4 + 32 = 36, which gives the list 2, 5. The list comes out in ascending
        // order, so the exercise must keep its own in that order. A discard leaves it empty.
        for (int n = 0; n < NODOS; ++n) {
            if (decision->tipo == TipoSuceso::Reenvio && ((decision->hacia >> n) & 1U)) {
                hacia.push_back(n);
            }
        }
        EXPECT_EQ(hacia, e.hacia) << "semilla " << e.semilla << ", copia en la pasada " << s.pasada;
        // A forwarded copy must carry no reason in the exercise, and a discarded one exactly the
        // reason of the event.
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
    // Each kind of question is answered again from fresh runs and never from the exercise's own
    // working, so a mistake made while building the answer cannot confirm itself.
    switch (e.p.tipo) {
    case Pregunta::Cuenta: {
        const ResumenEjecucion r = como_inundar(e, e.p.metodo, e.p.saltos).resumen;
        // The first form asks for the packets transmitted. The other asks for those sent, a figure
        // that also counts the origin's first emission, so the two fields are not interchangeable.
        EXPECT_EQ(e.valor, e.p.forma == 1 ? r.total_paquetes : r.enviados);
        return;
    }
    case Pregunta::Reenvio:
        comprobar_reenvio(e);
        return;
    case Pregunta::Llegada: {
        const Vista v = como_inundar(e, e.p.metodo, e.p.saltos);
        const ResumenEjecucion& r = v.resumen;
        // The second form counts the copies that reach a node. The first turns pauses into hops at
        // ten a hop: anything from 20 to 29 pauses gives 2. A negative figure means no delivery
        // and is handled before the division, since -1 / 10 is 0 in C++ and would read as an
        // arrival after no hops.
        EXPECT_EQ(e.valor, e.p.forma == 2                 ? llegadas_a(v, e.p.nodo)
                           : r.pausas_primera_entrega < 0 ? -1
                                                          : r.pausas_primera_entrega / 10);
        return;
    }
    case Pregunta::Orden:
        // Counts are stored by method number less one, so method 1 is at index 0. Every run uses
        // the exercise's clock, and with it method 4 makes the same draws as when the answer was
        // worked out.
        for (const Metodo& m : METODOS) {
            EXPECT_EQ(e.paquetes[static_cast<std::size_t>(m.numero - 1)],
                      como_inundar(e, m.numero, e.p.saltos).resumen.total_paquetes);
        }
        // Only neighbours in the order are compared, and equal counts are allowed. For seed 193
        // the order 2, 1, 3, 4 has the counts 6, 7, 7, 7, and each pair passes.
        for (std::size_t i = 1; i < e.orden.size(); ++i) {
            EXPECT_LE(e.paquetes[static_cast<std::size_t>(e.orden[i - 1] - 1)],
                      e.paquetes[static_cast<std::size_t>(e.orden[i] - 1)]);
        }
        return;
    case Pregunta::MenorContador:
        // The value has to be a real counter before it is used, because como_inundar would replace
        // a 0 or a -1 with the default and the run would prove nothing about the answer.
        ASSERT_GE(e.valor, 1);
        EXPECT_GT(como_inundar(e, 1, static_cast<int>(e.valor)).resumen.entregas, 0);
        // The smallest counter is shown by two runs: with it something is delivered, with one less
        // nothing is. An answer of 2 is run with 2 and with 1. An answer of 1 has no second run,
        // since a counter of 0 would be taken as the default.
        if (e.valor > 1) {
            EXPECT_EQ(como_inundar(e, 1, static_cast<int>(e.valor) - 1).resumen.entregas, 0);
        }
        return;
    }
}

// The value of `clave` in one of the exercises' JSON objects as written: a number, null, or a
// string with its escapes undone.
std::string campo(const std::string& json, const std::string& clave) {
    // This is a text search and not a JSON parser. It takes the first place where the quoted key
    // is followed directly by a colon, so the JSON must have no space between them.
    std::size_t i = json.find("\"" + clave + "\":");
    if (i == std::string::npos) {
        // The marker equals no value the program writes, so a missing key shows up in the failed
        // comparison.
        return "(falta)";
    }
    // Steps over the key, its two quotes and the colon: 3 + 3 = 6 characters for the key red.
    i += clave.size() + 3;
    if (json[i] != '"') {
        // A bare value ends at the next comma or closing brace. A list is therefore cut at its
        // first comma: [] comes back whole, but [2,5] comes back as [2. Tests that need a whole
        // list search the JSON text themselves.
        return json.substr(i, json.find_first_of(",}", i) - i);
    }
    std::string texto;
    // An escaped n becomes a line end, which turns the network's text back into the lines of a
    // file. After any other backslash the next character is kept as it is, which covers quotes and
    // backslashes. The loop stops only at the closing quote, so the string must be complete.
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
    // Questions and answers are compared whole, so wording and accents are fixed as well as
    // figures. The pass follows from the links travelled: 1 link is pass 11, 2 links pass 21 and 5
    // links pass 51, ten a link plus one. In the answer of seed 193, methods with equal counts are
    // joined by = in order of their number.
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
    // A state that is easy to recognise is set up first: a single link from 3 to 4 and a counter
    // of 9. Making an exercise runs simulations on the same globals, and these marks show whether
    // it puts back what it found.
    inicializa_tabla();
    grafo[3][4] = 1;
    fijar_saltos(9);
    std::set<int> tipos;
    for (std::int64_t semilla = 0; semilla < semillas_a_probar(); ++semilla) {
        Ejercicio e;
        std::string error;
        ASSERT_TRUE(ejercicio_de_semilla(semilla, e, error)) << error;
        // These checks come before comprobar_respuesta, which loads the exercise's network and
        // counter into the same globals and would wipe out the evidence.
        EXPECT_EQ(saltos_origen(), 9);
        EXPECT_EQ(grafo[3][4], 1);
        // A link that was not in the marked state. If the exercise's network stayed behind, links
        // such as this one could remain even with 3 to 4 still in place.
        EXPECT_EQ(grafo[0][1], 0);
        EXPECT_EQ(plt::backend_en_uso(), nullptr);
        EXPECT_EQ(oyente_sucesos(), nullptr);
        tipos.insert(static_cast<int>(e.p.tipo));
        EXPECT_NE(e.p.origen, e.p.destino);
        comprobar_respuesta(e);
        // The marks are set again for the next seed, as the runs of the check have replaced both
        // the network and the counter.
        inicializa_tabla();
        grafo[3][4] = 1;
        fijar_saltos(9);
        // A failed ASSERT inside comprobar_respuesta leaves only that function, so the loop has to
        // look for failures itself. It stops at the first bad seed, and the report is not buried
        // under those that follow.
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    // Holds only if enough seeds are checked for every kind to come up, so a very small
    // GRAFO_SEMILLAS can fail here with every answer right.
    EXPECT_EQ(tipos.size(), static_cast<std::size_t>(NUM_PREGUNTAS));
    // The counter is global, and the tests that run afterwards in this process expect the default.
    fijar_saltos(SALTOS_POR_OMISION);
}

// The same, end to end: inundar --ejercicio --json, its network written to a file, and inundar
// itself run on it with the exercise's method, pair, hop counter and clock.
TEST(Ejercicios, LasRespuestasSonLasQueDaInundar) {
    // A small range is enough here, as each seed starts the program several times. The wide range
    // is covered by the test above, inside one process.
    for (int semilla = 4100; semilla < 4130; ++semilla) {
        SCOPED_TRACE("semilla " + std::to_string(semilla));
        const Salida s = inundar("--ejercicio " + std::to_string(semilla) + " --json");
        ASSERT_EQ(s.estado, 0) << s.errores;
        const std::string red = archivo_temporal("red.txt", campo(s.salida, "red"));
        const std::string tipo = campo(s.salida, "tipo"), metodo = campo(s.salida, "metodo");
        // A null counter adds no option at all, because the program must then run as it does for a
        // method without one.
        const std::string saltos =
            campo(s.salida, "saltos") == "null" ? "" : " --saltos " + campo(s.salida, "saltos");
        // Begins with a space and ends with the quoted file, so it can be appended to any options.
        // It names no method: each branch adds its own, and question 4 needs none.
        const std::string par = " -o " + campo(s.salida, "origen") + " -d " +
                                campo(s.salida, "destino") + " --reloj " +
                                campo(s.salida, "reloj") + saltos + " '" + red + "'";
        // The program reports these answers directly as one figure of a run. Question 5 and the
        // second form of question 3 match no branch; their answers are checked in the test above.
        if (tipo == "1" || (tipo == "3" && campo(s.salida, "forma") == "1")) {
            const Objeto o = objeto_json(inundar("--json -m " + metodo + par).salida);
            // The key depends on the kind and form of the question. The first delivery is already
            // given in links here, so the division by ten of the check inside the process is not
            // needed.
            const std::string clave = tipo == "3"                       ? "primera_entrega_enlaces"
                                      : campo(s.salida, "forma") == "1" ? "paquetes_transmitidos"
                                                                        : "paquetes_enviados";
            EXPECT_EQ(valor(o, clave), campo(s.salida, "valor"));
        } else if (tipo == "4") {
            // Without a method the program writes one line for each, in order of number. Their
            // counts are joined in the way the exercise writes its list: those of seed 193 would
            // give 7,6,7,7, with method 2 second.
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
            // The fields are compared as text, which is enough because both sides are written by
            // the same program.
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
                // The list is copied from the exercise's JSON, from its key up to the closing
                // bracket, and looked for in the event's line. The function campo cannot serve
                // here, since it would stop at the first comma.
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
        // The network is written out again from the table that was read: node, number of links,
        // neighbours in ascending order. A node linked to 1 and 5 gives 0,2,1,5. Comparing it with
        // the original text also requires a line for every node, in order.
        std::string otra;
        for (int a = 0; a < NODOS; ++a) {
            std::string vecinos;
            int cuantos = 0;
            for (int b = 0; b < NODOS; ++b) {
                ASSERT_EQ(m[a][b], m[b][a]) << texto;
                // Rows have five nodes, so the row is the number divided by 5 and the column is
                // the remainder. Nodes 7 and 13 differ by 1 and 1 and may be linked. Nodes 4 and 5
                // differ by 4 columns and may not, although their numbers are consecutive.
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
        // The initialiser sets only the first element, so the walk starts with node 0 reached and
        // the rest not. One walk from node 0 is enough for every pair, because the links were just
        // found to go both ways.
        bool alcanzado[NODOS] = {true};
        std::vector<int> pendientes = {0};
        while (!pendientes.empty()) {
            const int a = pendientes.back();
            pendientes.pop_back();
            for (int b = 0; b < NODOS; ++b) {
                if (m[a][b] != 0 && !alcanzado[b]) {
                    // Nodes are marked when they are put on the list and not when taken off, so
                    // each enters it once and the walk ends even with cycles.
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
        // The largest count over all the pairs, one line of output for each.
        std::int64_t mayor = 0;
        for (const std::string& l :
             lineas(inundar("--todos -m 1 --saltos 4 --json --reloj 0 '" + red + "'").salida)) {
            mayor = std::max<std::int64_t>(
                mayor, std::stoll(valor(objeto_json(l), "paquetes_transmitidos")));
        }
        // Without this check an output with no lines would leave the maximum at 0 and pass the
        // limit below.
        EXPECT_GT(mayor, 0);
        EXPECT_LT(mayor, 10000);
    }
}

// What a user reads: one exercise, and a sheet with its answer key apart, word for word.
TEST(Ejercicios, ElTextoDeUnEjercicioYDeUnaHoja) {
    EXPECT_EQ(inundar("--ejercicio 303").salida,
              "Ejercicio 303\n"
              "Red: inundacion_ejemplo.txt\n"
              "Pregunta: Con la inundación mejorado (método 2) del nodo 0 al 2 y un contador\n"
              "          de 4 saltos, una copia del nodo 0 llega al nodo 1 tras recorrer 1\n"
              "          enlace (pasada 11). ¿Por qué enlaces la reenvía? Si no la reenvía,\n"
              "          ¿por qué?\n"
              "Respuesta: La reenvía a 2 y 5.\n");
    // A sheet takes consecutive seeds from the first: 10 and 2 give exercises 10 and 11. The
    // answers stand apart at the end, under the same numbers.
    EXPECT_EQ(inundar("--ejercicios 10 2").salida,
              "Ejercicios de inundación\n"
              "\n"
              "1. Ejercicio 10\n"
              "   Red: aleatoria_sin_fin.txt\n"
              "   Del nodo 6 al 2, ¿cuál es el menor contador de saltos con el que la\n"
              "   inundación simple (método 1) llega al destino?\n"
              "\n"
              "2. Ejercicio 11\n"
              "   Red: inundacion_ejemplo.txt\n"
              "   Con la inundación selectiva (método 3) del nodo 2 al 0, ¿tras cuántos\n"
              "   saltos llega la primera copia al destino?\n"
              "\n"
              "Soluciones\n"
              "\n"
              "1. Ejercicio 10: 4\n"
              "2. Ejercicio 11: 2 (pasada 21)\n");
    // A random network has no file to name, so the exercise prints its lines. Only the part before
    // the question is compared, with the network taken from the JSON of the same seed.
    const std::string azar = inundar("--ejercicio 4127").salida;
    EXPECT_EQ(
        azar.substr(0, azar.find("Pregunta")),
        "Ejercicio 4127\n"
        "Red al azar de la semilla 4127 (nodo,enlaces,vecinos):\n" +
            [&] {
                std::string lineas;
                // The local string hides the function of the same name, so the call needs the
                // leading colons.
                for (const std::string& l :
                     ::lineas(campo(inundar("--ejercicio 4127 --json").salida, "red"))) {
                    lineas += "  " + l + "\n";
                }
                return lineas;
            }());
}

// The same seed gives the same bytes, run twice and from another folder; the sheet's questions
// and answers are those of each seed's exercise.
TEST(Ejercicios, LaHojaYSuRepeticion) {
    const Salida hoja = inundar("--ejercicios 4127 4");
    ASSERT_EQ(hoja.estado, 0) << hoja.errores;
    EXPECT_EQ(inundar("--ejercicios 4127 4").salida, hoja.salida);
    const std::string json = inundar("--ejercicios 4127 4 --json").salida;
    // The file is created empty just to learn a path in the test's own folder. The shell command
    // then overwrites it with the program's output.
    const std::string copia = archivo_temporal("copia.jsonl", "");
    const std::string carpeta = std::filesystem::path(copia).parent_path();
    // Run from another folder, the program must still find its example networks and give the same
    // bytes. Both paths are quoted for the shell.
    ASSERT_EQ(std::system(("cd '" + carpeta + "' && '" + PROGRAMA_INUNDAR +
                           "' --ejercicios 4127 4 --json > copia.jsonl")
                              .c_str()),
              0);
    std::string desde_otra;
    ASSERT_TRUE(leer_archivo(copia.c_str(), &desde_otra));
    EXPECT_EQ(desde_otra, json);
    EXPECT_EQ(lineas(json).size(), 4U);
    // This heading divides the sheet. Titles must be found before it, and the search for answers
    // starts from it.
    const std::size_t soluciones = hoja.salida.find("\nSoluciones\n\n");
    ASSERT_NE(soluciones, std::string::npos);
    std::size_t antes = 0;
    for (int i = 0; i < 4; ++i) {
        const std::string semilla = std::to_string(4127 + i);
        const std::string uno = inundar("--ejercicio " + semilla + " --json").salida;
        EXPECT_EQ(uno, lineas(json)[static_cast<std::size_t>(i)] + "\n");
        const std::string n = std::to_string(i + 1) + ". ";
        // The line end is part of what is searched for: in the answer key the same words are
        // followed by a colon, so only the title can match.
        const std::size_t titulo = hoja.salida.find(n + "Ejercicio " + semilla + "\n");
        ASSERT_NE(titulo, std::string::npos) << semilla;
        // Each title has to come after the one before it, which fixes the order of the sheet. The
        // first is compared with 0 and passes because the sheet's heading precedes it.
        EXPECT_GT(titulo, antes);
        EXPECT_LT(titulo, soluciones);
        antes = titulo;
        // Only the start of the answer is compared, since the sheet breaks long text into lines
        // and the JSON does not.
        EXPECT_NE(hoja.salida.find("\n" + n + "Ejercicio " + semilla + ": " +
                                       campo(uno, "respuesta").substr(0, 10),
                                   soluciones),
                  std::string::npos)
            << semilla;
        const Salida sola = inundar("--ejercicio " + semilla);
        EXPECT_NE(sola.salida.find("Respuesta: " + campo(uno, "respuesta").substr(0, 20)),
                  std::string::npos);
    }
}

// What the command line of the exercises refuses, status 2, nothing written but the reason.
TEST(Ejercicios, LineaDeOrdenesRechazada) {
    struct Caso {
        std::string argumentos;
        std::string motivo;
    };
    const Caso casos[] = {
        {"--ejercicio diez", "semilla no válida (un número de 0 a 4294967295): diez"},
        {"--ejercicio -5", "semilla no válida (un número de 0 a 4294967295): -5"},
        {"--ejercicio ''", "semilla no válida (un número de 0 a 4294967295): "},
        {"--ejercicio 4294967296", "semilla fuera del rango 0..4294967295: 4294967296"},
        {"--ejercicio 123456789012345678901234567890",
         "semilla fuera del rango 0..4294967295: 123456789012345678901234567890"},
        {"--ejercicio 4 --ejercicio 5", "opción repetida: --ejercicio"},
        {"--ejercicio 4 --ejercicios 5 2", "--ejercicio no admite --ejercicios"},
        {"--ejercicio 4 -m 1", "--ejercicio sólo admite --json y --png, no -m, --metodo"},
        {"--ejercicios 4 2 --todos", "--ejercicios sólo admite --json y --png, no --todos"},
        {"--ejercicio 4 red.txt", "sobra un parámetro: red.txt"},
        {"--ejercicios 4", "falta el número de ejercicios: --ejercicios SEMILLA N"},
        {"--ejercicios 4 0", "ejercicios fuera del rango 1..1000: 0"},
        {"--ejercicios 4 1001", "ejercicios fuera del rango 1..1000: 1001"},
        {"--ejercicios 4 dos", "ejercicios fuera del rango 1..1000: dos"},
        {"--ejercicios 4 2 3", "sobra un parámetro: 3"},
        {"--ejercicios 4294967295 2",
         "--ejercicios pasa de la semilla máxima, 4294967295: la última es SEMILLA más N - 1"},
        {"--ejercicios-de ''", "falta el nombre del fichero de --ejercicios-de"},
        {"--ejer 4", "opción ambigua: --ejer (puede ser --ejercicio, --ejercicios, "
                     "--ejercicios-de)"},
    };
    for (const Caso& c : casos) {
        const Salida s = inundar(c.argumentos);
        EXPECT_EQ(s.estado, 2) << c.argumentos;
        EXPECT_EQ(s.salida, "") << c.argumentos;
        // The reason must be followed by a line end, so a message with anything added after it
        // does not pass.
        EXPECT_NE(s.errores.find("inundar: " + c.motivo + "\n"), std::string::npos)
            << c.argumentos << "\n"
            << s.errores;
    }
    // The last seed is one; a sheet may end on it.
    EXPECT_EQ(inundar("--ejercicio 4294967295").estado, 0);
    // The last seed of this sheet is 4294967294 + 2 - 1 = 4294967295, exactly the limit. One seed
    // later is refused in the table above.
    EXPECT_EQ(inundar("--ejercicios 4294967294 2").estado, 0);
}

// A teacher's set: comments, blank lines, a line end of CR LF, a seed, a network beside the set
// and one of the examples by its name. A seed's line is that seed's exercise; the others are
// answered as inundar reports their runs; the pictures drawn are those of inundar --png.
TEST(Ejercicios, ElConjuntoDelProfesor) {
    const std::string red = archivo_temporal("mi_red.txt", "0,2,1,5\n1,3,0,2,5\n2,1,1\n5,2,0,1\n");
    const std::string conjunto = archivo_temporal(
        "semana.txt", "# Semana 3: la inundación\n"
                      "\n"
                      "303\n"
                      "mi_red.txt tipo=1 metodo=1 origen=0 destino=2 saltos=4   # a mano\r\n"
                      "  malla.txt  destino=19 origen=0 tipo=5\n"
                      "mi_red.txt tipo=2 metodo=2 origen=0 destino=2 nodo=5\n"
                      "mi_red.txt tipo=4 origen=0 destino=2 saltos=3 reloj=1766400000\n"
                      "mi_red.txt tipo=3 forma=2 metodo=1 origen=0 destino=2 nodo=1\n");
    const std::string carpeta = std::filesystem::path(conjunto).parent_path();
    const Salida json = inundar("--json --ejercicios-de '" + conjunto + "'");
    ASSERT_EQ(json.estado, 0) << json.errores;
    const std::vector<std::string> l = lineas(json.salida);
    ASSERT_EQ(l.size(), 6U);
    EXPECT_EQ(l[0] + "\n", inundar("--ejercicio 303 --json").salida);
    // The clock is the one that the set gives for question 4, the only question that draws. The
    // runs for the other questions can share it because it does not change their counts.
    const std::string en_mi_red = " -o 0 -d 2 --reloj 1766400000 '" + red + "'";
    EXPECT_EQ(campo(l[1], "valor"),
              valor(objeto_json(inundar("-m 1 --saltos 4 --json" + en_mi_red).salida),
                    "paquetes_transmitidos"));
    // An exercise is known either by its seed or by its line in the set, and the other field is
    // null.
    EXPECT_EQ(campo(l[1], "semilla"), "null");
    EXPECT_EQ(campo(l[1], "linea"), "4");
    EXPECT_EQ(campo(l[0], "linea"), "null");
    EXPECT_EQ(campo(l[1], "nombre_red"), "mi_red.txt");
    // On the grid, node 19 is 3 rows and 4 columns away from node 0, so the shortest way has 3 + 4
    // = 7 links and no smaller counter reaches it.
    EXPECT_EQ(campo(l[2], "respuesta"), "7");
    // Node 5's first copy comes from 0 and goes on to 1, the one link it did not come by.
    EXPECT_EQ(campo(l[3], "respuesta"), "La reenvía a 1.");
    std::string paquetes;
    for (const std::string& una : lineas(inundar("--saltos 3 --json" + en_mi_red).salida)) {
        paquetes +=
            (paquetes.empty() ? "" : ",") + valor(objeto_json(una), "paquetes_transmitidos");
    }
    EXPECT_NE(l[4].find("\"paquetes\":[" + paquetes + "]"), std::string::npos) << l[4];
    int llegadas_a_1 = 0;
    for (const std::string& suceso : lineas(inundar("--eventos - -m 1" + en_mi_red).salida)) {
        llegadas_a_1 += campo(suceso, "tipo") == "llegada" && campo(suceso, "nodo") == "1";
    }
    EXPECT_EQ(campo(l[5], "respuesta"), std::to_string(llegadas_a_1));

    const std::string dibujos = carpeta + "/dibujos";
    // The folder has to exist before the pictures are asked for, as the program does not create
    // it.
    std::filesystem::create_directory(dibujos);
    const Salida hoja = inundar("--ejercicios-de '" + conjunto + "' --png '" + dibujos + "'");
    ASSERT_EQ(hoja.estado, 0) << hoja.errores;
    // Pictures are named after what identifies the exercise: the line of the set, or the seed, as
    // in ejercicio_303.png.
    EXPECT_NE(hoja.salida.find("2. Ejercicio de la línea 4\n   Red: mi_red.txt\n   Dibujo: " +
                               dibujos + "/linea_4.png\n"),
              std::string::npos)
        << hoja.salida;
    EXPECT_NE(hoja.salida.find("1. Ejercicio 303\n"), std::string::npos);
    const std::string propio = carpeta + "/propio.png";
    ASSERT_EQ(inundar("-m 1 --png '" + propio + "'" + en_mi_red).estado, 0);
    const std::optional<Imagen> dibujo = leer_png(dibujos + "/linea_4.png");
    // Two empty optionals compare equal, so without this check two pictures that could not be read
    // would pass as the same one.
    ASSERT_TRUE(dibujo.has_value());
    EXPECT_TRUE(dibujo == leer_png(propio));
    // A different network must give a different picture; otherwise the equality above would hold
    // even for a drawing that never changed.
    EXPECT_FALSE(dibujo == leer_png(dibujos + "/linea_5.png"));
    EXPECT_TRUE(leer_png(dibujos + "/ejercicio_303.png").has_value());
}

// Every fault of a set, each at its line and column as the network reader gives them, status
// 2 and nothing on standard output; a set that cannot be opened, status 1.
TEST(Ejercicios, LosFallosDelConjunto) {
    archivo_temporal("mala.txt", "0,2,1\n");
    struct Caso {
        const char* linea;
        const char* fallo; // after "(linea L, columna C): "
    };
    // Columns count from 1 and point at the key at fault. The name malla.txt takes 9 characters
    // and a space, so the first key is at column 11, the second at 18, and after metodo=1 and
    // origen=0 the destination is at 36. Something missing has no place of its own and is reported
    // at column 1.
    const Caso casos[] = {
        {"malla.txt tipo=1 metodo=1 origen=0", "columna 1): faltan el origen y el destino"},
        {"malla.txt metodo=1 origen=0 destino=3", "columna 1): falta el tipo de pregunta"},
        {"malla.txt tipo=6 metodo=1 origen=0 destino=3",
         "columna 11): tipo fuera del rango 1..5: 6"},
        {"malla.txt tipo=1 metodo=one origen=0 destino=3",
         "columna 18): metodo fuera del rango 1..4: one"},
        {"malla.txt tipo=1 metodo=1 origen=0 destino=20",
         "columna 36): destino fuera del rango 0..19: 20"},
        {"malla.txt tipo=1 metodo=1 origen=4 destino=4", "columna 36): el destino es el origen"},
        {"malla.txt tipo=1 tipo=2", "columna 18): clave repetida: tipo"},
        {"malla.txt tipo", "columna 11): falta el valor de tipo (tipo=N)"},
        {"malla.txt tipo=1 metodo=1 origen=0 destino=3 color=2",
         "columna 46): clave desconocida: color=2"},
        {"malla.txt tipo=1 origen=0 destino=3", "columna 1): falta el método (metodo=N)"},
        {"malla.txt tipo=4 metodo=2 origen=0 destino=3",
         "columna 18): sobra metodo: la pregunta 4 compara los cuatro"},
        {"malla.txt tipo=5 origen=0 destino=3 saltos=2",
         "columna 37): sobra saltos: es lo que pregunta la pregunta 5"},
        {"malla.txt tipo=1 metodo=3 origen=0 destino=3 saltos=2",
         "columna 46): sobra saltos: el método 3 no lleva contador de saltos"},
        {"malla.txt tipo=2 metodo=1 origen=0 destino=3", "columna 1): falta el nodo (nodo=N)"},
        {"malla.txt tipo=1 metodo=1 origen=0 destino=3 nodo=2",
         "columna 46): sobra nodo: la pregunta no es de un nodo"},
        {"malla.txt tipo=2 forma=2 metodo=1 origen=0 destino=3 nodo=2",
         "columna 18): sobra forma: sólo las preguntas 1 y 3 tienen dos formas"},
        {"malla.txt tipo=1 metodo=1 origen=0 destino=3 reloj=5",
         "columna 46): sobra reloj: sólo la pregunta 4 sortea"},
        {"4294967296", "columna 1): semilla fuera del rango 0..4294967295: 4294967296"},
        {"12 13", "columna 4): tras una semilla no va nada más"},
        {"no_esta.txt tipo=1 metodo=1 origen=0 destino=3", "columna 1): no se puede leer la red "},
        {"mala.txt tipo=1 metodo=1 origen=0 destino=3", "columna 1): mala.txt (línea 2, columna "},
        {"malla_diagonales.txt tipo=2 metodo=3 origen=0 destino=1 nodo=19",
         "columna 1): el nodo 19 no recibe ninguna copia"},
    };
    std::string texto = "# cada línea, un fallo\n";
    for (const Caso& c : casos) {
        texto += std::string(c.linea) + "\n";
    }
    const std::string conjunto = archivo_temporal("fallos.txt", texto);
    const Salida s = inundar("--ejercicios-de '" + conjunto + "'");
    EXPECT_EQ(s.estado, 2);
    EXPECT_EQ(s.salida, "");
    const std::vector<std::string> errores = lineas(s.errores);
    // Exactly one error for each line: reading goes on after a fault, and a bad line is not
    // reported twice.
    ASSERT_EQ(errores.size(), std::size(casos)) << s.errores;
    for (std::size_t i = 0; i < errores.size(); ++i) {
        const std::string esperado = "Error en el archivo " + conjunto + " (linea " +
                                     std::to_string(i + 2) + ", " + casos[i].fallo;
        // Only the beginning is compared, because some messages go on with details the table
        // leaves out, such as the network's path.
        EXPECT_EQ(errores[i].substr(0, esperado.size()), esperado);
    }
    std::string largo;
    // The loop includes the limit and so writes one line too many: 1001 seeds, with the fault on
    // the last. Repeated seeds count as separate exercises.
    for (int i = 0; i <= EJERCICIOS_MAXIMO; ++i) {
        largo += "7\n";
    }
    const Salida demasiados =
        inundar("--ejercicios-de '" + archivo_temporal("largo.txt", largo) + "'");
    EXPECT_EQ(demasiados.estado, 2);
    EXPECT_NE(demasiados.errores.find("(linea 1001, columna 1): más de 1000 ejercicios\n"),
              std::string::npos);
    // A set with nothing to ask, and a set or a network that never ends (a device).
    const struct {
        std::string conjunto;
        std::string fallo;
    } enteros[] = {
        {archivo_temporal("vacio.txt", "# nada\n\n   \n"),
         "(linea 1, columna 1): no hay ningún ejercicio: ni una semilla ni una red\n"},
        {"/dev/zero", "(linea 1, columna 1): archivo mayor que el limite de 16 MiB\n"},
        {archivo_temporal("cero.txt", "/dev/zero tipo=1 metodo=1 origen=0 destino=1\n"),
         "(linea 1, columna 1): la red /dev/zero pasa de 16 MiB\n"},
    };
    for (const auto& [nombre, fallo] : enteros) {
        const Salida s = inundar("--ejercicios-de '" + nombre + "'");
        EXPECT_EQ(s.estado, 2) << nombre;
        // Here the whole error output is compared, so nothing may be written besides this one
        // fault.
        EXPECT_EQ(s.errores, "Error en el archivo " + nombre + " " + fallo);
    }
    const Salida sin_fichero = inundar("--ejercicios-de /no/existe.txt");
    EXPECT_EQ(sin_fichero.estado, 1);
    EXPECT_NE(sin_fichero.errores.find("Error al abrir el archivo /no/existe.txt"),
              std::string::npos);
}

// The pictures: --ejercicio's is inundar --png's of its network and pair; a sheet's, one a seed
// in the folder named; a folder that does not exist, status 1 and the reason.
TEST(Ejercicios, LosDibujos) {
    const std::string json = inundar("--ejercicio 4127 --json").salida;
    const std::string red = archivo_temporal("red.txt", campo(json, "red"));
    const std::string carpeta = std::filesystem::path(red).parent_path();
    ASSERT_EQ(inundar("--ejercicio 4127 --png '" + carpeta + "/uno.png'").estado, 0);
    ASSERT_EQ(inundar("-m 3 -o " + campo(json, "origen") + " -d " + campo(json, "destino") +
                      " --png '" + carpeta + "/propio.png' '" + red + "'")
                  .estado,
              0);
    const std::optional<Imagen> uno = leer_png(carpeta + "/uno.png");
    ASSERT_TRUE(uno.has_value());
    EXPECT_TRUE(uno == leer_png(carpeta + "/propio.png"));
    // For a sheet, --png names a folder and each picture takes its name from its seed. For a
    // single exercise it names the file itself.
    const Salida hoja = inundar("--ejercicios 4127 2 --png '" + carpeta + "'");
    ASSERT_EQ(hoja.estado, 0) << hoja.errores;
    EXPECT_NE(hoja.salida.find("Dibujo: " + carpeta + "/ejercicio_4128.png\n"), std::string::npos);
    EXPECT_TRUE(uno == leer_png(carpeta + "/ejercicio_4127.png"));
    EXPECT_TRUE(leer_png(carpeta + "/ejercicio_4128.png").has_value());
    EXPECT_FALSE(uno == leer_png(carpeta + "/ejercicio_4128.png"));
    const Salida sin_carpeta = inundar("--ejercicios 4127 2 --png '" + carpeta + "/no_existe'");
    EXPECT_EQ(sin_carpeta.estado, 1);
    // The first picture already fails, and its path is in the message.
    EXPECT_NE(sin_carpeta.errores.find("inundar: no se pudo escribir el fichero " + carpeta +
                                       "/no_existe/ejercicio_4127.png: "),
              std::string::npos)
        << sin_carpeta.errores;
    // Nothing was printed before the failure, so a sheet never appears with references to pictures
    // that were not written.
    EXPECT_EQ(sin_carpeta.salida, "");
}

// inundar run as a program: its results against the worked examples, its animation against the
// frames of grafo itself, the file check and the command line.

#include "casos.h"
#include "entorno.h"
#include "pantallas.h"
#include "programa_inundar.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

#include "comparar/mapa.h"
#include "control/programa.h"
#include "display/bolas.h"
#include "display/dibujo.h"
#include "imagenes/capturas_ventana.h"
#include "inundar/en_hilos.h"
#include "inundar/grabacion.h"
#include "inundar/informe.h"
#include "network/red.h"
#include "platform/capturas.h"
#include "simulacion/simulacion.h"

using namespace plataforma;

// The test names say which case it is; gtest need not print the bytes of the record.
void PrintTo(const CasoInundacion& caso, std::ostream* os) { *os << caso.nombre; }

namespace {

// How a child inundar is started: where its standard output goes (nullptr closes it), the
// largest file it may write (RLIMIT_FSIZE; 0 for no limit), its working folder, its user and
// the most memory it may map.
struct Arranque {
    const char* salida = "/dev/null";
    rlim_t limite_fichero = 0;
    const char* carpeta = nullptr; // where it runs; nullptr: here
    bool como_nadie = false;       // run as user nobody when the tests run as root
    rlim_t limite_memoria = 0;     // RLIMIT_AS; 0 for no limit
    std::string programa = PROGRAMA_INUNDAR;
};

constexpr uid_t NADIE = 65534; // user nobody and group nogroup

[[noreturn]] void hacerse_inundar(const std::vector<std::string>& argumentos,
                                  const Arranque& arranque, const std::string& errores) {
    // The signals as a shell in the foreground leaves them, whatever this test process has.
    sigset_t ninguna;
    sigemptyset(&ninguna);
    sigprocmask(SIG_SETMASK, &ninguna, nullptr);
    for (int senal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE, SIGXFSZ}) {
        std::signal(senal, SIG_DFL);
    }
    // SIGQUIT would leave a core file.
    rlimit sin_volcado{0, 0};
    setrlimit(RLIMIT_CORE, &sin_volcado);
    int err = open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    if (arranque.salida == nullptr) {
        close(1);
    } else {
        dup2(open(arranque.salida, O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    }
    if (arranque.carpeta != nullptr && chdir(arranque.carpeta) != 0) {
        _exit(126);
    }
    if (arranque.limite_fichero > 0) {
        rlimit limite{arranque.limite_fichero, arranque.limite_fichero};
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    if (arranque.limite_memoria > 0) {
        rlimit limite{arranque.limite_memoria, arranque.limite_memoria};
        setrlimit(RLIMIT_AS, &limite);
    }
    if (arranque.como_nadie && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(NADIE, NADIE, NADIE) != 0 ||
         setresuid(NADIE, NADIE, NADIE) != 0)) {
        _exit(125);
    }
    std::vector<char*> argv{const_cast<char*>(arranque.programa.c_str())};
    for (const std::string& a : argumentos) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    execv(arranque.programa.c_str(), argv.data());
    _exit(127);
}

// inundar as a child process, its standard error going to the file `errores`.
pid_t lanzar(const std::vector<std::string>& argumentos, const Arranque& arranque,
             const std::string& errores) {
    pid_t hijo = fork();
    if (hijo == 0) {
        hacerse_inundar(argumentos, arranque, errores);
    }
    return hijo;
}

// The exit status, or 128 + the signal that ended it, as a shell tells them.
int estado_final(pid_t hijo) {
    int estado = 0;
    if (waitpid(hijo, &estado, 0) != hijo) {
        return -1;
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

// Runs it to the end: its status and what it wrote on standard error.
Salida ejecutar_inundar(const std::vector<std::string>& argumentos, const Arranque& arranque) {
    std::string errores = archivo_temporal("errores.txt", "");
    Salida s{estado_final(lanzar(argumentos, arranque, errores)), "", ""};
    leer_archivo(errores.c_str(), &s.errores);
    return s;
}

std::string ruta_ejemplo(const char* red) { return std::string(CARPETA_EJEMPLOS) + "/" + red; }

std::string argumentos_de(const CasoInundacion& caso) {
    return "-m " + std::to_string(caso.metodo) + " -o " + std::to_string(caso.origen) + " -d " +
           std::to_string(caso.destino) + " --reloj " + std::to_string(caso.reloj) + " --saltos " +
           std::to_string(caso.saltos) + " " + ejemplo(caso.red);
}

// Seconds of `pausas` pauses of 120 ms, as the reports write them.
std::string segundos(long pausas) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%ld.%02ld", pausas * 12 / 100, pausas * 12 % 100);
    return texto;
}

std::string nombre_caso(const ::testing::TestParamInfo<CasoInundacion>& info) {
    return info.param.nombre;
}

} // namespace

// ---- The worked examples through --json, and through --todos ----

class InundarCasos : public ::testing::TestWithParam<CasoInundacion> {};

TEST_P(InundarCasos, JsonDaLoMismoQueGrafo) {
    const CasoInundacion& caso = GetParam();
    Salida s = inundar("--json " + argumentos_de(caso));
    ASSERT_EQ(s.estado, 0) << s.errores;
    std::vector<std::string> ls = lineas(s.salida);
    ASSERT_EQ(ls.size(), 1u) << s.salida;
    Objeto o = objeto_json(ls[0]);
    std::vector<std::string> claves;
    for (const auto& campo : o) {
        claves.push_back(campo.first);
    }
    EXPECT_EQ(claves,
              (std::vector<std::string>{"metodo", "origen", "destino", "reloj",
                                        "paquetes_transmitidos", "paquetes_enviados", "entregas",
                                        "primera_entrega_s", "primera_entrega_enlaces",
                                        "max_en_vuelo", "pasadas", "duracion_s", "fin"}));
    EXPECT_EQ(valor(o, "metodo"), std::to_string(caso.metodo));
    EXPECT_EQ(valor(o, "origen"), std::to_string(caso.origen));
    EXPECT_EQ(valor(o, "destino"), std::to_string(caso.destino));
    EXPECT_EQ(valor(o, "reloj"), std::to_string(caso.reloj));
    EXPECT_EQ(valor(o, "paquetes_transmitidos"), std::to_string(caso.paquetes));
    if (caso.enviados >= 0) {
        EXPECT_EQ(valor(o, "paquetes_enviados"), std::to_string(caso.enviados));
    }
    if (caso.pausas >= 0) {
        // Every pause but the last, which comes when the queue is empty, ends a drawing pass.
        EXPECT_EQ(valor(o, "pasadas"), std::to_string(caso.pausas - 1));
        EXPECT_EQ(valor(o, "duracion_s"), segundos(caso.pausas));
    }
    if (caso.max_en_vuelo >= 0) {
        EXPECT_EQ(valor(o, "max_en_vuelo"), std::to_string(caso.max_en_vuelo));
    }
    EXPECT_EQ(valor(o, "fin"), "\"fin\"");
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, InundarCasos, ::testing::ValuesIn(CASOS_INUNDACION),
                         nombre_caso);

// ---- The events of a run ----

namespace {

// How many events of each type `texto` holds, one JSON object a line, every line checked to
// carry the run's method and pair.
std::map<std::string, long> tipos_de_sucesos(const std::string& texto, const std::string& de) {
    std::map<std::string, long> tipos;
    for (const std::string& linea : lineas(texto)) {
        const Objeto o = objeto_json(linea);
        EXPECT_EQ(linea.substr(linea.find(",\"metodo\""), de.size()), de) << linea;
        ++tipos[valor(o, "tipo")];
    }
    return tipos;
}

} // namespace

// --eventos writes to a file beside the report, or to standard output instead of the table;
// the same lines either way, as many of each type as the run's figures say.
TEST(InundarEventos, ElFicheroYLaSalidaDicenLoMismoQueLasCifras) {
    const std::string fichero = archivo_temporal("sucesos.jsonl", "");
    const std::string ejecucion = "-o 0 -d 19 --reloj 0 " + ejemplo("malla.txt");
    Salida con_fichero = inundar("-m 1 --json --eventos '" + fichero + "' " + ejecucion);
    ASSERT_EQ(con_fichero.estado, 0) << con_fichero.errores;
    const Objeto cifras = objeto_json(con_fichero.salida);
    std::string escritos;
    ASSERT_TRUE(leer_archivo(fichero.c_str(), &escritos));
    const std::map<std::string, long> tipos =
        tipos_de_sucesos(escritos, ",\"metodo\":1,\"origen\":0,\"destino\":19,");
    EXPECT_EQ(std::to_string(tipos.at("\"envio\"")), valor(cifras, "paquetes_enviados"));
    EXPECT_EQ(tipos.at("\"llegada\""), tipos.at("\"envio\""));
    EXPECT_EQ(tipos.at("\"reenvio\"") + tipos.at("\"descarte\""), tipos.at("\"llegada\""));
    EXPECT_EQ(std::to_string(tipos.at("\"entrega\"")), valor(cifras, "entregas"));
    Salida a_la_salida = inundar("-m 1 --eventos - " + ejecucion);
    ASSERT_EQ(a_la_salida.estado, 0) << a_la_salida.errores;
    EXPECT_EQ(a_la_salida.salida, escritos);
}

// The run drawn for a picture tells the very events of the run drawn for none.
TEST(InundarEventos, LosMismosConDibujoYSinEl) {
    const std::string ejecucion = "-m 2 -o 0 -d 19 --reloj 0 --eventos - ";
    Salida sin_dibujo = inundar(ejecucion + ejemplo("malla.txt"));
    ASSERT_EQ(sin_dibujo.estado, 0) << sin_dibujo.errores;
    EXPECT_EQ(lineas(sin_dibujo.salida).size(), 128u);
    for (const char* dibujo : {"--gif", "--carrera"}) {
        SCOPED_TRACE(dibujo);
        const std::string gif = archivo_temporal("dibujo.gif", "");
        Salida con_dibujo = inundar(ejecucion + dibujo + " '" + gif + "' " + ejemplo("malla.txt"));
        ASSERT_EQ(con_dibujo.estado, 0) << con_dibujo.errores;
        EXPECT_EQ(con_dibujo.salida, sin_dibujo.salida);
    }
}

// --texto tells the run in words where --eventos says, in place of JSON.
TEST(InundarEventos, ElTextoCuentaLaEjecucion) {
    const std::vector<std::string> esperadas = {
        "Pasada 1 · el nodo 0, el origen, envía una copia a 1 (con 7 saltos)",
        "Pasada 11 · el nodo 1 recibe de 0 su primera copia (quedan 6 saltos); la reenvía a 2",
        "Pasada 21 · el nodo 2, el destino, recibe de 1 su primera copia tras 2 saltos; no la "
        "reenvía"};
    const std::string ejecucion = "-m 1 -o 0 -d 2 --texto " + ejemplo("linea_0_1_2.txt");
    Salida a_la_salida = inundar("--eventos - " + ejecucion);
    ASSERT_EQ(a_la_salida.estado, 0) << a_la_salida.errores;
    EXPECT_EQ(lineas(a_la_salida.salida), esperadas);
    const std::string fichero = archivo_temporal("relato.txt", "");
    Salida con_fichero = inundar("--json --eventos '" + fichero + "' " + ejecucion);
    ASSERT_EQ(con_fichero.estado, 0) << con_fichero.errores;
    EXPECT_EQ(valor(objeto_json(con_fichero.salida), "paquetes_enviados"), "2");
    std::string escritas;
    ASSERT_TRUE(leer_archivo(fichero.c_str(), &escritas));
    EXPECT_EQ(escritas, a_la_salida.salida);
}

// Methods 3 and 4 carry no hop counter, so their copies show none.
TEST(InundarEventos, SinContadorNoHaySaltos) {
    for (const char* metodo : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(metodo);
        Salida s = inundar(std::string("-m ") + metodo + " -o 0 -d 19 --reloj 0 --eventos - " +
                           ejemplo("malla.txt"));
        ASSERT_EQ(s.estado, 0) << s.errores;
        const std::string envio = lineas(s.salida).at(0);
        EXPECT_EQ(valor(objeto_json(envio), "saltos"), metodo[0] <= '2' ? "7" : "(falta)") << envio;
    }
}

// ---- The run pass by pass ----

namespace {

// The rows of --pasadas --csv recounted from the lines of --eventos: in flight, the copies sent
// less those arrived; transmitted, 1 and every copy sent once a first one has arrived (the
// origin's first copies are not counted); the deliveries. One row for every pass up to the last
// event's, or up to `pasadas` when the run went on past it.
std::vector<std::string> pasadas_recontadas(const std::string& sucesos, long pasadas) {
    std::map<long, std::array<long, 3>> cambios; // by pass: in flight, transmitted, delivered
    bool llegada = false;
    for (const std::string& linea : lineas(sucesos)) {
        const Objeto o = objeto_json(linea);
        const std::string tipo = valor(o, "tipo");
        std::array<long, 3>& c = cambios[std::stol(valor(o, "pasada"))];
        llegada = llegada || tipo == "\"llegada\"";
        c[0] += tipo == "\"envio\"" ? 1 : tipo == "\"llegada\"" ? -1 : 0;
        c[1] += tipo == "\"envio\"" && llegada ? 1 : 0;
        c[2] += tipo == "\"entrega\"" ? 1 : 0;
    }
    const long ultima = std::max(pasadas, cambios.empty() ? 0 : cambios.rbegin()->first);
    std::array<long, 3> cuenta = {0, 1, 0};
    std::vector<std::string> filas;
    for (long pasada = 1; pasada <= ultima; ++pasada) {
        for (int k = 0; k < 3; ++k) {
            cuenta[k] += cambios.count(pasada) != 0 ? cambios[pasada][k] : 0;
        }
        filas.push_back(std::to_string(pasada) + "," + std::to_string(cuenta[0]) + "," +
                        std::to_string(cuenta[1]) + "," + std::to_string(cuenta[2]));
    }
    return filas;
}

// The rows of --pasadas --csv, its header checked and left out.
std::vector<std::string> filas_csv(const Salida& s) {
    std::vector<std::string> filas = lineas(s.salida);
    EXPECT_FALSE(filas.empty());
    if (!filas.empty()) {
        EXPECT_EQ(filas.front(), "pasada,en_vuelo,transmitidos,entregas");
        filas.erase(filas.begin());
    }
    return filas;
}

} // namespace

class InundarPasadas : public ::testing::TestWithParam<CasoInundacion> {};

// Each worked example's table is its events counted pass by pass: a row for every pause, the
// last one the run's count.
TEST_P(InundarPasadas, LaTablaRecuentaLosSucesos) {
    const CasoInundacion& caso = GetParam();
    Salida tabla = inundar("--pasadas --csv " + argumentos_de(caso));
    ASSERT_EQ(tabla.estado, 0) << tabla.errores;
    Salida sucesos = inundar("--eventos - " + argumentos_de(caso));
    ASSERT_EQ(sucesos.estado, 0) << sucesos.errores;
    const std::vector<std::string> filas = filas_csv(tabla);
    EXPECT_EQ(filas, pasadas_recontadas(sucesos.salida, 0));
    ASSERT_FALSE(filas.empty());
    if (caso.pausas >= 0) {
        EXPECT_EQ(filas.size(), std::size_t(caso.pausas));
    }
    const std::string ultima = filas.back();
    EXPECT_EQ(ultima.substr(ultima.find(",")),
              ",0," + std::to_string(caso.paquetes) + "," + ultima.substr(ultima.rfind(",") + 1));
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, InundarPasadas, ::testing::ValuesIn(CASOS_INUNDACION),
                         nombre_caso);

// A run the time limit stops while its one copy travels goes on in the table to its last pass,
// which the events do not reach.
TEST(InundarPasadasCortadas, LlegaALaUltimaPasadaDeLaSimulacion) {
    const std::string ejecucion =
        "-m 4 -o 6 -d 2 --reloj 0 --limite 1 " + ejemplo("aleatoria_sin_fin.txt");
    Salida cifras = inundar("--json " + ejecucion);
    ASSERT_EQ(cifras.estado, 0) << cifras.errores;
    const long pasadas = std::stol(valor(objeto_json(cifras.salida), "pasadas"));
    Salida sucesos = inundar("--eventos - " + ejecucion);
    Salida tabla = inundar("--pasadas --csv " + ejecucion);
    ASSERT_EQ(tabla.estado, 0) << tabla.errores;
    const std::vector<std::string> filas = filas_csv(tabla);
    EXPECT_EQ(filas.size(), std::size_t(pasadas));
    EXPECT_EQ(filas, pasadas_recontadas(sucesos.salida, pasadas));
}

// The text and the JSON lines give the rows of the CSV, the JSON with the run's method and pair.
TEST(InundarPasadasFormas, TextoYJsonDicenLoDelCsv) {
    const std::string ejecucion = "--pasadas -m 1 -o 0 -d 2 " + ejemplo("inundacion_ejemplo.txt");
    Salida csv = inundar(ejecucion + " --csv");
    ASSERT_EQ(csv.estado, 0) << csv.errores;
    const std::vector<std::string> filas = filas_csv(csv);
    Salida texto = inundar(ejecucion);
    ASSERT_EQ(texto.estado, 0) << texto.errores;
    std::vector<std::string> del_texto = lineas(texto.salida);
    ASSERT_GT(del_texto.size(), 4u);
    EXPECT_EQ(del_texto[3], "Pasada  En vuelo  Transmitidos  Entregas");
    del_texto.erase(del_texto.begin(), del_texto.begin() + 4);
    for (std::string& fila : del_texto) {
        std::istringstream palabras(fila);
        std::string palabra, junta;
        while (palabras >> palabra) {
            junta += (junta.empty() ? "" : ",") + palabra;
        }
        fila = junta;
    }
    EXPECT_EQ(del_texto, filas);
    Salida json = inundar(ejecucion + " --json");
    ASSERT_EQ(json.estado, 0) << json.errores;
    std::vector<std::string> del_json;
    for (const std::string& linea : lineas(json.salida)) {
        const Objeto o = objeto_json(linea);
        const std::string de_la_ejecucion = "{\"metodo\":1,\"origen\":0,\"destino\":2,";
        EXPECT_EQ(linea.substr(0, de_la_ejecucion.size()), de_la_ejecucion);
        del_json.push_back(valor(o, "pasada") + "," + valor(o, "en_vuelo") + "," +
                           valor(o, "transmitidos") + "," + valor(o, "entregas"));
    }
    EXPECT_EQ(del_json, filas);
}

std::vector<CasoInundacion> casos_entre_nodos_distintos() {
    std::vector<CasoInundacion> casos;
    for (const CasoInundacion& caso : CASOS_INUNDACION) {
        if (caso.origen != caso.destino) {
            casos.push_back(caso);
        }
    }
    return casos;
}

class InundarTodosLosPares : public ::testing::TestWithParam<CasoInundacion> {};

TEST_P(InundarTodosLosPares, ElParDelEjemploDaLoMismo) {
    const CasoInundacion& caso = GetParam();
    Salida s = inundar("--todos --json -m " + std::to_string(caso.metodo) + " --reloj " +
                       std::to_string(caso.reloj) + " --saltos " + std::to_string(caso.saltos) +
                       " " + ejemplo(caso.red));
    ASSERT_EQ(s.estado, 0) << s.errores;
    std::vector<std::string> ls = lineas(s.salida);
    ASSERT_EQ(ls.size(), 380u);
    // The pairs come origin by origin, each origin's destinations in ascending order.
    int indice = caso.origen * 19 + caso.destino - (caso.destino > caso.origen ? 1 : 0);
    Objeto o = objeto_json(ls[indice]);
    EXPECT_EQ(valor(o, "origen"), std::to_string(caso.origen));
    EXPECT_EQ(valor(o, "destino"), std::to_string(caso.destino));
    EXPECT_EQ(valor(o, "paquetes_transmitidos"), std::to_string(caso.paquetes));
    if (caso.pausas >= 0) {
        EXPECT_EQ(valor(o, "pasadas"), std::to_string(caso.pausas - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, InundarTodosLosPares,
                         ::testing::ValuesIn(casos_entre_nodos_distintos()), nombre_caso);

// Each run of --todos starts its clock at --reloj, whatever ran before it, so that any of them
// can be replayed alone: on this network method 4's draws decide a dozen of the pairs.
TEST(InundarTodos, CadaParSeRepiteSoloConElMismoReloj) {
    const std::string red = ejemplo("aleatoria_inundacion.txt"),
                      reloj = " --reloj 1766400003 --limite 60 ";
    Salida todos = inundar("--todos --json -m 4" + reloj + red);
    ASSERT_EQ(todos.estado, 0) << todos.errores;
    std::vector<std::string> ls = lineas(todos.salida);
    ASSERT_EQ(ls.size(), 380u);
    for (const std::string& linea : ls) {
        Objeto o = objeto_json(linea);
        Salida solo = inundar("--json -m 4 -o " + valor(o, "origen") + " -d " +
                              valor(o, "destino") + reloj + red);
        ASSERT_EQ(solo.salida, linea + "\n");
    }
}

// ---- How a run ends, and the figures that do not exist without a delivery ----

struct CasoFin {
    const char* nombre;
    const char* argumentos; // before the file
    const char* red;
    const char* fin;
    const char* duracion_s; // nullptr where not checked
};

const CasoFin CASOS_FIN[] = {
    // Node 7 has no link: the run ends with nothing delivered.
    {"destino_aislado", "-m 1 -o 0 -d 7", "linea_0_1_2.txt", "\"fin\"", "2.52"},
    // One packet going back and forth for ever; the first pause past 5 s is the 42nd.
    {"limite", "-m 4 -o 6 -d 2 --limite 5", "aleatoria_sin_fin.txt", "\"límite\"", "5.04"},
    // The flood doubles every second generation until the queue has no room.
    {"cola_llena", "-m 4 -o 5 -d 1", "aleatoria_creciente.txt", "\"cola llena\"", nullptr},
};

void PrintTo(const CasoFin& caso, std::ostream* os) { *os << caso.nombre; }

class InundarFin : public ::testing::TestWithParam<CasoFin> {};

TEST_P(InundarFin, SinEntregaLasCifrasDeEntregaSonNull) {
    const CasoFin& caso = GetParam();
    Salida s =
        inundar(std::string("--json --reloj 0 ") + caso.argumentos + " " + ejemplo(caso.red));
    ASSERT_EQ(s.estado, 0) << s.errores;
    Objeto o = objeto_json(s.salida);
    EXPECT_EQ(valor(o, "fin"), caso.fin);
    EXPECT_EQ(valor(o, "entregas"), "0");
    EXPECT_EQ(valor(o, "primera_entrega_s"), "null");
    EXPECT_EQ(valor(o, "primera_entrega_enlaces"), "null");
    if (caso.duracion_s != nullptr) {
        EXPECT_EQ(valor(o, "duracion_s"), caso.duracion_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Fines, InundarFin, ::testing::ValuesIn(CASOS_FIN),
                         [](const auto& info) { return std::string(info.param.nombre); });

// On the full grid method 4 always takes a shortest path: the summary over all pairs follows
// from the distances alone.
TEST(InundarTodos, ResumenDeLaAleatoriaEnLaMallaSaleDeLasDistancias) {
    Salida s = inundar("--todos -m 4 --reloj 0 " + ejemplo("malla.txt"));
    ASSERT_EQ(s.estado, 0) << s.errores;
    int suma = 0, mayor = 0;
    std::string par_mayor;
    for (int o = 0; o < NODOS; ++o) {
        for (int d = 0; d < NODOS; ++d) {
            int distancia = std::abs(o % 5 - d % 5) + std::abs(o / 5 - d / 5);
            suma += distancia;
            if (distancia > mayor) {
                mayor = distancia;
                par_mayor = std::to_string(o) + "→" + std::to_string(d);
            }
        }
    }
    char esperada[160];
    // Each pair's one packet a link, the origin's first one included, is also every one sent.
    std::snprintf(esperada, sizeof esperada, "4 aleatoria %.2f %d %s %.2f 100.0 %% %.2f 0",
                  suma / 380.0, mayor, par_mayor.c_str(), suma / 380.0, 1.2 * suma / 380.0);
    std::string fila;
    for (const std::string& l : lineas(s.salida)) {
        if (l.rfind("4 aleatoria", 0) == 0) {
            std::istringstream palabras(l);
            for (std::string p; palabras >> p;) {
                fila += (fila.empty() ? "" : " ") + p;
            }
        }
    }
    EXPECT_EQ(fila, esperada) << s.salida;
}

// ---- The animation: the frames of grafo's own run ----

namespace {

using Pantalla = std::array<std::uint8_t, ANCHO * ALTO>;

// grafo's run on the scripted back end, keeping the screen shown at every pause.
class GuionGrabado : public BackendGuion {
  public:
    explicit GuionGrabado(long reloj) : BackendGuion(reloj) {
        al_presentar = [this](const Framebuffer& fb) { presentada = fb.pixeles; };
    }
    std::vector<Tecla> esperar(int ms) override {
        pausas.push_back({presentada, tabla_bolas.primera_bola > 0});
        return BackendGuion::esperar(ms);
    }

    struct Pausa {
        Pantalla pantalla;
        bool con_bolas;
    };
    Pantalla presentada{};
    std::vector<Pausa> pausas;
};

// Every frame of a GIF of the screen's size as the screen it shows, with the delay of each.
bool leer_gif(const std::string& ruta, std::vector<Pantalla>& cuadros, std::vector<int>& demoras) {
    std::vector<Imagen> imagenes;
    if (!leer_gif(ruta, imagenes, demoras) || imagenes.empty() || imagenes[0].ancho != ANCHO ||
        imagenes[0].alto != ALTO) {
        return false;
    }
    for (const Imagen& imagen : imagenes) {
        std::copy(imagen.pixeles.begin(), imagen.pixeles.end(), cuadros.emplace_back().begin());
    }
    return true;
}

// The PNG as palette colours: true when every pixel has the colour of `pantalla`'s number.
bool png_igual(const std::string& ruta, const Pantalla& pantalla) {
    std::optional<PixelesPantalla> leida = leer_png_pantalla(ruta);
    return leida && *leida == pantalla;
}

// Where two screens first differ, for the failure message.
std::string primera_diferencia(const Pantalla& a, const Pantalla& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return "(" + std::to_string(i % ANCHO) + ", " + std::to_string(i / ANCHO) +
                   "): " + std::to_string(a[i]) + " y " + std::to_string(b[i]);
        }
    }
    return "ninguna";
}

// Window row 3, where grafo asks whether to repeat: pixel rows 48 to 63.
constexpr int PREGUNTA_Y1 = 48, PREGUNTA_Y2 = 63;

} // namespace

class InundarGif : public EntornoGrafo, public ::testing::WithParamInterface<const char*> {
  protected:
    void TearDown() override {
        usar_backend(&guion);
        EntornoGrafo::TearDown();
    }

    // The frames the GIF must hold: the marked picture (the screen of the last pause, when every
    // ball is gone), the screen of every pause with balls, and the result line, with the repeat
    // question that only grafo asks taken away.
    std::vector<Pantalla> cuadros_de_grafo(const CasoInundacion& caso) {
        grabado.emplace(caso.reloj);
        usar_backend(&*grabado);
        grabado->teclear(std::to_string(caso.metodo) + "\n" + std::to_string(caso.origen) + "\n" +
                         std::to_string(caso.destino) + "\nn\n");
        std::string red = std::string(CARPETA_EJEMPLOS) + "/" + caso.red;
        char nombre[] = "grafo";
        char* argv[] = {nombre, red.data(), nullptr};
        programa_grafo(2, argv);
        EXPECT_EQ(static_cast<long>(grabado->pausas.size()), caso.pausas);
        std::vector<Pantalla> cuadros{grabado->pausas.back().pantalla};
        for (const auto& pausa : grabado->pausas) {
            if (pausa.con_bolas) {
                cuadros.push_back(pausa.pantalla);
            }
        }
        Pantalla resultado = grabado->presentada;
        std::copy(cuadros[0].begin() + PREGUNTA_Y1 * ANCHO,
                  cuadros[0].begin() + (PREGUNTA_Y2 + 1) * ANCHO,
                  resultado.begin() + PREGUNTA_Y1 * ANCHO);
        cuadros.push_back(resultado);
        return cuadros;
    }

    std::optional<GuionGrabado> grabado;
};

TEST_P(InundarGif, CuadrosIgualesALosDeGrafo) {
    const CasoInundacion& caso = caso_conocido(GetParam());
    std::string gif = archivo_temporal("ejecucion.gif", ""), png = archivo_temporal("red.png", "");
    Salida s = inundar("--gif '" + gif + "' --png '" + png + "' " + argumentos_de(caso));
    ASSERT_EQ(s.estado, 0) << s.errores;
    std::vector<Pantalla> cuadros;
    std::vector<int> demoras;
    ASSERT_TRUE(leer_gif(gif, cuadros, demoras)) << gif;
    std::vector<Pantalla> esperados = cuadros_de_grafo(caso);

    // One frame per drawing pass, plus the first and the last.
    ASSERT_EQ(cuadros.size(), static_cast<std::size_t>(caso.pausas - 1 + 2));
    ASSERT_EQ(cuadros.size(), esperados.size());
    // Every pause 120 ms, as the run lasts; the result line held 2 s before the GIF starts
    // again (71 pauses: 8.52 s, then the hold).
    std::vector<int> pausas(cuadros.size(), 12);
    pausas.back() = 200;
    EXPECT_EQ(demoras, pausas);
    for (std::size_t i = 0; i < cuadros.size(); ++i) {
        EXPECT_TRUE(cuadros[i] == esperados[i]) << "cuadro " << i << ", primera diferencia en "
                                                << primera_diferencia(cuadros[i], esperados[i]);
    }
    EXPECT_TRUE(png_igual(png, esperados[0])) << png;
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, InundarGif,
                         ::testing::Values("simple_ejemplo", "aleatoria_inundacion"),
                         [](const auto& info) { return std::string(info.param); });

// ---- The file check ----

TEST(InundarComprobar, CadaFalloConSuLineaYColumnaYElResumen) {
    std::string red =
        archivo_temporal("fallos.txt", "0,2,1,5\n"
                                       "1,x,0\n"
                                       "25,1,3\n"
                                       "3,2,-1,4\n"
                                       "7,1,7\n"
                                       "8,1,9\n"
                                       // A fault at a line's end, then the next line's.
                                       "9,1,30\n"
                                       "6,1,x\n"
                                       "4,1,");
    Salida s = inundar("--comprobar '" + red + "'");
    EXPECT_EQ(s.estado, 1);
    std::string en = "Error en el archivo " + red;
    EXPECT_EQ(lineas(s.salida),
              (std::vector<std::string>{
                  en + " (linea 2, columna 3): se esperaba un numero",
                  en + " (linea 3, columna 1): nodo 25 fuera del rango 0..19",
                  en + " (linea 4, columna 5): nodo -1 fuera del rango 0..19",
                  en + " (linea 7, columna 5): nodo 30 fuera del rango 0..19",
                  en + " (linea 8, columna 5): se esperaba un numero",
                  en + " (linea 9, columna 5): registro incompleto al final del archivo",
                  "Fallos: 6. El resumen cuenta los enlaces que se pudieron leer.",
                  "Enlaces (cada sentido cuenta uno): 4",
                  "Enlaces en un solo sentido: 3 (0→1, 0→5, 8→9)",
                  "Enlaces de un nodo a sí mismo: 1 (7)",
                  "Nodos sin enlaces: 15 (2, 3, 4, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19)",
                  "Todos los nodos llegan a todos los demás: no (el 0 no llega al 2)",
              }));
}

TEST(InundarComprobar, RedSinFallos) {
    Salida s = inundar("--comprobar " + ejemplo("malla.txt"));
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(lineas(s.salida), (std::vector<std::string>{
                                    "Sin fallos.",
                                    "Enlaces (cada sentido cuenta uno): 62",
                                    "Enlaces en un solo sentido: 0",
                                    "Enlaces de un nodo a sí mismo: 0",
                                    "Nodos sin enlaces: 0",
                                    "Todos los nodos llegan a todos los demás: sí",
                                }));
}

// Past a thousand faults only their count is written; the summary still counts every one.
TEST(InundarComprobar, MilFallosListadosYLosDemasContados) {
    const struct {
        int fallos;
        std::vector<std::string> tras_los_listados;
    } casos[] = {
        {1000, {"Fallos: 1000. El resumen cuenta los enlaces que se pudieron leer."}},
        {1001,
         {"Y 1 fallos más: se listan los 1000 primeros.",
          "Fallos: 1001. El resumen cuenta los enlaces que se pudieron leer."}},
        {25000,
         {"Y 24000 fallos más: se listan los 1000 primeros.",
          "Fallos: 25000. El resumen cuenta los enlaces que se pudieron leer."}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.fallos);
        std::string texto = "0,1,1\n";
        for (int i = 0; i < caso.fallos; ++i) {
            texto += "x\n";
        }
        std::string red = archivo_temporal("fallos.txt", texto);
        Salida s = inundar("--comprobar '" + red + "'");
        EXPECT_EQ(s.estado, 1);
        std::vector<std::string> l = lineas(s.salida);
        ASSERT_EQ(l.size(), 1000 + caso.tras_los_listados.size() + 5);
        EXPECT_EQ(l[0],
                  "Error en el archivo " + red + " (linea 2, columna 1): se esperaba un numero");
        EXPECT_EQ(l[999],
                  "Error en el archivo " + red + " (linea 1001, columna 1): se esperaba un numero");
        EXPECT_EQ(std::vector<std::string>(l.begin() + 1000, l.end() - 5), caso.tras_los_listados);
        EXPECT_EQ(l.back(), "Todos los nodos llegan a todos los demás: no (el 0 no llega al 2)");
    }
}

// The cut at 16 MiB is said, and where, however many faults came before it.
TEST(InundarComprobar, ElCorteSeDiceTrasMilFallos) {
    std::string texto = "0,1,1\n";
    for (int i = 0; i < 1500; ++i) {
        texto += "x\n";
    }
    texto.resize(LIMITE_RED + 10, ' ');
    std::string red = archivo_temporal("cortada.txt", texto);
    Salida s = inundar("--comprobar '" + red + "'");
    EXPECT_EQ(s.estado, 1);
    std::vector<std::string> l = lineas(s.salida);
    ASSERT_GE(l.size(), 1003u);
    const std::string corte = "Error en el archivo " + red + " (linea 1502, columna ";
    EXPECT_EQ(l[1000].substr(0, corte.size()), corte);
    EXPECT_EQ(l[1000].substr(l[1000].rfind(')')), "): archivo mayor que el limite de 16 MiB");
    EXPECT_EQ(
        l[1001],
        "Y 500 fallos más: se listan los 1000 primeros y el último, donde se corta el archivo.");
    EXPECT_EQ(l[1002], "Fallos: 1501. El resumen cuenta los enlaces que se pudieron leer.");
}

// A device is read as the stream it is, up to the limit; a read that fails refuses the file with
// the system's reason, on standard error, and no summary.
TEST(InundarComprobar, DispositivosYErroresDeLectura) {
    setenv("LC_ALL", "C", 1);
    Salida cero = inundar("--comprobar /dev/zero");
    EXPECT_EQ(cero.estado, 1);
    std::vector<std::string> l = lineas(cero.salida);
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 3),
              (std::vector<std::string>{
                  "Error en el archivo /dev/zero (linea 1, columna 1): se esperaba un numero",
                  "Error en el archivo /dev/zero (linea 1, columna 16777217): archivo mayor que el "
                  "limite de 16 MiB",
                  "Fallos: 2. El resumen cuenta los enlaces que se pudieron leer.",
              }));

    Salida memoria = inundar("--comprobar /proc/self/mem");
    EXPECT_EQ(memoria.estado, 1);
    EXPECT_EQ(memoria.salida, "");
    EXPECT_EQ(memoria.errores, "Error al abrir el archivo /proc/self/mem\nMotivo: " +
                                   std::string(std::strerror(EIO)) + "\n");
}

// ---- The command line ----

struct CasoOrden {
    const char* nombre;
    std::string argumentos;
    int estado;
    std::string en_errores; // a line that standard error must hold
};

void PrintTo(const CasoOrden& caso, std::ostream* os) { *os << caso.nombre; }

class InundarOrdenes : public ::testing::TestWithParam<CasoOrden> {};

TEST_P(InundarOrdenes, EstadoYMensaje) {
    const CasoOrden& caso = GetParam();
    Salida s = inundar(caso.argumentos);
    EXPECT_EQ(s.estado, caso.estado);
    EXPECT_NE(s.errores.find(caso.en_errores + "\n"), std::string::npos) << s.errores;
    EXPECT_EQ(s.salida, "");
}

const std::string USO = "Uso: inundar [opciones] <nombre_fichero>";
const std::string NO_EXISTE = std::string(CARPETA_EJEMPLOS) + "/no_existe.txt";
const std::string MALLA = ejemplo("malla.txt");
const std::string MALLA_SIN_COMILLAS = std::string(CARPETA_EJEMPLOS) + "/malla.txt";

// A picture in a folder that does not exist.
const std::string SIN_CARPETA = std::string(CARPETA_EJEMPLOS) + "/no_existe/imagen";

INSTANTIATE_TEST_SUITE_P(
    Casos, InundarOrdenes,
    ::testing::Values(
        CasoOrden{"opcion_desconocida", "-x -o 0 -d 1 " + ejemplo("malla.txt"), 2, USO},
        CasoOrden{"nodo_20", "-o 20 -d 1 " + ejemplo("malla.txt"), 2, USO},
        CasoOrden{"metodo_5", "-m 5 -o 0 -d 1 " + ejemplo("malla.txt"), 2, USO},
        CasoOrden{"sin_fichero", "-o 0 -d 1", 2, USO},
        CasoOrden{"sin_destino", "-o 0 " + ejemplo("malla.txt"), 2, USO},
        CasoOrden{"gif_con_cuatro_metodos", "--gif x.gif -o 0 -d 1 " + ejemplo("malla.txt"), 2,
                  USO},
        CasoOrden{"fichero_que_no_existe", "-o 0 -d 1 '" + NO_EXISTE + "'", 1,
                  "Error al abrir el archivo " + NO_EXISTE},
        // Numbers are decimal digits only, with a blank neither before nor after.
        CasoOrden{"limite_hexadecimal", "-o 0 -d 1 --limite 0x10 " + MALLA, 2,
                  "inundar: límite no válido (segundos, de 0 a 1e9): 0x10"},
        CasoOrden{"limite_infinito", "-o 0 -d 1 --limite inf " + MALLA, 2,
                  "inundar: límite no válido (segundos, de 0 a 1e9): inf"},
        CasoOrden{"limite_sin_exponente", "-o 0 -d 1 --limite 1e " + MALLA, 2,
                  "inundar: límite no válido (segundos, de 0 a 1e9): 1e"},
        CasoOrden{"limite_con_blanco_delante", "-o 0 -d 1 --limite ' 5' " + MALLA, 2,
                  "inundar: límite no válido (segundos, de 0 a 1e9):  5"},
        CasoOrden{"limite_con_blanco_detras", "-o 0 -d 1 --limite '5 ' " + MALLA, 2,
                  "inundar: límite no válido (segundos, de 0 a 1e9): 5 "},
        CasoOrden{"origen_con_blanco_delante", "-o ' 5' -d 1 " + MALLA, 2,
                  "inundar: nodo fuera del rango 0..19:  5"},
        CasoOrden{"destino_con_signo", "-o 0 -d +1 " + MALLA, 2,
                  "inundar: nodo fuera del rango 0..19: +1"},
        CasoOrden{"reloj_hexadecimal", "-o 0 -d 1 --reloj 0x10 " + MALLA, 2,
                  "inundar: reloj no válido (segundos, 0 o más): 0x10"},
        CasoOrden{"metodo_con_blanco_detras", "-m '1 ' -o 0 -d 1 " + MALLA, 2,
                  "inundar: método fuera del rango 1..4: 1 "},
        // An option of one value given twice, in any of its spellings.
        CasoOrden{"origen_repetido", "-o 0 --origen=1 -d 2 " + MALLA, 2,
                  "inundar: opción repetida: -o, --origen"},
        CasoOrden{"destino_repetido", "-o 0 -d 1 -d1 " + MALLA, 2,
                  "inundar: opción repetida: -d, --destino"},
        CasoOrden{"reloj_repetido", "-o 0 -d 1 --reloj 5 --reloj 5 " + MALLA, 2,
                  "inundar: opción repetida: --reloj"},
        CasoOrden{"limite_repetido", "-o 0 -d 1 --limite 5 --limite=6 " + MALLA, 2,
                  "inundar: opción repetida: --limite"},
        CasoOrden{"gif_repetido", "-m 1 -o 0 -d 1 --gif a.gif --gif b.gif " + MALLA, 2,
                  "inundar: opción repetida: --gif"},
        CasoOrden{"png_sin_nombre", "-o 0 -d 1 --png= " + MALLA, 2,
                  "inundar: falta el nombre del fichero de --png"},
        CasoOrden{"saltos_0", "--saltos 0 -o 0 -d 1 " + ejemplo("malla.txt"), 2,
                  "inundar: saltos fuera del rango 1..15: 0"},
        CasoOrden{"saltos_16", "--saltos 16 -o 0 -d 1 " + ejemplo("malla.txt"), 2,
                  "inundar: saltos fuera del rango 1..15: 16"},
        CasoOrden{"carrera_con_todos", "--todos --carrera x.gif " + ejemplo("malla.txt"), 2,
                  "inundar: --carrera pide un solo par"},
        CasoOrden{"carrera_con_gif",
                  "-m 1 --carrera x.gif --gif y.gif -o 0 -d 1 " + ejemplo("malla.txt"), 2,
                  "inundar: --carrera no admite --gif: la carrera ya es un GIF"},
        CasoOrden{"mapa_de_un_par", "--mapa x.png -o 0 -d 1 " + ejemplo("malla.txt"), 2,
                  "inundar: --mapa pide --todos"},
        CasoOrden{"grafica_de_todos", "--todos --grafica x.png " + ejemplo("malla.txt"), 2,
                  "inundar: --grafica pide un solo par"},
        CasoOrden{"carrera_sin_escribir",
                  "--carrera '" + SIN_CARPETA + "' -o 0 -d 1 " + ejemplo("malla.txt"), 1,
                  "inundar: no se pudo escribir el fichero " + SIN_CARPETA +
                      ": No such file or directory"},
        CasoOrden{"mapa_sin_escribir",
                  "--todos --mapa '" + SIN_CARPETA + "' " + ejemplo("malla.txt"), 1,
                  "inundar: no se pudo escribir el fichero " + SIN_CARPETA +
                      ": No such file or directory"},
        // Found before the runs: not one result is written.
        CasoOrden{"mapa_sin_escribir_antes_de_correr",
                  "--todos --json --mapa '" + SIN_CARPETA + "' " + ejemplo("malla.txt"), 1,
                  "inundar: no se pudo escribir el fichero " + SIN_CARPETA +
                      ": No such file or directory"},
        CasoOrden{"reloj_mayor_que_el_maximo", "-o 0 -d 1 --reloj 1099511627777 " + MALLA, 2,
                  "inundar: reloj fuera del rango 0..1099511627776: 1099511627777"},
        CasoOrden{
            "reloj_de_30_cifras", "-o 0 -d 1 --reloj 123456789012345678901234567890 " + MALLA, 2,
            "inundar: reloj fuera del rango 0..1099511627776: 123456789012345678901234567890"},
        CasoOrden{"opcion_ambigua", "--c " + MALLA, 2,
                  "inundar: opción ambigua: --c (puede ser --comprobar, --carrera, --csv)"},
        CasoOrden{"json_con_valor", "--json=1 -o 0 -d 1 " + MALLA, 2,
                  "inundar: --json no admite valor: --json=1"},
        CasoOrden{"todos_abreviada_con_valor", "--tod=no " + MALLA, 2,
                  "inundar: --todos no admite valor: --tod=no"},
        CasoOrden{"larga_sin_nombre", "--=x " + MALLA, 2, "inundar: opción desconocida: --=x"},
        CasoOrden{"grafica_sin_escribir",
                  "--grafica '" + SIN_CARPETA + "' -o 0 -d 1 " + ejemplo("malla.txt"), 1,
                  "inundar: no se pudo escribir el fichero " + SIN_CARPETA +
                      ": No such file or directory"},
        CasoOrden{"eventos_de_cuatro_metodos", "--eventos x.jsonl -o 0 -d 1 " + MALLA, 2,
                  "inundar: --eventos pide un solo método (-m N) y un solo par"},
        CasoOrden{"eventos_de_todos", "-m 1 --todos --eventos x.jsonl " + MALLA, 2,
                  "inundar: --eventos pide un solo método (-m N) y un solo par"},
        CasoOrden{"eventos_a_la_salida_con_json", "-m 1 -o 0 -d 1 --json --eventos - " + MALLA, 2,
                  "inundar: --eventos - no admite --json: los sucesos ocupan la salida estándar"},
        CasoOrden{"texto_sin_eventos", "-m 1 -o 0 -d 1 --texto " + MALLA, 2,
                  "inundar: --texto pide --eventos"},
        CasoOrden{"pasadas_de_cuatro_metodos", "--pasadas -o 0 -d 1 " + MALLA, 2,
                  "inundar: --pasadas pide un solo método (-m N) y un solo par"},
        CasoOrden{"pasadas_de_todos", "-m 1 --todos --pasadas " + MALLA, 2,
                  "inundar: --pasadas pide un solo método (-m N) y un solo par"},
        CasoOrden{"pasadas_con_sorteos", "-m 4 -o 0 -d 1 --sorteos 5 --pasadas " + MALLA, 2,
                  "inundar: --sorteos no admite --pasadas: repita un sorteo con su --reloj"},
        CasoOrden{
            "pasadas_con_eventos_a_la_salida", "-m 1 -o 0 -d 1 --pasadas --eventos - " + MALLA, 2,
            "inundar: --eventos - no admite --pasadas: los sucesos ocupan la salida estándar"},
        CasoOrden{"csv_sin_pasadas", "-m 1 -o 0 -d 1 --csv " + MALLA, 2,
                  "inundar: --csv pide --pasadas"},
        CasoOrden{"csv_con_json", "-m 1 -o 0 -d 1 --pasadas --csv --json " + MALLA, 2,
                  "inundar: --csv no admite --json: la tabla va en uno de los dos"},
        CasoOrden{"pasadas_o_png_abreviadas", "--p -m 1 -o 0 -d 1 " + MALLA, 2,
                  "inundar: opción ambigua: --p (puede ser --png, --pasada, --pasadas)"},
        CasoOrden{"eventos_repetido", "-m 1 -o 0 -d 1 --eventos a --eventos - " + MALLA, 2,
                  "inundar: opción repetida: --eventos"},
        // Found before the run: nothing is written.
        CasoOrden{"eventos_sin_escribir", "-m 1 -o 0 -d 1 --eventos '" + SIN_CARPETA + "' " + MALLA,
                  1,
                  "inundar: no se pudo escribir el fichero " + SIN_CARPETA +
                      ": No such file or directory"},
        CasoOrden{"diagrama_de_cuatro_metodos", "--diagrama x.png -o 0 -d 1 " + MALLA, 2,
                  "inundar: --diagrama pide un solo método (-m N) y un solo par"},
        CasoOrden{"diagrama_de_dos_metodos", "-m 1 -m 3 --diagrama x.png -o 0 -d 1 " + MALLA, 2,
                  "inundar: --diagrama pide un solo método (-m N) y un solo par"},
        CasoOrden{"diagrama_de_todos", "-m 1 --todos --diagrama x.png " + MALLA, 2,
                  "inundar: --diagrama pide un solo método (-m N) y un solo par"},
        CasoOrden{"diagrama_repetido", "-m 1 -o 0 -d 1 --diagrama a --diagrama b " + MALLA, 2,
                  "inundar: opción repetida: --diagrama"},
        CasoOrden{"diagrama_sin_nombre", "-m 1 -o 0 -d 1 --diagrama '' " + MALLA, 2,
                  "inundar: falta el nombre del fichero de --diagrama"},
        CasoOrden{"diagrama_sin_escribir",
                  "-m 1 -o 0 -d 1 --diagrama '" + SIN_CARPETA + "' " + MALLA, 1,
                  "inundar: no se pudo escribir el fichero " + SIN_CARPETA +
                      ": No such file or directory"},
        CasoOrden{"sorteos_con_diagrama", "-m 4 -o 0 -d 1 --sorteos 5 --diagrama x.png " + MALLA, 2,
                  "inundar: --sorteos no admite --diagrama: repita un sorteo con su --reloj"},
        // So many runs that they could take minutes, or none at all, or not a number of runs.
        CasoOrden{"sorteos_0", "-m 4 -o 0 -d 1 --sorteos 0 " + MALLA, 2,
                  "inundar: sorteos fuera del rango 1..100000: 0"},
        CasoOrden{"sorteos_negativos", "-m 4 -o 0 -d 1 --sorteos -5 " + MALLA, 2,
                  "inundar: sorteos fuera del rango 1..100000: -5"},
        CasoOrden{"sorteos_de_mas", "-m 4 -o 0 -d 1 --sorteos 100001 " + MALLA, 2,
                  "inundar: sorteos fuera del rango 1..100000: 100001"},
        CasoOrden{"sorteos_de_30_cifras",
                  "-m 4 -o 0 -d 1 --sorteos 123456789012345678901234567890 " + MALLA, 2,
                  "inundar: sorteos fuera del rango 1..100000: 123456789012345678901234567890"},
        CasoOrden{"sorteos_no_numero", "-m 4 -o 0 -d 1 --sorteos diez " + MALLA, 2,
                  "inundar: sorteos fuera del rango 1..100000: diez"},
        CasoOrden{"sorteos_repetido", "-m 4 -o 0 -d 1 --sorteos 5 --sorteos 5 " + MALLA, 2,
                  "inundar: opción repetida: --sorteos"},
        CasoOrden{"sorteos_de_cuatro_metodos", "-o 0 -d 1 --sorteos 5 " + MALLA, 2,
                  "inundar: --sorteos pide el método 4 solo (-m 4) y un solo par"},
        CasoOrden{"sorteos_del_metodo_1", "-m 1 -o 0 -d 1 --sorteos 5 " + MALLA, 2,
                  "inundar: --sorteos pide el método 4 solo (-m 4) y un solo par"},
        CasoOrden{"sorteos_de_todos", "-m 4 --todos --sorteos 5 " + MALLA, 2,
                  "inundar: --sorteos pide el método 4 solo (-m 4) y un solo par"},
        CasoOrden{"sorteos_con_gif", "-m 4 -o 0 -d 1 --sorteos 5 --gif x.gif " + MALLA, 2,
                  "inundar: --sorteos no admite --gif, --carrera ni --eventos: repita un sorteo "
                  "con su --reloj"},
        CasoOrden{"sorteos_con_eventos", "-m 4 -o 0 -d 1 --sorteos 5 --eventos - " + MALLA, 2,
                  "inundar: --sorteos no admite --gif, --carrera ni --eventos: repita un sorteo "
                  "con su --reloj"},
        CasoOrden{"sorteos_pasado_el_reloj_maximo",
                  "-m 4 -o 0 -d 1 --reloj 1099511627770 --sorteos 8 " + MALLA, 2,
                  "inundar: --sorteos pasa del reloj máximo, 1099511627776: el último sorteo "
                  "empieza en --reloj más N - 1"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The header gives --limite as exactly the number the run used, so that it can be replayed.
TEST(InundarOrdenes, LaCabeceraDaElLimiteExacto) {
    const std::pair<const char*, const char*> casos[] = {
        {"1234567.5", "1234567.5"}, {"1e6", "1000000"}, {".5", "0.5"}, {"5.", "5"},
        {"2.5E-3", "0.0025"},
    };
    for (const auto& [dado, escrito] : casos) {
        SCOPED_TRACE(dado);
        Salida s = inundar(std::string("-m 1 -o 0 -d 19 --reloj 0 --limite ") + dado + " " + MALLA);
        ASSERT_EQ(s.estado, 0) << s.errores;
        EXPECT_EQ(lineas(s.salida).at(0), "Red " + std::string(CARPETA_EJEMPLOS) +
                                              "/malla.txt, origen 0, destino 19, reloj 0, " +
                                              "límite " + escrito + " s");
    }
}

// After "--" a name that starts with a dash is the network file, as the help says.
TEST(InundarOrdenes, TrasDosGuionesElNombreEsElFichero) {
    std::string red = archivo_temporal("-red.txt", "0,1,1\n1,1,0\n");
    std::string carpeta = std::filesystem::path(red).parent_path().string(),
                salida = archivo_temporal("salida.txt", "");
    Arranque aqui{salida.c_str(), 0, carpeta.c_str()};
    Salida s =
        ejecutar_inundar({"--json", "-m", "1", "-o", "0", "-d", "1", "--", "-red.txt"}, aqui);
    leer_archivo(salida.c_str(), &s.salida);
    EXPECT_EQ(s.estado, 0) << s.errores;
    EXPECT_EQ(valor(objeto_json(s.salida), "entregas"), "1") << s.salida;
    EXPECT_EQ(
        ejecutar_inundar({"--json", "-m", "1", "-o", "0", "-d", "1", "-red.txt"}, aqui).estado, 2);
    Salida ayuda = inundar("--help");
    EXPECT_NE(ayuda.salida.find("Tras «--» no se leen más opciones"), std::string::npos);
}

struct CasoInformacion {
    const char* nombre;
    std::string argumentos;
    std::string salida; // what standard output must begin with
};

void PrintTo(const CasoInformacion& caso, std::ostream* os) { *os << caso.nombre; }

class InundarInformacion : public ::testing::TestWithParam<CasoInformacion> {};

// --version and --help answer wherever they stand, before the file and the pair are looked at.
TEST_P(InundarInformacion, EscribeYTerminaBien) {
    const CasoInformacion& caso = GetParam();
    Salida s = inundar(caso.argumentos);
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.salida.substr(0, caso.salida.size()), caso.salida);
    EXPECT_EQ(s.errores, "");
}

const std::string VERSION = std::string("inundar ") + VERSION_ESPERADA + "\n";
const std::string AYUDA_INICIO = USO + "\nSimula, sin ventana,";

INSTANTIATE_TEST_SUITE_P(
    Casos, InundarInformacion,
    ::testing::Values(CasoInformacion{"version_sola", "--version", VERSION},
                      CasoInformacion{"version_tras_otras", "-m 2 -o 0 --version", VERSION},
                      CasoInformacion{"ayuda", "--help", AYUDA_INICIO},
                      CasoInformacion{"ayuda_corta", "-h " + ejemplo("malla.txt"), AYUDA_INICIO}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(InundarInformacion, LaVersionEsUnaLineaYLaAyudaLaNombra) {
    EXPECT_EQ(inundar("--version").salida, VERSION);
    EXPECT_NE(inundar("--help").salida.find("\n      --version "), std::string::npos);
}

TEST(InundarOrdenes, FicheroRechazadoConElTextoDelLector) {
    std::string red = archivo_temporal("corta.txt", "0,2,1\n");
    Salida s = inundar("-o 0 -d 1 '" + red + "'");
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, "Error en el archivo " + red +
                             " (linea 2, columna 1): registro incompleto al final del archivo\n");
}

// ---- Results that cannot be written ----

namespace {

const std::string ERROR_DE_SALIDA = "inundar: error al escribir la salida: ";

} // namespace

struct CasoSalidaPerdida {
    const char* nombre;
    std::vector<std::string> argumentos;
    const char* salida;
    int error; // the errno whose text ends the message
};

void PrintTo(const CasoSalidaPerdida& caso, std::ostream* os) { *os << caso.nombre; }

class InundarSalidaPerdida : public ::testing::TestWithParam<CasoSalidaPerdida> {};

// Each report, and the help, fails with one line and status 1 when nothing can be written; with
// --todos the runs stop at the first failure rather than going on writing nowhere.
TEST_P(InundarSalidaPerdida, UnaLineaYEstado1) {
    const CasoSalidaPerdida& caso = GetParam();
    Salida s = ejecutar_inundar(caso.argumentos, {caso.salida});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, ERROR_DE_SALIDA + std::strerror(caso.error) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, InundarSalidaPerdida,
    ::testing::Values(CasoSalidaPerdida{"tabla_en_disco_lleno",
                                        {"-o", "0", "-d", "19", ruta_ejemplo("malla.txt")},
                                        "/dev/full",
                                        ENOSPC},
                      CasoSalidaPerdida{
                          "json_en_salida_cerrada",
                          {"--json", "-o", "0", "-d", "19", ruta_ejemplo("malla.txt")},
                          nullptr,
                          EBADF},
                      CasoSalidaPerdida{"todos_json_en_disco_lleno",
                                        {"--todos", "--json", ruta_ejemplo("malla.txt")},
                                        "/dev/full",
                                        ENOSPC},
                      CasoSalidaPerdida{"resumen_de_todos_en_salida_cerrada",
                                        {"--todos", "-m", "2", ruta_ejemplo("malla.txt")},
                                        nullptr,
                                        EBADF},
                      CasoSalidaPerdida{"ayuda_en_disco_lleno", {"--help"}, "/dev/full", ENOSPC},
                      CasoSalidaPerdida{"comprobar_en_disco_lleno",
                                        {"--comprobar", ruta_ejemplo("malla.txt")},
                                        "/dev/full",
                                        ENOSPC}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- Result files: never cut, never in place of another ----

namespace {

namespace fs = std::filesystem;

// A folder of its own under the test's, empty, so that any file left behind shows.
std::string carpeta_vacia() {
    fs::path carpeta = fs::path(archivo_temporal("marca", "")).parent_path() / "salidas";
    fs::remove_all(carpeta);
    fs::create_directory(carpeta);
    return carpeta.string();
}

std::string escribir_fichero(const std::string& ruta, const std::string& contenido) {
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    std::fwrite(contenido.data(), 1, contenido.size(), f);
    std::fclose(f);
    return ruta;
}

// The names in a folder, with what each regular file holds.
std::map<std::string, std::string> contenido_de(const std::string& carpeta) {
    std::map<std::string, std::string> ficheros;
    for (const auto& entrada : fs::directory_iterator(carpeta)) {
        std::string contenido;
        if (entrada.is_regular_file()) {
            leer_archivo(entrada.path().c_str(), &contenido);
        }
        ficheros[entrada.path().filename().string()] = contenido;
    }
    return ficheros;
}

const std::string ANTERIOR = "lo que había antes\n";

// The place of `{}` in each argument taken by the folder.
std::vector<std::string> en_carpeta(std::vector<std::string> argumentos,
                                    const std::string& carpeta) {
    for (std::string& a : argumentos) {
        if (std::size_t p = a.find("{}"); p != std::string::npos) {
            a.replace(p, 2, carpeta);
        }
    }
    return argumentos;
}

} // namespace

struct CasoFicheroMalo {
    const char* nombre;
    std::vector<std::string> argumentos; // "{}" stands for the empty folder
    const char* fichero;                 // the output named, "{}" for the folder
    rlim_t limite_fichero;
    int error; // the errno whose text ends the message
};

void PrintTo(const CasoFicheroMalo& caso, std::ostream* os) { *os << caso.nombre; }

class InundarFicheroMalo : public ::testing::TestWithParam<CasoFicheroMalo> {};

// A file that cannot be written is named with the system's reason, status 1, and the folder is
// left as it was: the file there before untouched, no part of the new one, no temporary file.
TEST_P(InundarFicheroMalo, ElMotivoYNadaCambia) {
    const CasoFicheroMalo& caso = GetParam();
    std::string carpeta = carpeta_vacia();
    escribir_fichero(carpeta + "/anterior.png", ANTERIOR);
    escribir_fichero(carpeta + "/anterior.gif", ANTERIOR);
    escribir_fichero(carpeta + "/anterior.jsonl", ANTERIOR);
    std::map<std::string, std::string> antes = contenido_de(carpeta);
    Arranque arranque;
    arranque.limite_fichero = caso.limite_fichero;
    Salida s = ejecutar_inundar(en_carpeta(caso.argumentos, carpeta), arranque);
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, "inundar: no se pudo escribir el fichero " +
                             en_carpeta({caso.fichero}, carpeta)[0] + ": " +
                             std::strerror(caso.error) + "\n");
    EXPECT_EQ(contenido_de(carpeta), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, InundarFicheroMalo,
    ::testing::Values(
        // Past the file-size limit part way through: the file that was there stays whole.
        CasoFicheroMalo{"png_mayor_que_ulimit",
                        {"-o", "0", "-d", "19", "--png", "{}/anterior.png", MALLA_SIN_COMILLAS},
                        "{}/anterior.png",
                        1024,
                        EFBIG},
        CasoFicheroMalo{
            "gif_mayor_que_ulimit",
            {"-m", "2", "-o", "0", "-d", "19", "--gif", "{}/anterior.gif", MALLA_SIN_COMILLAS},
            "{}/anterior.gif",
            4096,
            EFBIG},
        CasoFicheroMalo{
            "gif_en_carpeta_que_falta",
            {"-m", "2", "-o", "0", "-d", "19", "--gif", "{}/falta/a.gif", MALLA_SIN_COMILLAS},
            "{}/falta/a.gif",
            0,
            ENOENT},
        CasoFicheroMalo{"png_que_es_una_carpeta",
                        {"-o", "0", "-d", "19", "--png", "{}", MALLA_SIN_COMILLAS},
                        "{}",
                        0,
                        EISDIR},
        CasoFicheroMalo{"eventos_mayor_que_ulimit",
                        {"-m", "1", "-o", "0", "-d", "19", "--eventos", "{}/anterior.jsonl",
                         MALLA_SIN_COMILLAS},
                        "{}/anterior.jsonl",
                        4096,
                        EFBIG},
        CasoFicheroMalo{"diagrama_mayor_que_ulimit",
                        {"-m", "1", "-o", "7", "-d", "15", "--diagrama", "{}/anterior.png",
                         std::string(CARPETA_EJEMPLOS) + "/malla_diagonales.txt"},
                        "{}/anterior.png",
                        1024,
                        EFBIG},
        // A device is written in place, never replaced.
        CasoFicheroMalo{"png_en_disco_lleno",
                        {"-o", "0", "-d", "19", "--png", "/dev/full", MALLA_SIN_COMILLAS},
                        "/dev/full",
                        0,
                        ENOSPC},
        CasoFicheroMalo{
            "eventos_en_disco_lleno",
            {"-m", "2", "-o", "0", "-d", "19", "--eventos", "/dev/full", MALLA_SIN_COMILLAS},
            "/dev/full",
            0,
            ENOSPC}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The mode of a new file is the one fopen gives, that of a file replaced is kept, and a link
// stays a link to the new file.
TEST(InundarFicheros, ModoYEnlacesComoAlEscribirEnElSitio) {
    std::string carpeta = carpeta_vacia();
    std::string viejo = escribir_fichero(carpeta + "/viejo.png", ANTERIOR);
    ASSERT_EQ(chmod(viejo.c_str(), 0640), 0);
    fs::create_symlink("viejo.png", carpeta + "/enlace.png");
    Salida s = ejecutar_inundar({"-m", "2", "-o", "0", "-d", "19", "--png", carpeta + "/enlace.png",
                                 "--gif", carpeta + "/nuevo.gif", MALLA_SIN_COMILLAS},
                                {});
    ASSERT_EQ(s.estado, 0) << s.errores;
    mode_t mascara = umask(0);
    umask(mascara);
    struct stat datos {};
    ASSERT_EQ(stat((carpeta + "/nuevo.gif").c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0666 & ~mascara);
    ASSERT_EQ(lstat(viejo.c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0640u);
    EXPECT_TRUE(fs::is_symlink(carpeta + "/enlace.png"));
    std::string png;
    leer_archivo(viejo.c_str(), &png);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(contenido_de(carpeta).size(), 3u);
}

// A file the user may not write (mode 444; as root, the user nobody) is refused with the
// shell's reason, even in a folder where anyone may create and rename files, and stays as it was.
TEST(InundarFicheros, LoQueElUsuarioNoPuedeEscribirSeRechaza) {
    std::string carpeta = carpeta_vacia();
    ASSERT_EQ(chmod(carpeta.c_str(), 0777), 0);
    // The program and the network go where nobody can reach them: the checkout may be in a
    // folder only its owner enters (root's home).
    Arranque como_nadie;
    como_nadie.como_nadie = true;
    como_nadie.programa = carpeta + "/inundar";
    std::string red = carpeta + "/malla.txt";
    fs::copy_file(PROGRAMA_INUNDAR, como_nadie.programa);
    fs::copy_file(MALLA_SIN_COMILLAS, red);
    for (const char* opcion : {"--png", "--gif"}) {
        SCOPED_TRACE(opcion);
        std::string fichero = escribir_fichero(carpeta + "/ajeno" + (opcion + 1), ANTERIOR);
        ASSERT_EQ(chmod(fichero.c_str(), 0444), 0);
        std::map<std::string, std::string> antes = contenido_de(carpeta);
        Salida s =
            ejecutar_inundar({"-m", "1", "-o", "0", "-d", "19", opcion, fichero, red}, como_nadie);
        EXPECT_EQ(s.estado, 1);
        EXPECT_EQ(s.errores, "inundar: no se pudo escribir el fichero " + fichero + ": " +
                                 std::strerror(EACCES) + "\n");
        EXPECT_EQ(contenido_de(carpeta), antes);
        struct stat datos {};
        ASSERT_EQ(stat(fichero.c_str(), &datos), 0);
        EXPECT_EQ(datos.st_mode & 07777, 0444u);
    }
}

// A file of two names is written in place: both names see the new picture, still one file.
TEST(InundarFicheros, UnFicheroDeDosNombresSeEscribeEnElSitio) {
    std::string carpeta = carpeta_vacia();
    for (const char* opcion : {"--png", "--gif"}) {
        SCOPED_TRACE(opcion);
        std::string uno = escribir_fichero(carpeta + "/uno" + (opcion + 1), ANTERIOR),
                    otro = carpeta + "/otro" + (opcion + 1);
        ASSERT_EQ(link(uno.c_str(), otro.c_str()), 0);
        Salida s = ejecutar_inundar(
            {"-m", "1", "-o", "0", "-d", "19", opcion, uno, MALLA_SIN_COMILLAS}, {});
        ASSERT_EQ(s.estado, 0) << s.errores;
        std::string en_uno, en_otro;
        leer_archivo(uno.c_str(), &en_uno);
        leer_archivo(otro.c_str(), &en_otro);
        EXPECT_EQ(en_uno.substr(0, 4), opcion == std::string("--png") ? "\x89PNG" : "GIF8");
        EXPECT_EQ(en_otro, en_uno);
        struct stat datos {};
        ASSERT_EQ(stat(uno.c_str(), &datos), 0);
        EXPECT_EQ(datos.st_nlink, 2u);
    }
    EXPECT_EQ(contenido_de(carpeta).size(), 4u);
}

// Root replacing another user's file gives the new one that user's owner, group and mode.
TEST(InundarFicheros, ElFicheroReemplazadoConservaDuenoGrupoYModo) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    std::string carpeta = carpeta_vacia();
    std::string fichero = escribir_fichero(carpeta + "/de_nadie.png", ANTERIOR);
    ASSERT_EQ(chown(fichero.c_str(), NADIE, NADIE), 0);
    ASSERT_EQ(chmod(fichero.c_str(), 0640), 0);
    Salida s = ejecutar_inundar({"-o", "0", "-d", "19", "--png", fichero, MALLA_SIN_COMILLAS}, {});
    ASSERT_EQ(s.estado, 0) << s.errores;
    struct stat datos {};
    ASSERT_EQ(stat(fichero.c_str(), &datos), 0);
    EXPECT_EQ(datos.st_uid, NADIE);
    EXPECT_EQ(datos.st_gid, NADIE);
    EXPECT_EQ(datos.st_mode & 07777, 0640u);
    EXPECT_TRUE(leer_png(fichero).has_value());
}

// A name of 248 to 255 bytes is written, though its temporary name would be longer; one of 256
// bytes is refused for itself, before the run.
TEST(InundarFicheros, NombresLargos) {
    std::string carpeta = carpeta_vacia();
    for (std::size_t largo : {248u, 255u}) {
        SCOPED_TRACE(largo);
        std::string fichero = carpeta + "/" + std::string(largo - 4, 'n') + ".png";
        Salida s =
            ejecutar_inundar({"-o", "0", "-d", "19", "--png", fichero, MALLA_SIN_COMILLAS}, {});
        EXPECT_EQ(s.estado, 0) << s.errores;
        EXPECT_TRUE(leer_png(fichero).has_value());
    }
    std::string demasiado = carpeta + "/" + std::string(252, 'n') + ".png";
    Salida s = ejecutar_inundar(
        {"--json", "-o", "0", "-d", "19", "--png", demasiado, MALLA_SIN_COMILLAS}, {});
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, "inundar: no se pudo escribir el fichero " + demasiado + ": " +
                             std::strerror(ENAMETOOLONG) + "\n");
    EXPECT_EQ(contenido_de(carpeta).size(), 2u);
}

// A FIFO is a stream: it gets the whole PNG and stays a FIFO.
TEST(InundarFicheros, UnaFifoSeEscribeEnElSitio) {
    std::string carpeta = carpeta_vacia(), fifo = carpeta + "/tubo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opened for reading first, so that inundar's open does not wait; a PNG fits the pipe.
    int lectura = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lectura, 0);
    std::string comun = "-o 0 -d 19 --reloj 0 " + MALLA;
    Salida s = inundar("--png '" + fifo + "' " + comun);
    ASSERT_EQ(s.estado, 0) << s.errores;
    std::string recibido;
    char bloque[4096];
    for (ssize_t n; (n = read(lectura, bloque, sizeof bloque)) > 0;) {
        recibido.append(bloque, static_cast<std::size_t>(n));
    }
    close(lectura);
    std::string fichero = carpeta + "/red.png", esperado;
    ASSERT_EQ(inundar("--png '" + fichero + "' " + comun).estado, 0);
    leer_archivo(fichero.c_str(), &esperado);
    EXPECT_EQ(recibido, esperado);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// An output that names the network file, or both outputs the same file, however spelt: refused
// before anything is written, status 2.
TEST(InundarFicheros, UnaSalidaQuePisaOtroFicheroSeRechaza) {
    std::string carpeta = carpeta_vacia();
    std::string red_texto;
    leer_archivo((std::string(CARPETA_EJEMPLOS) + "/malla.txt").c_str(), &red_texto);
    std::string red = escribir_fichero(carpeta + "/red.txt", red_texto);
    fs::create_hard_link(red, carpeta + "/duro.txt");
    fs::create_symlink("red.txt", carpeta + "/blando.txt");
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"--gif", red}, "--gif nombra el fichero de red: " + red},
        {{"--png", carpeta + "/./red.txt"},
         "--png nombra el fichero de red: " + carpeta + "/./red.txt"},
        {{"--gif", carpeta + "/duro.txt"},
         "--gif nombra el fichero de red: " + carpeta + "/duro.txt"},
        {{"--png", carpeta + "/blando.txt"},
         "--png nombra el fichero de red: " + carpeta + "/blando.txt"},
        // Neither exists yet: the same name in the same folder.
        {{"--gif", carpeta + "/a.gif", "--png", carpeta + "/../salidas/a.gif"},
         "--gif y --png nombran el mismo fichero: " + carpeta + "/../salidas/a.gif"},
        {{"--gif", carpeta + "/duro.txt", "--png", carpeta + "/blando.txt"},
         "--gif nombra el fichero de red: " + carpeta + "/duro.txt"},
        {{"--eventos", carpeta + "/blando.txt"},
         "--eventos nombra el fichero de red: " + carpeta + "/blando.txt"},
        {{"--png", carpeta + "/a.png", "--eventos", carpeta + "/./a.png"},
         "--png y --eventos nombran el mismo fichero: " + carpeta + "/./a.png"},
        {{"--diagrama", carpeta + "/duro.txt"},
         "--diagrama nombra el fichero de red: " + carpeta + "/duro.txt"},
        {{"--grafica", carpeta + "/a.png", "--diagrama", carpeta + "/a.png"},
         "--grafica y --diagrama nombran el mismo fichero: " + carpeta + "/a.png"},
    };
    std::map<std::string, std::string> antes = contenido_de(carpeta);
    for (const auto& [salidas, mensaje] : casos) {
        SCOPED_TRACE(mensaje);
        std::vector<std::string> argumentos{"-m", "1", "-o", "0", "-d", "19"};
        argumentos.insert(argumentos.end(), salidas.begin(), salidas.end());
        argumentos.push_back(red);
        Salida s = ejecutar_inundar(argumentos, {});
        EXPECT_EQ(s.estado, 2);
        EXPECT_EQ(s.errores.substr(0, s.errores.find('\n')), "inundar: " + mensaje);
        EXPECT_EQ(contenido_de(carpeta), antes);
    }
}

class InundarSenal : public ::testing::TestWithParam<int> {};

// SIGINT, SIGTERM or SIGHUP while the GIF is being recorded: the program ends by the signal,
// the file there before is untouched and no temporary file is left.
TEST_P(InundarSenal, NoQuedaNadaDelGifAMedias) {
    int senal = GetParam();
    std::string carpeta = carpeta_vacia(), gif = carpeta + "/anim.gif";
    escribir_fichero(gif, ANTERIOR);
    std::string errores = archivo_temporal("errores.txt", "");
    // A run that never ends by itself, far from the GIF's size limit when the signal comes.
    pid_t hijo = lanzar({"-m", "4", "-o", "6", "-d", "2", "--limite", "1e9", "--gif", gif,
                         std::string(CARPETA_EJEMPLOS) + "/aleatoria_sin_fin.txt"},
                        {}, errores);
    ASSERT_GT(hijo, 0);
    // Only the names are looked at: a GIF written in place would grow by megabytes a second.
    auto ficheros = [&] {
        return std::distance(fs::directory_iterator(carpeta), fs::directory_iterator());
    };
    auto hasta = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (ficheros() < 2 && std::chrono::steady_clock::now() < hasta) {
        usleep(1000);
    }
    if (ficheros() < 2) {
        kill(hijo, SIGKILL);
        estado_final(hijo);
        FAIL() << "no temporary file appeared beside " << gif;
    }
    kill(hijo, senal);
    EXPECT_EQ(estado_final(hijo), 128 + senal);
    EXPECT_EQ(contenido_de(carpeta), (std::map<std::string, std::string>{{"anim.gif", ANTERIOR}}));
}

INSTANTIATE_TEST_SUITE_P(Senales, InundarSenal,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGPIPE,
                                           SIGALRM),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// ---- Long runs: memory within bounds, Ctrl+C during --todos ----

namespace {

// Under AddressSanitizer every program maps terabytes it never uses: a limit on the memory
// mapped says nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CON_SANITIZADOR = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool CON_SANITIZADOR = true;
#else
constexpr bool CON_SANITIZADOR = false;
#endif
#else
constexpr bool CON_SANITIZADOR = false;
#endif

constexpr rlim_t MIB = rlim_t{1} << 20;

std::vector<std::string> lineas_de(const std::string& fichero) {
    std::string texto;
    leer_archivo(fichero.c_str(), &texto);
    return lineas(texto);
}

// The processor time a child has used so far, in clock ticks (user and system).
long tiempo_de_cpu(pid_t hijo) {
    std::string estado;
    leer_archivo(("/proc/" + std::to_string(hijo) + "/stat").c_str(), &estado);
    std::istringstream campos(estado.substr(estado.rfind(')') + 2));
    std::string campo;
    long utime = 0, stime = 0;
    // Fields 14 and 15 of the line; the name in parentheses, field 2, is skipped.
    for (int n = 3; n <= 15 && campos >> campo; ++n) {
        utime = n == 14 ? std::stol(campo) : utime;
        stime = n == 15 ? std::stol(campo) : stime;
    }
    return utime + stime;
}

} // namespace

// Method 4 for 5 million seconds of animation, 41 million passes, drawn into a chart: the
// record of its draws and the chart's points stay within 32 MiB of memory mapped, half what a
// run may take (kept whole, at twice this limit, they took 38 MB and 556 MB).
TEST(InundarMemoria, MillonesDePasadasEn32MiB) {
    if (CON_SANITIZADOR) {
        GTEST_SKIP() << "a memory limit means nothing under AddressSanitizer";
    }
    std::string carpeta = carpeta_vacia(), salida = carpeta + "/salida.jsonl";
    Arranque arranque;
    arranque.salida = salida.c_str();
    arranque.limite_memoria = 32 * MIB;
    Salida s = ejecutar_inundar({"--json", "-m", "4", "-o", "6", "-d", "2", "--reloj", "0",
                                 "--limite", "5e6", "--grafica", carpeta + "/g.png",
                                 ruta_ejemplo("aleatoria_sin_fin.txt")},
                                arranque);
    ASSERT_EQ(s.estado, 0) << s.errores;
    std::vector<std::string> json = lineas_de(salida);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(valor(objeto_json(json[0]), "pasadas"), "41666667");
    EXPECT_EQ(valor(objeto_json(json[0]), "fin"), "\"límite\"");
    EXPECT_TRUE(leer_png(carpeta + "/g.png"));
}

// Memory refused part way through the race: the run ends with the system's reason and status 1,
// and nothing of the new GIF is left; the file that was there stays as it was.
TEST(InundarMemoria, SinMemoriaLaCarreraSeParaYNoDejaNada) {
    if (CON_SANITIZADOR) {
        GTEST_SKIP() << "a memory limit means nothing under AddressSanitizer";
    }
    std::string carpeta = carpeta_vacia(), gif = carpeta + "/carrera.gif";
    escribir_fichero(gif, ANTERIOR);
    Arranque arranque;
    arranque.limite_memoria = 14 * MIB;
    Salida s = ejecutar_inundar({"-o", "6", "-d", "2", "--reloj", "0", "--limite", "100",
                                 "--carrera", gif, ruta_ejemplo("aleatoria_sin_fin.txt")},
                                arranque);
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, "inundar: no se pudo seguir la simulación: " +
                             std::string(std::strerror(ENOMEM)) + "\n");
    EXPECT_EQ(contenido_de(carpeta),
              (std::map<std::string, std::string>{{"carrera.gif", ANTERIOR}}));
}

// --todos at the default limit says nothing before its runs.
TEST(InundarTodos, ConElLimiteDeSiempreNoAvisa) {
    Salida s = inundar("--todos -m 1 " + ejemplo("aleatoria_sin_fin.txt"));
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.errores, "");
}

struct CasoInterrumpido {
    const char* nombre;
    bool json;
    bool mapa;
};

class InundarTodosLargo : public ::testing::TestWithParam<CasoInterrumpido> {};

// --todos with a limit of 1e9 s, where some runs of method 4 never end: it says at the start
// how long that may take; Ctrl+C then stops the run in progress, and the runs done are
// reported (their JSON lines, or the summary of the methods they reached) and counted on
// standard error; the program then ends by the signal.
TEST_P(InundarTodosLargo, CtrlCParaYResumeLasHechas) {
    std::string carpeta = carpeta_vacia(), salida = carpeta + "/salida.txt",
                errores = carpeta + "/errores.txt";
    Arranque arranque;
    arranque.salida = salida.c_str();
    std::vector<std::string> argumentos{
        "--todos", "-m", "1",        "-m",  "4",
        "--reloj", "0",  "--limite", "1e9", ruta_ejemplo("aleatoria_sin_fin.txt")};
    if (GetParam().json) {
        argumentos.insert(argumentos.begin(), "--json");
    }
    const std::string mapa = carpeta + "/mapa.png";
    if (GetParam().mapa) {
        argumentos.insert(argumentos.begin(), {"--mapa", mapa});
    }
    pid_t hijo = lanzar(argumentos, arranque, errores);
    ASSERT_GT(hijo, 0);
    // Half a second of processor time: method 1's runs, each a few milliseconds, are done
    // by then, however busy the machine.
    auto hasta = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (tiempo_de_cpu(hijo) < sysconf(_SC_CLK_TCK) / 2 &&
           std::chrono::steady_clock::now() < hasta) {
        usleep(10'000);
    }
    kill(hijo, SIGINT);
    ASSERT_EQ(estado_final(hijo), 128 + SIGINT);
    std::vector<std::string> avisos = lineas_de(errores);
    ASSERT_EQ(avisos.size(), 2u);
    // The runs that never end take one round per group of threads: 760 runs of 500 s each.
    int horas = 0;
    int hilos = 0;
    char tras[64] = "";
    ASSERT_EQ(std::sscanf(avisos[0].c_str(),
                          "inundar: con --limite 1000000000 s, una simulación que no termine "
                          "puede tardar 8 min o más, y las 760, si ninguna termina, %d h o más "
                          "en %d %63[^;]",
                          &horas, &hilos, tras),
              3)
        << avisos[0];
    ASSERT_GE(hilos, 1);
    EXPECT_EQ(horas, std::lround((760 + hilos - 1) / hilos * 500 / 3600.0)) << avisos[0];
    EXPECT_STREQ(tras, hilos == 1 ? "hilo" : "hilos");
    EXPECT_TRUE(avisos[0].ends_with("; Ctrl+C las para y resume las hechas")) << avisos[0];
    long hechas = -1;
    char resto[4096] = "";
    ASSERT_GE(std::sscanf(avisos[1].c_str(),
                          "inundar: interrumpido: %ld de 760 simulaciones hechas%4095[^\n]",
                          &hechas, resto),
              1)
        << avisos[1];
    // A map of some pairs is not written.
    EXPECT_EQ(resto, GetParam().mapa ? "; el mapa " + mapa + " no se escribe" : "");
    EXPECT_FALSE(fs::exists(mapa));
    EXPECT_GE(hechas, 380) << "method 1's runs were done";
    EXPECT_LT(hechas, 760);
    std::vector<std::string> escritas = lineas_de(salida);
    if (GetParam().json) {
        EXPECT_EQ(static_cast<long>(escritas.size()), hechas);
        for (const std::string& l : escritas) {
            EXPECT_NE(valor(objeto_json(l), "fin"), "\"límite\"") << l;
        }
    } else {
        ASSERT_GE(escritas.size(), 4u);
        EXPECT_EQ(escritas[3].rfind("1 simple", 0), 0u) << escritas[3];
        const bool cuarto = escritas.size() > 4 && escritas[4].rfind("4 aleatoria", 0) == 0;
        EXPECT_EQ(cuarto, hechas > 380)
            << "a row for method 4 only when some of its runs were done";
    }
}

INSTANTIATE_TEST_SUITE_P(Salidas, InundarTodosLargo,
                         ::testing::Values(CasoInterrumpido{"json", true, false},
                                           CasoInterrumpido{"resumen", false, false},
                                           CasoInterrumpido{"resumen_y_mapa", false, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// --sorteos on walks that never end: Ctrl+C stops them as it stops --todos; the runs done are
// written in the order of their clocks with the summary of them, and the histogram of some of
// them is not.
TEST(InundarSorteosLargos, CtrlCParaYResumeLosHechos) {
    std::string carpeta = carpeta_vacia(), salida = carpeta + "/salida.txt",
                errores = carpeta + "/errores.txt", histograma = carpeta + "/h.png";
    Arranque arranque;
    arranque.salida = salida.c_str();
    pid_t hijo = lanzar({"--json", "-m", "4", "-o", "6", "-d", "2", "--reloj", "0", "--limite",
                         "1e4", "--sorteos", "100000", "--grafica", histograma,
                         ruta_ejemplo("aleatoria_sin_fin.txt")},
                        arranque, errores);
    ASSERT_GT(hijo, 0);
    // Four seconds of processor time: each run takes a few milliseconds (tens under the
    // sanitizers), and the time is shared by as many threads as the machine has cores, the
    // first run among them.
    auto hasta = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (tiempo_de_cpu(hijo) < sysconf(_SC_CLK_TCK) * 4 &&
           std::chrono::steady_clock::now() < hasta) {
        usleep(10'000);
    }
    kill(hijo, SIGINT);
    ASSERT_EQ(estado_final(hijo), 128 + SIGINT);
    // The warning of runs that may take long comes first where they would pass a minute: on
    // up to 8 processors.
    std::vector<std::string> avisos = lineas_de(errores);
    ASSERT_GE(avisos.size(), 1u);
    ASSERT_LE(avisos.size(), 2u);
    if (avisos.size() == 2) {
        EXPECT_EQ(
            avisos[0].rfind("inundar: con --limite 10000 s, una simulación que no termine", 0), 0u)
            << avisos[0];
    }
    long hechas = -1;
    char resto[4096] = "";
    ASSERT_GE(std::sscanf(avisos.back().c_str(),
                          "inundar: interrumpido: %ld de 100000 sorteos hechos%4095[^\n]", &hechas,
                          resto),
              1)
        << avisos.back();
    EXPECT_EQ(resto, "; la gráfica " + histograma + " no se escribe");
    EXPECT_FALSE(fs::exists(histograma));
    ASSERT_GT(hechas, 0);
    EXPECT_LT(hechas, 100000);
    std::vector<std::string> escritas = lineas_de(salida);
    ASSERT_EQ(static_cast<long>(escritas.size()), hechas + 1);
    for (long i = 0; i < hechas; ++i) {
        EXPECT_EQ(valor(objeto_json(escritas[i]), "reloj"), std::to_string(i));
        EXPECT_EQ(valor(objeto_json(escritas[i]), "fin"), "\"límite\"");
    }
    EXPECT_EQ(valor(objeto_json(escritas.back()), "sorteos"), std::to_string(hechas));
}

// A GIF that reaches its size limit ends the run at the next pause, marked as at the time limit,
// and still closes with the result line: a valid, whole GIF just past the limit.
class InundarGifLleno : public EntornoGrafo {
  protected:
    void TearDown() override {
        usar_backend(&guion);
        EntornoGrafo::TearDown();
    }
};

TEST_F(InundarGifLleno, LaGrabacionParaLaEjecucion) {
    cargar_ejemplo("aleatoria_sin_fin.txt");
    BackendInundar b(0, 10'000'000);
    usar_backend(&b);
    preparar_pantalla();
    marcar_origen_y_destino(6, 2);
    std::string gif = archivo_temporal("lleno.gif", ""), motivo;
    Resultado r{};
    constexpr std::uint64_t LIMITE = 40'000;
    ASSERT_EQ(grabar_gif(gif.c_str(), b, 4, 6, 2, r, motivo, LIMITE), Grabacion::Cortada) << motivo;
    EXPECT_EQ(r.resumen.fin, FinEjecucion::Interrumpida);
    std::uintmax_t tamano = fs::file_size(gif);
    EXPECT_GT(tamano, LIMITE);
    // The frame that passed the limit and the result line, each a few changed squares.
    ASSERT_LT(tamano, LIMITE + 2'000);
    std::vector<Pantalla> cuadros;
    std::vector<int> demoras;
    ASSERT_TRUE(leer_gif(gif, cuadros, demoras));
    EXPECT_EQ(static_cast<long>(cuadros.size()), r.resumen.pasadas + 2);
    EXPECT_TRUE(
        std::equal(cuadros.back().begin(), cuadros.back().end(), pantalla().pixeles.begin()));
    // Stopped by the time limit well within the size limit: not cut.
    BackendInundar cinco_segundos(0, 5000);
    usar_backend(&cinco_segundos);
    preparar_pantalla();
    marcar_origen_y_destino(6, 2);
    EXPECT_EQ(grabar_gif(gif.c_str(), cinco_segundos, 4, 6, 2, r, motivo, LIMITE),
              Grabacion::Completa);
    EXPECT_EQ(r.resumen.fin, FinEjecucion::Interrumpida);
}

// The clock a run may start at, as the page passes it: a whole second from 0 to 2^40.
TEST(InundarReloj, SoloSegundosEnterosDesde0HastaElMaximo) {
    const double infinito = std::numeric_limits<double>::infinity();
    const std::pair<double, bool> casos[] = {
        {0, true},
        {1766400000, true},
        {2147483653, true}, // past 2^31: January 2038
        {static_cast<double>(RELOJ_MAXIMO), true},
        {static_cast<double>(RELOJ_MAXIMO) + 1, false},
        {1766400000.5, false},
        {-1, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {infinito, false},
        {-infinito, false},
    };
    for (const auto& [reloj, valido] : casos) {
        EXPECT_EQ(reloj_valido(reloj), valido) << reloj;
    }
}

class InundarCuentas : public InundarGifLleno {};

// Runs that count past 2^31 and 2^32 packets: they start near there, every other figure is that
// of the run from 1, and the table, the JSON, the summary of every pair and the map's scale give
// the whole count.
TEST_F(InundarCuentas, MasAllaDe32Bits) {
    constexpr std::int64_t RELOJ = 1766400000;
    cargar_ejemplo("malla.txt");
    BackendInundar b(RELOJ, 3'600'000);
    usar_backend(&b);
    preparar_sin_pantalla();
    for (std::int64_t inicial : {(std::int64_t{1} << 31) - 3, (std::int64_t{1} << 32) + 5}) {
        SCOPED_TRACE(inicial);
        std::vector<Resultado> largos;
        std::vector<ResumenMetodo> resumenes;
        std::vector<std::int64_t> cuentas;
        for (const Metodo& m : METODOS) {
            fijar_cuenta_inicial(CUENTA_INICIAL);
            const ResumenEjecucion corto = contar(b, m.numero, 5, 13).resumen;
            fijar_cuenta_inicial(inicial);
            const Resultado largo = contar(b, m.numero, 5, 13);
            const ResumenEjecucion& e = largo.resumen;
            EXPECT_EQ(e.total_paquetes, corto.total_paquetes + inicial - CUENTA_INICIAL);
            EXPECT_EQ(e.enviados, corto.enviados + inicial - CUENTA_INICIAL);
            EXPECT_EQ(std::tie(e.pausas, e.pasadas, e.max_en_vuelo, e.entregas,
                               e.pausas_primera_entrega, e.fin),
                      std::tie(corto.pausas, corto.pasadas, corto.max_en_vuelo, corto.entregas,
                               corto.pausas_primera_entrega, corto.fin));
            Objeto o = objeto_json(json_de(largo, RELOJ));
            EXPECT_EQ(valor(o, "paquetes_transmitidos"), std::to_string(e.total_paquetes));
            EXPECT_EQ(valor(o, "paquetes_enviados"), std::to_string(e.enviados));
            largos.push_back(largo);
            resumenes.emplace_back();
            anotar(resumenes.back(), largo);
            cuentas.push_back(e.total_paquetes);
        }
        fijar_cuenta_inicial(CUENTA_INICIAL);
        ::testing::internal::CaptureStdout();
        escribir_tabla(largos);
        escribir_resumen_todos(resumenes);
        const std::vector<std::string> ls = lineas(::testing::internal::GetCapturedStdout());
        ASSERT_EQ(ls.size(), 2 * (largos.size() + 1));
        for (std::size_t i = 0; i < largos.size(); ++i) {
            const std::string paquetes = std::to_string(largos[i].resumen.total_paquetes);
            std::istringstream tabla(ls[1 + i]), resumen(ls[largos.size() + 2 + i]);
            std::string numero, nombre, en_tabla, enviados, media, mayor;
            tabla >> numero >> nombre >> en_tabla >> enviados;
            resumen >> numero >> nombre >> media >> mayor;
            EXPECT_EQ(en_tabla, paquetes);
            EXPECT_EQ(enviados, std::to_string(largos[i].resumen.enviados));
            EXPECT_EQ(media, paquetes + ".00");
            EXPECT_EQ(mayor, paquetes);
        }
        // The map's scale runs from the fewest to the most, each in its own range.
        const Escala escala = escala_de(cuentas);
        const auto [menor, mayor] = std::minmax_element(cuentas.begin(), cuentas.end());
        EXPECT_EQ(escala.desde.front(), *menor);
        EXPECT_EQ(escala.hasta, *mayor);
        EXPECT_TRUE(std::is_sorted(escala.desde.begin(), escala.desde.end()));
        EXPECT_EQ(rango_de(escala, *mayor), static_cast<int>(escala.desde.size()) - 1);
        EXPECT_EQ(rango_de(escala, *menor), 0);
    }
}

class InundarEnHilos : public InundarGifLleno {};

// The pairs split over threads give what one thread gives, in the same order, whatever the
// number of threads: runs that end, fill the queue or reach the limit, method 4 drawing from a
// clock that moves on, another hop counter. Once the caller says no more, nothing more comes.
TEST_F(InundarEnHilos, ComoEnUnSoloHilo) {
    struct Caso {
        const char* red;
        int saltos;
    };
    const bool metodos[NUM_METODOS + 1] = {false, true, true, true, true};
    for (const Caso caso : {Caso{"aleatoria_creciente.txt", 7}, Caso{"malla.txt", 3}}) {
        SCOPED_TRACE(caso.red);
        cargar_ejemplo(caso.red);
        fijar_saltos(caso.saltos);
        BackendInundar b(1766400000, 60'000);
        usar_backend(&b);
        std::vector<std::string> uno, varios;
        auto anotar_en = [&](std::vector<std::string>& lista, std::size_t hasta) {
            return [&lista, &b, hasta](const Resultado& r) {
                lista.push_back(json_de(r, b.reloj()));
                return lista.size() < hasta;
            };
        };
        ejecutar_todos(b, metodos, anotar_en(uno, SIZE_MAX));
        ASSERT_EQ(uno.size(), 1520u);
        for (int hilos : {1, 2, 7, 64}) {
            SCOPED_TRACE(hilos);
            varios.clear();
            ejecutar_todos_en_hilos(b, metodos, anotar_en(varios, SIZE_MAX), hilos);
            EXPECT_EQ(varios, uno);
        }
        varios.clear();
        ejecutar_todos_en_hilos(b, metodos, anotar_en(varios, 5), 4);
        EXPECT_EQ(varios, std::vector<std::string>(uno.begin(), uno.begin() + 5));
    }
}

// Told no more after the first result, the other threads stop the runs they are in at their
// next pause: endless runs of method 4 with a limit of some thirty years.
TEST_F(InundarEnHilos, ParanLasEjecucionesEnCurso) {
    cargar_ejemplo("aleatoria_sin_fin.txt");
    BackendInundar b(0, 1'000'000'000'000);
    usar_backend(&b);
    const bool solo_el_4[NUM_METODOS + 1] = {false, false, false, false, true};
    std::vector<Resultado> dados;
    ejecutar_todos_en_hilos(
        b, solo_el_4,
        [&](const Resultado& r) {
            dados.push_back(r);
            return false;
        },
        4);
    ASSERT_EQ(dados.size(), 1u);
    EXPECT_EQ(dados[0].destino, 1);
    EXPECT_EQ(dados[0].resumen.fin, FinEjecucion::Fin);
}

// grafo's F12 and F9 in the window's ways: a PNG and a GIF in the current folder that decode to
// the very screens the run showed, each frame held as long as it was shown.
TEST_F(InundarGifLleno, LasCapturasDeLaVentanaSonLaPantalla) {
    const std::filesystem::path antes = std::filesystem::current_path();
    const std::filesystem::path carpeta =
        std::filesystem::path(archivo_temporal("x", "")).parent_path() / "capturas";
    std::filesystem::create_directories(carpeta);
    std::filesystem::current_path(carpeta);
    BackendGuion teclado(0);
    std::vector<Pantalla> presentadas;
    teclado.al_presentar = [&](const Framebuffer& fb) { presentadas.push_back(fb.pixeles); };
    teclado.pulsar({TipoTecla::F12, 0});
    teclado.teclear("2\n0\n2\n");
    teclado.tecla_en_espera(3, {TipoTecla::F9, 0});
    teclado.tecla_en_espera(13, {TipoTecla::F9, 0});
    teclado.teclear("n\n");
    reiniciar_programa(&teclado);
    usar_capturas(&capturas_en_ficheros());
    std::string red = std::string(CARPETA_EJEMPLOS) + "/inundacion_ejemplo.txt";
    char programa[] = "grafo";
    char* argv[] = {programa, red.data(), nullptr};
    const int estado = programa_grafo(2, argv);
    usar_capturas(nullptr);
    std::filesystem::current_path(antes);
    ASSERT_EQ(estado, 0);

    std::vector<std::string> png, gif;
    for (const auto& f : std::filesystem::directory_iterator(carpeta)) {
        (f.path().extension() == ".png" ? png : gif).push_back(f.path().string());
    }
    ASSERT_EQ(png.size(), 1u);
    ASSERT_EQ(gif.size(), 1u);
    EXPECT_TRUE(png_igual(png[0], presentadas.front())) << png[0];
    std::vector<Pantalla> cuadros;
    std::vector<int> demoras;
    ASSERT_TRUE(leer_gif(gif[0], cuadros, demoras)) << gif[0];
    ASSERT_EQ(cuadros.size(), 10u);
    for (std::size_t i = 0; i < cuadros.size(); ++i) {
        // The last frame held 2 s more before the GIF starts again.
        EXPECT_EQ(demoras[i], i + 1 < cuadros.size() ? 12 : 212) << "frame " << i;
        EXPECT_NE(std::find(presentadas.begin(), presentadas.end(), cuadros[i]), presentadas.end())
            << "frame " << i << " was never shown";
    }
}

// With explain mode on, the window's PNG and GIF are the picture as it is seen: the marks over
// it and the panel beside it, 960 pixels wide, each a frame the run showed.
TEST_F(InundarGifLleno, LasCapturasDelModoExplicarLlevanElPanel) {
    const std::filesystem::path antes = std::filesystem::current_path();
    const std::filesystem::path carpeta =
        std::filesystem::path(archivo_temporal("x", "")).parent_path() / "capturas_explicadas";
    std::filesystem::create_directories(carpeta);
    std::filesystem::current_path(carpeta);
    BackendGuion teclado(0);
    std::vector<std::vector<std::uint8_t>> presentadas;
    teclado.al_presentar = [&](const Framebuffer& fb) {
        presentadas.push_back(vista_de(fb).pixeles);
    };
    teclado.pulsar({TipoTecla::F2, 0});
    teclado.pulsar({TipoTecla::F12, 0});
    teclado.teclear("2\n0\n2\n");
    teclado.tecla_en_espera(3, {TipoTecla::F9, 0});
    teclado.tecla_en_espera(13, {TipoTecla::F9, 0});
    teclado.teclear("n\n");
    reiniciar_programa(&teclado);
    usar_capturas(&capturas_en_ficheros());
    std::string red = std::string(CARPETA_EJEMPLOS) + "/inundacion_ejemplo.txt";
    char programa[] = "grafo";
    char* argv[] = {programa, red.data(), nullptr};
    const int estado = programa_grafo(2, argv);
    usar_capturas(nullptr);
    std::filesystem::current_path(antes);
    ASSERT_EQ(estado, 0);

    std::vector<std::string> png, gif;
    for (const auto& f : std::filesystem::directory_iterator(carpeta)) {
        (f.path().extension() == ".png" ? png : gif).push_back(f.path().string());
    }
    ASSERT_EQ(png.size(), 1u);
    ASSERT_EQ(gif.size(), 1u);
    const std::optional<Imagen> foto = leer_png(png[0]);
    ASSERT_TRUE(foto);
    EXPECT_EQ(foto->ancho, ANCHO + PANEL_ANCHO);
    EXPECT_NE(std::find(presentadas.begin(), presentadas.end(), foto->pixeles), presentadas.end())
        << "the PNG is no screen that was shown";
    std::vector<Imagen> cuadros;
    std::vector<int> demoras;
    ASSERT_TRUE(leer_gif(gif[0], cuadros, demoras)) << gif[0];
    ASSERT_FALSE(cuadros.empty());
    for (std::size_t i = 0; i < cuadros.size(); ++i) {
        EXPECT_EQ(cuadros[i].ancho, ANCHO + PANEL_ANCHO) << "frame " << i;
        EXPECT_NE(std::find(presentadas.begin(), presentadas.end(), cuadros[i].pixeles),
                  presentadas.end())
            << "frame " << i << " was never shown";
    }
}

namespace {

struct Aviso {
    long espera; // the waits of the run before it was shown
    std::string texto;
};

// grafo on the worked example with the window's F12 and F9, in `carpeta`: its status, and
// every notice it showed.
int grafo_con_capturas(const fs::path& carpeta, BackendGuion& teclado, std::vector<Aviso>& avisos) {
    const fs::path antes = fs::current_path();
    fs::current_path(carpeta);
    teclado.al_marcar = [&](const Marcador& m) {
        if (m.aviso != nullptr && (avisos.empty() || avisos.back().texto != m.aviso)) {
            avisos.push_back({teclado.esperas(), m.aviso});
        }
    };
    reiniciar_programa(&teclado);
    usar_capturas(&capturas_en_ficheros());
    std::string red = std::string(CARPETA_EJEMPLOS) + "/inundacion_ejemplo.txt";
    char programa[] = "grafo";
    char* argv[] = {programa, red.data(), nullptr};
    const int estado = programa_grafo(2, argv);
    usar_capturas(nullptr);
    fs::current_path(antes);
    return estado;
}

std::vector<std::string> nombres_en(const fs::path& carpeta) {
    std::vector<std::string> nombres;
    for (const auto& f : fs::directory_iterator(carpeta)) {
        nombres.push_back(f.path().filename().string());
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

} // namespace

// F12 during an F9 recording keeps the screen, and the recording goes on; each notice names
// the folder the file went to.
TEST_F(InundarGifLleno, F12DuranteUnaGrabacion) {
    const fs::path carpeta = carpeta_vacia();
    BackendGuion teclado(0);
    teclado.teclear("2\n0\n2\n");
    teclado.tecla_en_espera(3, {TipoTecla::F9, 0});
    teclado.tecla_en_espera(5, {TipoTecla::F12, 0});
    teclado.tecla_en_espera(13, {TipoTecla::F9, 0});
    teclado.teclear("n\n");
    std::vector<Aviso> avisos;
    ASSERT_EQ(grafo_con_capturas(carpeta, teclado, avisos), 0);
    std::vector<std::string> nombres = nombres_en(carpeta);
    ASSERT_EQ(nombres.size(), 2u);
    const std::string gif = (carpeta / nombres[0]).string(), png = (carpeta / nombres[1]).string();
    ASSERT_EQ(fs::path(gif).extension(), ".gif");
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[0].texto, "grabando " + gif + " (F9 para acabar)");
    EXPECT_EQ(avisos[1].texto, "pantalla guardada en " + png);
    EXPECT_EQ(avisos[2].texto, "animación guardada en " + gif);
    EXPECT_TRUE(leer_png(png).has_value());
    std::vector<Pantalla> cuadros;
    std::vector<int> demoras;
    ASSERT_TRUE(leer_gif(gif, cuadros, demoras));
    EXPECT_EQ(cuadros.size(), 10u);
}

// A recording that meets a full disk (here the file-size limit) says so at that frame, names the
// file with its folder, leaves nothing of it, and the run goes on to its end. The coder holds
// each frame until the next comes (the last one's delay is longer), so the frame that does not
// fit is written, and found, one wait after it was shown.
TEST_F(InundarGifLleno, F9EnDiscoLlenoLoDiceEnSeguida) {
    const fs::path carpeta = carpeta_vacia();
    pid_t hijo = fork();
    if (hijo == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{2000, 2000};
        setrlimit(RLIMIT_FSIZE, &limite);
        BackendGuion teclado(0);
        teclado.teclear("2\n0\n2\n");
        teclado.tecla_en_espera(3, {TipoTecla::F9, 0});
        teclado.teclear("n\n");
        std::vector<Aviso> avisos;
        const int estado = grafo_con_capturas(carpeta, teclado, avisos);
        bool bien =
            estado == 0 && avisos.size() == 2 && teclado.esperas() > 10 &&
            avisos[0].texto.rfind("grabando " + carpeta.string() + "/grafo-", 0) == 0 &&
            avisos[1].espera <= 5 &&
            avisos[1].texto.rfind("no se pudo grabar " + carpeta.string() + "/grafo-", 0) == 0 &&
            avisos[1].texto.find(".gif: " + std::string(std::strerror(EFBIG))) !=
                std::string::npos &&
            fs::is_empty(carpeta);
        for (const Aviso& a : avisos) {
            std::fprintf(stderr, "wait %ld: %s\n", a.espera, a.texto.c_str());
        }
        std::fprintf(stderr, "status %d, %ld waits\n", estado, teclado.esperas());
        _exit(bien ? 0 : 1);
    }
    ASSERT_GT(hijo, 0);
    EXPECT_EQ(estado_final(hijo), 0);
}

// Two windows in one folder asking for a recording in the same second: the one that asks
// second takes the name with "-2", and both files are kept.
TEST_F(InundarGifLleno, DosVentanasEnElMismoSegundoNoChocan) {
    const fs::path carpeta = carpeta_vacia();
    const fs::path antes = fs::current_path();
    fs::current_path(carpeta);
    int listo[2], hecho[2];
    ASSERT_EQ(pipe(listo), 0);
    ASSERT_EQ(pipe(hecho), 0);
    const Capturas& formas = capturas_en_ficheros();
    std::vector<std::uint8_t> pixeles(ANCHO * ALTO, 3);
    pid_t hijo = fork();
    if (hijo == 0) {
        // The other window: records while this one's recording is being written.
        char c;
        std::string aviso;
        bool bien = read(listo[0], &c, 1) == 1 && formas.empezar_grabacion(ANCHO, aviso);
        bien = bien && formas.cuadro(pixeles.data(), 120);
        aviso = formas.terminar_grabacion();
        bien = bien && write(hecho[1], aviso.data(), aviso.size()) > 0;
        _exit(bien ? 0 : 1);
    }
    ASSERT_GT(hijo, 0);
    std::string aviso;
    ASSERT_TRUE(formas.empezar_grabacion(ANCHO, aviso)) << aviso;
    ASSERT_EQ(write(listo[1], "x", 1), 1);
    ASSERT_EQ(estado_final(hijo), 0);
    char otro[512] = {};
    ASSERT_GT(read(hecho[0], otro, sizeof otro - 1), 0);
    ASSERT_TRUE(formas.cuadro(pixeles.data(), 120));
    const std::string este = formas.terminar_grabacion();
    fs::current_path(antes);
    for (int fd : {listo[0], listo[1], hecho[0], hecho[1]}) {
        close(fd);
    }
    EXPECT_NE(este, std::string(otro));
    std::vector<std::string> nombres = nombres_en(carpeta);
    ASSERT_EQ(nombres.size(), 2u) << este << " / " << otro;
    for (const std::string& n : nombres) {
        std::vector<Pantalla> cuadros;
        std::vector<int> demoras;
        EXPECT_TRUE(leer_gif((carpeta / n).string(), cuadros, demoras)) << n;
    }
}

// F9 over a whole run, in the window's ways: the GIF plays as long as the run was shown, to the
// hundredth, its last frame held 2 s more; at 15 ms a pass no delay is under 2 hundredths,
// which viewers would play as 10.
TEST_F(InundarGifLleno, LaGrabacionDuraLoQueLaEjecucion) {
    struct Caso {
        const char* nombre;
        std::vector<Tecla> en_la_primera_pausa;
        int ms; // from F9, before the menu, to the run's end
    };
    const Tecla mas = {TipoTecla::Caracter, U'+'};
    const Caso casos[] = {
        {"120 ms", {}, 71 * 120},
        {"15 ms", {mas, mas, mas}, 120 + 70 * 15},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path carpeta = carpeta_vacia();
        BackendGuion teclado(0);
        teclado.pulsar({TipoTecla::F9, 0});
        teclado.teclear("1\n0\n2\n");
        for (const Tecla& t : c.en_la_primera_pausa) {
            teclado.tecla_en_espera(1, t);
        }
        teclado.teclear("n\n");
        std::vector<Aviso> avisos;
        ASSERT_EQ(grafo_con_capturas(carpeta, teclado, avisos), 0);
        const std::vector<std::string> nombres = nombres_en(carpeta);
        ASSERT_EQ(nombres.size(), 1u);
        std::vector<Pantalla> cuadros;
        std::vector<int> demoras;
        ASSERT_TRUE(leer_gif((carpeta / nombres[0]).string(), cuadros, demoras)) << nombres[0];
        int total = 0;
        for (int d : demoras) {
            EXPECT_GE(d, 2);
            total += d;
        }
        EXPECT_EQ(total, c.ms / 10 + 200);
        EXPECT_GE(demoras.back(), 200);
    }
}

// inundar run as a program: its results against the worked examples, its animation against the
// frames of grafo itself, the file check and the command line.

#include "casos.h"
#include "entorno.h"
#include "pantallas.h"
#include "programa_inundar.h"

#include <gif_lib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <sys/wait.h>

#include "control/programa.h"
#include "display/bolas.h"
#include "network/red.h"

using namespace plataforma;

// The test names say which case it is; gtest need not print the bytes of the record.
void PrintTo(const CasoInundacion& caso, std::ostream* os) { *os << caso.nombre; }

namespace {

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

const CasoInundacion& caso_llamado(const std::string& nombre) {
    for (const CasoInundacion& caso : CASOS_INUNDACION) {
        if (nombre == caso.nombre) {
            return caso;
        }
    }
    throw std::runtime_error("no hay caso " + nombre);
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
    const CasoInundacion& caso = caso_llamado(GetParam());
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
    EXPECT_EQ(demoras, std::vector<int>(cuadros.size(), 12));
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
                  "inundar: no se pudo escribir el fichero " + SIN_CARPETA},
        CasoOrden{"mapa_sin_escribir",
                  "--todos --mapa '" + SIN_CARPETA + "' " + ejemplo("malla.txt"), 1,
                  "inundar: no se pudo escribir el fichero " + SIN_CARPETA},
        CasoOrden{"grafica_sin_escribir",
                  "--grafica '" + SIN_CARPETA + "' -o 0 -d 1 " + ejemplo("malla.txt"), 1,
                  "inundar: no se pudo escribir el fichero " + SIN_CARPETA}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(InundarOrdenes, FicheroRechazadoConElTextoDelLector) {
    std::string red = archivo_temporal("corta.txt", "0,2,1\n");
    Salida s = inundar("-o 0 -d 1 '" + red + "'");
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, "Error en el archivo " + red +
                             " (linea 2, columna 1): registro incompleto al final del archivo\n");
}

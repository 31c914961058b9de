// The run told in words: the line of each node and pass for every thing a node can do with its
// copies, and the lines of real runs on every example network.

#include "ejemplos_manifiesto.h"
#include "entorno.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "comparar/ejecucion.h"
#include "control/programa.h"
#include "flooding/inundacion.h"
#include "flooding/pasadas.h"
#include "flooding/relato.h"
#include "platform/guion.h"
#include "simulacion/relato_en_vivo.h"
#include "simulacion/simulacion.h"

namespace {

Suceso envio(std::int64_t pasada, int desde, int hacia, int saltos) {
    return {TipoSuceso::Envio, pasada, desde, hacia, saltos};
}
Suceso llegada(std::int64_t pasada, int nodo, int desde, int saltos, bool primera) {
    return {TipoSuceso::Llegada, pasada, nodo, desde, saltos, primera};
}
Suceso entrega(std::int64_t pasada, int nodo, int desde, int enlaces) {
    return {TipoSuceso::Entrega, pasada, nodo, desde, enlaces};
}
Suceso descarte(std::int64_t pasada, int nodo, Motivo motivo) {
    return {TipoSuceso::Descarte, pasada, nodo, -1, 0, false, motivo};
}
Suceso reenvio(std::int64_t pasada, int nodo, std::initializer_list<int> hacia) {
    std::uint32_t bits = 0;
    for (int n : hacia) {
        bits |= 1u << n;
    }
    return {TipoSuceso::Reenvio, pasada, nodo, -1, 0, false, Motivo::Ninguno, bits};
}

constexpr DatosRelato CON_CONTADOR{true, 0, 19};
constexpr DatosRelato SIN_CONTADOR{false, 0, 19};

struct CasoFrase {
    const char* nombre;
    DatosRelato datos;
    std::vector<Suceso> sucesos;
    const char* frase;
};

void PrintTo(const CasoFrase& caso, std::ostream* os) { *os << caso.nombre; }

const CasoFrase CASOS_FRASE[] = {
    {"reenvia_su_primera",
     CON_CONTADOR,
     {llegada(21, 7, 6, 5, true), envio(21, 7, 2, 4), envio(21, 7, 8, 4), envio(21, 7, 12, 4),
      reenvio(21, 7, {2, 8, 12})},
     "Pasada 21 · el nodo 7 recibe de 6 su primera copia (quedan 4 saltos); la reenvía a 2, 8 y "
     "12"},
    {"queda_un_salto",
     CON_CONTADOR,
     {llegada(31, 3, 2, 2, false), envio(31, 3, 8, 1), reenvio(31, 3, {8})},
     "Pasada 31 · el nodo 3 recibe de 2 otra copia (queda 1 salto); la reenvía a 8"},
    {"sin_contador_no_cuenta_saltos",
     SIN_CONTADOR,
     {llegada(11, 1, 0, 0, true), envio(11, 1, 2, 0), reenvio(11, 1, {2})},
     "Pasada 11 · el nodo 1 recibe de 0 su primera copia; la reenvía a 2"},
    {"contador",
     CON_CONTADOR,
     {llegada(31, 3, 2, 1, false), descarte(31, 3, Motivo::Contador)},
     "Pasada 31 · el nodo 3 recibe de 2 otra copia; la descarta: no le quedan saltos"},
    {"ya_visto",
     CON_CONTADOR,
     {llegada(22, 12, 7, 5, false), descarte(22, 12, Motivo::YaVisto)},
     "Pasada 22 · el nodo 12 descarta la copia de 7: ya la había recibido"},
    {"sin_enlace",
     CON_CONTADOR,
     {llegada(11, 2, 1, 6, true), descarte(11, 2, Motivo::SinEnlace)},
     "Pasada 11 · el nodo 2 recibe de 1 su primera copia; la descarta: no tiene por dónde "
     "reenviarla"},
    {"cola_llena_tras_algun_envio",
     CON_CONTADOR,
     {llegada(41, 5, 4, 3, false), envio(41, 5, 6, 2), descarte(41, 5, Motivo::ColaLlena)},
     "Pasada 41 · el nodo 5 recibe de 4 otra copia; la cola se llena y la simulación se para"},
    {"entrega",
     CON_CONTADOR,
     {llegada(61, 19, 14, 2, true), entrega(61, 19, 14, 6), descarte(61, 19, Motivo::Destino)},
     "Pasada 61 · el nodo 19, el destino, recibe de 14 su primera copia tras 6 saltos; no la "
     "reenvía"},
    {"entrega_tras_un_salto",
     SIN_CONTADOR,
     {llegada(11, 19, 0, 0, true), entrega(11, 19, 0, 1), descarte(11, 19, Motivo::Destino)},
     "Pasada 11 · el nodo 19, el destino, recibe de 0 su primera copia tras 1 salto; no la "
     "reenvía"},
    {"el_origen_a_sus_vecinos",
     CON_CONTADOR,
     {envio(1, 0, 1, 7), envio(1, 0, 5, 7), envio(1, 0, 6, 7)},
     "Pasada 1 · el nodo 0, el origen, envía una copia a cada uno de 1, 5 y 6 (con 7 saltos)"},
    {"el_origen_a_uno",
     SIN_CONTADOR,
     {envio(1, 0, 4, 0)},
     "Pasada 1 · el nodo 0, el origen, envía una copia a 4"},
    {"origen_y_destino",
     {false, 19, 19},
     {envio(1, 19, 18, 0)},
     "Pasada 1 · el nodo 19, origen y destino, envía una copia a 18"},
    {"el_origen_recibe_otra",
     CON_CONTADOR,
     {llegada(21, 0, 1, 6, false), envio(21, 0, 5, 5), reenvio(21, 0, {5})},
     "Pasada 21 · el nodo 0, el origen, recibe de 1 otra copia (quedan 5 saltos); la reenvía a "
     "5"},
    {"varias_con_la_primera",
     CON_CONTADOR,
     {llegada(31, 7, 2, 5, true), reenvio(31, 7, {6, 8}), llegada(31, 7, 6, 5, false),
      reenvio(31, 7, {2, 8}), llegada(31, 7, 8, 5, false), reenvio(31, 7, {2, 6})},
     "Pasada 31 · el nodo 7 recibe su primera copia y 2 más, de 2, 6 y 8; las reenvía a 2, 6 y "
     "8"},
    {"varias_a_muchos_vecinos",
     CON_CONTADOR,
     {llegada(31, 7, 2, 5, false), reenvio(31, 7, {1, 3, 6, 8, 12}), llegada(31, 7, 6, 5, false),
      reenvio(31, 7, {1, 2, 3, 8, 12})},
     "Pasada 31 · el nodo 7 recibe 2 copias, de 2 y 6; las reenvía a 6 vecinos"},
    {"varias_unas_reenviadas_otras_no",
     CON_CONTADOR,
     {llegada(41, 7, 2, 2, false), reenvio(41, 7, {6}), llegada(41, 7, 2, 1, false),
      descarte(41, 7, Motivo::Contador), llegada(41, 7, 6, 1, false),
      descarte(41, 7, Motivo::Contador)},
     "Pasada 41 · el nodo 7 recibe 3 copias, de 2 y 6; reenvía 1 y descarta 2 sin saltos"},
    {"la_primera_y_una_repetida",
     CON_CONTADOR,
     {llegada(31, 11, 6, 5, true), reenvio(31, 11, {12, 16}), llegada(31, 11, 10, 5, false),
      descarte(31, 11, Motivo::YaVisto)},
     "Pasada 31 · el nodo 11 recibe su primera copia y 1 más, de 6 y 10; reenvía 1 y descarta 1 "
     "repetida"},
    {"el_destino_y_una_repetida",
     CON_CONTADOR,
     {llegada(71, 19, 14, 1, true), entrega(71, 19, 14, 7), descarte(71, 19, Motivo::Destino),
      llegada(71, 19, 18, 1, false), descarte(71, 19, Motivo::YaVisto)},
     "Pasada 71 · el nodo 19, el destino, recibe su primera copia y 1 más, de 14 y 18, tras 7 "
     "saltos: 1 repetida"},
    {"varias_descartadas_por_dos_motivos",
     CON_CONTADOR,
     {llegada(41, 2, 1, 1, false), descarte(41, 2, Motivo::Contador), llegada(41, 2, 1, 3, false),
      descarte(41, 2, Motivo::SinEnlace)},
     "Pasada 41 · el nodo 2 recibe 2 copias, de 1; descarta 2 (1 sin saltos, 1 sin enlace)"},
    {"varias_de_muchos_vecinos_al_destino",
     CON_CONTADOR,
     {llegada(61, 19, 13, 2, false), entrega(61, 19, 13, 6), descarte(61, 19, Motivo::Destino),
      llegada(61, 19, 14, 2, false), entrega(61, 19, 14, 6), descarte(61, 19, Motivo::Destino),
      llegada(61, 19, 15, 2, false), entrega(61, 19, 15, 6), descarte(61, 19, Motivo::Destino),
      llegada(61, 19, 17, 2, false), entrega(61, 19, 17, 6), descarte(61, 19, Motivo::Destino),
      llegada(61, 19, 18, 2, false), entrega(61, 19, 18, 6), descarte(61, 19, Motivo::Destino)},
     "Pasada 61 · el nodo 19, el destino, recibe 5 copias, de 5 vecinos, tras 6 saltos; no las "
     "reenvía"},
    {"nada", CON_CONTADOR, {}, ""},
};

class Frases : public ::testing::TestWithParam<CasoFrase> {};

TEST_P(Frases, DiceLoQueHizoElNodo) {
    const CasoFrase& caso = GetParam();
    EXPECT_EQ(relatar(caso.sucesos, caso.datos), caso.frase);
}

INSTANTIATE_TEST_SUITE_P(Casos, Frases, ::testing::ValuesIn(CASOS_FRASE),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Characters as a reader counts them: "·" and "é" are one each.
std::size_t caracteres(std::string_view texto) {
    std::size_t n = 0;
    for (const char c : texto) {
        n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }
    return n;
}

// "Pasada 21 · el nodo 7", the pass and node a line tells of.
std::string pasada_y_nodo(const std::string& linea) {
    const std::size_t nodo = linea.find("el nodo ") + 8;
    return linea.substr(0, linea.find_first_of(" ,", nodo));
}

// The clock of the worked examples of method 4.
constexpr long RELOJ = 1766400000;

class Relatos : public EntornoGrafo {
  protected:
    void TearDown() override {
        escuchar_sucesos(nullptr);
        reiniciar_programa(&guion);
        EntornoGrafo::TearDown();
    }

    // The lines of a run with nothing drawn, as inundar runs it.
    std::vector<std::string> relato(const char* red, int metodo, int origen, int destino,
                                    int saltos) {
        reiniciar_programa(&b);
        cargar_ejemplo(red);
        preparar_sin_pantalla();
        fijar_saltos(saltos);
        std::vector<std::string> lineas;
        Relato r{{metodo_numero(metodo)->con_contador, origen, destino},
                 [&](int nodo, std::string_view l) {
                     // The node each line is handed with is the one it tells of.
                     const std::string sujeto = "· el nodo " + std::to_string(nodo);
                     const std::size_t en = l.find(sujeto);
                     const std::size_t tras = en + sujeto.size();
                     EXPECT_TRUE(en != std::string_view::npos && tras < l.size() &&
                                 (l[tras] == ' ' || l[tras] == ','))
                         << l;
                     lineas.emplace_back(l);
                 }};
        const OyenteSucesos oyente = [&](const Suceso& s) { oir_suceso(r, s); };
        escuchar_sucesos(&oyente);
        contar(b, metodo, origen, destino);
        escuchar_sucesos(nullptr);
        terminar_relato(r);
        return lineas;
    }

    // The rows of a run with nothing drawn, as inundar --pasadas writes them.
    std::vector<FilaPasada> pasadas(const char* red, int metodo, int origen, int destino) {
        reiniciar_programa(&b);
        cargar_ejemplo(red);
        preparar_sin_pantalla();
        std::vector<FilaPasada> filas;
        CuentaPasadas c =
            empezar_pasadas(cuenta_de_partida(), [&](const FilaPasada& f) { filas.push_back(f); });
        const OyenteSucesos oyente = [&](const Suceso& s) { oir_suceso(c, s); };
        escuchar_sucesos(&oyente);
        const Resultado r = contar(b, metodo, origen, destino);
        escuchar_sucesos(nullptr);
        cerrar_pasadas(c, r.resumen.pasadas);
        return filas;
    }

    BackendInundar b{RELOJ, 3'600'000};
};

} // namespace

// The shortest run, line by line, as a student reads it.
TEST_F(Relatos, LaLineaEntera) {
    EXPECT_EQ(relato("linea_0_1_2.txt", 1, 0, 2, 7),
              (std::vector<std::string>{
                  "Pasada 1 · el nodo 0, el origen, envía una copia a 1 (con 7 saltos)",
                  "Pasada 11 · el nodo 1 recibe de 0 su primera copia (quedan 6 saltos); la "
                  "reenvía a 2",
                  "Pasada 21 · el nodo 2, el destino, recibe de 1 su primera copia tras 2 saltos; "
                  "no la reenvía",
              }));
}

// The run the full queue stops ends on the line that says so, though nodes numbered after the
// one it stopped at had their copies of that pass before it.
TEST_F(Relatos, LaColaLlenaCuentaLaUltima) {
    const std::vector<std::string> lineas = relato("malla_diagonales.txt", 1, 0, 19, 12);
    ASSERT_FALSE(lineas.empty());
    EXPECT_EQ(lineas.back(), "Pasada 81 · el nodo 8 recibe 47 copias, de 8 vecinos; reenvía 46; la "
                             "cola se llena y la simulación se para");
    EXPECT_EQ(lineas.end()[-2].rfind("Pasada 81 · el nodo 19,", 0), 0u) << lineas.end()[-2];
}

// On every example network, every method and every hop counter, each line fits the log and
// no node has two lines in one pass.
TEST_F(Relatos, CadaLineaCabe) {
    for (const EjemploListado& ejemplo : EJEMPLOS_LISTADOS) {
        const int origen = ejemplo.origen >= 0 ? ejemplo.origen : 0;
        const int destino = ejemplo.origen >= 0 ? ejemplo.destino : NODOS - 1;
        for (int metodo = 1; metodo <= NUM_METODOS; ++metodo) {
            for (int saltos = 1; saltos <= SALTOS_MAXIMO; ++saltos) {
                SCOPED_TRACE(std::string(ejemplo.fichero) + ", método " + std::to_string(metodo) +
                             ", saltos " + std::to_string(saltos));
                std::string anterior;
                for (const std::string& linea :
                     relato(ejemplo.fichero, metodo, origen, destino, saltos)) {
                    ASSERT_LE(caracteres(linea), LARGO_MAXIMO_RELATO) << linea;
                    ASSERT_NE(pasada_y_nodo(linea), anterior);
                    anterior = pasada_y_nodo(linea);
                }
            }
        }
    }
}

namespace {

// The page's log as the page keeps it: the lines handed over, less those taken back.
struct Registro {
    struct Linea {
        std::int64_t pasada;
        int nodo;
        std::string texto;
        bool operator==(const Linea&) const = default;
    };
    std::vector<Linea> lineas;
    int nuevos = 0;
    int dos_veces = 0;    // lines handed over for a node and pass the log holds already
    int desordenadas = 0; // lines of a pass before the log's last
    // The log at every hold of the run, by the pass held.
    std::vector<std::pair<std::int64_t, std::vector<Linea>>> retenidas;
    // The table, as the page keeps it; the rows that did not follow the one before; the table at
    // every hold.
    std::vector<FilaPasada> filas;
    int filas_salteadas = 0;
    std::vector<std::vector<FilaPasada>> filas_retenidas;
};

Registro* registro = nullptr;

const SalidaRelato AL_REGISTRO{
    [] {
        registro->lineas.clear();
        ++registro->nuevos;
    },
    [](std::int64_t pasada, int nodo, std::string_view texto) {
        std::vector<Registro::Linea>& v = registro->lineas;
        registro->desordenadas += !v.empty() && v.back().pasada > pasada ? 1 : 0;
        registro->dos_veces += std::count_if(v.begin(), v.end(), [&](const Registro::Linea& l) {
            return l.pasada == pasada && l.nodo == nodo;
        });
        v.push_back({pasada, nodo, std::string(texto)});
    },
    [](std::int64_t pasada) {
        std::erase_if(registro->lineas,
                      [pasada](const Registro::Linea& l) { return l.pasada > pasada; });
    },
    [](const FilaPasada& f) {
        std::vector<FilaPasada>& v = registro->filas;
        registro->filas_salteadas += f.pasada != std::int64_t(v.size()) + 1 ? 1 : 0;
        v.push_back(f);
    },
    [](std::int64_t pasada) {
        std::erase_if(registro->filas, [pasada](const FilaPasada& f) { return f.pasada > pasada; });
    },
};

std::vector<std::string> textos(const std::vector<Registro::Linea>& lineas) {
    std::vector<std::string> v;
    for (const Registro::Linea& l : lineas) {
        v.push_back(l.texto);
    }
    return v;
}

const plataforma::Tecla ESPACIO = plataforma::caracter(U' ');

} // namespace

class RelatoEnVivo : public Relatos {
  protected:
    // The dialogue of one run on an example network, its keys `durante` arriving at the pause
    // numbered `en_pausa` and `despues` typed once held; its log as the page keeps it.
    Registro dialogo(const char* red, int metodo, int origen, int destino, long en_pausa = 0,
                     const std::vector<plataforma::Tecla>& durante = {},
                     const std::vector<plataforma::Tecla>& despues = {}) {
        Registro r;
        registro = &r;
        plataforma::BackendGuion g(RELOJ);
        g.teclear(std::to_string(metodo) + "\n" + std::to_string(origen) + "\n" +
                  std::to_string(destino) + "\n");
        for (const plataforma::Tecla& t : durante) {
            g.tecla_en_espera(en_pausa, t);
        }
        for (const plataforma::Tecla& t : despues) {
            g.pulsar(t);
        }
        g.teclear("n\n");
        g.al_marcar = [&r](const plataforma::Marcador& m) {
            if (m.en_pausa) {
                r.retenidas.push_back({m.pasada, r.lineas});
                r.filas_retenidas.push_back(r.filas);
            }
        };
        reiniciar_programa(&g);
        relatar_en(&AL_REGISTRO);
        std::string ruta = std::string(CARPETA_EJEMPLOS) + "/" + red;
        char programa[] = "grafo";
        char* argv[] = {programa, ruta.data(), nullptr};
        EXPECT_EQ(programa_grafo(2, argv), 0);
        reiniciar_programa(&guion);
        registro = nullptr;
        return r;
    }
};

// The dialogue's run, told as the page's log takes it, in the very lines inundar --texto writes
// for the same run and clock; each once, in the order of the passes.
TEST_F(RelatoEnVivo, LasLineasSonLasDeInundar) {
    struct Caso {
        const char* red;
        int metodo, origen, destino;
    };
    for (const Caso c :
         {Caso{"inundacion_ejemplo.txt", 1, 0, 2}, Caso{"inundacion_ejemplo.txt", 4, 0, 2},
          Caso{"malla.txt", 4, 0, 19}, Caso{"malla_diagonales.txt", 2, 7, 12}}) {
        SCOPED_TRACE(std::string(c.red) + ", método " + std::to_string(c.metodo));
        const Registro r = dialogo(c.red, c.metodo, c.origen, c.destino);
        EXPECT_EQ(textos(r.lineas),
                  relato(c.red, c.metodo, c.origen, c.destino, SALTOS_POR_OMISION));
        EXPECT_EQ(r.dos_veces, 0);
        EXPECT_EQ(r.desordenadas, 0);
        EXPECT_GE(r.nuevos, 2) << "the log emptied as the page took it and as the run started";
    }
}

// Held, taken back to its first pass, stepped, taken back a pass, asked for a pass: at every
// hold the log holds the lines of the passes up to the one shown, and no more; at the end, the
// lines of the run never taken back, none of them twice.
TEST_F(RelatoEnVivo, UnaEjecucionRetomadaNoCuentaDosVeces) {
    const Registro libre = dialogo("malla.txt", 1, 0, 19);
    const plataforma::Tecla inicio{plataforma::TipoTecla::Inicio, 0};
    const plataforma::Tecla derecha{plataforma::TipoTecla::Derecha, 0};
    const plataforma::Tecla izquierda{plataforma::TipoTecla::Izquierda, 0};
    const plataforma::Tecla pasada_25{plataforma::TipoTecla::Pasada, 25};
    const Registro r = dialogo("malla.txt", 1, 0, 19, 40, {ESPACIO},
                               {inicio, derecha, izquierda, pasada_25, derecha, ESPACIO});
    ASSERT_EQ(r.retenidas.size(), 6u);
    for (const auto& [pasada, lineas] : r.retenidas) {
        SCOPED_TRACE("retenida en la pasada " + std::to_string(pasada));
        std::vector<Registro::Linea> hasta;
        std::copy_if(libre.lineas.begin(), libre.lineas.end(), std::back_inserter(hasta),
                     [pasada](const Registro::Linea& l) { return l.pasada <= pasada; });
        EXPECT_EQ(lineas, hasta);
    }
    EXPECT_EQ(r.retenidas[1].first, 1);
    EXPECT_EQ(r.retenidas[4].first, 25);
    EXPECT_EQ(r.lineas, libre.lineas);
    EXPECT_EQ(r.dos_veces, 0);
}

// The table the page fills is inundar --pasadas's for the same run and clock: a row for every
// pass, in order, none skipped.
TEST_F(RelatoEnVivo, LaTablaEsLaDeInundar) {
    struct Caso {
        const char* red;
        int metodo, origen, destino;
    };
    for (const Caso c :
         {Caso{"inundacion_ejemplo.txt", 1, 0, 2}, Caso{"inundacion_ejemplo.txt", 4, 0, 2},
          Caso{"malla_diagonales.txt", 2, 7, 12}}) {
        SCOPED_TRACE(std::string(c.red) + ", método " + std::to_string(c.metodo));
        const Registro r = dialogo(c.red, c.metodo, c.origen, c.destino);
        EXPECT_EQ(r.filas, pasadas(c.red, c.metodo, c.origen, c.destino));
        EXPECT_EQ(r.filas_salteadas, 0);
    }
}

// Held, taken back to its first pass, stepped, taken back, asked for a pass: at every hold the
// table has the rows of the passes up to the one shown, and at the end the plain run's.
TEST_F(RelatoEnVivo, LaTablaRetomadaSigueALaPasadaMostrada) {
    const Registro libre = dialogo("malla.txt", 1, 0, 19);
    const plataforma::Tecla inicio{plataforma::TipoTecla::Inicio, 0};
    const plataforma::Tecla derecha{plataforma::TipoTecla::Derecha, 0};
    const plataforma::Tecla izquierda{plataforma::TipoTecla::Izquierda, 0};
    const plataforma::Tecla pasada_25{plataforma::TipoTecla::Pasada, 25};
    const Registro r = dialogo("malla.txt", 1, 0, 19, 40, {ESPACIO},
                               {inicio, derecha, izquierda, pasada_25, derecha, ESPACIO});
    ASSERT_EQ(r.filas_retenidas.size(), 6u);
    for (std::size_t i = 0; i < r.retenidas.size(); ++i) {
        const std::int64_t pasada = r.retenidas[i].first;
        SCOPED_TRACE("retenida en la pasada " + std::to_string(pasada));
        ASSERT_LE(pasada, std::int64_t(libre.filas.size()));
        EXPECT_EQ(r.filas_retenidas[i],
                  std::vector<FilaPasada>(libre.filas.begin(), libre.filas.begin() + pasada));
    }
    EXPECT_EQ(r.filas, libre.filas);
}

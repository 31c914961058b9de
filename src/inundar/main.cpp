// inundar: the simulations of grafo without the window, on the scripted back end's simulated
// clock, so that a run takes milliseconds and draws exactly the frames the window would show.

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "comparar/carrera.h"
#include "comparar/diagrama.h"
#include "comparar/ejecucion.h"
#include "comprobar.h"
#include "control/version.h"
#include "dibujos.h"
#include "display/bolas.h"
#include "display/dibujo.h"
#include "ejercicios.h"
#include "en_hilos.h"
#include "enlazar.h"
#include "eventos.h"
#include "grabacion.h"
#include "idioma/idioma.h"
#include "imagenes/ficheros.h"
#include "imagenes/png.h"
#include "informe.h"
#include "network/red.h"
#include "opciones.h"
#include "platform/graficos.h"
#include "salida.h"

namespace plt = plataforma;

namespace {

// The simulated seconds a run with one packet in flight (an endless run of method 4) makes in a
// second of the development machine: a run with more in flight takes longer.
constexpr double SEGUNDOS_SIMULADOS_POR_SEGUNDO = 2e6;
// --todos warns when its runs, each going on to --limite, could take longer than this.
constexpr double AVISO_TODOS_S = 60;

// Set by SIGINT during --todos: the run in progress stops and the runs done are reported.
// Lock-free, so the signal handler may set it and every thread of --todos read it.
std::atomic<int> interrumpida{0};

void al_interrumpir(int) { interrumpida = 1; }

// SIGINT stops the runs instead of the program, unless the caller ignores it (a job in the
// background of a shell, nohup).
void interrumpir_con_sigint() {
    struct sigaction accion {};
    if (sigaction(SIGINT, nullptr, &accion) == 0 && accion.sa_handler == SIG_IGN) {
        return;
    }
    accion = {};
    accion.sa_handler = al_interrumpir;
    sigemptyset(&accion.sa_mask);
    sigaction(SIGINT, &accion, nullptr);
}

// "2 ms", "45 s", "8 min", "211 h".
std::string duracion(double s) {
    char texto[32];
    if (s < 1) {
        std::snprintf(texto, sizeof texto, "%.0f ms", s * 1000);
    } else if (s < 90) {
        std::snprintf(texto, sizeof texto, "%.0f s", s);
    } else if (s < 90 * 60) {
        std::snprintf(texto, sizeof texto, "%.0f min", s / 60);
    } else {
        std::snprintf(texto, sizeof texto, "%.0f h", s / 3600);
    }
    return texto;
}

std::int64_t simulaciones_de_todos(const Opciones& op) {
    return std::int64_t{NODOS} * (NODOS - 1) * metodos_elegidos(op);
}

// At the start of --todos or --sorteos, when its runs could take long: how long, and how to
// stop them. The runs go `hilos` at a time, so those that never end take that many rounds.
void avisar_de_la_duracion(const Opciones& op, std::int64_t simulaciones, int hilos) {
    const double cada_una = op.limite_s / SEGUNDOS_SIMULADOS_POR_SEGUNDO;
    const std::int64_t rondas = (simulaciones + hilos - 1) / hilos;
    const double todas = cada_una * static_cast<double>(rondas);
    if (todas < AVISO_TODOS_S) {
        return;
    }
    const std::string aviso = idioma::rellenar(
        hilos == 1 ? _("con --limite {} s, una simulación que no termine puede tardar {} o más, y "
                       "las {}, si ninguna termina, {} o más en {} hilo; Ctrl+C las para y resume "
                       "las hechas")
                   : _("con --limite {} s, una simulación que no termine puede tardar {} o más, y "
                       "las {}, si ninguna termina, {} o más en {} hilos; Ctrl+C las para y resume "
                       "las hechas"),
        {exacto(op.limite_s), duracion(cada_una), std::to_string(simulaciones), duracion(todas),
         std::to_string(hilos)});
    std::fprintf(stderr, "inundar: %s\n", aviso.c_str());
}

// The network file into `grafo`; false, with the reader's lines on standard error, when the file
// cannot be opened or read or is refused.
bool cargar_red(const char* nombre) {
    std::string mensaje;
    if (!leer_fichero(nombre, &mensaje)) {
        std::fputs(mensaje.c_str(), stderr);
        return false;
    }
    return true;
}

// The picture the runs start from; false, with grafo's line on standard output, when graphics
// cannot start.
bool pantalla_preparada() {
    std::string error = preparar_pantalla();
    std::fputs(error.c_str(), stdout);
    return error.empty();
}

bool no_se_pudo_escribir(const char* nombre, const std::string& motivo) {
    std::fprintf(
        stderr, "inundar: %s\n",
        idioma::rellenar(_("no se pudo escribir el fichero {}: {}"), {nombre, motivo}).c_str());
    return false;
}

int metodo_elegido(const Opciones& op) {
    int metodo = 1;
    while (!op.metodos[metodo]) {
        ++metodo;
    }
    return metodo;
}

// The run of the only method chosen, recorded; false when the GIF could not be written.
bool grabar(const Opciones& op, BackendInundar& b, Resultado& r) {
    std::string motivo;
    switch (grabar_gif(op.gif, b, metodo_elegido(op), op.origen, op.destino, r, motivo)) {
    case Grabacion::Fallida:
        return no_se_pudo_escribir(op.gif, motivo);
    case Grabacion::Cortada:
        std::fprintf(stderr, "inundar: %s\n",
                     idioma::rellenar(_("el GIF {} llegó a su tamaño máximo, {} MiB: la "
                                        "simulación se paró ahí (límite)"),
                                      {op.gif, std::to_string(LIMITE_GIF_MIB)})
                         .c_str());
        return true;
    case Grabacion::Completa:
        return true;
    }
    return true;
}

// The runs of one pair, drawn only for a picture of them; false when one cannot be written, or
// graphics cannot start for it.
bool correr_par(const Opciones& op, BackendInundar& b, std::vector<Resultado>& resultados) {
    std::string motivo;
    if (op.carrera != nullptr) {
        CorteCarrera corte = CorteCarrera::Ninguno;
        const char* fallido = correr_carrera(op, b, resultados, corte, motivo);
        if (fallido != nullptr) {
            return no_se_pudo_escribir(fallido, motivo);
        }
        if (corte == CorteCarrera::Tamano) {
            std::fprintf(stderr, "inundar: %s\n",
                         idioma::rellenar(_("la carrera {} llegó a su tamaño máximo, {} MiB: las "
                                            "simulaciones que seguían se pararon ahí (límite)"),
                                          {op.carrera, std::to_string(LIMITE_GIF_MIB)})
                             .c_str());
        } else if (corte == CorteCarrera::Memoria) {
            std::fprintf(stderr, "inundar: %s\n",
                         idioma::rellenar(_("las pasadas de la carrera {} llenaron su memoria, {} "
                                            "MiB: las simulaciones que seguían se pararon ahí "
                                            "(límite)"),
                                          {op.carrera, std::to_string(MEMORIA_CARRERA_MIB)})
                             .c_str());
        }
        return true;
    }
    if (op.png != nullptr || op.gif != nullptr) {
        if (!pantalla_preparada()) {
            return false;
        }
        // Marked before the run as well, which marks again to the same pixels, so that the
        // picture and the first frame show the marks.
        marcar_origen_y_destino(op.origen, op.destino);
    }
    if (op.png != nullptr && !escribir_png(op.png, plt::pantalla(), motivo)) {
        return no_se_pudo_escribir(op.png, motivo);
    }
    if (op.gif != nullptr) {
        Resultado r{};
        if (!grabar(op, b, r)) {
            return false;
        }
        resultados.push_back(r);
    } else {
        preparar_sin_pantalla();
        for (const Metodo& m : METODOS) {
            if (op.metodos[m.numero]) {
                resultados.push_back(contar(b, m.numero, op.origen, op.destino));
            }
        }
    }
    return true;
}

// What hears a run: `oyente` and `otro`, either of them empty for none.
OyenteSucesos ambos(OyenteSucesos oyente, OyenteSucesos otro) {
    if (!oyente || !otro) {
        return oyente ? oyente : otro;
    }
    return [oyente = std::move(oyente), otro = std::move(otro)](const Suceso& s) {
        oyente(s);
        otro(s);
    };
}

// The runs of one pair as correr_par runs them, heard by `oyente`.
bool correr_par_oido(const Opciones& op, BackendInundar& b, std::vector<Resultado>& resultados,
                     const OyenteSucesos& oyente) {
    escuchar_sucesos(&oyente);
    const bool corridas = correr_par(op, b, resultados);
    escuchar_sucesos(nullptr);
    return corridas;
}

// The runs of one pair as correr_par runs them, their events written where --eventos says and
// heard by `ademas` (when not empty); false when they cannot be.
bool correr_par_con_eventos(const Opciones& op, BackendInundar& b,
                            std::vector<Resultado>& resultados, const OyenteSucesos& ademas) {
    if (op.eventos == nullptr) {
        return !ademas ? correr_par(op, b, resultados) : correr_par_oido(op, b, resultados, ademas);
    }
    FicheroNuevo fichero;
    std::string motivo;
    const bool a_la_salida = eventos_a_la_salida(op);
    if (!a_la_salida && !fichero.abrir(op.eventos, motivo)) {
        return no_se_pudo_escribir(op.eventos, motivo);
    }
    std::FILE* f = a_la_salida ? stdout : fichero.fichero();
    Relato relato = relato_en_fichero(f, metodo_elegido(op), op.origen, op.destino);
    const OyenteSucesos escritor =
        ambos(op.texto ? OyenteSucesos([&relato](const Suceso& s) { oir_suceso(relato, s); })
                       : escritor_de_sucesos(f, metodo_elegido(op), op.origen, op.destino),
              ademas);
    const bool corridas = correr_par_oido(op, b, resultados, escritor);
    terminar_relato(relato);
    if (corridas && !a_la_salida && !fichero.terminar(motivo)) {
        return no_se_pudo_escribir(op.eventos, motivo);
    }
    return corridas;
}

// --pasadas: its head, then every pass written as it ends, as text, CSV or JSON.
CuentaPasadas pasadas_a_la_salida(const Opciones& op) {
    if (op.csv) {
        escribir("%s", CABECERA_CSV_PASADAS);
    } else if (!op.json) {
        escribir_titulos_de_pasadas(op);
    }
    return empezar_pasadas(
        cuenta_de_partida(), [&op, metodo = metodo_elegido(op)](const FilaPasada& f) {
            if (op.json) {
                escribir("%s", json_de_pasada(f, metodo, op.origen, op.destino).c_str());
            } else if (op.csv) {
                escribir("%s", csv_de_pasada(f).c_str());
            } else {
                escribir_fila_de_pasada(f);
            }
        });
}

int simular_par(const Opciones& op, BackendInundar& b) {
    std::vector<Resultado> resultados;
    b.grabar_en_vuelo = op.grafica != nullptr;
    Apuntes apuntes = empezar_diagrama(metodo_elegido(op), op.origen, op.destino);
    CuentaPasadas pasadas = op.pasadas ? pasadas_a_la_salida(op) : CuentaPasadas{};
    OyenteSucesos ademas;
    if (op.diagrama != nullptr) {
        ademas = [&apuntes](const Suceso& s) { apuntar(apuntes, s); };
    }
    if (op.pasadas) {
        ademas = ambos(std::move(ademas), [&pasadas](const Suceso& s) { oir_suceso(pasadas, s); });
    }
    if (!correr_par_con_eventos(op, b, resultados, ademas)) {
        return 1;
    }
    if (op.pasadas) {
        cerrar_pasadas(pasadas, resultados.front().resumen.pasadas);
    }
    std::string motivo;
    if (op.diagrama != nullptr &&
        !escribir_diagrama(op.diagrama, terminar_diagrama(std::move(apuntes)), motivo)) {
        no_se_pudo_escribir(op.diagrama, motivo);
        return 1;
    }
    if (op.grafica != nullptr &&
        !escribir_grafica(op.grafica, op, resultados, b.en_vuelo, motivo)) {
        no_se_pudo_escribir(op.grafica, motivo);
        return 1;
    }
    if (op.pasadas) {
        return 0;
    }
    for (const Resultado& r : resultados) {
        if (op.json) {
            escribir_json(r, op.reloj);
        }
    }
    if (!op.json && !eventos_a_la_salida(op)) {
        escribir_cabecera(op);
        escribir_tabla(resultados);
    }
    return 0;
}

int simular_todos(const Opciones& op, BackendInundar& b) {
    interrumpir_con_sigint();
    b.detener = &interrumpida;
    const int hilos = hilos_disponibles();
    avisar_de_la_duracion(op, simulaciones_de_todos(op), hilos);
    std::vector<ResumenMetodo> resumenes(NUM_METODOS + 1);
    std::vector<Resultado> para_el_mapa;
    std::int64_t hechas = 0;
    ejecutar_todos_en_hilos(
        b, op.metodos,
        [&](const Resultado& r) {
            // The run SIGINT stopped is not one of those done.
            if (interrumpida) {
                return false;
            }
            ++hechas;
            anotar(resumenes[r.metodo], r);
            if (op.json) {
                escribir_json(r, op.reloj);
            }
            if (op.mapa != nullptr) {
                para_el_mapa.push_back(r);
            }
            return salida_correcta();
        },
        hilos);
    if (interrumpida) {
        // A map of some pairs would read as the map of all of them.
        const std::string mapa =
            op.mapa != nullptr ? idioma::rellenar(_("; el mapa {} no se escribe"), {op.mapa}) : "";
        std::fprintf(
            stderr, "inundar: %s%s\n",
            idioma::rellenar(_("interrumpido: {} de {} simulaciones hechas"),
                             {std::to_string(hechas), std::to_string(simulaciones_de_todos(op))})
                .c_str(),
            mapa.c_str());
    }
    std::string motivo;
    if (op.mapa != nullptr && !interrumpida && !escribir_mapa(op.mapa, para_el_mapa, motivo)) {
        no_se_pudo_escribir(op.mapa, motivo);
        return 1;
    }
    if (!op.json) {
        std::vector<ResumenMetodo> elegidos;
        for (const Metodo& m : METODOS) {
            // Interrupted, a method none of whose pairs was done has nothing to sum up.
            if (op.metodos[m.numero] && resumenes[m.numero].pares > 0) {
                elegidos.push_back(resumenes[m.numero]);
            }
        }
        escribir_cabecera(op);
        escribir_resumen_todos(elegidos);
    }
    return 0;
}

// The runs of --sorteos, on clocks op.reloj, op.reloj + 1, ..., split over the cores; false
// when Ctrl+C stopped them, with `resultados` the runs done.
bool correr_sorteos(const Opciones& op, BackendInundar& b, std::vector<Resultado>& resultados) {
    interrumpir_con_sigint();
    b.detener = &interrumpida;
    const int hilos = hilos_disponibles();
    avisar_de_la_duracion(op, op.sorteos, hilos);
    ejecutar_en_hilos(
        b, static_cast<std::size_t>(op.sorteos),
        [&](BackendInundar& en, std::size_t i) {
            en.fijar_reloj(op.reloj + static_cast<std::int64_t>(i));
            return contar(en, 4, op.origen, op.destino);
        },
        [&](const Resultado& r) {
            if (interrumpida) {
                return false;
            }
            if (op.json) {
                escribir_json(r, op.reloj + static_cast<std::int64_t>(resultados.size()));
            }
            resultados.push_back(r);
            return salida_correcta();
        },
        hilos);
    if (interrumpida) {
        const std::string grafica =
            op.grafica != nullptr
                ? idioma::rellenar(_("; la gráfica {} no se escribe"), {op.grafica})
                : "";
        std::fprintf(
            stderr, "inundar: %s%s\n",
            idioma::rellenar(_("interrumpido: {} de {} sorteos hechos"),
                             {std::to_string(resultados.size()), std::to_string(op.sorteos)})
                .c_str(),
            grafica.c_str());
    }
    return !interrumpida;
}

int simular_sorteos(const Opciones& op, BackendInundar& b) {
    std::string motivo;
    if (op.png != nullptr) {
        if (!pantalla_preparada()) {
            return 1;
        }
        marcar_origen_y_destino(op.origen, op.destino);
        if (!escribir_png(op.png, plt::pantalla(), motivo)) {
            no_se_pudo_escribir(op.png, motivo);
            return 1;
        }
    }
    std::vector<Resultado> resultados;
    const bool todos_hechos = correr_sorteos(op, b, resultados);
    if (resultados.empty()) {
        return 0;
    }
    const Distribucion d = distribucion(resultados, op.reloj);
    // A histogram of some of the runs would read as one of all.
    if (op.grafica != nullptr && todos_hechos &&
        !escribir_histograma(op.grafica, op, resultados, d, motivo)) {
        no_se_pudo_escribir(op.grafica, motivo);
        return 1;
    }
    if (op.json) {
        escribir("%s\n", json_de_distribucion(resultados.front(), d, op.reloj).c_str());
    } else {
        escribir_cabecera(op);
        escribir_sorteos(op, resultados);
    }
    return 0;
}

// Every picture asked for can be written where it is to go, checked before the runs rather
// than after all of them; false, with the reason, when one cannot.
bool salidas_posibles(const Opciones& op) {
    for (const char* nombre : salidas_pedidas(op)) {
        if (std::string motivo; !se_puede_escribir(nombre, motivo)) {
            return no_se_pudo_escribir(nombre, motivo);
        }
    }
    return true;
}

int simular_red(const Opciones& op) {
    inicializa_tabla();
    if (!cargar_red(op.fichero) || !salidas_posibles(op)) {
        return 1;
    }
    fijar_saltos(op.saltos);
    BackendInundar b(op.reloj, std::llround(op.limite_s * 1000));
    plt::usar_backend(&b);
    int estado = op.todos         ? simular_todos(op, b)
                 : op.sorteos > 0 ? simular_sorteos(op, b)
                                  : simular_par(op, b);
    liberar_imagenes();
    plt::closegraph();
    plt::usar_backend(nullptr);
    return estado;
}

// A standard stream the caller closed stays taken, so that no file opened here gets its number
// and the text meant for the stream: writing to it fails, as on the closed stream itself.
void ocupar_flujos_cerrados() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        }
    }
}

// What an order ends with: its status, or 1 when standard output lost anything written to it.
int tras_la_salida(int estado) {
    std::string motivo;
    if (!terminar_salida(motivo)) {
        std::fprintf(stderr, "inundar: %s%s\n", _("error al escribir la salida: "), motivo.c_str());
        return 1;
    }
    return estado;
}

} // namespace

int main(int argc, char** argv) {
    ocupar_flujos_cerrados();
    idioma::iniciar();
    // A file past the size limit of the shell (ulimit -f) is then a write that fails, which the
    // program reports and cleans up after, rather than a signal that ends it on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    Opciones op;
    std::string error;
    switch (leer_opciones(argc, argv, op, error)) {
    case Orden::Ayuda:
        escribir("%s", ayuda().c_str());
        return tras_la_salida(0);
    case Orden::Version:
        escribir("inundar %s\n", VERSION_GRAFO);
        return tras_la_salida(0);
    case Orden::ErrorDeUso:
        std::fprintf(stderr, "inundar: %s\n%s%s\n", error.c_str(), _(LINEA_USO),
                     _("Pruebe «inundar --help» para más información."));
        return 2;
    case Orden::Comprobar:
        return tras_la_salida(comprobar_red(op.fichero));
    case Orden::Ejercicios:
        return tras_la_salida(escribir_ejercicios(op));
    case Orden::Enlace:
        return tras_la_salida(escribir_enlace(op));
    case Orden::Simular:
        break;
    }
    int estado = 1;
    // Memory the system refuses stops the run there with the system's reason; the file being
    // written is removed on the way out, as when a write fails.
    try {
        estado = simular_red(op);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "inundar: %s%s\n", _("no se pudo seguir la simulación: "),
                     std::strerror(ENOMEM));
    }
    estado = tras_la_salida(estado);
    // Interrupted runs end as the signal ends a program, once their report is out.
    if (interrumpida) {
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
    }
    return estado;
}

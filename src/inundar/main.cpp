// inundar: the simulations of grafo without the window, on the scripted back end's simulated
// clock, so that a run takes milliseconds and draws exactly the frames the window would show.

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "comparar/ejecucion.h"
#include "comprobar.h"
#include "control/version.h"
#include "dibujos.h"
#include "display/bolas.h"
#include "display/dibujo.h"
#include "en_hilos.h"
#include "grabacion.h"
#include "imagenes/ficheros.h"
#include "imagenes/png.h"
#include "informe.h"
#include "network/red.h"
#include "opciones.h"
#include "platform/graficos.h"
#include "salida.h"

namespace plt = plataforma;

namespace {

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
    std::fprintf(stderr, "inundar: no se pudo escribir el fichero %s: %s\n", nombre,
                 motivo.c_str());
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
        std::fprintf(stderr,
                     "inundar: el GIF %s llegó a su tamaño máximo, %llu MiB: la simulación se "
                     "paró ahí (límite)\n",
                     op.gif, static_cast<unsigned long long>(LIMITE_GIF_MIB));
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
        const char* fallido = correr_carrera(op, b, resultados, motivo);
        return fallido == nullptr || no_se_pudo_escribir(fallido, motivo);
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

int simular_par(const Opciones& op, BackendInundar& b) {
    std::vector<Resultado> resultados;
    b.grabar_en_vuelo = op.grafica != nullptr;
    if (!correr_par(op, b, resultados)) {
        return 1;
    }
    std::string motivo;
    if (op.grafica != nullptr &&
        !escribir_grafica(op.grafica, op, resultados, b.en_vuelo, motivo)) {
        no_se_pudo_escribir(op.grafica, motivo);
        return 1;
    }
    for (const Resultado& r : resultados) {
        if (op.json) {
            escribir_json(r, op.reloj);
        }
    }
    if (!op.json) {
        escribir_cabecera(op);
        escribir_tabla(resultados);
    }
    return 0;
}

int simular_todos(const Opciones& op, BackendInundar& b) {
    std::vector<ResumenMetodo> resumenes(NUM_METODOS + 1);
    std::vector<Resultado> para_el_mapa;
    ejecutar_todos_en_hilos(
        b, op.metodos,
        [&](const Resultado& r) {
            anotar(resumenes[r.metodo], r);
            if (op.json) {
                escribir_json(r, op.reloj);
            }
            if (op.mapa != nullptr) {
                para_el_mapa.push_back(r);
            }
            return salida_correcta();
        },
        hilos_disponibles());
    std::string motivo;
    if (op.mapa != nullptr && !escribir_mapa(op.mapa, para_el_mapa, motivo)) {
        no_se_pudo_escribir(op.mapa, motivo);
        return 1;
    }
    if (!op.json) {
        std::vector<ResumenMetodo> elegidos;
        for (const Metodo& m : METODOS) {
            if (op.metodos[m.numero]) {
                elegidos.push_back(resumenes[m.numero]);
            }
        }
        escribir_cabecera(op);
        escribir_resumen_todos(elegidos);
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
    int estado = op.todos ? simular_todos(op, b) : simular_par(op, b);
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
        std::fprintf(stderr, "inundar: error al escribir la salida: %s\n", motivo.c_str());
        return 1;
    }
    return estado;
}

} // namespace

int main(int argc, char** argv) {
    ocupar_flujos_cerrados();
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
        std::fprintf(stderr, "inundar: %s\n%sPruebe «inundar --help» para más información.\n",
                     error.c_str(), LINEA_USO);
        return 2;
    case Orden::Comprobar:
        return tras_la_salida(comprobar_red(op.fichero));
    case Orden::Simular:
        break;
    }
    return tras_la_salida(simular_red(op));
}

#include "programa.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "control/version.h"

#include "control/editor.h"
#include "display/dibujo.h"
#include "flooding/inundacion.h"
#include "network/red.h"
#include "platform/animacion.h"
#include "platform/capturas.h"
#include "platform/consola.h"
#include "platform/graficos.h"
#include "simulacion/explicacion.h"
#include "simulacion/simulacion.h"

namespace plt = plataforma;

namespace {

const char* const AYUDA_GRAFO =
    "grafo <nombre_fichero>\n"
    "Dibuja en una ventana la red de 20 nodos del fichero y anima la inundación que se elija.\n"
    "Esc interrumpe la simulación en curso; cerrar la ventana termina el programa.\n"
    "\n"
    "  --help     muestra esta ayuda y termina\n"
    "  --version  muestra la versión y termina\n"
    "\n"
    "Más información: man grafo\n";

// The dialogue's three choices; values outside the accepted ranges mean not chosen yet.
struct Eleccion {
    std::int16_t metodo = 0;
    std::int16_t tecla_origen = -1;
    std::int16_t tecla_destino = -1;
};

bool fuera(std::int16_t valor, int minimo, int maximo) { return valor < minimo || valor > maximo; }

void escribir_en(int columna, int fila, const char* texto) {
    plt::gotoxy(columna, fila);
    plt::printf("%s", texto);
}

// Why the method is asked again: "El método ha de ser 1, 2, 3 o 4", from the methods there are.
std::string metodos_posibles() {
    std::string texto = "El método ha de ser ";
    for (int i = 0; i < NUM_METODOS; ++i) {
        if (i > 0) {
            texto += i + 1 == NUM_METODOS ? " o " : ", ";
        }
        texto += std::to_string(METODOS[i].numero);
    }
    return texto;
}

const std::string NODOS_POSIBLES = "Los nodos van de 0 a " + std::to_string(NODOS - 1);

// False when input has ended (the window was closed).
bool preguntar_metodo(Eleccion& e) {
    static const std::string motivo = metodos_posibles();
    for (bool de_nuevo = false; metodo_numero(e.metodo) == nullptr; de_nuevo = true) {
        escribir_en(5, 1, "Eliga opción : ");
        for (const Metodo& m : METODOS) {
            escribir_en(22, m.numero, m.menu);
        }
        plt::preguntar("Método", de_nuevo ? motivo.c_str() : "");
        if (plt::cscanf("%d", &e.metodo) == plt::FIN_ENTRADA) {
            return false;
        }
    }
    return true;
}

bool preguntar_nodo(int fila, const char* etiqueta, const char* que, std::int16_t& nodo) {
    for (bool de_nuevo = false; fuera(nodo, 0, NODOS - 1); de_nuevo = true) {
        escribir_en(5, fila, etiqueta);
        plt::preguntar(que, de_nuevo ? NODOS_POSIBLES.c_str() : "");
        if (plt::cscanf("%d", &nodo) == plt::FIN_ENTRADA) {
            return false;
        }
    }
    plt::gotoxy(13, fila);
    plt::printf("%2d", nodo);
    return true;
}

bool preguntar(Eleccion& e) {
    plt::window(2, 2, 79, 5);
    if (!preguntar_metodo(e)) {
        return false;
    }
    plt::textcolor(0);
    plt::clrscr();
    escribir_en(5, 1, "Los nodos se encuentran numerados del 0 al 19, siendo el 0 ");
    escribir_en(5, 2, "el nodo sup.izq, y el 19 el inf.der. Los nodos se numeran de izq a der.");
    return preguntar_nodo(3, "Origen : ", "Origen", e.tecla_origen) &&
           preguntar_nodo(4, "Destino : ", "Destino", e.tecla_destino);
}

// The run gone back to from the repeat question is heard as it was the first time, so that
// explain mode and the page's log follow the passes it shows.
bool volver_escuchando(std::int64_t pasada) {
    empezar_explicacion();
    const bool vuelta = volver_a_la_ejecucion(pasada);
    acabar_explicacion();
    return vuelta;
}

// The answer to the repeat question, 'n' when input has ended; the choices are reset after
// every character read. Until it is answered, the keys that go to a pass go back through the run.
char preguntar_repetir(Eleccion& e) {
    plt::usar_vuelta(volver_escuchando);
    char salida = 'a';
    for (bool de_nuevo = false; salida != 'n' && salida != 'N' && salida != 's' && salida != 'S';
         de_nuevo = true) {
        escribir_en(28, 3, " ¿Desea repetir (s/n)? : ");
        plt::preguntar("¿Desea repetir? (s/n)", de_nuevo ? "Responda s o n" : "");
        if (plt::scanf("%c", &salida) == plt::FIN_ENTRADA) {
            salida = 'n';
        }
        e = Eleccion{};
    }
    plt::usar_vuelta(nullptr);
    olvidar_ejecucion();
    return salida;
}

// The help or the version on standard output; 1, with the reason on standard error, when it
// could not be written (a full disk, a closed output), as inundar does.
int informar(const std::string& texto) {
    errno = 0;
    if (std::fputs(texto.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "grafo: error al escribir la salida: %s\n",
                     std::strerror(errno != 0 ? errno : EIO));
        return 1;
    }
    return 0;
}

// A refusal goes to standard output, as grafo has always written it; where that cannot be
// written, to standard error, so that it is not lost. The status is 1 either way.
int rechazar(const std::string& texto) {
    if (std::fputs(texto.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
        std::fputs(texto.c_str(), stderr);
    }
    return 1;
}

} // namespace

int dialogo_grafo() {
    Eleccion e;
    plt::usar_explicacion(marcar_explicacion);
    // The network may be edited at every prompt; a run takes it as it then is.
    empezar_edicion();
    plt::usar_edicion(atender_edicion);
    for (;;) {
        if (std::string error = dibujar_grafo(); !error.empty()) {
            liberar_imagenes();
            plt::closegraph();
            return rechazar(error);
        }
        plt::quitar_marcador();
        reiniciar_explicacion();
        if (!preguntar(e)) {
            break;
        }
        // Explain mode may be turned on at any moment of the run: it is always heard.
        empezar_explicacion();
        simular(e.metodo, e.tecla_origen, e.tecla_destino);
        acabar_explicacion();
        if (ultima_ejecucion.fin == FinEjecucion::VentanaCerrada) {
            break;
        }
        char salida = preguntar_repetir(e);
        plt::clrscr();
        if (salida == 'n' || salida == 'N') {
            break;
        }
    }
    plt::terminar_grabacion();
    liberar_imagenes();
    plt::closegraph();
    return 0;
}

int programa_grafo(int argc, char** argv) {
    inicializa_tabla();
    // The only words taken other than a file name; a file so named is reached as ./--help.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        return informar(std::string("grafo ") + VERSION_GRAFO + "\n");
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        return informar(AYUDA_GRAFO);
    }
    if (argc == 1) {
        return rechazar("grafo <nombre_fichero>");
    }
    if (argc > 2) {
        return rechazar("Error. Demasiados parametros.");
    }
    if (std::string mensaje; !leer_fichero(argv[1], &mensaje)) {
        return rechazar(mensaje);
    }
    nombrar_red(argv[1]);
    return dialogo_grafo();
}

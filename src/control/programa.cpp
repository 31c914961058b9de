#include "programa.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "control/version.h"

#include "control/editor.h"
#include "display/dibujo.h"
#include "flooding/inundacion.h"
#include "idioma/idioma.h"
#include "network/red.h"
#include "platform/animacion.h"
#include "platform/capturas.h"
#include "platform/consola.h"
#include "platform/graficos.h"
#include "platform/utf8.h"
#include "simulacion/explicacion.h"
#include "simulacion/simulacion.h"

namespace plt = plataforma;

namespace {

const char* const AYUDA_GRAFO =
    N_("grafo <nombre_fichero>\n"
       "Dibuja en una ventana la red de 20 nodos del fichero y anima la inundación que se elija.\n"
       "Esc interrumpe la simulación en curso; cerrar la ventana termina el programa.\n"
       "\n"
       "  --help     muestra esta ayuda y termina\n"
       "  --version  muestra la versión y termina\n"
       "\n"
       "Más información: man grafo\n");

// The dialogue's three choices; values outside the accepted ranges mean not chosen yet.
struct Eleccion {
    std::int16_t metodo = 0;
    std::int16_t tecla_origen = -1;
    std::int16_t tecla_destino = -1;
    std::int64_t prediccion = -1; // the user's guess, when predicting; -1 when none was given
};

// The guess's question and its answer beside the destination's prompt, the reason it is asked
// again under it; the guess beside the result line, at the window's left, and the count's
// breakdown on the last row.
const char* const PREGUNTA_PREDICCION = N_("¿Cuántos paquetes crees que se transmitirán? ");
constexpr int COLUMNA_PREDICCION = 25, FILA_PREDICCION = 3, FILA_MOTIVO = 4;
constexpr int COLUMNA_RESPUESTA = 70;
constexpr int FILA_DESGLOSE = 4;
constexpr int ANCHO_VENTANA = 78;
constexpr int COLUMNA_NODO = 13;
// As many digits as fit from the answer's column to the window's edge, and left of the result.
constexpr std::size_t CIFRAS_PREDICCION = 9;
const char* const MOTIVO_VACIO = N_("Escribe un número y pulsa Intro.");
const char* const MOTIVO_LETRAS = N_("Solo cifras: escribe un número y pulsa Intro.");
const char* const MOTIVO_NEGATIVA = N_("No puede ser negativo: escribe 0 o más.");
const char* const MOTIVO_GRANDE = N_("Demasiado grande: 9 cifras como mucho.");

bool fuera(std::int16_t valor, int minimo, int maximo) { return valor < minimo || valor > maximo; }

int letras(std::string_view texto) { return int(plt::letras_utf8(texto)); }

// The words of another language are laid out by their width: each text where the design puts
// it while it fits, further along (or left) when it is longer, cut with "…" at its window's edge.
constexpr int COLUMNA_ETIQUETAS = 5, COLUMNA_MENU = 22;

// The node answered goes at column 13, over the end of the design's labels ("Destino : "); a
// longer label keeps it after itself.
int columna_del_nodo(const char* etiqueta) {
    const int tras = COLUMNA_ETIQUETAS + letras(etiqueta);
    return tras <= COLUMNA_NODO + 2 ? COLUMNA_NODO : tras;
}

// Where a text that ends at `fin` starts: at `columna` as designed, further left when it is
// longer, no further than `desde`; cut to what fits from there.
struct Colocado {
    int columna;
    std::string texto;
};
Colocado hasta(int fin, int columna, int desde, const char* texto) {
    const int inicio = std::max(desde, std::min(columna, fin + 1 - letras(texto)));
    return {inicio, plt::cortado_utf8(texto, std::size_t(fin + 1 - inicio))};
}

void escribir_en(int columna, int fila, const char* texto) {
    plt::gotoxy(columna, fila);
    plt::printf("%s", texto);
}

// Why the method is asked again: "El método ha de ser 1, 2, 3 o 4", from the methods there are.
std::string metodos_posibles() {
    std::string primeros;
    for (int i = 0; i + 1 < NUM_METODOS; ++i) {
        primeros += (i > 0 ? ", " : "") + std::to_string(METODOS[i].numero);
    }
    return idioma::rellenar(_("El método ha de ser {} o {}"),
                            {primeros, std::to_string(METODOS[NUM_METODOS - 1].numero)});
}

std::string nodos_posibles() {
    return idioma::rellenar(_("Los nodos van de 0 a {}"), {std::to_string(NODOS - 1)});
}

// False when input has ended (the window was closed).
bool preguntar_metodo(Eleccion& e) {
    // The reason lives on while its question waits, in the language of the moment.
    static std::string motivo;
    motivo = metodos_posibles();
    for (bool de_nuevo = false; metodo_numero(e.metodo) == nullptr; de_nuevo = true) {
        const char* etiqueta = _("Eliga opción : ");
        escribir_en(COLUMNA_ETIQUETAS, 1, etiqueta);
        const int columna = std::max(COLUMNA_MENU, COLUMNA_ETIQUETAS + letras(etiqueta) + 1);
        for (const Metodo& m : METODOS) {
            escribir_en(columna, m.numero,
                        plt::cortado_utf8(_(m.menu), ANCHO_VENTANA + 1 - columna).c_str());
        }
        plt::preguntar(_("Método"), de_nuevo ? motivo.c_str() : "");
        if (plt::cscanf("%d", &e.metodo) == plt::FIN_ENTRADA) {
            return false;
        }
    }
    return true;
}

bool preguntar_nodo(int fila, const char* etiqueta, const char* que, std::int16_t& nodo) {
    static std::string motivo;
    motivo = nodos_posibles();
    for (bool de_nuevo = false; fuera(nodo, 0, NODOS - 1); de_nuevo = true) {
        escribir_en(COLUMNA_ETIQUETAS, fila, etiqueta);
        plt::preguntar(que, de_nuevo ? motivo.c_str() : "");
        if (plt::cscanf("%d", &nodo) == plt::FIN_ENTRADA) {
            return false;
        }
    }
    plt::gotoxy(columna_del_nodo(etiqueta), fila);
    plt::printf("%2d", nodo);
    return true;
}

// Why the guess typed as `cifras` (a sign and digits) is asked again; null when it is taken,
// into `valor`.
const char* motivo_contra(const std::string& cifras, std::int64_t& valor) {
    const std::size_t desde = cifras.find_first_not_of("+-");
    if (desde == std::string::npos) {
        return _(MOTIVO_LETRAS);
    }
    const std::size_t primera = cifras.find_first_not_of('0', desde);
    const std::string cuenta = primera == std::string::npos ? "0" : cifras.substr(primera);
    if (cifras[0] == '-' && cuenta != "0") {
        return _(MOTIVO_NEGATIVA);
    }
    if (cuenta.size() > CIFRAS_PREDICCION) {
        return _(MOTIVO_GRANDE);
    }
    valor = std::stoll(cuenta);
    return nullptr;
}

// The reason on its row, over the one shown before.
void escribir_motivo(const char* motivo) {
    const int desde = std::min(COLUMNA_PREDICCION, columna_del_nodo(_("Destino : ")) + 3);
    escribir_en(desde, FILA_MOTIVO, std::string(ANCHO_VENTANA - desde + 1, ' ').c_str());
    const Colocado c = hasta(ANCHO_VENTANA, COLUMNA_PREDICCION, desde, motivo);
    escribir_en(c.columna, FILA_MOTIVO, c.texto.c_str());
}

// The guess, read as the other prompts read their numbers; asked again, with the reason, for
// nothing typed, a key that is not a digit, a negative number or one too long to show.
bool preguntar_prediccion(Eleccion& e) {
    bool tras_rechazo = false;
    const char* motivo = nullptr;
    while (e.prediccion < 0) {
        const Colocado pregunta =
            hasta(COLUMNA_RESPUESTA - 1, COLUMNA_PREDICCION,
                  std::min(COLUMNA_PREDICCION, columna_del_nodo(_("Origen : ")) + 3),
                  _(PREGUNTA_PREDICCION));
        escribir_en(pregunta.columna, FILA_PREDICCION, pregunta.texto.c_str());
        plt::preguntar(_("Predicción"), motivo != nullptr ? motivo : "");
        std::string cifras;
        const int leido = plt::leer_cifras(&cifras);
        if (leido == plt::FIN_ENTRADA) {
            return false;
        }
        // The Enter that ends a refused entry is no second answer.
        if (leido == plt::VACIO && tras_rechazo) {
            tras_rechazo = false;
            continue;
        }
        tras_rechazo = leido == plt::RECHAZADO;
        motivo = leido == plt::VACIO       ? _(MOTIVO_VACIO)
                 : leido == plt::RECHAZADO ? _(MOTIVO_LETRAS)
                                           : motivo_contra(cifras, e.prediccion);
        if (motivo != nullptr) {
            escribir_motivo(motivo);
        }
    }
    plt::gotoxy(COLUMNA_RESPUESTA, FILA_PREDICCION);
    plt::printf("%" PRId64, e.prediccion);
    return true;
}

// `texto` cut to `celdas` letters: first without what follows its last " · ", then at the end.
std::string a_lo_ancho(std::string texto, std::size_t celdas) {
    if (const std::size_t punto = texto.rfind(" · ");
        plt::letras_utf8(texto) > celdas && punto != std::string::npos) {
        texto.resize(punto);
    }
    while (plt::letras_utf8(texto) > celdas) {
        while ((static_cast<unsigned char>(texto.back()) & 0xc0) == 0x80) {
            texto.pop_back();
        }
        texto.pop_back();
    }
    return texto;
}

// After the result: the guess beside it and the count broken down by links travelled, as
// explain mode gives it.
void mostrar_prediccion(std::int64_t prediccion) {
    plt::gotoxy(1, 2);
    plt::printf("%s", idioma::rellenar(_("Predicción : {}"), {std::to_string(prediccion)}).c_str());
    escribir_en(1, FILA_DESGLOSE, a_lo_ancho(desglose(explicacion()), ANCHO_VENTANA).c_str());
}

bool preguntar(Eleccion& e) {
    plt::window(2, 2, 79, 5);
    if (!preguntar_metodo(e)) {
        return false;
    }
    plt::textcolor(0);
    plt::clrscr();
    const auto explicar = [](int fila, const char* texto) {
        const std::size_t caben = ANCHO_VENTANA + 1 - COLUMNA_ETIQUETAS;
        escribir_en(COLUMNA_ETIQUETAS, fila, plt::cortado_utf8(texto, caben).c_str());
    };
    explicar(1, _("Los nodos se encuentran numerados del 0 al 19, siendo el 0 "));
    explicar(2, _("el nodo sup.izq, y el 19 el inf.der. Los nodos se numeran de izq a der."));
    return preguntar_nodo(3, _("Origen : "), _("Origen"), e.tecla_origen) &&
           preguntar_nodo(4, _("Destino : "), _("Destino"), e.tecla_destino) &&
           (!plt::prediciendo() || preguntar_prediccion(e));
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
        // Answered with s or n in every language: the keys the program reads.
        escribir_en(28, 3, _(" ¿Desea repetir (s/n)? : "));
        plt::preguntar(_("¿Desea repetir? (s/n)"), de_nuevo ? _("Responda s o n") : "");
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
        std::fprintf(stderr, _("grafo: error al escribir la salida: %s\n"),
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
        if (e.prediccion >= 0) {
            mostrar_prediccion(e.prediccion);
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
        return informar(_(AYUDA_GRAFO));
    }
    if (argc == 1) {
        return rechazar(_("grafo <nombre_fichero>"));
    }
    if (argc > 2) {
        return rechazar(_("Error. Demasiados parametros."));
    }
    if (std::string mensaje; !leer_fichero(argv[1], &mensaje)) {
        return rechazar(mensaje);
    }
    nombrar_red(argv[1]);
    return dialogo_grafo();
}

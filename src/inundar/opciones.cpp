/*
 * Turns the command line into an Orden and a filled Opciones, or into an error text that main
 * prints. leer_opciones takes the options one at a time with getopt_long and hands each to opcion,
 * which checks its value, stores it and notes whether it is foreign to the exercise or link modes.
 * Only when the whole line has been read is the mode known, so the rules between options are
 * checked afterwards, by a separate path for exercises, for links and for simulations or checks.
 * The default methods and the default clock go in last, because those rules need to see what the
 * user really gave. File names are kept as pointers into argv, not as copies.
 */
#include "opciones.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <getopt.h>
#include <vector>

#include "comparar/ejecucion.h"
#include "ejercicios/conjunto.h"
#include "enlace/enlace.h"
#include "idioma/idioma.h"
#include "imagenes/ficheros.h"
#include "imagenes/gif.h"
#include "network/red.h"

// N_ only marks the text for translation. The lookup happens where _() is applied to it, in main,
// once the language has been started, so using the constant without _() would print it
// untranslated.
const char* const LINEA_USO = N_("Uso: inundar [opciones] <nombre_fichero>\n");

namespace {

using idioma::rellenar;

const char* const AYUDA_PRINCIPIO = N_("Uso: inundar [opciones] <nombre_fichero>\n"
                                       "Simula, sin ventana, las inundaciones de grafo sobre la "
                                       "red del fichero y escribe\n"
                                       "sus resultados.\n"
                                       "\n");

// Both figures are also written out in texts of this code: 64 MiB in the help of --gif and
// --carrera, and the clock in the message of combinacion_de_sorteos. Changing either constant
// stops the build here until those texts, and their translations, are brought into line.
static_assert(LIMITE_GIF_MIB == 64, "the help gives the GIF's largest size");
static_assert(RELOJ_MAXIMO == 1099511627776, "--sorteos names the latest clock");
// The largest values go in at its placeholders: the runs of --sorteos, the largest seed, the
// most exercises of a sheet, the longest link, the latest pass of a link.
const char* const AYUDA_OPCIONES =
    N_("                     se puede repetir; sin él, los cuatro\n"
       "  -o, --origen N     nodo de origen, 0..19\n"
       "  -d, --destino N    nodo de destino, 0..19\n"
       "      --todos        todos los pares ordenados de nodos distintos (380)\n"
       "                     en lugar de un origen y un destino\n"
       "      --reloj S      segundo del reloj en que empieza cada simulación, para los\n"
       "                     sorteos del método 4; por omisión, la hora actual\n"
       "      --limite S     segundos de animación que puede durar una simulación antes\n"
       "                     de darla por no terminada; por omisión, 3600\n"
       "      --saltos N     contador de saltos que los métodos 1 y 2 dan a los paquetes\n"
       "                     del origen, 1..15; por omisión, 7\n"
       "      --gif FICHERO  la animación como GIF animado (un método y un par); si\n"
       "                     llega a 64 MiB, la simulación se para ahí (como --limite)\n"
       "      --png FICHERO  la imagen de la red con los dos nodos marcados (con\n"
       "                     --carrera, las de todos los métodos, una junto a otra)\n"
       "      --carrera FICHERO\n"
       "                     GIF animado de los métodos elegidos a la vez, pasada a\n"
       "                     pasada, uno junto a otro (un par); si llega a 64 MiB, o sus\n"
       "                     pasadas a 24 MiB de memoria, las simulaciones que siguen se\n"
       "                     paran ahí (como --limite)\n"
       "      --grafica FICHERO\n"
       "                     PNG de los paquetes en vuelo en cada pasada, una línea por\n"
       "                     método, con la primera entrega marcada (un par)\n"
       "      --mapa FICHERO PNG con una cuadrícula por método: los paquetes de cada\n"
       "                     origen (fila) a cada destino (columna) (con --todos)\n"
       "      --eventos FICHERO\n"
       "                     cada suceso de las copias (envío, llegada, reenvío, descarte\n"
       "                     con su motivo, entrega) en JSON, un objeto por línea (un\n"
       "                     método y un par); «-», la salida estándar, en lugar de la\n"
       "                     tabla\n"
       "      --diagrama FICHERO\n"
       "                     PNG de las copias en el tiempo: un carril por nodo, cada\n"
       "                     copia una flecha de su enlace, la primera entrega resaltada\n"
       "                     (un método y un par)\n"
       "      --texto        con --eventos, los sucesos contados en castellano, una\n"
       "                     línea por nodo y pasada, en lugar de JSON\n"
       "      --pasadas      en lugar de la tabla, la simulación pasada a pasada: al final\n"
       "                     de cada una, los paquetes en vuelo, y los transmitidos y las\n"
       "                     entregas hasta ella (un método y un par); con --json, un\n"
       "                     objeto por pasada\n"
       "      --csv          con --pasadas, la tabla en CSV\n"
       "      --sorteos N    N simulaciones del método 4 solo, de un par, con los relojes\n"
       "                     seguidos desde --reloj: la media, la mediana, los cuartiles\n"
       "                     y el máximo de los paquetes, las que no terminan y el reloj\n"
       "                     de cada una, 1..{0}; con --grafica, su histograma\n"
       "      --ejercicio SEMILLA\n"
       "                     un ejercicio hecho de la semilla (0..{1}): su red,\n"
       "                     su pregunta y su respuesta, sin fichero de red; con --png\n"
       "                     FICHERO, el dibujo de su red\n"
       "      --ejercicios SEMILLA N\n"
       "                     una hoja de N ejercicios (1..{2}) desde la semilla, con\n"
       "                     las soluciones aparte; con --png CARPETA, el dibujo de cada\n"
       "                     uno en ella, ejercicio_SEMILLA.png\n"
       "      --ejercicios-de FICHERO\n"
       "                     la hoja de los ejercicios de un fichero, uno por línea: una\n"
       "                     semilla, o un fichero de red y sus claves (tipo=, metodo=,\n"
       "                     origen=, destino=, saltos=, nodo=, forma=, reloj=); # comenta\n"
       "                     hasta el final de la línea; con --png CARPETA, los dibujos\n"
       "                     (linea_N.png los de una red del fichero)\n"
       "      --enlace URL_BASE\n"
       "                     el enlace de la página que abre la red del fichero (con -m,\n"
       "                     -o y -d, la simulación; con --saltos y --reloj, los suyos),\n"
       "                     de {3} caracteres como mucho\n"
       "      --pasada N     con --enlace y una simulación, la pasada en que el enlace\n"
       "                     la detiene, 0..{4}; sin ella, la muestra hasta el\n"
       "                     resultado\n"
       "      --json         los resultados en JSON, un objeto por línea y simulación\n"
       "      --comprobar    sólo comprueba el fichero: cada fallo y un resumen de la red\n"
       "  -h, --help         esta ayuda\n"
       "      --version      la versión del programa\n"
       "\n"
       "Estado de salida: 0 si todo va bien; 1 si el fichero de red no se puede abrir o\n"
       "se rechaza, o si no se puede escribir la salida, el GIF o el PNG; 2 si la línea\n"
       "de órdenes es errónea.\n"
       "\n"
       "Tras «--» no se leen más opciones: sirve para un fichero de red cuyo nombre\n"
       "empieza por «-».\n");

enum : int {
    TODOS = 256,
    RELOJ,
    LIMITE,
    GIF,
    PNG,
    JSON,
    COMPROBAR,
    VERSION,
    SALTOS,
    CARRERA,
    MAPA,
    GRAFICA,
    EVENTOS,
    SORTEOS,
    TEXTO,
    DIAGRAMA,
    EJERCICIO,
    EJERCICIOS,
    EJERCICIOS_DE,
    ENLACE,
    PASADA,
    PASADAS,
    CSV
};

// Options that also have a letter return that letter, so both spellings reach the same case of
// opcion. With a null flag, getopt_long returns the last column as the key. The row of zeros ends
// the table for getopt_long, and the loops over LARGAS skip it by its null name.
const option LARGAS[] = {
    {"metodo", required_argument, nullptr, 'm'},
    {"origen", required_argument, nullptr, 'o'},
    {"destino", required_argument, nullptr, 'd'},
    {"todos", no_argument, nullptr, TODOS},
    {"reloj", required_argument, nullptr, RELOJ},
    {"limite", required_argument, nullptr, LIMITE},
    {"gif", required_argument, nullptr, GIF},
    {"png", required_argument, nullptr, PNG},
    {"json", no_argument, nullptr, JSON},
    {"comprobar", no_argument, nullptr, COMPROBAR},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, VERSION},
    {"saltos", required_argument, nullptr, SALTOS},
    {"carrera", required_argument, nullptr, CARRERA},
    {"mapa", required_argument, nullptr, MAPA},
    {"grafica", required_argument, nullptr, GRAFICA},
    {"eventos", required_argument, nullptr, EVENTOS},
    {"sorteos", required_argument, nullptr, SORTEOS},
    {"texto", no_argument, nullptr, TEXTO},
    {"diagrama", required_argument, nullptr, DIAGRAMA},
    {"ejercicio", required_argument, nullptr, EJERCICIO},
    {"ejercicios", required_argument, nullptr, EJERCICIOS},
    {"ejercicios-de", required_argument, nullptr, EJERCICIOS_DE},
    {"enlace", required_argument, nullptr, ENLACE},
    {"pasada", required_argument, nullptr, PASADA},
    {"pasadas", no_argument, nullptr, PASADAS},
    {"csv", no_argument, nullptr, CSV},
    {nullptr, 0, nullptr, 0},
};

// The digits at the start of `texto`, counted.
std::size_t cifras(const char* texto) {
    std::size_t n = 0;
    // The terminator is not a digit, so the loop stops at the end of the text at the latest: "12a"
    // gives 2, and "" gives 0.
    while (texto[n] >= '0' && texto[n] <= '9') {
        ++n;
    }
    return n;
}

// A whole number in decimal digits within [minimo, maximo], or false. Nothing else is taken, no
// blank, sign or base prefix, so that every value is read as it looks.
bool entero(const char* texto, std::int64_t minimo, std::int64_t maximo, std::int64_t& valor) {
    // The digits must reach the end of the text: "0x10" has one digit followed by 'x' and is
    // refused, and so are "+5" and " 5", which strtoll alone would accept. "007" passes and is
    // read in base 10 as 7.
    if (cifras(texto) == 0 || texto[cifras(texto)] != '\0') {
        return false;
    }
    // strtoll reports a number too large for its type only through errno and does not clear it on
    // success, so an old error would otherwise refuse a good value. Note that valor is written
    // even when the number turns out to be out of range; a caller whose field doubles as the mark
    // of "given" has to put it back, as the PASADA case does.
    errno = 0;
    valor = std::strtoll(texto, nullptr, 10);
    return errno == 0 && valor >= minimo && valor <= maximo;
}

// Digits with a decimal point and an exponent, each optional: 5, 0.25, .5, 1e6, 2.5E-3.
bool decimal(const char* texto) {
    // For "2.5E-3": one whole digit, so i is 1; the point and one decimal take it to 3; 'E' and
    // '-' take it to 5; the exponent's digit takes it to 6, the end, and the text is accepted.
    // "5." passes too, with no decimals, but "." has no digit on either side and is refused.
    // Checking the form first keeps out what strtod would also read, such as "inf", "nan" or
    // hexadecimal.
    std::size_t enteras = cifras(texto), i = enteras, fraccion = 0;
    if (texto[i] == '.') {
        fraccion = cifras(texto + i + 1);
        i += 1 + fraccion;
    }
    if (enteras + fraccion == 0) {
        return false;
    }
    if (texto[i] == 'e' || texto[i] == 'E') {
        // The conditional takes the whole comparison as its test: it skips the letter and its
        // sign, or the letter alone. Looking at texto[i + 1] stays inside the text, since texto[i]
        // is a letter and so not the terminator.
        i += texto[i + 1] == '+' || texto[i + 1] == '-' ? 2 : 1;
        std::size_t exponente = cifras(texto + i);
        if (exponente == 0) {
            return false;
        }
        i += exponente;
    }
    return texto[i] == '\0';
}

// valor is written only on success, so an origin or destination that is refused keeps the value
// that means "not given".
bool nodo(const char* texto, int& valor, std::string& error) {
    std::int64_t n = 0;
    if (!entero(texto, 0, NODOS - 1, n)) {
        error = rellenar(_("nodo fuera del rango 0..{}: {}"), {std::to_string(NODOS - 1), texto});
        return false;
    }
    valor = static_cast<int>(n);
    return true;
}

// Text of the wrong form becomes -1, which the range test below then refuses with the same
// message. A huge exponent such as 1e400 makes strtod return infinity, which fails the upper
// bound. That bound also keeps the milliseconds that main rounds to an integer, at most 1e12, well
// within 64 bits.
bool segundos(const char* texto, double& valor, std::string& error) {
    valor = decimal(texto) ? std::strtod(texto, nullptr) : -1;
    if (!(valor >= 0 && valor <= 1e9)) {
        error = rellenar(_("límite no válido (segundos, de 0 a 1e9): {}"), {texto});
        return false;
    }
    return true;
}

// The option as the help names it: "-o, --origen", "--reloj".
std::string nombre_opcion(int clave) {
    for (const option& o : LARGAS) {
        if (o.name != nullptr && o.val == clave) {
            std::string corta = clave < TODOS ? std::string("-") + static_cast<char>(clave) : "";
            return corta + (corta.empty() ? "--" : ", --") + o.name;
        }
    }
    return "?";
}

// An option of one value given before: a second one would silently replace it.
bool ya_dada(int clave, const Opciones& op) {
    // Keys without a case return false: -m, which adds up methods, and the plain flags, which a
    // repetition leaves as they were. The clock, the limit and the hops have a separate "given"
    // mark because their fields can hold a default that looks like any other value; the rest are
    // recognised by a null pointer, a zero or a negative number. A new option with a value needs
    // its case here.
    switch (clave) {
    case 'o':
        return op.origen >= 0;
    case 'd':
        return op.destino >= 0;
    case RELOJ:
        return op.reloj_dado;
    case LIMITE:
        return op.limite_dado;
    case GIF:
        return op.gif != nullptr;
    case PNG:
        return op.png != nullptr;
    case SALTOS:
        return op.saltos_dado;
    case CARRERA:
        return op.carrera != nullptr;
    case MAPA:
        return op.mapa != nullptr;
    case GRAFICA:
        return op.grafica != nullptr;
    case EVENTOS:
        return op.eventos != nullptr;
    case DIAGRAMA:
        return op.diagrama != nullptr;
    case SORTEOS:
        return op.sorteos > 0;
    case ENLACE:
        return op.enlace != nullptr;
    case PASADA:
        return op.pasada >= 0;
    case EJERCICIO:
    case EJERCICIOS:
    case EJERCICIOS_DE:
        return op.clave_ejercicio == clave;
    }
    return false;
}

// Also used for the list that --ejercicios-de reads, not only for outputs. An empty name can
// arrive as "--gif=". On success nombre points at the argument itself, so argv has to outlive op;
// on failure it is left untouched.
bool fichero_de_salida(const char* valor, const char*& nombre, int clave, std::string& error) {
    if (*valor == '\0') {
        error = rellenar(_("falta el nombre del fichero de {}"), {nombre_opcion(clave)});
        return false;
    }
    nombre = valor;
    return true;
}

bool es_de_ejercicios(int clave) {
    return clave == EJERCICIO || clave == EJERCICIOS || clave == EJERCICIOS_DE;
}

// --ejercicio, --ejercicios or --ejercicios-de with its value: only one of the three.
bool opcion_de_ejercicios(int clave, const char* valor, Opciones& op, std::string& error) {
    // The same option given twice has already been refused by ya_dada, so what gets here is a
    // second, different one of the three, as in "--ejercicio 5 --ejercicios-de hoja". The message
    // names the first one given and then the one refused.
    if (op.clave_ejercicio != 0) {
        error = rellenar(_("{} no admite {}"),
                         {nombre_opcion(op.clave_ejercicio), nombre_opcion(clave)});
        return false;
    }
    op.clave_ejercicio = clave;
    if (clave == EJERCICIOS_DE) {
        return fichero_de_salida(valor, op.ejercicios_de, clave, error);
    }
    if (!entero(valor, 0, SEMILLA_MAXIMA, op.semilla)) {
        // A value made only of digits failed because of its size, so it gets the message about the
        // range; one such as "12a" gets the message about its form. The clock below makes the same
        // choice.
        error = rellenar(cifras(valor) > 0 && valor[cifras(valor)] == '\0'
                             ? _("semilla fuera del rango 0..{}: {}")
                             : _("semilla no válida (un número de 0 a {}): {}"),
                         {std::to_string(SEMILLA_MAXIMA), valor});
        return false;
    }
    return true;
}

// One option with its value; false with `error` set when it is refused.
bool opcion(int clave, const char* valor, Opciones& op, std::string& error) {
    // Options may come in any order, so a foreign one may be read before the option that sets the
    // mode. Each ajena field therefore keeps the first option its mode does not take, and
    // ejercicios_pedidos or combinacion_de_enlace refuses it at the end. A new option counts as
    // foreign to both modes unless its key is added to these conditions. de_simulacion works alike
    // for --comprobar: any other option sets it.
    std::int64_t n = 0;
    op.de_simulacion = op.de_simulacion || clave != COMPROBAR;
    if (op.ajena_a_ejercicios == 0 && clave != JSON && clave != PNG && !es_de_ejercicios(clave)) {
        op.ajena_a_ejercicios = clave;
    }
    if (op.ajena_a_enlace == 0 && clave != 'm' && clave != 'o' && clave != 'd' && clave != SALTOS &&
        clave != RELOJ && clave != ENLACE && clave != PASADA) {
        op.ajena_a_enlace = clave;
    }
    if (ya_dada(clave, op)) {
        error = rellenar(_("opción repetida: {}"), {nombre_opcion(clave)});
        return false;
    }
    if (es_de_ejercicios(clave)) {
        return opcion_de_ejercicios(clave, valor, op, error);
    }
    switch (clave) {
    case 'm':
        // The second test refuses a number within the range for which no method is found. Each -m
        // sets one more entry, so "-m 1 -m 3" chooses two methods.
        if (!entero(valor, 1, NUM_METODOS, n) || metodo_numero(static_cast<int>(n)) == nullptr) {
            error = rellenar(_("método fuera del rango 1..{}: {}"),
                             {std::to_string(NUM_METODOS), valor});
            return false;
        }
        op.metodos[n] = true;
        return true;
    case 'o':
        return nodo(valor, op.origen, error);
    case 'd':
        return nodo(valor, op.destino, error);
    case RELOJ:
        // The result of the check is itself the "given" mark, and it is also what the case
        // returns. After a failure op.reloj may hold the refused number, which does no harm
        // because the reading ends there with a usage error.
        op.reloj_dado = entero(valor, 0, RELOJ_MAXIMO, op.reloj);
        if (!op.reloj_dado && cifras(valor) > 0 && valor[cifras(valor)] == '\0') {
            error = rellenar(_("reloj fuera del rango 0..{}: {}"),
                             {std::to_string(RELOJ_MAXIMO), valor});
        } else if (!op.reloj_dado) {
            error = rellenar(_("reloj no válido (segundos, 0 o más): {}"), {valor});
        }
        return op.reloj_dado;
    case LIMITE:
        op.limite_dado = segundos(valor, op.limite_s, error);
        return op.limite_dado;
    case SALTOS:
        if (!entero(valor, 1, SALTOS_MAXIMO, n)) {
            error = rellenar(_("saltos fuera del rango 1..{}: {}"),
                             {std::to_string(SALTOS_MAXIMO), valor});
            return false;
        }
        op.saltos = static_cast<int>(n);
        op.saltos_dado = true;
        return true;
    case GIF:
        return fichero_de_salida(valor, op.gif, clave, error);
    case PNG:
        return fichero_de_salida(valor, op.png, clave, error);
    case CARRERA:
        return fichero_de_salida(valor, op.carrera, clave, error);
    case MAPA:
        return fichero_de_salida(valor, op.mapa, clave, error);
    case GRAFICA:
        return fichero_de_salida(valor, op.grafica, clave, error);
    case EVENTOS:
        return fichero_de_salida(valor, op.eventos, clave, error);
    case ENLACE:
        // A pointer that is not null is what makes leer_opciones take the path of the links.
        op.enlace = valor;
        return true;
    case PASADA:
        if (!entero(valor, 0, PASADA_MAXIMA, op.pasada)) {
            // entero has already stored the refused number, and 0 or more would read as a pass
            // that was given.
            op.pasada = -1;
            error = rellenar(_("pasada fuera del rango 0..{}: {}"),
                             {std::to_string(PASADA_MAXIMA), valor});
            return false;
        }
        return true;
    case DIAGRAMA:
        return fichero_de_salida(valor, op.diagrama, clave, error);
    case SORTEOS:
        return leer_sorteos(valor, op.sorteos, error);
    }
    op.todos = op.todos || clave == TODOS;
    op.json = op.json || clave == JSON;
    op.pasadas = op.pasadas || clave == PASADAS;
    op.csv = op.csv || clave == CSV;
    op.texto = op.texto || clave == TEXTO;
    op.comprobar = op.comprobar || clave == COMPROBAR;
    return true;
}

// The long options whose name starts with what was written before any "=", as getopt reads
// an abbreviation; the one written whole alone when there is one; none for no name ("--=x").
std::vector<const option*> largas_que_empiezan(const std::string& escrita) {
    // Without an "=", find gives npos, and npos - 2 is still longer than any name, so the rest of
    // the text is taken. "--re=5" finds the "=" at 4 and takes two characters, "re". The text must
    // start with "--".
    const std::string nombre = escrita.substr(2, escrita.find('=') - 2);
    std::vector<const option*> encontradas;
    if (nombre.empty()) {
        return encontradas;
    }
    for (const option& o : LARGAS) {
        if (o.name != nullptr && std::string(o.name).rfind(nombre, 0) == 0) {
            // A whole name wins over the longer ones that start with it: "--pasada" is also the
            // start of "--pasadas", and "--ejercicio" the start of two others, yet neither is
            // ambiguous.
            if (nombre == o.name) {
                return {&o};
            }
            encontradas.push_back(&o);
        }
    }
    return encontradas;
}

// A long option getopt refused: one abbreviation of several, or a value for an option that
// takes none; "" for any other.
std::string larga_rechazada(const std::string& escrita) {
    std::vector<const option*> posibles = largas_que_empiezan(escrita);
    // "--s" fits both --saltos and --sorteos, so the message lists the two. With a single
    // candidate, as in "--json=1", the fault can be the value. Anything else returns "" and
    // rechazada calls the option unknown.
    if (posibles.size() > 1) {
        std::string lista;
        for (const option* o : posibles) {
            lista += (lista.empty() ? "--" : ", --") + std::string(o->name);
        }
        return rellenar(_("opción ambigua: {} (puede ser {})"), {escrita, lista});
    }
    if (posibles.size() == 1 && posibles[0]->has_arg == no_argument &&
        escrita.find('=') != std::string::npos) {
        return rellenar(_("--{} no admite valor: {}"), {posibles[0]->name, escrita});
    }
    return "";
}

// The option getopt refused, as the user wrote it.
std::string rechazada(int clave, char** argv) {
    std::string escrita = argv[optind - 1];
    if (escrita.rfind("--", 0) != 0) {
        escrita = std::string("-") + static_cast<char>(optopt);
    }
    if (clave == ':') {
        return rellenar(_("falta el valor de {}"), {escrita});
    }
    // A text of two characters is a letter with its dash, which has no long name to look up;
    // larga_rechazada needs the two dashes in front.
    if (std::string motivo = escrita.size() > 2 ? larga_rechazada(escrita) : ""; !motivo.empty()) {
        return motivo;
    }
    return rellenar(_("opción desconocida: {}"), {escrita});
}

// What is wrong with the pictures asked for, or nullptr.
const char* combinacion_de_imagenes(const Opciones& op) {
    if (op.carrera != nullptr && op.todos) {
        return _("--carrera pide un solo par");
    }
    if (op.carrera != nullptr && op.gif != nullptr) {
        return _("--carrera no admite --gif: la carrera ya es un GIF");
    }
    if (op.grafica != nullptr && op.todos) {
        return _("--grafica pide un solo par");
    }
    if (op.mapa != nullptr && !op.todos) {
        return _("--mapa pide --todos");
    }
    return nullptr;
}

// What is wrong with --sorteos and the rest, or nullptr. Each run is replayed alone, with its
// clock, for its animation or its events.
const char* combinacion_de_sorteos(const Opciones& op) {
    if (op.sorteos == 0) {
        return nullptr;
    }
    // The default of all the methods has not been filled in yet, so leaving out -m counts as 0
    // methods here and is refused, instead of passing as method 4 among the others.
    if (op.todos || metodos_elegidos(op) != 1 || !op.metodos[4]) {
        return _("--sorteos pide el método 4 solo (-m 4) y un solo par");
    }
    if (op.gif != nullptr || op.carrera != nullptr || op.eventos != nullptr) {
        return _("--sorteos no admite --gif, --carrera ni --eventos: repita un sorteo con su "
                 "--reloj");
    }
    // Run i starts at op.reloj + i, so the last one starts at op.reloj + N - 1. With N = 3 the
    // latest start allowed is RELOJ_MAXIMO - 2, and that value itself passes.
    if (op.reloj_dado && op.reloj > RELOJ_MAXIMO - (op.sorteos - 1)) {
        return _("--sorteos pasa del reloj máximo, 1099511627776: el último sorteo empieza en "
                 "--reloj más N - 1");
    }
    return nullptr;
}

// What is wrong with the options taken together, or nullptr.
const char* combinacion_erronea(const Opciones& op) {
    bool un_par = op.origen >= 0 && op.destino >= 0;
    if (op.comprobar && op.de_simulacion) {
        return _("--comprobar no admite otras opciones");
    }
    if (op.comprobar) {
        return nullptr;
    }
    // A line with --enlace has already gone to enlace_pedido, so a pass found here has no link to
    // belong to.
    if (op.pasada >= 0) {
        return _("--pasada pide --enlace: es la pasada en que el enlace detiene la simulación");
    }
    if (op.todos && (op.origen >= 0 || op.destino >= 0)) {
        return _("--todos no admite -o ni -d");
    }
    if (!op.todos && !un_par) {
        return _("hacen falta el origen y el destino (-o N -d N), o --todos");
    }
    if (op.gif != nullptr && (op.todos || metodos_elegidos(op) != 1)) {
        return _("--gif pide un solo método (-m N) y un solo par");
    }
    if (op.png != nullptr && op.todos) {
        return _("--png pide un solo par");
    }
    if (op.eventos != nullptr && (op.todos || metodos_elegidos(op) != 1)) {
        return _("--eventos pide un solo método (-m N) y un solo par");
    }
    if (op.diagrama != nullptr && (op.todos || metodos_elegidos(op) != 1)) {
        return _("--diagrama pide un solo método (-m N) y un solo par");
    }
    if (op.diagrama != nullptr && op.sorteos > 0) {
        return _("--sorteos no admite --diagrama: repita un sorteo con su --reloj");
    }
    if (op.pasadas && (op.todos || metodos_elegidos(op) != 1)) {
        return _("--pasadas pide un solo método (-m N) y un solo par");
    }
    if (op.pasadas && op.sorteos > 0) {
        return _("--sorteos no admite --pasadas: repita un sorteo con su --reloj");
    }
    if (op.csv && !op.pasadas) {
        return _("--csv pide --pasadas");
    }
    if (op.csv && op.json) {
        return _("--csv no admite --json: la tabla va en uno de los dos");
    }
    if (eventos_a_la_salida(op) && op.pasadas) {
        return _("--eventos - no admite --pasadas: los sucesos ocupan la salida estándar");
    }
    if (op.texto && op.eventos == nullptr) {
        return _("--texto pide --eventos");
    }
    if (eventos_a_la_salida(op) && op.json) {
        return _("--eventos - no admite --json: los sucesos ocupan la salida estándar");
    }
    if (const char* e = combinacion_de_sorteos(op)) {
        return e;
    }
    return combinacion_de_imagenes(op);
}

// Every file of a picture, with the option that names it; nullptr for one not asked for.
std::array<std::pair<int, const char*>, 7> salidas_con_su_opcion(const Opciones& op) {
    // The one list of output files: main's check that they can be written and salida_que_pisa both
    // work from it, so a new output has to be added here, with the size of the array. Events sent
    // to standard output count as not asked for, since "-" is then no file to create or compare.
    return {{{GIF, op.gif},
             {PNG, op.png},
             {CARRERA, op.carrera},
             {MAPA, op.mapa},
             {GRAFICA, op.grafica},
             {EVENTOS, eventos_a_la_salida(op) ? nullptr : op.eventos},
             {DIAGRAMA, op.diagrama}}};
}

// An output that would replace the network file or the other output, compared as the files
// they name (a link or another spelling of the same name is the same file); "" when none.
std::string salida_que_pisa(const Opciones& op) {
    // op.fichero must be set before this call, as every output is compared with it first. A run
    // would otherwise overwrite its own input.
    const auto salidas = salidas_con_su_opcion(op);
    for (const auto& [clave, nombre] : salidas) {
        if (nombre != nullptr && mismo_fichero(nombre, op.fichero)) {
            return rellenar(_("{} nombra el fichero de red: {}"), {nombre_opcion(clave), nombre});
        }
    }
    for (const auto& [clave, nombre] : salidas) {
        for (const auto& [otra, otro_nombre] : salidas) {
            // Asking for the smaller key first tests each pair once and keeps an output from being
            // compared with itself: GIF with PNG is tested, PNG with GIF is skipped.
            if (clave < otra && nombre != nullptr && otro_nombre != nullptr &&
                mismo_fichero(nombre, otro_nombre)) {
                return rellenar(_("{} y {} nombran el mismo fichero: {}"),
                                {nombre_opcion(clave).substr(nombre_opcion(clave).rfind("--")),
                                 nombre_opcion(otra).substr(nombre_opcion(otra).rfind("--")),
                                 otro_nombre});
            }
        }
    }
    return "";
}

// The rest of the command line of the exercises: N for --ejercicios, nothing else.
Orden ejercicios_pedidos(int argc, char** argv, Opciones& op, std::string& error) {
    const int clave = op.clave_ejercicio;
    // Index of the first argument that is one too many. --ejercicios has its seed as the option's
    // value and N as a loose argument at optind, so one more is allowed; the other two take no
    // loose argument.
    const int sobra = optind + (clave == EJERCICIOS ? 1 : 0);
    if (op.ajena_a_ejercicios != 0) {
        error = rellenar(_("{} sólo admite --json y --png, no {}"),
                         {nombre_opcion(clave), nombre_opcion(op.ajena_a_ejercicios)});
    } else if (clave == EJERCICIOS && optind >= argc) {
        error = _("falta el número de ejercicios: --ejercicios SEMILLA N");
    } else if (sobra < argc) {
        error = rellenar(_("sobra un parámetro: {}"), {argv[sobra]});
    } else if (std::int64_t n = 0;
               clave == EJERCICIOS && !entero(argv[optind], 1, EJERCICIOS_MAXIMO, n)) {
        error = rellenar(_("ejercicios fuera del rango 1..{}: {}"),
                         {std::to_string(EJERCICIOS_MAXIMO), argv[optind]});
    } else if (clave == EJERCICIOS && op.semilla + n - 1 > SEMILLA_MAXIMA) {
        error = rellenar(_("--ejercicios pasa de la semilla máxima, {}: la última es SEMILLA más "
                           "N - 1"),
                         {std::to_string(SEMILLA_MAXIMA)});
    } else {
        // n is declared in the condition of an earlier branch and stays in scope through the rest
        // of the chain. Only --ejercicios reads a number into it; for the other two it is still 0.
        op.ejercicios = static_cast<int>(n);
        return Orden::Ejercicios;
    }
    return Orden::ErrorDeUso;
}

// The rest of the command line of --enlace: the network file, one method and its pair or none.
const char* combinacion_de_enlace(const Opciones& op) {
    if (op.ajena_a_enlace != 0) {
        return _("--enlace sólo admite -m, -o, -d, --saltos, --reloj y --pasada");
    }
    if (metodos_elegidos(op) > 1) {
        return _("--enlace pide un solo método (-m N)");
    }
    // Any one of these options means that the link should carry a simulation, which then needs
    // exactly one method and both nodes. With none of them the link only opens the network. So
    // "--enlace URL red" passes, and "--enlace URL -o 3 red" is refused for lack of a method and a
    // destination.
    const bool recorrido = metodos_elegidos(op) == 1 || op.origen >= 0 || op.destino >= 0 ||
                           op.saltos_dado || op.reloj_dado || op.pasada >= 0;
    if (recorrido && (metodos_elegidos(op) != 1 || op.origen < 0 || op.destino < 0)) {
        return _("--enlace con simulación pide su método y su par (-m N -o N -d N)");
    }
    if (recorrido && op.origen == op.destino) {
        return _("el origen y el destino son el mismo nodo");
    }
    return nullptr;
}

Orden enlace_pedido(int argc, char** argv, Opciones& op, std::string& error) {
    if (optind >= argc) {
        error = _("falta el nombre del fichero de red");
    } else if (optind + 1 < argc) {
        error = rellenar(_("sobra un parámetro: {}"), {argv[optind + 1]});
    } else if (const char* e = combinacion_de_enlace(op)) {
        error = e;
    } else {
        op.fichero = argv[optind];
        // Method 4 draws by the clock, so the link gets a fixed one even when the user gave none.
        // The mark is set as well, so that from here on it counts as given. This comes after
        // combinacion_de_enlace, for which a marked clock would mean that a simulation was asked
        // for.
        if (op.metodos[4] && !op.reloj_dado) {
            op.reloj = static_cast<std::int64_t>(std::time(nullptr));
            op.reloj_dado = true;
        }
        return Orden::Enlace;
    }
    return Orden::ErrorDeUso;
}

} // namespace

// The methods are listed from METODOS, so the help follows that table. AYUDA_OPCIONES begins with
// the continuation of the -m line and must come right after it. The five values go by position
// into {0} to {4}; reordering them would put a limit beside the wrong option.
std::string ayuda() {
    std::string lista;
    for (const Metodo& m : METODOS) {
        lista += (lista.empty() ? "" : ", ") + std::to_string(m.numero) + " " + _(m.nombre);
    }
    return _(AYUDA_PRINCIPIO) + rellenar(_("  -m, --metodo N     método {};\n"), {lista}) +
           rellenar(_(AYUDA_OPCIONES),
                    {std::to_string(SORTEOS_MAXIMO), std::to_string(SEMILLA_MAXIMA),
                     std::to_string(EJERCICIOS_MAXIMO), std::to_string(ENLACE_MAXIMO),
                     std::to_string(PASADA_MAXIMA)});
}

// The names come in the order of salidas_con_su_opcion and still point into argv, so the caller
// must not free them.
std::vector<const char*> salidas_pedidas(const Opciones& op) {
    std::vector<const char*> nombres;
    for (const auto& [clave, nombre] : salidas_con_su_opcion(op)) {
        if (nombre != nullptr) {
            nombres.push_back(nombre);
        }
    }
    return nombres;
}

// Only the bare "-" means standard output; a file of that name can still be written as "./-".
bool eventos_a_la_salida(const Opciones& op) {
    return op.eventos != nullptr && std::string(op.eventos) == "-";
}

// While the options are being checked, this counts only the methods given with -m, and 0 means
// none was given. After leer_opciones has filled in the default, the same call counts the methods
// that will run.
int metodos_elegidos(const Opciones& op) {
    int n = 0;
    for (const Metodo& m : METODOS) {
        n += op.metodos[m.numero] ? 1 : 0;
    }
    return n;
}

Orden leer_opciones(int argc, char** argv, Opciones& op, std::string& error) {
    // getopt's own messages are turned off because rechazada writes them, translated and with the
    // abbreviation explained. optind goes back to 1 so that the reading starts at the first
    // argument.
    opterr = 0;
    optind = 1;
    // The ':' at the start of the letters makes getopt return ':' for a missing value instead of
    // '?', which is how rechazada tells the two apart. Help and version end the reading at once:
    // what comes after them is not looked at, but an error before them is reported first.
    for (int clave; (clave = getopt_long(argc, argv, ":m:o:d:h", LARGAS, nullptr)) != -1;) {
        if (clave == 'h') {
            return Orden::Ayuda;
        }
        if (clave == VERSION) {
            return Orden::Version;
        }
        if (clave == '?' || clave == ':') {
            error = rechazada(clave, argv);
            return Orden::ErrorDeUso;
        }
        if (!opcion(clave, optarg, op, error)) {
            return Orden::ErrorDeUso;
        }
    }
    // These two modes leave here because their loose arguments follow other rules: exercises take
    // no network file. Exercises go first, so a line with both --ejercicio and --enlace is refused
    // as an exercise with a foreign option.
    if (op.clave_ejercicio != 0) {
        return ejercicios_pedidos(argc, argv, op, error);
    }
    if (op.enlace != nullptr) {
        return enlace_pedido(argc, argv, op, error);
    }
    if (optind >= argc) {
        error = _("falta el nombre del fichero de red");
        return Orden::ErrorDeUso;
    }
    if (optind + 1 < argc) {
        error = rellenar(_("sobra un parámetro: {}"), {argv[optind + 1]});
        return Orden::ErrorDeUso;
    }
    op.fichero = argv[optind];
    // This has to come before the defaults below: with all the methods filled in, a line without
    // -m would look as if the user had chosen every one.
    if (const char* e = combinacion_erronea(op)) {
        error = e;
        return Orden::ErrorDeUso;
    }
    error = salida_que_pisa(op);
    if (!error.empty()) {
        return Orden::ErrorDeUso;
    }
    if (metodos_elegidos(op) == 0) {
        for (const Metodo& m : METODOS) {
            op.metodos[m.numero] = true;
        }
    }
    // reloj_dado stays false, so the mark keeps telling a clock the user gave from one taken from
    // the system. op.reloj is set either way, and simular_red starts its back end on it.
    if (!op.reloj_dado) {
        op.reloj = static_cast<std::int64_t>(std::time(nullptr));
    }
    return op.comprobar ? Orden::Comprobar : Orden::Simular;
}

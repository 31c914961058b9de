/*
 * Turns the text of a set into answered exercises, or into faults with their line and column.
 * leer_conjunto cuts the text into lines and words, and leer_linea takes a first word all of
 * digits as a seed and anything else as a network with keys. For a network it reads the keys,
 * checks them against each other, opens and checks the file, and last runs the simulation for the
 * answer. The first step that fails ends the line with one fault, and a bad line does not stop the
 * reading.
 */
#include "conjunto.h"

#include <array>
#include <optional>

#include "comparar/ejecucion.h"
#include "idioma/idioma.h"

namespace {

// A view into the set's text, usable only while that text lives. Columns count bytes from 1, so an
// accented letter in UTF-8 counts as two.
struct Palabra {
    std::string_view texto;
    int columna;
};

// The words of a line up to its comment, with the column each starts at.
std::vector<Palabra> palabras(std::string_view linea) {
    // With no '#', find gives npos and the whole line stays. A '#' inside a word cuts it too:
    // "a#b.txt" leaves "a".
    linea = linea.substr(0, linea.find('#'));
    std::vector<Palabra> lista;
    std::size_t i = 0;
    while (i < linea.size()) {
        if (linea[i] == ' ' || linea[i] == '\t') {
            ++i;
            continue;
        }
        const std::size_t desde = i;
        while (i < linea.size() && linea[i] != ' ' && linea[i] != '\t') {
            ++i;
        }
        lista.push_back({linea.substr(desde, i - desde), static_cast<int>(desde) + 1});
    }
    return lista;
}

// A whole number in decimal digits within [minimo, maximo]; nothing else is taken.
std::optional<std::int64_t> entero(std::string_view texto, std::int64_t minimo,
                                   std::int64_t maximo) {
    // Eighteen digits stay below 2^63, so the sum below cannot overflow. Leading zeros count
    // towards the eighteen, and a sign is refused as no digit.
    if (texto.empty() || texto.size() > 18) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    for (char c : texto) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
    }
    return n >= minimo && n <= maximo ? std::optional(n) : std::nullopt;
}

struct Clave {
    const char* nombre;
    std::int64_t minimo, maximo;
};

// These index both CLAVES and the arrays of Valores, so their order must be that of the rows
// below.
enum Indice { TIPO, FORMA, METODO, ORIGEN, DESTINO, NODO, SALTOS, RELOJ, NUM_CLAVES };
constexpr std::array<Clave, NUM_CLAVES> CLAVES = {{
    {"tipo", 1, NUM_PREGUNTAS},
    {"forma", 1, 2},
    {"metodo", 1, NUM_METODOS},
    {"origen", 0, NODOS - 1},
    {"destino", 0, NODOS - 1},
    {"nodo", 0, NODOS - 1},
    {"saltos", 1, SALTOS_MAXIMO},
    {"reloj", 0, RELOJ_MAXIMO},
}};

// The keys of a line: each value, and the column of its key.
struct Valores {
    // Empty means the key was not given, which keeps origen=0 apart from no origen.
    std::array<std::optional<std::int64_t>, NUM_CLAVES> valor;
    std::array<int, NUM_CLAVES> columna{};
};

// "tipo=2" into `v`; the fault's text, or "".
std::string leer_clave(const Palabra& p, Valores& v) {
    const std::size_t igual = p.texto.find('=');
    // Without '=' the name is the whole word, so a bare "tipo" still matches its key and gets the
    // fault of the missing value.
    const std::string_view nombre = p.texto.substr(0, igual);
    for (std::size_t i = 0; i < CLAVES.size(); ++i) {
        if (nombre != CLAVES[i].nombre) {
            continue;
        }
        if (igual == std::string_view::npos) {
            return idioma::rellenar(_("falta el valor de {0} ({0}=N)"), {nombre});
        }
        if (v.valor[i]) {
            return idioma::rellenar(_("clave repetida: {}"), {nombre});
        }
        const std::string_view texto = p.texto.substr(igual + 1);
        v.valor[i] = entero(texto, CLAVES[i].minimo, CLAVES[i].maximo);
        v.columna[i] = p.columna;
        if (!v.valor[i]) {
            return idioma::rellenar(_("{} fuera del rango {}..{}: {}"),
                                    {nombre, std::to_string(CLAVES[i].minimo),
                                     std::to_string(CLAVES[i].maximo), texto});
        }
        return "";
    }
    return idioma::rellenar(
        _("clave desconocida: {} (tipo, forma, metodo, origen, destino, nodo, saltos o reloj)"),
        {p.texto});
}

// A key the question needs and the line lacks, or one it has no use for; "" when none.
std::string claves_de_la_pregunta(const Valores& v, int& columna) {
    // planteamiento has already checked that tipo is there. columna changes only when a fault has
    // a key to point at; a missing key leaves it at the caller's value.
    const int tipo = static_cast<int>(*v.valor[TIPO]);
    const bool forma_2 = v.valor[FORMA] && *v.valor[FORMA] == 2;
    auto sobra = [&](Indice i, const std::string& por_que) {
        columna = v.columna[i];
        return idioma::rellenar(_("sobra {}: {}"), {CLAVES[i].nombre, por_que});
    };
    if (!v.valor[ORIGEN] || !v.valor[DESTINO]) {
        return _("faltan el origen y el destino (origen=N destino=N)");
    }
    if (*v.valor[ORIGEN] == *v.valor[DESTINO]) {
        columna = v.columna[DESTINO];
        return _("el destino es el origen");
    }
    if (tipo <= 3 && !v.valor[METODO]) {
        return idioma::rellenar(_("falta el método (metodo=N) de la pregunta {}"),
                                {std::to_string(tipo)});
    }
    if (tipo >= 4 && v.valor[METODO]) {
        return sobra(METODO, tipo == 4 ? _("la pregunta 4 compara los cuatro")
                                       : _("la pregunta 5 es de la inundación simple"));
    }
    if (v.valor[FORMA] && tipo != 1 && tipo != 3) {
        return sobra(FORMA, _("sólo las preguntas 1 y 3 tienen dos formas"));
    }
    // Question 3 asks about a node only in its second form: tipo=3 forma=2 needs nodo, and tipo=3
    // alone refuses it.
    const bool con_nodo = tipo == 2 || (tipo == 3 && forma_2);
    if (con_nodo && !v.valor[NODO]) {
        return _("falta el nodo (nodo=N) por el que se pregunta");
    }
    if (!con_nodo && v.valor[NODO]) {
        return sobra(NODO, _("la pregunta no es de un nodo"));
    }
    if (v.valor[RELOJ] && tipo != 4) {
        return sobra(RELOJ, _("sólo la pregunta 4 sortea, con el método 4"));
    }
    return "";
}

// The question of a line whose keys are read, or the fault's text with its column.
std::string planteamiento(const Valores& v, Planteamiento& p, int& columna) {
    if (!v.valor[TIPO]) {
        return _("falta el tipo de pregunta (tipo=1..5)");
    }
    if (std::string fallo = claves_de_la_pregunta(v, columna); !fallo.empty()) {
        return fallo;
    }
    p.tipo = static_cast<Pregunta>(*v.valor[TIPO]);
    p.forma = static_cast<int>(v.valor[FORMA].value_or(1));
    // The comparison serves as the number: 1 for question 5, which runs method 1, and 0 for
    // question 4. Questions 1 to 3 have their metodo by now.
    p.metodo = static_cast<int>(v.valor[METODO].value_or(p.tipo == Pregunta::MenorContador));
    p.origen = static_cast<int>(*v.valor[ORIGEN]);
    p.destino = static_cast<int>(*v.valor[DESTINO]);
    p.nodo = static_cast<int>(v.valor[NODO].value_or(-1));
    p.reloj = v.valor[RELOJ].value_or(0);
    p.saltos = static_cast<int>(v.valor[SALTOS].value_or(SALTOS_POR_OMISION));
    // Reads tipo and metodo, so both must be set first. With tipo=1 metodo=3, a given saltos is a
    // fault; without one, the default put in above gives way to 0.
    if (!pregunta_con_contador(p)) {
        if (v.valor[SALTOS]) {
            columna = v.columna[SALTOS];
            return p.tipo == Pregunta::MenorContador
                       ? _("sobra saltos: es lo que pregunta la pregunta 5")
                       : idioma::rellenar(_("sobra saltos: el método {} no lleva contador de "
                                            "saltos"),
                                          {std::to_string(p.metodo)});
        }
        p.saltos = 0;
    }
    return "";
}

// The network a line names, checked as the network reader checks it; the fault's text or "".
std::string red_de(const Palabra& nombre, const AbrirRed& abrir, Planteamiento& p) {
    p.nombre_red = std::string(nombre.texto);
    std::string error;
    if (!abrir(p.nombre_red, p.red, error)) {
        return error;
    }
    // The check fills a local matrix, not the program's links; plantear loads p.red again for its
    // run. Only the first fault is told, its place in the network file being part of the text.
    std::int16_t matriz[NODOS][NODOS] = {};
    const std::vector<FalloRed> fallos = leer_red(p.red, matriz);
    if (!fallos.empty()) {
        return idioma::rellenar(_("{} (línea {}, columna {}): {}"),
                                {p.nombre_red, std::to_string(fallos.front().linea),
                                 std::to_string(fallos.front().columna), fallos.front().texto});
    }
    return "";
}

// One line of the set, not empty: its exercise, or its fault.
std::optional<FalloRed> leer_linea(const std::vector<Palabra>& ps, int linea, const AbrirRed& abrir,
                                   Ejercicio& e) {
    auto fallo = [linea](int columna, const std::string& texto) {
        return std::optional<FalloRed>(FalloRed{linea, columna, texto});
    };
    std::string error;
    // A network file named with digits alone cannot be used, as it reads as a seed; "-5" and
    // "12.txt" are taken as file names.
    if (ps.front().texto.find_first_not_of("0123456789") == std::string_view::npos) {
        const std::optional<std::int64_t> semilla = entero(ps.front().texto, 0, SEMILLA_MAXIMA);
        if (!semilla) {
            return fallo(ps.front().columna,
                         idioma::rellenar(_("semilla fuera del rango 0..{}: {}"),
                                          {std::to_string(SEMILLA_MAXIMA), ps.front().texto}));
        }
        if (ps.size() > 1) {
            return fallo(ps[1].columna, _("tras una semilla no va nada más"));
        }
        return ejercicio_de_semilla(*semilla, e, error) ? std::nullopt : fallo(1, error);
    }
    Valores v;
    for (std::size_t i = 1; i < ps.size(); ++i) {
        if (std::string texto = leer_clave(ps[i], v); !texto.empty()) {
            return fallo(ps[i].columna, texto);
        }
    }
    Planteamiento p;
    // Faults with no key to point at, such as a missing tipo, stand at the network's name.
    int columna = ps.front().columna;
    if (std::string texto = planteamiento(v, p, columna); !texto.empty()) {
        return fallo(columna, texto);
    }
    if (std::string texto = red_de(ps.front(), abrir, p); !texto.empty()) {
        return fallo(ps.front().columna, texto);
    }
    return plantear(p, e, error) ? std::nullopt : fallo(ps.front().columna, error);
}

} // namespace

std::vector<Ejercicio> leer_conjunto(std::string_view texto, const AbrirRed& abrir,
                                     std::vector<FalloRed>& fallos) {
    // A UTF-8 byte order mark would otherwise join the first word: a seed would pass for a file
    // name, and the line's later columns would be three too far.
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") {
        texto.remove_prefix(3);
    }
    std::vector<Ejercicio> ejercicios;
    int linea = 0, leidos = 0;
    while (!texto.empty()) {
        ++linea;
        const std::size_t fin = texto.find('\n');
        std::string_view una = texto.substr(0, fin);
        // The last line may lack its newline: npos + 1 would wrap to 0, remove nothing and repeat
        // that line.
        texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
        // palabras splits on spaces and tabs alone, so a carriage return would stick to the last
        // word and spoil its number.
        if (!una.empty() && una.back() == '\r') {
            una.remove_suffix(1);
        }
        const std::vector<Palabra> ps = palabras(una);
        if (ps.empty()) {
            continue;
        }
        // Faulty lines count too, blank and comment lines do not; the 1001st gives one fault and
        // ends the reading.
        if (++leidos > EJERCICIOS_MAXIMO) {
            fallos.push_back(
                {linea, 1,
                 idioma::rellenar(_("más de {} ejercicios"), {std::to_string(EJERCICIOS_MAXIMO)})});
            break;
        }
        Ejercicio e;
        if (std::optional<FalloRed> f = leer_linea(ps, linea, abrir, e)) {
            fallos.push_back(*f);
        } else {
            e.linea = linea;
            ejercicios.push_back(std::move(e));
        }
    }
    // Tests the lines read, not the exercises made: a set whose lines all failed already has its
    // faults.
    if (leidos == 0) {
        fallos.push_back({1, 1, _("no hay ningún ejercicio: ni una semilla ni una red")});
    }
    return ejercicios;
}

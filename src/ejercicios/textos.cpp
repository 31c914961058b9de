/*
 * Puts into words an exercise whose figures are already worked out. `pregunta_de` and
 * `respuesta_de` make the two sentences from the figures, while the printed exercise, the JSON
 * object and the sheet only copy the finished `e.pregunta` and `e.respuesta`, so both must be
 * filled in before any of those is made. User-facing phrases pass through `_` and have their {}
 * holes filled by `rellenar`; JSON keys and file names stay untranslated. Nothing is kept between
 * calls: each function builds a new string from its arguments.
 */
#include "textos.h"

#include <cstdio>

#include "flooding/transito.h"
#include "idioma/idioma.h"

namespace {

using idioma::rellenar;

// The widest line of a sheet or an exercise printed, for a page or a terminal of 80 columns.
constexpr std::size_t ANCHO = 78;

std::string numero(std::int64_t n) { return std::to_string(n); }

// "3 saltos", "1 salto": the count with its word, each word in the user's language.
std::string contado(std::int64_t n, const char* singular, const char* plural) {
    // Only exactly 1 takes the singular, so 0 reads as "0 saltos".
    return rellenar(n == 1 ? singular : plural, {numero(n)});
}

std::string saltos(std::int64_t n) { return contado(n, _("{} salto"), _("{} saltos")); }

// "6", "1 y 6", "1, 3 y 6".
std::string lista(const std::vector<int>& numeros) {
    std::string texto;
    for (std::size_t i = 0; i < numeros.size(); ++i) {
        // The separator goes before each number and depends on its place: none before the first, "
        // y " before the last, a comma otherwise. The first test wins, so a list of one has no
        // separator. {1, 3, 6} grows as "1", "1, 3", "1, 3 y 6".
        texto += (i == 0 ? "" : i + 1 == numeros.size() ? _(" y ") : ", ") + numero(numeros[i]);
    }
    return texto;
}

// `metodo` must be a number that `metodo_numero` finds, because its result is dereferenced at
// once. The 0 of a question without a method must not reach here.
const char* nombre_metodo(int metodo) { return _(metodo_numero(metodo)->nombre); }

// "Con la inundación simple (método 1) del nodo 0 al 19 y un contador de 3 saltos".
std::string contexto(const Planteamiento& p) {
    // The sentence is left open, without a stop or a trailing comma: the callers in `pregunta_de`
    // add text that begins with its own comma.
    std::string texto =
        rellenar(_("Con la inundación {} (método {}) del nodo {} al {}"),
                 {nombre_metodo(p.metodo), numero(p.metodo), numero(p.origen), numero(p.destino)});
    if (pregunta_con_contador(p)) {
        texto += rellenar(_(" y un contador de {}"), {saltos(p.saltos)});
    }
    return texto;
}

// Question 2's copy: where it comes from, after how many links, and its counter for method 1.
std::string copia_de(const Ejercicio& e) {
    // Passes count from 1 and the division drops the remainder, so passes 1 to PASOS_ENLACE give 0
    // links, and pass 2 * PASOS_ENLACE + 1 gives 2.
    const std::int64_t enlaces = (e.pasada - 1) / PASOS_ENLACE;
    std::string texto =
        rellenar(_("una copia del nodo {} llega al nodo {} tras recorrer {} "
                   "(pasada {})"),
                 {numero(e.desde), numero(e.p.nodo),
                  contado(enlaces, _("{} enlace"), _("{} enlaces")), numero(e.pasada)});
    if (e.p.metodo == 1) {
        texto += rellenar(_(" con el contador de saltos en {}"), {numero(e.contador)});
    }
    return texto;
}

// This does not start from `contexto`, which names a single method: the order question sets all
// four side by side, with the counter and the clock that some of them need.
std::string pregunta_de_orden(const Planteamiento& p) {
    return rellenar(_("Del nodo {} al {}, con un contador de {} para los métodos 1 y 2 y el "
                      "reloj en {} para los sorteos del 4, ordene los cuatro métodos de menos a "
                      "más paquetes transmitidos."),
                    {numero(p.origen), numero(p.destino), saltos(p.saltos), numero(p.reloj)});
}

// `respuesta_de` asks for the reason only when the copy is forwarded to nobody, and sets these
// words after "No la reenvía: ", so each is a clause without capital or full stop. Ninguno gives
// an empty text.
const char* por_que(Motivo m) {
    switch (m) {
    case Motivo::Contador:
        return _("se le ha acabado el contador de saltos");
    case Motivo::YaVisto:
        return _("el nodo ya había recibido una copia antes");
    case Motivo::Destino:
        return _("el nodo es el destino");
    case Motivo::SinEnlace:
        return _("el método no le deja ningún enlace por el que reenviarla");
    case Motivo::ColaLlena:
        return _("la cola está llena");
    case Motivo::Ninguno:
        break;
    }
    return "";
}

// Writes the methods in the order of `e.orden`, which must already run from fewest packets to
// most, since only equality with the one before is tested. With orden {3, 4, 2, 1} and paquetes
// {9, 6, 5, 6} it gives "3 < 4 = 2 < 1", then the name and count of each in brackets.
std::string respuesta_de_orden(const Ejercicio& e) {
    std::string orden, cuentas;
    for (std::size_t i = 0; i < e.orden.size(); ++i) {
        const int m = e.orden[i];
        // `paquetes` is indexed by method number less one, not by place in the order: method 3's
        // count is paquetes[2].
        const std::int64_t n = e.paquetes[static_cast<std::size_t>(m - 1)];
        if (i > 0) {
            const bool empate = n == e.paquetes[static_cast<std::size_t>(e.orden[i - 1] - 1)];
            orden += empate ? " = " : " < ";
            cuentas += ", ";
        }
        orden += numero(m);
        cuentas += std::string(nombre_metodo(m)) + " " + numero(n);
    }
    return orden + " (" + cuentas + ")";
}

// Columns count characters, not the bytes of their UTF-8.
std::size_t columnas(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        // A UTF-8 continuation byte has the form 10xxxxxx, so masking with 0xC0 leaves 0x80 and it
        // adds nothing. "ó" is two bytes, of which only the first counts.
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// The lines of `texto` broken at blanks to ANCHO columns, the first after `primera`, the rest
// after `sangria`.
std::string envolver(const std::string& texto, const std::string& primera,
                     const std::string& sangria) {
    // Words are added to `linea` until the next would not fit; then the line is closed and a new
    // one begins with `sangria`. An empty `texto` still gives one line, holding `primera` alone.
    std::string salida, linea = primera;
    std::size_t desde = 0;
    // True while the line holds only its prefix. It keeps an extra blank from following the
    // prefix, and makes a word wider than the line go in whole, running over ANCHO, instead of
    // leaving a line with no words before it.
    bool vacia = true;
    while (desde < texto.size()) {
        std::size_t hasta = texto.find(' ', desde);
        const std::string palabra =
            texto.substr(desde, hasta == std::string::npos ? std::string::npos : hasta - desde);
        desde = hasta == std::string::npos ? texto.size() : hasta + 1;
        // The 1 is the blank before the word: after 70 columns a word of 7 ends at 78 and stays,
        // one of 8 would reach 79 and moves down.
        if (!vacia && columnas(linea) + 1 + columnas(palabra) > ANCHO) {
            salida += linea + "\n";
            linea = sangria;
            vacia = true;
        }
        linea += (vacia ? "" : " ") + palabra;
        vacia = false;
    }
    return salida + linea + "\n";
}

// The network as the sheet and the exercise give it: its file's name, or its lines.
std::string texto_de_red(const Ejercicio& e, const std::string& sangria) {
    // A named network is given by its name alone; the lines are written out only for one without a
    // name, which the text describes by its seed.
    if (!e.p.nombre_red.empty()) {
        return sangria + rellenar(_("Red: {}"), {e.p.nombre_red}) + "\n";
    }
    std::string texto =
        sangria +
        rellenar(_("Red al azar de la semilla {} (nodo,enlaces,vecinos):"), {numero(e.semilla)}) +
        "\n";
    std::size_t desde = 0;
    while (desde < e.p.red.size()) {
        const std::size_t fin = e.p.red.find('\n', desde);
        // Without a final newline `fin` is npos and the length comes out huge, which `substr` cuts
        // at the end of the text, so the last line is still taken. With a final newline `desde`
        // lands on the size and no empty line is added.
        texto += sangria + "  " + e.p.red.substr(desde, fin - desde) + "\n";
        desde = fin == std::string::npos ? e.p.red.size() : fin + 1;
    }
    return texto;
}

std::string titulo(const Ejercicio& e) {
    // A seed of 0 or more marks a drawn exercise, and a negative one an exercise from a teacher's
    // line. The JSON and the picture's name use the same test, so the three must change together.
    return e.semilla >= 0 ? rellenar(_("Ejercicio {}"), {numero(e.semilla)})
                          : rellenar(_("Ejercicio de la línea {}"), {numero(e.linea)});
}

std::string lista_json(const std::vector<int>& numeros) {
    std::string texto = "[";
    for (std::size_t i = 0; i < numeros.size(); ++i) {
        texto += (i == 0 ? "" : ",") + numero(numeros[i]);
    }
    return texto + "]";
}

// `n` may be a negative marker such as -1: when `hay` is false it is never written.
std::string o_nulo(bool hay, std::int64_t n) { return hay ? numero(n) : "null"; }

// The answer's figures, those the question has; null or absent for the others.
std::string figuras_json(const Ejercicio& e) {
    // Only these three kinds have a single figure as their answer. A `valor` of -1, no copy
    // arriving, comes out as null as well, so a reader tells the two apart by `tipo`.
    const bool con_valor = e.p.tipo == Pregunta::Cuenta || e.p.tipo == Pregunta::Llegada ||
                           e.p.tipo == Pregunta::MenorContador;
    std::string texto = ",\"valor\":" + o_nulo(con_valor && e.valor >= 0, e.valor);
    // Each piece begins with its own comma, because `json_de_ejercicio` appends this text straight
    // after the "respuesta" member and then closes the object.
    if (e.p.tipo == Pregunta::Reenvio) {
        texto += ",\"desde\":" + numero(e.desde) + ",\"hacia\":" + lista_json(e.hacia) +
                 ",\"motivo\":" +
                 (e.motivo == Motivo::Ninguno ? "null" : cadena_json(nombre_motivo(e.motivo)));
    }
    if (e.p.tipo == Pregunta::Orden) {
        texto += ",\"orden\":" + lista_json(e.orden) + ",\"paquetes\":[";
        for (std::size_t i = 0; i < e.paquetes.size(); ++i) {
            texto += (i == 0 ? "" : ",") + numero(e.paquetes[i]);
        }
        texto += "]";
    }
    return texto + ",\"pasada\":" + o_nulo(e.pasada >= 0, e.pasada);
}

} // namespace

std::string cadena_json(const std::string& s) {
    std::string texto = "\"";
    // Read as unsigned so that UTF-8 bytes, 0x80 and above, do not turn negative and fall under
    // the 0x20 test; they pass through unchanged.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            texto += '\\';
            texto += static_cast<char>(c);
        } else if (c == '\n') {
            texto += "\\n";
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            texto += escape;
        } else {
            texto += static_cast<char>(c);
        }
    }
    return texto + "\"";
}

// `forma` picks between two wordings of the same kind of question. In Llegada it also changes what
// is asked, the hops of the first copy or the number of copies at `p.nodo`, so `respuesta_de` has
// to branch on it in step.
std::string pregunta_de(const Ejercicio& e) {
    const Planteamiento& p = e.p;
    switch (p.tipo) {
    case Pregunta::Cuenta:
        return contexto(p) + (p.forma == 1 ? _(", ¿cuántos paquetes se transmiten?")
                                           : _(", ¿cuántos paquetes se envían en total, contando "
                                               "la primera emisión del origen?"));
    case Pregunta::Reenvio:
        return contexto(p) + ", " + copia_de(e) +
               _(". ¿Por qué enlaces la reenvía? Si no la reenvía, ¿por qué?");
    case Pregunta::Llegada:
        return contexto(p) + (p.forma == 1 ? _(", ¿tras cuántos saltos llega la primera copia al "
                                               "destino?")
                                           : rellenar(_(", ¿cuántas copias recibe el nodo {}?"),
                                                      {numero(p.nodo)}));
    case Pregunta::Orden:
        return pregunta_de_orden(p);
    case Pregunta::MenorContador:
        return rellenar(_("Del nodo {} al {}, ¿cuál es el menor contador de saltos con el que la "
                          "inundación simple (método 1) llega al destino?"),
                        {numero(p.origen), numero(p.destino)});
    }
    return "";
}

std::string respuesta_de(const Ejercicio& e) {
    switch (e.p.tipo) {
    case Pregunta::Cuenta:
        return numero(e.valor);
    case Pregunta::Reenvio:
        // An empty `hacia` means the copy was not forwarded, and only then is `motivo` read.
        return e.hacia.empty() ? rellenar(_("No la reenvía: {}."), {por_que(e.motivo)})
                               : rellenar(_("La reenvía a {}."), {lista(e.hacia)});
    case Pregunta::Llegada:
        // Form 2 asks how many copies arrive, so 0 is a plain answer; the negative "none arrives"
        // and the pass belong to the other form.
        if (e.p.forma == 2) {
            return numero(e.valor);
        }
        return e.valor < 0 ? _("Ninguna copia llega al destino.")
                           : rellenar(_("{} (pasada {})"), {numero(e.valor), numero(e.pasada)});
    case Pregunta::Orden:
        return respuesta_de_orden(e);
    case Pregunta::MenorContador:
        // The text names SALTOS_MAXIMO as the largest counter that still fails, so it must be the
        // limit up to which the search for `valor` went.
        return e.valor < 0
                   ? rellenar(_("Ninguno: ni con {} llega una copia."), {saltos(SALTOS_MAXIMO)})
                   : numero(e.valor);
    }
    return "";
}

std::string texto_de_ejercicio(const Ejercicio& e) {
    // The lines that follow stand under the first one's words, clear of the network's.
    const std::string pregunta = _("Pregunta: ");
    // The indents of the lines that follow are measured with `columnas`, since a translated label
    // may hold letters of more than one byte.
    const std::string respuesta = _("Respuesta: ");
    return titulo(e) + "\n" + texto_de_red(e, "") +
           envolver(e.pregunta, pregunta, std::string(columnas(pregunta), ' ')) +
           envolver(e.respuesta, respuesta, std::string(columnas(respuesta), ' '));
}

// Markers that mean "not set" become null here: a negative seed or node, and a method or counter
// of 0. Exactly one of "semilla" and "linea" is a number, as their tests are opposites. Free text
// goes through `cadena_json`, without which a quote or the newlines of `p.red` would break the
// object.
std::string json_de_ejercicio(const Ejercicio& e) {
    const Planteamiento& p = e.p;
    const bool con_nodo = p.nodo >= 0;
    return "{\"semilla\":" + o_nulo(e.semilla >= 0, e.semilla) +
           ",\"linea\":" + o_nulo(e.semilla < 0, e.linea) +
           ",\"tipo\":" + numero(static_cast<int>(p.tipo)) + ",\"forma\":" + numero(p.forma) +
           ",\"red\":" + cadena_json(p.red) +
           ",\"nombre_red\":" + (p.nombre_red.empty() ? "null" : cadena_json(p.nombre_red)) +
           ",\"metodo\":" + o_nulo(p.metodo > 0, p.metodo) + ",\"origen\":" + numero(p.origen) +
           ",\"destino\":" + numero(p.destino) + ",\"saltos\":" + o_nulo(p.saltos > 0, p.saltos) +
           ",\"nodo\":" + o_nulo(con_nodo, p.nodo) + ",\"reloj\":" + numero(p.reloj) +
           ",\"pregunta\":" + cadena_json(e.pregunta) +
           ",\"respuesta\":" + cadena_json(e.respuesta) + figuras_json(e) + "}";
}

std::string hoja_de_ejercicios(const std::vector<Ejercicio>& ejercicios,
                               const std::vector<std::string>& dibujos) {
    // Questions and answers grow in two strings within one loop and are joined at the end, so the
    // key follows the last question and both carry the same numbers.
    std::string hoja = std::string(_("Ejercicios de inundación")) + "\n\n";
    std::string soluciones = std::string(_("Soluciones")) + "\n\n";
    for (std::size_t i = 0; i < ejercicios.size(); ++i) {
        const Ejercicio& e = ejercicios[i];
        const std::string n = numero(static_cast<std::int64_t>(i + 1)) + ". ";
        // As wide as the number, so text lines up below it: two blanks and one more for "9. ",
        // four in all for "10. ". The number is plain ASCII, so its bytes are its columns.
        const std::string sangria(n.size(), ' ');
        hoja += n + titulo(e) + "\n" + texto_de_red(e, sangria);
        // `dibujos` is matched by position and may be empty or shorter than the exercises; those
        // past its end get no picture line.
        if (i < dibujos.size()) {
            hoja += sangria + rellenar(_("Dibujo: {}"), {dibujos[i]}) + "\n";
        }
        hoja += envolver(e.pregunta, sangria, sangria) + "\n";
        soluciones += envolver(titulo(e) + ": " + e.respuesta, n, sangria);
    }
    return hoja + soluciones;
}

// The two prefixes keep a seed and a line of the same number apart: ejercicio_3.png and
// linea_3.png.
std::string nombre_de_dibujo(const Ejercicio& e) {
    return e.semilla >= 0 ? "ejercicio_" + numero(e.semilla) + ".png"
                          : "linea_" + numero(e.linea) + ".png";
}

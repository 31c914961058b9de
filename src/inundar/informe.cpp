/*
 * Lays out the results of runs as text tables, or as one JSON line for a run. The tables work the
 * same way: a list of columns gets its titles and widths from en_su_idioma, then escribir_titulos
 * and one escribir_fila per row pad the cells to those widths and write them. For the runs over
 * all pairs, anotar must first gather each result into its method's summary, which
 * escribir_resumen_todos then divides into means. The per-pass table comes in pieces: its titles
 * first, then a row at each call.
 */
#include "informe.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "display/bolas.h"
#include "idioma/idioma.h"
#include "salida.h"

namespace {

using idioma::rellenar;

// The method as the reports name it: its number and its short name.
std::string nombre_metodo(int numero) {
    // The number must be one metodo_numero knows: its answer is dereferenced at once.
    return std::to_string(numero) + " " + _(metodo_numero(numero)->nombre);
}

std::string numero(long long n) { return std::to_string(n); }

std::string par(const Resultado& r) { return numero(r.origen) + "→" + numero(r.destino); }

// Characters, not bytes, so that accented letters take one column.
int ancho_visible(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) {
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx and are not counted:
        // é is two bytes, so Método has seven and measures six.
        n += (c & 0xc0) != 0x80 ? 1 : 0;
    }
    return n;
}

struct Columna {
    const char* titulo;
    int ancho; // at least; a longer title in another language widens it
    bool a_la_derecha;
};

// The columns with their titles in the user's language, each as wide as its title: looked up
// once for a table, not once a row.
std::vector<Columna> en_su_idioma(std::vector<Columna> columnas) {
    for (Columna& c : columnas) {
        c.titulo = _(c.titulo);
        c.ancho = std::max(c.ancho, ancho_visible(c.titulo));
    }
    return columnas;
}

void escribir_fila(const std::vector<Columna>& columnas, const std::vector<std::string>& celdas) {
    std::string linea;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        // `celdas` needs one cell per column. A cell wider than its column gets no padding and is
        // written whole, pushing the rest of its row to the right; 123 in a column of 8 gets five
        // spaces.
        std::string relleno(std::max(0, columnas[i].ancho - ancho_visible(celdas[i])), ' ');
        linea += i == 0 ? "" : "  ";
        linea += columnas[i].a_la_derecha ? relleno + celdas[i] : celdas[i] + relleno;
    }
    // Padding after a left-aligned last column, as Fin is, would end the line in blanks.
    while (!linea.empty() && linea.back() == ' ') {
        linea.pop_back();
    }
    escribir("%s\n", linea.c_str());
}

void escribir_titulos(const std::vector<Columna>& columnas) {
    std::vector<std::string> titulos;
    for (const Columna& c : columnas) {
        titulos.push_back(c.titulo);
    }
    escribir_fila(columnas, titulos);
}

} // namespace

// So that a run can be replayed from its report; wide enough for the smallest fraction a double
// holds.
std::string exacto(double valor) {
    char texto[400];
    // Without a precision, to_chars gives the fewest digits that read back as the same double, and
    // fixed keeps it free of exponents: 0.1 comes out as 0.1 and 1e-7 as 0.0000001.
    auto [fin, error] = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
    return error == std::errc() ? std::string(texto, fin) : "?";
}

void escribir_cabecera(const Opciones& op) {
    std::string que =
        op.todos ? _("todos los pares (380)")
                 : rellenar(_("origen {}, destino {}"), {numero(op.origen), numero(op.destino)});
    // The hop counter is named only when it is not grafo's.
    std::string saltos =
        op.saltos == SALTOS_POR_OMISION ? "" : rellenar(_(", saltos {}"), {numero(op.saltos)});
    // Each draw takes the clock after the one before, so the last is one short of the sum: 50
    // draws from 100 run from 100 to 149.
    const std::string reloj =
        op.sorteos == 0
            ? rellenar(_("reloj {}"), {numero(op.reloj)})
            : rellenar(_("{} sorteos, relojes {} a {}"),
                       {numero(op.sorteos), numero(op.reloj), numero(op.reloj + op.sorteos - 1)});
    escribir("%s\n\n", rellenar(_("Red {}, {}, {}, límite {} s{}"),
                                {op.fichero, que, reloj, exacto(op.limite_s), saltos})
                           .c_str());
}

void escribir_tabla(const std::vector<Resultado>& resultados) {
    const std::vector<Columna> columnas = en_su_idioma({
        {N_("Método"), 11, false},
        {N_("Paquetes"), 8, true},
        {N_("Enviados"), 8, true},
        {N_("Entregas"), 8, true},
        {N_("1.ª entrega (s)"), 15, true},
        {N_("Enlaces"), 7, true},
        {N_("Máx. en vuelo"), 13, true},
        {N_("Pasadas"), 7, true},
        {N_("Tiempo (s)"), 10, true},
        {N_("Fin"), 10, false},
    });
    escribir_titulos(columnas);
    for (const Resultado& r : resultados) {
        const ResumenEjecucion& e = r.resumen;
        // A negative count means that nothing was delivered, and both columns of the first
        // delivery then show a dash. Otherwise the links are the pauses over ten, with the
        // remainder dropped: 30 give 3 and 37 also 3.
        bool entregado = e.pausas_primera_entrega >= 0;
        escribir_fila(columnas, {nombre_metodo(r.metodo), numero(e.total_paquetes),
                                 numero(e.enviados), numero(e.entregas),
                                 entregado ? segundos_de_animacion(e.pausas_primera_entrega) : "-",
                                 entregado ? numero(e.pausas_primera_entrega / 10) : "-",
                                 numero(e.max_en_vuelo), numero(e.pasadas),
                                 segundos_de_animacion(e.pausas), _(texto_fin(e.fin))});
    }
}

namespace {

// The columns of --pasadas, looked up once for the titles and every row.
const std::vector<Columna>& columnas_pasadas() {
    // Static, so the titles are translated at the first call and stay so: the language has to be
    // set before it.
    static const std::vector<Columna> columnas = en_su_idioma({
        {N_("Pasada"), 6, true},
        {N_("En vuelo"), 8, true},
        {N_("Transmitidos"), 12, true},
        {N_("Entregas"), 8, true},
    });
    return columnas;
}

} // namespace

void escribir_titulos_de_pasadas(const Opciones& op) {
    escribir_cabecera(op);
    escribir("%s", _("En vuelo al final de cada pasada; transmitidos y entregas, hasta ella.\n"));
    escribir_titulos(columnas_pasadas());
}

void escribir_fila_de_pasada(const FilaPasada& f) {
    escribir_fila(columnas_pasadas(), {numero(f.pasada), numero(f.en_vuelo), numero(f.transmitidos),
                                       numero(f.entregas)});
}

void escribir_json(const Resultado& r, std::int64_t reloj) {
    escribir("%s\n", json_de(r, reloj).c_str());
}

// Adds one result to its method's summary. The results given to one summary must be of the same
// method, since the number kept is that of the last.
void anotar(ResumenMetodo& s, const Resultado& r) {
    const ResumenEjecucion& e = r.resumen;
    s.metodo = r.metodo;
    ++s.pares;
    s.suma_paquetes += e.total_paquetes;
    s.suma_enviados += e.enviados;
    // The first result is taken whatever its count, so that `mayor` holds a real run from the
    // start; after it only a larger count replaces it, and a tie keeps the earlier pair.
    if (s.pares == 1 || e.total_paquetes > s.mayor.resumen.total_paquetes) {
        s.mayor = r;
    }
    // Runs without a delivery stay out of this sum, which is later divided by `llegan` and not by
    // `pares`.
    if (e.pausas_primera_entrega >= 0) {
        ++s.llegan;
        s.suma_pausas_primera_entrega += e.pausas_primera_entrega;
    }
    if (e.fin != FinEjecucion::Fin) {
        s.sin_terminar.push_back(r);
    }
}

namespace {

std::string decimal(double valor, const char* formato = "%.2f") {
    char texto[32];
    std::snprintf(texto, sizeof texto, formato, valor);
    return texto;
}

// The unfinished pairs of one method, a few to a line.
void escribir_sin_terminar(const ResumenMetodo& s) {
    escribir("\n%s", rellenar(_("Sin terminar con el método {} ({}):"),
                              {nombre_metodo(s.metodo), std::to_string(s.sin_terminar.size())})
                         .c_str());
    for (std::size_t i = 0; i < s.sin_terminar.size(); ++i) {
        const Resultado& r = s.sin_terminar[i];
        // A new line opens at pairs 0, 6, 12 and so on, and a comma goes before the others, so no
        // line ends in one.
        escribir("%s%s (%s)", i % 6 == 0 ? "\n  " : ", ", par(r).c_str(),
                 _(texto_fin(r.resumen.fin)));
    }
    escribir("\n");
}

} // namespace

void escribir_resumen_todos(const std::vector<ResumenMetodo>& resumenes) {
    const std::vector<Columna> columnas = en_su_idioma({
        {N_("Método"), 11, false},
        {N_("Paquetes (media)"), 16, true},
        {N_("Paquetes (máx.)"), 15, true},
        {N_("Par del máx."), 12, false},
        {N_("Enviados (media)"), 16, true},
        {N_("Llegan"), 7, true},
        {N_("1.ª entrega media (s)"), 21, true},
        {N_("Sin terminar"), 12, true},
    });
    escribir_titulos(columnas);
    for (const ResumenMetodo& s : resumenes) {
        // A double, so that the sums divide without losing their fraction: 7 packets over 2 pairs
        // give 3.50. It must not be zero, so each summary needs a result noted before it gets
        // here.
        double pares = s.pares;
        escribir_fila(
            columnas,
            {nombre_metodo(s.metodo), decimal(s.suma_paquetes / pares),
             numero(s.mayor.resumen.total_paquetes), par(s.mayor), decimal(s.suma_enviados / pares),
             decimal(100.0 * s.llegan / pares, "%.1f %%"),
             s.llegan > 0 ? decimal(PAUSA_MS / 1000.0 * s.suma_pausas_primera_entrega / s.llegan)
                          : "-",
             numero(static_cast<long long>(s.sin_terminar.size()))});
    }
    // A second round, so that the table is whole before the first list.
    for (const ResumenMetodo& s : resumenes) {
        if (!s.sin_terminar.empty()) {
            escribir_sin_terminar(s);
        }
    }
}

namespace {

std::string porcentaje(std::int64_t parte, std::int64_t total) {
    // `total` must be above zero; 3 of 8 give 37.5 %.
    return decimal(100.0 * static_cast<double>(parte) / static_cast<double>(total), "%.1f %%");
}

void escribir_distribucion(const Distribucion& d) {
    const std::vector<Columna> columnas = en_su_idioma({
        {N_("Sorteos"), 7, true},
        {N_("Media"), 8, true},
        {N_("Mediana"), 7, true},
        {N_("1.er cuartil"), 12, true},
        {N_("3.er cuartil"), 12, true},
        {N_("Mínimo"), 6, true},
        {N_("Máximo"), 6, true},
        {N_("Reloj del máx."), 14, true},
        {N_("Sin terminar"), 12, true},
    });
    // The method is fixed at 4 here and in the command that escribir_cada_sorteo prints.
    escribir("%s\n", rellenar(_("Paquetes del método {}:"), {nombre_metodo(4)}).c_str());
    escribir_titulos(columnas);
    escribir_fila(columnas,
                  {numero(d.sorteos), breve(d.media), breve(d.mediana), breve(d.cuartil_inferior),
                   breve(d.cuartil_superior), numero(d.minimo), numero(d.maximo),
                   numero(d.reloj_del_maximo),
                   numero(d.sin_terminar) + " (" + porcentaje(d.sin_terminar, d.sorteos) + ")"});
}

void escribir_cada_sorteo(const Opciones& op, const std::vector<Resultado>& resultados) {
    const std::vector<Columna> columnas = en_su_idioma({
        {N_("Reloj"), 5, true},
        {N_("Paquetes"), 8, true},
        {N_("Entregas"), 8, true},
        {N_("1.ª entrega (s)"), 15, true},
        {N_("Pasadas"), 7, true},
        {N_("Tiempo (s)"), 10, true},
        {N_("Fin"), 10, false},
    });
    escribir("\n%s\n", rellenar(_("Cada sorteo (inundar -m 4 -o {} -d {} --reloj R lo repite):"),
                                {numero(op.origen), numero(op.destino)})
                           .c_str());
    escribir_titulos(columnas);
    // The row's clock comes from its place, not from the result, so `resultados` must be in the
    // order of the draws: with op.reloj at 100, the third row says 102.
    for (std::size_t i = 0; i < resultados.size(); ++i) {
        const ResumenEjecucion& e = resultados[i].resumen;
        const bool entregado = e.pausas_primera_entrega >= 0;
        escribir_fila(columnas,
                      {numero(op.reloj + static_cast<long long>(i)), numero(e.total_paquetes),
                       numero(e.entregas),
                       entregado ? segundos_de_animacion(e.pausas_primera_entrega) : "-",
                       numero(e.pasadas), segundos_de_animacion(e.pausas), _(texto_fin(e.fin))});
    }
}

} // namespace

void escribir_sorteos(const Opciones& op, const std::vector<Resultado>& resultados) {
    escribir_distribucion(distribucion(resultados, op.reloj));
    escribir_cada_sorteo(op, resultados);
}

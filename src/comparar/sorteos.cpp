/*
 * Summarises a series of runs as a distribution, reads the number of runs from text and writes the
 * result as JSON. distribucion takes the clock of each run from its position, so the results must
 * come in the order they were run; it sorts a separate list of counts for cuantil, which needs
 * ascending values. json_de_distribucion passes the averages and quartiles through breve.
 */
#include "sorteos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "idioma/idioma.h"

namespace {

// The value a share `p` of the way through `ordenados`, between its two nearest.
double cuantil(const std::vector<std::int64_t>& ordenados, double p) {
    // The list must not be empty, as size() - 1 would wrap round. For 10, 20, 30, 40 and p = 0.25,
    // h is 0.75 and the result 10 + 0.75 * 10 = 17.5.
    const double h = p * static_cast<double>(ordenados.size() - 1);
    const std::size_t abajo = static_cast<std::size_t>(std::floor(h));
    // Held at the last element, for a list of one value or p = 1.
    const std::size_t arriba = std::min(abajo + 1, ordenados.size() - 1);
    const double a = static_cast<double>(ordenados[abajo]);
    return a + (h - static_cast<double>(abajo)) * (static_cast<double>(ordenados[arriba]) - a);
}

} // namespace

Distribucion distribucion(const std::vector<Resultado>& resultados, std::int64_t reloj) {
    Distribucion d;
    d.sorteos = static_cast<std::int64_t>(resultados.size());
    if (resultados.empty()) {
        return d;
    }
    std::vector<std::int64_t> paquetes;
    double suma = 0;
    for (std::size_t i = 0; i < resultados.size(); ++i) {
        const ResumenEjecucion& e = resultados[i].resumen;
        paquetes.push_back(e.total_paquetes);
        suma += static_cast<double>(e.total_paquetes);
        d.sin_terminar += e.fin != FinEjecucion::Fin ? 1 : 0;
        // The strict comparison keeps the earliest run among equals, and the first run always sets
        // the starting maximum.
        if (i == 0 || e.total_paquetes > d.maximo) {
            d.maximo = e.total_paquetes;
            d.reloj_del_maximo = reloj + static_cast<std::int64_t>(i);
        }
    }
    std::sort(paquetes.begin(), paquetes.end());
    d.minimo = paquetes.front();
    d.media = suma / static_cast<double>(paquetes.size());
    d.mediana = cuantil(paquetes, 0.5);
    d.cuartil_inferior = cuantil(paquetes, 0.25);
    d.cuartil_superior = cuantil(paquetes, 0.75);
    return d;
}

std::string breve(double valor) {
    char texto[48];
    std::snprintf(texto, sizeof texto, "%.2f", valor);
    std::string s = texto;
    // The point stops this loop, so zeros of the whole part survive: "100.00" becomes "100." and
    // then "100".
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

bool leer_sorteos(const char* texto, int& sorteos, std::string& error) {
    const std::size_t cifras = std::strspn(texto, "0123456789");
    // Past six digits, leading zeros aside, it is out of range whatever follows.
    const std::size_t ceros = std::strspn(texto, "0");
    // Malformed text leaves n at 0 and so shares the range error below; `sorteos` is written only
    // on success. "0000123" has three digits after its zeros and gives 123.
    long n = 0;
    if (cifras > 0 && texto[cifras] == '\0' && cifras - ceros <= 6) {
        n = std::strtol(texto, nullptr, 10);
    }
    if (n < 1 || n > SORTEOS_MAXIMO) {
        error = idioma::rellenar(_("sorteos fuera del rango 1..{}: {}"),
                                 {std::to_string(SORTEOS_MAXIMO), texto});
        return false;
    }
    sorteos = static_cast<int>(n);
    return true;
}

std::string json_de_distribucion(const Resultado& primero, const Distribucion& d,
                                 std::int64_t reloj) {
    char texto[512];
    // breve's text goes in without quotes, which makes those fields JSON numbers.
    std::snprintf(
        texto, sizeof texto,
        "{\"metodo\":%d,\"origen\":%d,\"destino\":%d,\"sorteos\":%lld,"
        "\"reloj_inicial\":%lld,\"media\":%s,\"mediana\":%s,\"cuartil_inferior\":%s,"
        "\"cuartil_superior\":%s,\"minimo\":%lld,\"maximo\":%lld,"
        "\"reloj_del_maximo\":%lld,\"sin_terminar\":%lld}",
        primero.metodo, primero.origen, primero.destino, static_cast<long long>(d.sorteos),
        static_cast<long long>(reloj), breve(d.media).c_str(), breve(d.mediana).c_str(),
        breve(d.cuartil_inferior).c_str(), breve(d.cuartil_superior).c_str(),
        static_cast<long long>(d.minimo), static_cast<long long>(d.maximo),
        static_cast<long long>(d.reloj_del_maximo), static_cast<long long>(d.sin_terminar));
    return texto;
}

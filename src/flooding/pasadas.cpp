/*
 * Turns a run's events into one row of figures per drawing pass and writes a row as CSV or JSON. A
 * running row takes in each event; a later event, or the closing call, hands copies of it to the
 * callback. Closing must come last, or the final rows are never handed over.
 */
#include "pasadas.h"

#include <algorithm>
#include <utility>

CuentaPasadas empezar_pasadas(std::int64_t inicial,
                              std::function<void(const FilaPasada&)> cerrada) {
    CuentaPasadas c;
    c.cuenta.transmitidos = inicial;
    c.cerrada = std::move(cerrada);
    return c;
}

namespace {

// The passes from the last one handed over to `hasta`: those after the latest event have its
// figures, as nothing arrives or goes out in them.
void cerrar_hasta(CuentaPasadas& c, std::int64_t hasta) {
    // With events in passes 4 and 7, the event of 7 hands over rows 4, 5 and 6, all with the
    // figures left by pass 4.
    for (; c.cerradas < hasta; ++c.cerradas) {
        FilaPasada f = c.cuenta;
        f.pasada = c.cerradas + 1;
        c.cerrada(f);
    }
}

} // namespace

void oir_suceso(CuentaPasadas& c, const Suceso& s) {
    // Earlier passes are closed before the event is added, so that their rows leave it out.
    cerrar_hasta(c, s.pasada - 1);
    FilaPasada& f = c.cuenta;
    f.pasada = s.pasada;
    switch (s.tipo) {
    case TipoSuceso::Envio:
        ++f.en_vuelo;
        f.transmitidos += envio_contado(s) ? 1 : 0;
        return;
    case TipoSuceso::Llegada:
        --f.en_vuelo;
        return;
    case TipoSuceso::Entrega:
        ++f.entregas;
        return;
    case TipoSuceso::Reenvio:
    case TipoSuceso::Descarte:
        return;
    }
}

void cerrar_pasadas(CuentaPasadas& c, std::int64_t pasada) {
    // A pass already handed over is not repeated.
    cerrar_hasta(c, std::max(pasada, c.cuenta.pasada));
}

const char* const CABECERA_CSV_PASADAS = "pasada,en_vuelo,transmitidos,entregas\n";

std::string csv_de_pasada(const FilaPasada& f) {
    return std::to_string(f.pasada) + "," + std::to_string(f.en_vuelo) + "," +
           std::to_string(f.transmitidos) + "," + std::to_string(f.entregas) + "\n";
}

std::string json_de_pasada(const FilaPasada& f, int metodo, int origen, int destino) {
    return "{\"metodo\":" + std::to_string(metodo) + ",\"origen\":" + std::to_string(origen) +
           ",\"destino\":" + std::to_string(destino) + ",\"pasada\":" + std::to_string(f.pasada) +
           ",\"en_vuelo\":" + std::to_string(f.en_vuelo) +
           ",\"transmitidos\":" + std::to_string(f.transmitidos) +
           ",\"entregas\":" + std::to_string(f.entregas) + "}\n";
}

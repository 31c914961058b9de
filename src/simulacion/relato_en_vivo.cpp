#include "relato_en_vivo.h"

#include <algorithm>
#include <vector>

#include "flooding/inundacion.h"
#include "flooding/relato.h"
#include "platform/animacion.h"
#include "simulacion/explicacion.h"

namespace plt = plataforma;

namespace {

thread_local const SalidaRelato* salida = nullptr;
thread_local Relato relato;
// The last pass whose lines were handed over: a replay tells those passes again, in the same
// words, and they are not handed over twice.
thread_local std::int64_t contadas = 0;

// The table of the run: every pass closed so far, pass n in filas[n - 1], and those handed over.
thread_local CuentaPasadas cuenta;
thread_local std::vector<FilaPasada> filas;
thread_local std::int64_t filas_dadas = 0;

void empezar_tabla() {
    cuenta = empezar_pasadas(cuenta_de_partida(), [](const FilaPasada& f) { filas.push_back(f); });
    filas.clear();
    filas_dadas = 0;
}

// A replay from a checkpoint, or from the start, tells again the events from pass `pasada` on:
// the count goes back to where it stood when the pass before ended.
void volver_en_la_tabla(std::int64_t pasada) {
    const FilaPasada inicio = empezar_pasadas(cuenta_de_partida(), nullptr).cuenta;
    filas.resize(std::size_t(pasada - 1));
    cuenta.cuenta = filas.empty() ? inicio : filas.back();
    cuenta.cerradas = pasada - 1;
}

// The screen shows pass `pasada`: the page's table gets the rows up to it, or up to the last
// arrivals when they come after it, and loses those after.
void mostrar_en_la_tabla(std::int64_t pasada) {
    cerrar_pasadas(cuenta, pasada);
    if (salida->fila == nullptr) {
        return;
    }
    if (filas_dadas > cuenta.cerradas) {
        filas_dadas = cuenta.cerradas;
        salida->filas_hasta(filas_dadas);
    }
    for (; filas_dadas < cuenta.cerradas; ++filas_dadas) {
        salida->fila(filas[std::size_t(filas_dadas)]);
    }
}

void escribir(int nodo, std::string_view texto) {
    if (relato.pasada > contadas) {
        salida->linea(relato.pasada, nodo, texto);
    }
}

void contar_pasada() {
    const std::int64_t pasada = relato.pasada;
    terminar_relato(relato);
    contadas = std::max(contadas, pasada);
}

void oir(const Suceso& s) {
    if (s.pasada != relato.pasada) {
        contar_pasada();
    }
    oir_suceso(relato, s);
    if (s.pasada <= cuenta.cerradas) {
        volver_en_la_tabla(s.pasada);
    }
    oir_suceso(cuenta, s);
}

const OyenteSucesos OYENTE = oir;

// At a pause every event so far is of a pass shown: the latest heard is the pass on screen, or
// the arrivals that end the run.
void al_animar(plt::Momento momento, const plt::Marcador& m) {
    if (momento == plt::Momento::Empieza) {
        const Metodo* metodo = metodo_numero(m.numero_metodo);
        relato = Relato{{metodo != nullptr && metodo->con_contador, m.origen, m.destino}, escribir};
        contadas = 0;
        empezar_tabla();
        salida->nuevo();
        if (salida->filas_hasta != nullptr) {
            salida->filas_hasta(0);
        }
        return;
    }
    contar_pasada();
    mostrar_en_la_tabla(m.pasada);
    if (contadas > relato.pasada) {
        salida->hasta(relato.pasada);
        contadas = relato.pasada;
    }
}

} // namespace

void relatar_en(const SalidaRelato* nueva) {
    salida = nueva;
    relato = Relato{};
    contadas = 0;
    empezar_tabla();
    acompanar_explicacion(nueva != nullptr ? &OYENTE : nullptr);
    plt::usar_al_animar(nueva != nullptr ? al_animar : nullptr);
    if (nueva != nullptr) {
        nueva->nuevo();
    }
    if (nueva != nullptr && nueva->filas_hasta != nullptr) {
        nueva->filas_hasta(0);
    }
}

std::string csv_de_las_pasadas() {
    std::string csv = CABECERA_CSV_PASADAS;
    for (std::size_t i = 0; i < std::size_t(filas_dadas) && i < filas.size(); ++i) {
        csv += csv_de_pasada(filas[i]);
    }
    return csv;
}

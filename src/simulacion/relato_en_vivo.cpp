#include "relato_en_vivo.h"

#include <algorithm>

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
}

const OyenteSucesos OYENTE = oir;

// At a pause every event so far is of a pass shown: the latest heard is the pass on screen, or
// the arrivals that end the run.
void al_animar(plt::Momento momento, const plt::Marcador& m) {
    if (momento == plt::Momento::Empieza) {
        const Metodo* metodo = metodo_numero(m.numero_metodo);
        relato = Relato{{metodo != nullptr && metodo->con_contador, m.origen, m.destino}, escribir};
        contadas = 0;
        salida->nuevo();
        return;
    }
    contar_pasada();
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
    acompanar_explicacion(nueva != nullptr ? &OYENTE : nullptr);
    plt::usar_al_animar(nueva != nullptr ? al_animar : nullptr);
    if (nueva != nullptr) {
        nueva->nuevo();
    }
}

// The exercises for the page: the program `ejercicios.wasm`, the very core inundar --ejercicio
// runs, so that a seed gives the page the same question and answer, byte for byte. Nothing of it
// waits for the browser: it goes without Asyncify, in the page or in a worker.

#include <string>
#include <vector>

#include "ejercicios/conjunto.h"
#include "ejercicios/ejercicio.h"
#include "ejercicios/redes.h"
#include "ejercicios/textos.h"

namespace {

// The last answer, alive until the next call: the page reads it as a C string.
std::string respuesta;

// A set's network names one of the examples: the page has no folder beside the set.
bool abrir_ejemplo(const std::string& nombre, std::string& texto, std::string& error) {
    for (const EjemploRed& ejemplo : ejemplos_de_red()) {
        if (nombre == ejemplo.fichero) {
            texto = ejemplo.texto;
            return true;
        }
    }
    error = "la red " + nombre + " no es una de las de ejemplo";
    return false;
}

} // namespace

extern "C" {

// The exercise of `semilla` as inundar --ejercicio --json writes it, without its line end; null
// (ejercicio_motivo says why) for a seed outside 0..4294967295.
const char* ejercicio_de_semilla(double semilla) {
    Ejercicio e;
    if (!(semilla >= 0 && semilla <= static_cast<double>(SEMILLA_MAXIMA)) ||
        static_cast<double>(static_cast<std::int64_t>(semilla)) != semilla) {
        respuesta = "semilla fuera del rango 0..4294967295";
        return nullptr;
    }
    if (!ejercicio_de_semilla(static_cast<std::int64_t>(semilla), e, respuesta)) {
        return nullptr;
    }
    respuesta = json_de_ejercicio(e);
    return respuesta.c_str();
}

// The exercises of a teacher's set, one JSON object a line as inundar --ejercicios-de --json
// writes them; null when the set has faults, each line of ejercicio_motivo one of them as the
// network reader words them ("Error en el archivo F (linea L, columna C): ...").
const char* ejercicios_de_conjunto(const char* texto, const char* nombre) {
    std::vector<FalloRed> fallos;
    const std::vector<Ejercicio> ejercicios = leer_conjunto(texto, abrir_ejemplo, fallos);
    respuesta.clear();
    for (const FalloRed& f : fallos) {
        respuesta += mensaje_fallo(nombre, f);
    }
    if (!fallos.empty()) {
        return nullptr;
    }
    for (const Ejercicio& e : ejercicios) {
        respuesta += json_de_ejercicio(e) + "\n";
    }
    return respuesta.c_str();
}

// Why the last call gave null.
const char* ejercicio_motivo() { return respuesta.c_str(); }
}

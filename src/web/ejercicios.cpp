// The exercises for the page: the program `ejercicios.wasm`, the very core inundar --ejercicio
// runs, so that a seed gives the page the same question and answer, byte for byte; the picture of
// its network and the check of an answer for the "Ejercicios" view. Nothing of it waits for the
// browser: it goes without Asyncify, in the page or in a worker.

#include <cstdint>
#include <string>
#include <vector>

#include "comparar/ejecucion.h"
#include "display/dibujo.h"
#include "ejercicios/conjunto.h"
#include "ejercicios/ejercicio.h"
#include "ejercicios/redes.h"
#include "ejercicios/textos.h"
#include "ejercicios/veredicto.h"
#include "network/red.h"
#include "platform/graficos.h"

namespace plt = plataforma;

namespace {

// The last answer, alive until the next call: the page reads it as a C string.
std::string respuesta;
// The exercise of the last seed asked for, which the picture and the check are of.
Ejercicio ultimo;
bool hay_ultimo = false;
std::vector<std::uint32_t> rgba;
// The exercises of the last set read without faults, which ejercicio_del_conjunto opens.
std::vector<Ejercicio> conjunto;

// A set's network names one of the examples: the page has no folder beside the set.
bool abrir_ejemplo(const std::string& nombre, std::string& texto, std::string& error) {
    for (const EjemploRed& ejemplo : ejemplos_de_red()) {
        if (nombre == ejemplo.fichero) {
            texto = ejemplo.texto;
            return true;
        }
    }
    error = "la red " + nombre +
            " no es una de las de ejemplo; en la página un conjunto solo puede " +
            "nombrar las redes de ejemplo:";
    for (const EjemploRed& ejemplo : ejemplos_de_red()) {
        error += std::string(" ") + ejemplo.fichero;
    }
    return false;
}

} // namespace

extern "C" {

// The exercise of `semilla` as inundar --ejercicio --json writes it, without its line end; null
// (ejercicio_motivo says why) for a seed outside 0..4294967295.
const char* ejercicio_de_semilla(double semilla) {
    Ejercicio& e = ultimo;
    hay_ultimo = false;
    if (!(semilla >= 0 && semilla <= static_cast<double>(SEMILLA_MAXIMA)) ||
        static_cast<double>(static_cast<std::int64_t>(semilla)) != semilla) {
        respuesta = "semilla fuera del rango 0..4294967295";
        return nullptr;
    }
    if (!ejercicio_de_semilla(static_cast<std::int64_t>(semilla), e, respuesta)) {
        return nullptr;
    }
    hay_ultimo = true;
    respuesta = json_de_ejercicio(e);
    return respuesta.c_str();
}

// The last seed's network with its two nodes marked, as inundar --png draws it: 640 x 480 RGBA
// pixels; null when there is no exercise or graphics cannot start.
const std::uint8_t* ejercicio_dibujo() {
    if (!hay_ultimo) {
        return nullptr;
    }
    static BackendInundar guion(0, 0);
    plt::usar_backend(&guion);
    inicializa_tabla();
    leer_red(ultimo.p.red, grafo);
    if (!preparar_pantalla().empty()) {
        return nullptr;
    }
    marcar_origen_y_destino(ultimo.p.origen, ultimo.p.destino);
    const plt::Framebuffer& fb = plt::pantalla();
    rgba.resize(fb.pixeles.size());
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        const plt::ColorRgb& c = plt::PALETA[fb.pixeles[i] & 15];
        rgba[i] = 0xff000000u | std::uint32_t(c.b) << 16 | std::uint32_t(c.g) << 8 | c.r;
    }
    return reinterpret_cast<const std::uint8_t*>(rgba.data());
}

// Where the picture of ejercicio_dibujo puts each node's centre: x and y of node 0, then of node
// 1, and so on, in its pixels.
const std::int32_t* ejercicio_posiciones() {
    static std::int32_t posiciones[2 * NODOS];
    for (int i = 0; i < NODOS; ++i) {
        posiciones[2 * i] = red[i].posicionx;
        posiciones[2 * i + 1] = red[i].posiciony;
    }
    return posiciones;
}

// An answer checked against the last seed's exercise: {"leida": …, "bien": …, "motivo": …}.
const char* ejercicio_veredicto(const char* dada) {
    const Veredicto v = hay_ultimo ? comprobar_respuesta(ultimo, dada) : Veredicto{};
    respuesta = std::string("{\"leida\":") + (v.leida ? "true" : "false") +
                ",\"bien\":" + (v.bien ? "true" : "false") +
                ",\"motivo\":" + cadena_json(v.motivo) + "}";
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
    conjunto = ejercicios;
    return respuesta.c_str();
}

// Exercise `i` (from 0) of the last set read, as ejercicio_de_semilla gives a seed's: the one
// that the picture and the check are of from then on; null for no such exercise.
const char* ejercicio_del_conjunto(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= conjunto.size()) {
        respuesta = "no hay ejercicio " + std::to_string(i + 1) + " en el conjunto";
        hay_ultimo = false;
        return nullptr;
    }
    ultimo = conjunto[static_cast<std::size_t>(i)];
    hay_ultimo = true;
    respuesta = json_de_ejercicio(ultimo);
    return respuesta.c_str();
}

// Why the last call gave null.
const char* ejercicio_motivo() { return respuesta.c_str(); }
}

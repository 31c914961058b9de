// The program of the page's "Ejercicios" view, loaded when the view is first opened: the
// exercise of a seed, its network's picture with the pair marked, and the check of an answer,
// all from the exercise core, which answers every question by running the simulation. Nothing
// here waits for the browser, so it goes without Asyncify, in a worker of its own
// (trabajador_ejercicios.js).

#include <cstdint>
#include <string>
#include <vector>

#include "comparar/ejecucion.h"
#include "display/dibujo.h"
#include "ejercicios/ejercicio.h"
#include "ejercicios/textos.h"
#include "ejercicios/veredicto.h"
#include "network/red.h"
#include "platform/graficos.h"

namespace plt = plataforma;

namespace {

Ejercicio actual;
bool hay = false;
std::string texto;
std::vector<std::uint32_t> rgba;

// A JSON string's quotes and escapes around `s`.
std::string cadena_json(const std::string& s) {
    std::string salida = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            salida += '\\';
            salida += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char* const HEX = "0123456789abcdef";
            salida += "\\u00";
            salida += HEX[c >> 4];
            salida += HEX[c & 15];
        } else {
            salida += static_cast<char>(c);
        }
    }
    return salida + "\"";
}

} // namespace

extern "C" {

// The exercise of `semilla` as inundar --ejercicio --json writes it; null when none can be
// made, with the reason in ejercicio_motivo().
const char* ejercicio_de(double semilla) {
    hay = false;
    if (!(semilla >= 0 && semilla <= double(SEMILLA_MAXIMA)) ||
        semilla != double(std::int64_t(semilla))) {
        texto = "la semilla es un número entero del 0 al " + std::to_string(SEMILLA_MAXIMA);
        return nullptr;
    }
    if (!ejercicio_de_semilla(std::int64_t(semilla), actual, texto)) {
        return nullptr;
    }
    hay = true;
    texto = json_de_ejercicio(actual);
    return texto.c_str();
}

const char* ejercicio_motivo() { return texto.c_str(); }

// The last exercise's network with its two nodes marked, as inundar --png draws it: 640 x 480
// RGBA pixels; null when there is no exercise or graphics cannot start.
const std::uint8_t* ejercicio_dibujo() {
    if (!hay) {
        return nullptr;
    }
    static BackendInundar guion(0, 0);
    plt::usar_backend(&guion);
    inicializa_tabla();
    leer_red(actual.p.red, grafo);
    if (!preparar_pantalla().empty()) {
        return nullptr;
    }
    marcar_origen_y_destino(actual.p.origen, actual.p.destino);
    const plt::Framebuffer& fb = plt::pantalla();
    rgba.resize(fb.pixeles.size());
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        const plt::ColorRgb& c = plt::PALETA[fb.pixeles[i] & 15];
        rgba[i] = 0xff000000u | std::uint32_t(c.b) << 16 | std::uint32_t(c.g) << 8 | c.r;
    }
    return reinterpret_cast<const std::uint8_t*>(rgba.data());
}

// The answer checked against the last exercise: {"leida": …, "bien": …, "motivo": …}.
const char* ejercicio_veredicto(const char* respuesta) {
    const Veredicto v = hay ? comprobar_respuesta(actual, respuesta) : Veredicto{};
    texto = std::string("{\"leida\":") + (v.leida ? "true" : "false") +
            ",\"bien\":" + (v.bien ? "true" : "false") + ",\"motivo\":" + cadena_json(v.motivo) +
            "}";
    return texto.c_str();
}
}

// The page: the page's script holds the catalogue (globalThis.grafoIdioma, loaded before the
// program starts); with none, every text is its Spanish.
#include <emscripten.h>
#include <string>
#include <unordered_map>

#include "idioma/idioma.h"

namespace idioma {

namespace {

// clang-format off
EM_JS(char*, traduccion_de_la_pagina, (const char* texto), {
    const idioma = globalThis.grafoIdioma;
    if (!idioma || typeof idioma.traducir !== "function") {
        return 0;
    }
    const original = UTF8ToString(texto);
    const traduccion = idioma.traducir(original);
    if (typeof traduccion !== "string" || traduccion === original) {
        return 0;
    }
    // The page's three programs share no helper to copy a string in: this one needs none.
    const bytes = new TextEncoder().encode(traduccion);
    const copia = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, copia);
    HEAPU8[copia + bytes.length] = 0;
    return copia;
});
// clang-format on

// Each text asked for once: the answer's characters live in the table for the whole run.
const char* traducido(const std::string& clave, const char* texto) {
    static std::unordered_map<std::string, std::string> hechas;
    static std::unordered_map<std::string, bool> sin_traduccion;
    if (auto hecha = hechas.find(clave); hecha != hechas.end()) {
        return hecha->second.c_str();
    }
    if (sin_traduccion.count(clave) != 0) {
        return texto;
    }
    char* traduccion = traduccion_de_la_pagina(clave.c_str());
    if (traduccion == nullptr) {
        sin_traduccion.emplace(clave, true);
        return texto;
    }
    const std::string& guardada = hechas.emplace(clave, traduccion).first->second;
    free(traduccion);
    return guardada.c_str();
}

} // namespace

void iniciar() {}

const char* traducir(const char* texto) { return traducido(texto, texto); }

const char* traducir_en(const char* contexto, const char* texto) {
    return traducido(std::string(contexto) + '\004' + texto, texto);
}

} // namespace idioma

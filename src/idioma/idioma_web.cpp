// The page: the page's script holds the catalogue (globalThis.grafoIdioma, loaded before the
// program starts); with none, every text is its Spanish.
#include <cstddef>
#include <emscripten.h>
#include <string>
#include <unordered_map>
#include <utility>

#include "idioma/idioma.h"

namespace idioma {

namespace {

// The page's translation of a text, asked twice: its length in bytes (-1 when the page has
// none, or no catalogue), then its bytes into the program's memory. Only the runtime's string
// functions are used, which every build of the page has.
// clang-format off
EM_JS(int, largo_de_la_traduccion, (const char* texto), {
    const idioma = globalThis.grafoIdioma;
    if (!idioma || typeof idioma.traducir !== "function") {
        return -1;
    }
    const original = UTF8ToString(texto);
    const traduccion = idioma.traducir(original);
    return typeof traduccion === "string" && traduccion !== original
        ? lengthBytesUTF8(traduccion) : -1;
});
EM_JS(void, copiar_la_traduccion, (const char* texto, char* destino, int largo), {
    stringToUTF8(globalThis.grafoIdioma.traducir(UTF8ToString(texto)), destino, largo + 1);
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
    const int largo = largo_de_la_traduccion(clave.c_str());
    if (largo < 0) {
        sin_traduccion.emplace(clave, true);
        return texto;
    }
    std::string traduccion(std::size_t(largo), '\0');
    copiar_la_traduccion(clave.c_str(), traduccion.data(), largo);
    return hechas.emplace(clave, std::move(traduccion)).first->second.c_str();
}

} // namespace

void iniciar() {}

const char* traducir(const char* texto) { return traducido(texto, texto); }

const char* traducir_en(const char* contexto, const char* texto) {
    return traducido(std::string(contexto) + '\004' + texto, texto);
}

} // namespace idioma

// The native programs: GNU gettext from the C library, domain "grafo".
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <libintl.h>
#include <locale.h>
#include <string>
#include <system_error>

#include "idioma/idioma.h"

// gettext's count of changes of language: raised, it forgets the translations it keeps, as
// its manual says for a language changed while the program runs.
extern "C" int _nl_msg_cat_cntr;

namespace idioma {

namespace {

constexpr const char* DOMINIO = "grafo";

// C, POSIX and C.UTF-8 ask for no language: the program's own Spanish.
bool es_c(const char* nombre) {
    return std::strcmp(nombre, "C") == 0 || std::strcmp(nombre, "POSIX") == 0 ||
           std::strncmp(nombre, "C.", 2) == 0;
}

const char* variable(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor != nullptr && valor[0] != '\0' ? valor : nullptr;
}

// The languages the user asks for, in gettext's order: LANGUAGE, else the messages' locale;
// none under C.
const char* lenguas_pedidas() {
    for (const char* nombre : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* valor = variable(nombre)) {
            return std::strcmp(nombre, "LANGUAGE") == 0 || !es_c(valor) ? valor : nullptr;
        }
    }
    return nullptr;
}

std::string carpeta_de_catalogos() {
    std::error_code error;
    const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return GRAFO_CATALOGOS_INSTALADOS;
    }
    const std::filesystem::path construccion = GRAFO_CARPETA_CONSTRUCCION;
    const auto [fin, resto] =
        std::mismatch(construccion.begin(), construccion.end(), programa.begin(), programa.end());
    if (fin == construccion.end()) {
        return GRAFO_CATALOGOS_CONSTRUCCION;
    }
    // Installed elsewhere than its prefix (a test's or a staging folder): beside the program.
    const std::filesystem::path vecina =
        (programa.parent_path() / GRAFO_CATALOGOS_DESDE_BIN).lexically_normal();
    return std::filesystem::is_directory(vecina, error) ? vecina.string()
                                                        : GRAFO_CATALOGOS_INSTALADOS;
}

// The messages' locale of the program's own texts: C.UTF-8 whatever the user's locale, as a
// fresh system has no other, and gettext reads LANGUAGE under it (never under C). Only the
// lookups take it, each on its thread: the rest of the program keeps the C locale it always
// had, its numbers and the system's own messages (strerror) as they always were.
locale_t locale_de_los_textos() {
    static const locale_t textos = [] {
        locale_t l = newlocale(LC_MESSAGES_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l != static_cast<locale_t>(nullptr)
                   ? l
                   : newlocale(LC_MESSAGES_MASK, "C.utf8", static_cast<locale_t>(nullptr));
    }();
    return textos;
}

const char* buscar(const char* clave) {
    const locale_t textos = locale_de_los_textos();
    if (textos == static_cast<locale_t>(nullptr)) {
        return dgettext(DOMINIO, clave);
    }
    const locale_t antes = uselocale(textos);
    const char* traduccion = dgettext(DOMINIO, clave);
    uselocale(antes);
    return traduccion;
}

} // namespace

void iniciar() {
    // The language asked for by the locale's name goes to LANGUAGE, where gettext reads it
    // under C.UTF-8.
    const char* lenguas = lenguas_pedidas();
    if (lenguas != nullptr && variable("LANGUAGE") == nullptr) {
        setenv("LANGUAGE", lenguas, 1);
    }
    bindtextdomain(DOMINIO, carpeta_de_catalogos().c_str());
    bind_textdomain_codeset(DOMINIO, "UTF-8");
    ++_nl_msg_cat_cntr;
}

const char* traducir(const char* texto) { return buscar(texto); }

const char* traducir_en(const char* contexto, const char* texto) {
    // The catalogue's key of a text with context: the context, EOT, the text (as pgettext).
    const std::string clave = std::string(contexto) + '\004' + texto;
    const char* traduccion = buscar(clave.c_str());
    return traduccion == clave.c_str() ? texto : traduccion;
}

} // namespace idioma

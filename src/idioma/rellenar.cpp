#include "idioma/idioma.h"

#include <cctype>
#include <vector>

namespace idioma {

std::string rellenar(std::string_view plantilla, std::initializer_list<std::string_view> valores) {
    const std::vector<std::string_view> lista(valores);
    std::string salida;
    size_t siguiente = 0;
    for (size_t i = 0; i < plantilla.size(); ++i) {
        const char c = plantilla[i];
        if (c == '{' && i + 1 < plantilla.size() && plantilla[i + 1] == '{') {
            salida += '{';
            ++i;
            continue;
        }
        const size_t cierre = c == '{' ? plantilla.find('}', i) : std::string_view::npos;
        if (cierre == std::string_view::npos) {
            salida += c;
            continue;
        }
        const std::string_view dentro = plantilla.substr(i + 1, cierre - i - 1);
        size_t indice = siguiente;
        bool numero = !dentro.empty();
        for (char d : dentro) {
            numero = numero && std::isdigit(static_cast<unsigned char>(d));
        }
        if (numero) {
            indice = std::stoul(std::string(dentro));
        } else if (!dentro.empty()) {
            salida += c;
            continue;
        } else {
            ++siguiente;
        }
        // A placeholder without its value stays as written, so a faulty catalogue shows itself.
        if (indice < lista.size()) {
            salida += lista[indice];
        } else {
            salida += plantilla.substr(i, cierre - i + 1);
        }
        i = cierre;
    }
    return salida;
}

} // namespace idioma

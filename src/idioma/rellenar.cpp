#include "idioma/idioma.h"

#include <cctype>
#include <optional>
#include <vector>

namespace idioma {

namespace {

// The value a placeholder names by what is inside its braces: "" the next one, a number of a
// few digits that one; none for anything else, which is text.
std::optional<std::size_t> indice_de(std::string_view dentro, std::size_t& siguiente) {
    if (dentro.empty()) {
        return siguiente++;
    }
    if (dentro.size() > 3) {
        return std::nullopt;
    }
    std::size_t indice = 0;
    for (char d : dentro) {
        if (!std::isdigit(static_cast<unsigned char>(d))) {
            return std::nullopt;
        }
        indice = indice * 10 + std::size_t(d - '0');
    }
    return indice;
}

} // namespace

std::string rellenar(std::string_view plantilla, std::initializer_list<std::string_view> valores) {
    const std::vector<std::string_view> lista(valores);
    std::string salida;
    std::size_t siguiente = 0;
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
        if (plantilla.substr(i, 2) == "{{") {
            salida += '{';
            ++i;
            continue;
        }
        const std::size_t cierre =
            plantilla[i] == '{' ? plantilla.find('}', i) : std::string_view::npos;
        const std::optional<std::size_t> indice =
            cierre == std::string_view::npos
                ? std::nullopt
                : indice_de(plantilla.substr(i + 1, cierre - i - 1), siguiente);
        if (!indice) {
            salida += plantilla[i];
            continue;
        }
        // A placeholder without its value stays as written, so a faulty catalogue shows itself.
        salida += *indice < lista.size() ? lista[*indice] : plantilla.substr(i, cierre - i + 1);
        i = cierre;
    }
    return salida;
}

} // namespace idioma

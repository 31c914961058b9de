// The link's reader on any fragment: it must end, and either refuse it with a reason, leaving the
// state as it was, or take it; what it takes must be made again into a fragment that reads back
// to the same state and keeps within the link's bound.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "enlace/enlace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string_view fragmento(reinterpret_cast<const char*>(datos), tamano);
    Estado estado, antes;
    estado.pasada = 42;
    antes = estado;
    std::string error;
    if (!leer_fragmento(fragmento, &estado, &error)) {
        if (error.empty() || !(estado == antes)) {
            std::abort();
        }
        return 0;
    }
    const std::string otro = fragmento_de(estado);
    Estado leido;
    if (otro.size() >= ENLACE_MAXIMO || !leer_fragmento(otro, &leido, &error) ||
        !(leido == estado)) {
        std::abort();
    }
    return 0;
}

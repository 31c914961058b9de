// The network reader on any text: it must end, write nothing outside the matrix, and either
// accept the text or refuse it with one of its messages.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "network/red.h"

namespace {

// The matrix with guard rows before and after it, so a write outside shows as changed guards.
struct Guardada {
    std::int16_t antes[NODOS];
    std::int16_t matriz[NODOS][NODOS];
    std::int16_t despues[NODOS];
};

bool es_mensaje_conocido(const std::string& texto) {
    static const char* const fijos[] = {"se esperaba un numero", "numero de enlaces negativo",
                                        "registro incompleto al final del archivo"};
    for (const char* f : fijos) {
        if (texto == f) {
            return true;
        }
    }
    static const std::string sufijo = " fuera del rango 0..19";
    return texto.rfind("nodo ", 0) == 0 && texto.size() >= sufijo.size() &&
           texto.compare(texto.size() - sufijo.size(), sufijo.size(), sufijo) == 0;
}

void comprobar(bool condicion, const char* que) {
    if (!condicion) {
        std::fprintf(stderr, "fallo: %s\n", que);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    std::string_view texto(reinterpret_cast<const char*>(datos), tamano);
    for (bool todos : {false, true}) {
        Guardada g;
        std::memset(&g, 0x5a, sizeof g);
        std::memset(g.matriz, 0, sizeof g.matriz);
        auto fallos = leer_red(texto, g.matriz, todos);
        for (int i = 0; i < NODOS; ++i) {
            comprobar(g.antes[i] == 0x5a5a && g.despues[i] == 0x5a5a, "escritura fuera");
            for (int j = 0; j < NODOS; ++j) {
                comprobar(g.matriz[i][j] == 0 || g.matriz[i][j] == 1, "valor extrano");
            }
        }
        comprobar(todos || fallos.size() <= 1, "mas de un fallo sin pedirlos todos");
        for (const FalloRed& f : fallos) {
            comprobar(f.linea >= 1 && f.columna >= 1, "posicion");
            comprobar(es_mensaje_conocido(f.texto), "mensaje desconocido");
        }
    }
    return 0;
}

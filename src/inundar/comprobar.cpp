#include "comprobar.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "network/red.h"
#include "network/resumen.h"

int comprobar_red(const char* nombre) {
    std::int16_t m[NODOS][NODOS] = {};
    long long fallos = 0;
    FalloRed ultimo{};
    auto escribir_fallo = [&fallos, &ultimo, nombre](const FalloRed& f) {
        if (++fallos <= FALLOS_LISTADOS) {
            std::fputs(mensaje_fallo(nombre, f).c_str(), stdout);
        }
        ultimo = f;
    };
    std::string error;
    if (!leer_red_de_archivo(nombre, m, true, escribir_fallo, &error)) {
        std::fputs(error.c_str(), stderr);
        return 1;
    }
    // The cut is the last fault, and where the reading stopped: said whatever came before it.
    if (fallos > FALLOS_LISTADOS && es_corte(ultimo)) {
        std::fputs(mensaje_fallo(nombre, ultimo).c_str(), stdout);
        std::printf("Y %lld fallos más: se listan los %lld primeros y el último, donde se corta "
                    "el archivo.\n",
                    fallos - FALLOS_LISTADOS - 1, FALLOS_LISTADOS);
    } else if (fallos > FALLOS_LISTADOS) {
        std::printf("Y %lld fallos más: se listan los %lld primeros.\n", fallos - FALLOS_LISTADOS,
                    FALLOS_LISTADOS);
    }
    if (fallos == 0) {
        std::printf("Sin fallos.\n");
    } else {
        std::printf("Fallos: %lld. El resumen cuenta los enlaces que se pudieron leer.\n", fallos);
    }
    std::fputs(resumen_red(m).c_str(), stdout);
    return fallos == 0 ? 0 : 1;
}

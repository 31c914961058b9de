#include "comprobar.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "network/red.h"
#include "network/resumen.h"

int comprobar_red(const char* nombre) {
    std::int16_t m[NODOS][NODOS] = {};
    long long fallos = 0;
    auto escribir_fallo = [&fallos, nombre](const FalloRed& f) {
        if (++fallos <= FALLOS_LISTADOS) {
            std::fputs(mensaje_fallo(nombre, f).c_str(), stdout);
        }
    };
    std::string error;
    if (!leer_red_de_archivo(nombre, m, true, escribir_fallo, &error)) {
        std::fputs(error.c_str(), stderr);
        return 1;
    }
    if (fallos > FALLOS_LISTADOS) {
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

/*
 * Reads a network file through a callback that prints the first faults as they are met and only
 * counts the rest, then tells how many went unlisted, the total, and a summary of the network
 * read. Faults go to stdout; a failed reading ends at once with its error on stderr.
 */
#include "comprobar.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "idioma/idioma.h"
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
        // Kept for unlisted faults too, since whether the last one is a cut is only asked after
        // the reading.
        ultimo = f;
    };
    std::string error;
    // On false neither total nor summary is written, even if faults were already listed.
    if (!leer_red_de_archivo(nombre, m, true, escribir_fallo, &error)) {
        std::fputs(error.c_str(), stderr);
        return 1;
    }
    // The cut is the last fault, and where the reading stopped: said whatever came before it.
    if (fallos > FALLOS_LISTADOS && es_corte(ultimo)) {
        std::fputs(mensaje_fallo(nombre, ultimo).c_str(), stdout);
        // The cut just printed is not among the missing: of 1005 faults, 1000 were listed and 1005
        // - 1000 - 1 = 4 stay untold.
        std::printf("%s\n", idioma::rellenar(_("Y {} fallos más: se listan los {} primeros y el "
                                               "último, donde se corta el archivo."),
                                             {std::to_string(fallos - FALLOS_LISTADOS - 1),
                                              std::to_string(FALLOS_LISTADOS)})
                                .c_str());
    } else if (fallos > FALLOS_LISTADOS) {
        std::printf("%s\n", idioma::rellenar(_("Y {} fallos más: se listan los {} primeros."),
                                             {std::to_string(fallos - FALLOS_LISTADOS),
                                              std::to_string(FALLOS_LISTADOS)})
                                .c_str());
    }
    if (fallos == 0) {
        std::printf("%s\n", _("Sin fallos."));
    } else {
        std::printf("%s\n",
                    idioma::rellenar(_("Fallos: {}. El resumen cuenta los enlaces que se pudieron "
                                       "leer."),
                                     {std::to_string(fallos)})
                        .c_str());
    }
    std::fputs(resumen_red(m).c_str(), stdout);
    return fallos == 0 ? 0 : 1;
}

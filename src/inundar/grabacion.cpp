#include "grabacion.h"

#include "display/bolas.h"
#include "platform/graficos.h"

namespace plt = plataforma;

Grabacion grabar_gif(const char* nombre, BackendInundar& b, int metodo, int origen, int destino,
                     Resultado& r, std::string& motivo, std::uint64_t limite_bytes) {
    EscritorGif gif;
    if (!abrir_gif(gif, nombre, motivo)) {
        return Grabacion::Fallida;
    }
    // Every frame lasts one pause of the animation.
    cuadro_gif(gif, plt::pantalla().pixeles.data(), PAUSA_MS);
    bool lleno = false;
    b.al_presentar = [&](const plt::Framebuffer& fb) {
        if (tabla_bolas.primera_bola > 0) {
            cuadro_gif(gif, fb.pixeles.data(), PAUSA_MS);
        }
        lleno = gif.bytes > limite_bytes;
        // A file that cannot be written gains nothing from the rest of the run either.
        if (lleno || gif.fallo) {
            b.parar();
        }
    };
    r = ejecutar(b, metodo, origen, destino);
    b.al_presentar = nullptr;
    // The result line comes as the run ends: it is shown by the GIF's hold of its last frame.
    cuadro_gif(gif, plt::pantalla().pixeles.data(), 0);
    if (!cerrar_gif(gif, motivo)) {
        return Grabacion::Fallida;
    }
    // Full at the very pause where the run ended by itself is no cut.
    bool cortada = lleno && r.resumen.fin == FinEjecucion::Interrumpida;
    return cortada ? Grabacion::Cortada : Grabacion::Completa;
}

#include "grabacion.h"

#include "display/bolas.h"
#include "platform/graficos.h"

namespace plt = plataforma;

namespace {
// Every frame lasts one pause of the animation; GIF counts time in hundredths of a second.
constexpr int CENTESIMAS_POR_CUADRO = PAUSA_MS / 10;
} // namespace

Grabacion grabar_gif(const char* nombre, BackendInundar& b, int metodo, int origen, int destino,
                     Resultado& r, std::string& motivo, std::uint64_t limite_bytes) {
    EscritorGif gif;
    if (!abrir_gif(gif, nombre, motivo)) {
        return Grabacion::Fallida;
    }
    cuadro_gif(gif, plt::pantalla().pixeles.data(), CENTESIMAS_POR_CUADRO);
    bool lleno = false;
    b.al_presentar = [&](const plt::Framebuffer& fb) {
        if (tabla_bolas.primera_bola > 0) {
            cuadro_gif(gif, fb.pixeles.data(), CENTESIMAS_POR_CUADRO);
        }
        lleno = gif.bytes > limite_bytes;
        // A file that cannot be written gains nothing from the rest of the run either.
        if (lleno || gif.fallo) {
            b.parar();
        }
    };
    r = ejecutar(b, metodo, origen, destino);
    b.al_presentar = nullptr;
    cuadro_gif(gif, plt::pantalla().pixeles.data(), CENTESIMAS_POR_CUADRO);
    if (!cerrar_gif(gif, motivo)) {
        return Grabacion::Fallida;
    }
    // Full at the very pause where the run ended by itself is no cut.
    bool cortada = lleno && r.resumen.fin == FinEjecucion::Interrumpida;
    return cortada ? Grabacion::Cortada : Grabacion::Completa;
}

#include "ejecucion.h"

#include "control/programa.h"
#include "display/bolas.h"
#include "display/dibujo.h"
#include "network/red.h"
#include "platform/consola.h"
#include "platform/graficos.h"

namespace plt = plataforma;

std::vector<plt::Tecla> BackendInundar::esperar(int ms) {
    std::vector<plt::Tecla> recibidas = BackendGuion::esperar(ms);
    if (parar_ || ms_esperados() - inicio_ms_ > limite_ms_) {
        recibidas.push_back({plt::TipoTecla::Escape, 0});
    }
    return recibidas;
}

long BackendInundar::segundos() {
    return reloj_ + static_cast<long>((ms_esperados() - inicio_ms_) / 1000);
}

std::string preparar_pantalla() {
    if (std::string error = dibujar_grafo(); !error.empty()) {
        return error;
    }
    plt::window(2, 2, 79, 5);
    plt::textcolor(0);
    return "";
}

Resultado ejecutar(BackendInundar& b, int metodo, int origen, int destino) {
    b.empezar_ejecucion();
    simular(metodo, origen, destino);
    return {metodo, origen, destino, ultima_ejecucion};
}

namespace {

// What lies under a node's icon, which holds everything its mark changes: the square where
// the picture stamps the icon, in the image layout of getimage.
constexpr int ANCHO_ICONO = 29, ALTO_ICONO = 31;
struct FondoIcono {
    int x, y;
    unsigned char imagen[4 + ANCHO_ICONO * ALTO_ICONO];
};

void guardar(FondoIcono& f, int nodo) {
    f.x = red[nodo].posicionx - 14;
    f.y = red[nodo].posiciony - 15;
    plt::getimage(f.x, f.y, f.x + ANCHO_ICONO - 1, f.y + ALTO_ICONO - 1, f.imagen);
}

// A run that leaves the picture unmarked again: the balls are gone after every pass, so only
// the two icons need putting back, not the whole network drawn anew.
Resultado ejecutar_sin_marcas(BackendInundar& b, int metodo, int origen, int destino) {
    FondoIcono o, d;
    guardar(o, origen);
    guardar(d, destino);
    Resultado r = ejecutar(b, metodo, origen, destino);
    plt::putimage(d.x, d.y, d.imagen, plt::COPY_PUT);
    plt::putimage(o.x, o.y, o.imagen, plt::COPY_PUT);
    return r;
}

} // namespace

void ejecutar_todos(BackendInundar& b, const bool metodos[NUM_METODOS + 1],
                    const std::function<bool(const Resultado&)>& al_terminar) {
    // No picture comes out of these runs: the balls need not be drawn.
    mostrar_bolas(false);
    bool seguir = true;
    for (const Metodo& m : METODOS) {
        for (int origen = 0; seguir && metodos[m.numero] && origen < NODOS; ++origen) {
            for (int destino = 0; seguir && destino < NODOS; ++destino) {
                if (destino != origen) {
                    seguir = al_terminar(ejecutar_sin_marcas(b, m.numero, origen, destino));
                }
            }
        }
    }
    mostrar_bolas(true);
}

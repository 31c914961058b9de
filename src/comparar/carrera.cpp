#include "carrera.h"

#include <algorithm>
#include <cstring>

#include "display/bolas.h"
#include "display/dibujo.h"
#include "platform/consola.h"
#include "platform/graficos.h"
#include "simulacion/simulacion.h"

namespace plt = plataforma;

namespace {

// Adds the screen as the next frame: only what changed since `ultima`, the screen of the frame
// before (empty for the first).
void grabar(GrabacionDeMetodo& g, std::vector<std::uint8_t>& ultima, const plt::Framebuffer& fb,
            std::int64_t paquetes) {
    const std::uint8_t* ahora = fb.pixeles.data();
    plt::Rect zona{0, 0, plt::ANCHO - 1, plt::ALTO - 1};
    if (!ultima.empty()) {
        zona = zona_cambiada(ultima.data(), ahora, plt::ANCHO, plt::ALTO);
    }
    CuadroDeMetodo c{zona, {}, paquetes};
    for (int y = zona.y1; !zona.vacio() && y <= zona.y2; ++y) {
        c.pixeles.insert(c.pixeles.end(), ahora + y * plt::ANCHO + zona.x1,
                         ahora + y * plt::ANCHO + zona.x2 + 1);
    }
    g.cuadros.push_back(std::move(c));
    ultima.assign(fb.pixeles.begin(), fb.pixeles.end());
}

GrabacionDeMetodo grabar_metodo(BackendInundar& b, const Metodo& m, int origen, int destino) {
    GrabacionDeMetodo g{&m, {}, {}};
    std::vector<std::uint8_t> ultima;
    preparar_pantalla();
    marcar_origen_y_destino(origen, destino);
    grabar(g, ultima, plt::pantalla(), 1);
    b.al_presentar = [&](const plt::Framebuffer& fb) {
        if (tabla_bolas.primera_bola > 0) {
            grabar(g, ultima, fb, paquetes_hasta_ahora());
        }
    };
    g.resultado = ejecutar(b, m.numero, origen, destino);
    b.al_presentar = nullptr;
    grabar(g, ultima, plt::pantalla(), g.resultado.resumen.total_paquetes);
    return g;
}

void poner(Mosaico& mo, int panel, const CuadroDeMetodo& c) {
    const int ancho = c.zona.x2 - c.zona.x1 + 1;
    for (int y = c.zona.y1; !c.zona.vacio() && y <= c.zona.y2; ++y) {
        std::memcpy(&mo.pixeles[static_cast<std::size_t>(y_panel(panel) + y) * mo.ancho +
                                x_panel(panel) + c.zona.x1],
                    &c.pixeles[static_cast<std::size_t>(y - c.zona.y1) * ancho], ancho);
    }
}

void escribir_en(int columna, int fila, const char* texto) {
    plt::gotoxy(columna, fila);
    plt::printf("%s", texto);
}

// Written in the dialogue's text window of the screen as grafo writes there, then copied into
// the panel.
void poner_banda(Mosaico& mo, int panel, const Metodo& m, const Banda& banda) {
    plt::window(2, 2, 79, 5);
    plt::textcolor(0);
    plt::clrscr();
    escribir_en(25, 1, m.menu);
    if (banda.paquetes >= 0) {
        plt::gotoxy(25, 2);
        escribir_resultado(banda.paquetes);
    }
    if (banda.fin == FinEjecucion::Interrumpida) {
        escribir_en(25, 3, "Simulación interrumpida.");
    } else if (banda.fin == FinEjecucion::ColaLlena) {
        escribir_en(25, 3, "Simulación detenida: cola de paquetes llena.");
    }
    const int x1 = plt::ANCHO_CELDA, x2 = 79 * plt::ANCHO_CELDA - 1;
    copiar_pantalla(mo, panel, plt::pantalla(), plt::ALTO_CELDA, 5 * plt::ALTO_CELDA - 1, x1, x2);
}

Banda banda_de(const GrabacionDeMetodo& g, std::size_t cuadro) {
    if (cuadro == 0) {
        return {};
    }
    bool ultimo = cuadro + 1 == g.cuadros.size();
    return {g.cuadros[cuadro].paquetes, ultimo ? g.resultado.resumen.fin : FinEjecucion::Fin};
}

// The next frame over the one shown. A method that has finished holds its last frame.
void componer_siguiente(Carrera& c) {
    const std::size_t k = c.compuestos++;
    for (std::size_t i = 0; i < c.metodos.size(); ++i) {
        const GrabacionDeMetodo& g = c.metodos[i];
        if (k >= g.cuadros.size()) {
            continue;
        }
        poner(c.mosaico, static_cast<int>(i), g.cuadros[k]);
        if (Banda banda = banda_de(g, k); !(banda == c.bandas[i])) {
            poner_banda(c.mosaico, static_cast<int>(i), *g.metodo, banda);
            c.bandas[i] = banda;
        }
    }
}

} // namespace

Carrera grabar_carrera(BackendInundar& b, const bool metodos[NUM_METODOS + 1], int origen,
                       int destino) {
    Carrera c;
    for (const Metodo& m : METODOS) {
        if (metodos[m.numero]) {
            c.metodos.push_back(grabar_metodo(b, m, origen, destino));
            c.cuadros = std::max(c.cuadros, c.metodos.back().cuadros.size());
        }
    }
    return c;
}

const Mosaico& cuadro_de_carrera(Carrera& c, std::size_t k) {
    if (c.compuestos == 0 || k + 1 < c.compuestos) {
        c.mosaico = mosaico(static_cast<int>(c.metodos.size()));
        c.compuestos = 0;
        // Drawn afresh the first time.
        c.bandas.assign(c.metodos.size(), Banda{-2});
    }
    while (c.compuestos <= k) {
        componer_siguiente(c);
    }
    return c.mosaico;
}

void carrera_en_gif(Carrera& c, int pausa_ms,
                    const std::function<void(const std::uint8_t* pixeles, long long ms)>& cuadro) {
    for (std::size_t k = 0; k < c.cuadros; ++k) {
        cuadro(cuadro_de_carrera(c, k).pixeles.data(), k + 1 < c.cuadros ? pausa_ms : 0);
    }
}

std::vector<Resultado> resultados_de(const Carrera& c) {
    std::vector<Resultado> r;
    for (const GrabacionDeMetodo& g : c.metodos) {
        r.push_back(g.resultado);
    }
    return r;
}

#include "carrera.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/bolas.h"
#include "display/dibujo.h"
#include "imagenes/gif.h"
#include "lienzo.h"
#include "platform/consola.h"
#include "platform/graficos.h"

namespace plt = plataforma;

namespace {

// One frame of a method's animation: what changed since its previous frame, and the count that
// goes with it.
struct Cuadro {
    plt::Rect zona;
    std::vector<std::uint8_t> pixeles; // the zone, row by row
    std::int32_t paquetes;
};

struct Grabacion {
    const Metodo* metodo;
    std::vector<Cuadro> cuadros; // the marked picture, every pass with balls, the result
    Resultado resultado;
    std::vector<std::uint8_t> ultima; // the screen of the last frame, while recording
};

void grabar(Grabacion& g, const plt::Framebuffer& fb, std::int32_t paquetes) {
    const std::uint8_t* ahora = fb.pixeles.data();
    plt::Rect zona{0, 0, plt::ANCHO - 1, plt::ALTO - 1};
    if (!g.ultima.empty()) {
        zona = zona_cambiada(g.ultima.data(), ahora, plt::ANCHO, plt::ALTO);
    }
    Cuadro c{zona, {}, paquetes};
    for (int y = zona.y1; !zona.vacio() && y <= zona.y2; ++y) {
        c.pixeles.insert(c.pixeles.end(), ahora + y * plt::ANCHO + zona.x1,
                         ahora + y * plt::ANCHO + zona.x2 + 1);
    }
    g.cuadros.push_back(std::move(c));
    g.ultima.assign(fb.pixeles.begin(), fb.pixeles.end());
}

// The run of one method recorded frame by frame, as --gif records it.
Grabacion grabar_metodo(const Opciones& op, BackendInundar& b, const Metodo& m) {
    Grabacion g{&m, {}, {}, {}};
    preparar_pantalla();
    marcar_origen_y_destino(op.origen, op.destino);
    grabar(g, plt::pantalla(), 1);
    b.al_presentar = [&g](const plt::Framebuffer& fb) {
        if (tabla_bolas.primera_bola > 0) {
            grabar(g, fb, paquetes_hasta_ahora());
        }
    };
    g.resultado = ejecutar(b, m.numero, op.origen, op.destino);
    b.al_presentar = nullptr;
    grabar(g, plt::pantalla(), g.resultado.resumen.total_paquetes);
    g.ultima.clear();
    return g;
}

void poner(Mosaico& mo, int panel, const Cuadro& c) {
    const int ancho = c.zona.x2 - c.zona.x1 + 1;
    for (int y = c.zona.y1; !c.zona.vacio() && y <= c.zona.y2; ++y) {
        std::memcpy(&mo.pixeles[static_cast<std::size_t>(y_panel(panel) + y) * mo.ancho +
                                x_panel(panel) + c.zona.x1],
                    &c.pixeles[static_cast<std::size_t>(y - c.zona.y1) * ancho], ancho);
    }
}

// What the text band of a panel says: the method, then its count once the run has started,
// then how it ended when it did not end by itself.
struct Banda {
    std::int32_t paquetes = -1; // -1 before the run starts
    FinEjecucion fin = FinEjecucion::Fin;
    bool operator==(const Banda&) const = default;
};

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
        plt::printf("Numero de paquetes transmitidos : %d", static_cast<int>(banda.paquetes));
    }
    if (banda.fin == FinEjecucion::Interrumpida) {
        escribir_en(25, 3, "Simulación interrumpida.");
    } else if (banda.fin == FinEjecucion::ColaLlena) {
        escribir_en(25, 3, "Simulación detenida: cola de paquetes llena.");
    }
    const int x1 = plt::ANCHO_CELDA, x2 = 79 * plt::ANCHO_CELDA - 1;
    copiar_pantalla(mo, panel, plt::pantalla(), plt::ALTO_CELDA, 5 * plt::ALTO_CELDA - 1, x1, x2);
}

Banda banda_de(const Grabacion& g, std::size_t cuadro) {
    if (cuadro == 0) {
        return {};
    }
    bool ultimo = cuadro + 1 == g.cuadros.size();
    return {g.cuadros[cuadro].paquetes, ultimo ? g.resultado.resumen.fin : FinEjecucion::Fin};
}

} // namespace

const char* correr_carrera(const Opciones& op, BackendInundar& b,
                           std::vector<Resultado>& resultados, std::string& motivo) {
    Mosaico mo = mosaico(metodos_elegidos(op));
    EscritorGif gif;
    gif.ancho = mo.ancho;
    gif.alto = mo.alto;
    if (!abrir_gif(gif, op.carrera, motivo)) {
        return op.carrera;
    }
    std::vector<Grabacion> grabaciones;
    Mosaico primero;
    std::size_t cuadros = 0;
    for (const Metodo& m : METODOS) {
        if (op.metodos[m.numero]) {
            grabaciones.push_back(grabar_metodo(op, b, m));
            resultados.push_back(grabaciones.back().resultado);
            cuadros = std::max(cuadros, grabaciones.back().cuadros.size());
        }
    }
    // Drawn afresh the first time.
    std::vector<Banda> bandas(grabaciones.size(), Banda{-2});
    for (std::size_t k = 0; k < cuadros; ++k) {
        // A method that has finished holds its last frame.
        for (std::size_t i = 0; i < grabaciones.size(); ++i) {
            if (k >= grabaciones[i].cuadros.size()) {
                continue;
            }
            poner(mo, static_cast<int>(i), grabaciones[i].cuadros[k]);
            if (Banda banda = banda_de(grabaciones[i], k); !(banda == bandas[i])) {
                poner_banda(mo, static_cast<int>(i), *grabaciones[i].metodo, banda);
                bandas[i] = banda;
            }
        }
        // The PNG is the first frame, written once the GIF is in place: one file is made at
        // a time.
        if (k == 0) {
            primero = mo;
        }
        // Every frame lasts one pause of the animation, as in --gif.
        cuadro_gif(gif, mo.pixeles.data(), PAUSA_MS / 10);
    }
    if (!cerrar_gif(gif, motivo)) {
        return op.carrera;
    }
    if (op.png != nullptr && !escribir_png(op.png, primero, motivo)) {
        return op.png;
    }
    return nullptr;
}

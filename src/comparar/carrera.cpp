#include "carrera.h"

#include <algorithm>
#include <cstring>

#include "display/bolas.h"
#include "display/dibujo.h"
#include "idioma/idioma.h"
#include "platform/consola.h"
#include "platform/graficos.h"
#include "simulacion/simulacion.h"

namespace plt = plataforma;

namespace {

// Two runs closer than this are kept as one: a run's header costs about as much.
constexpr int HUECO_MINIMO = 4;

// The room the result frame may need, whatever the passes took: every pixel of the screen
// changed, with a run a row.
constexpr std::size_t RESERVA_ULTIMO_CUADRO = plt::ALTO * (plt::ANCHO + 8);

void poner_varint(std::vector<std::uint8_t>& v, std::size_t n) {
    for (; n >= 0x80; n >>= 7) {
        v.push_back(static_cast<std::uint8_t>((n & 0x7f) | 0x80));
    }
    v.push_back(static_cast<std::uint8_t>(n));
}

std::size_t leer_varint(const std::uint8_t*& p) {
    std::size_t n = 0;
    for (int desplazamiento = 0;; desplazamiento += 7) {
        const std::uint8_t byte = *p++;
        n |= static_cast<std::size_t>(byte & 0x7f) << desplazamiento;
        if ((byte & 0x80) == 0) {
            return n;
        }
    }
}

// The runs of row `y` where `ahora` differs from `antes`, columns x1..x2; `fin` is where the
// last run written ended, as a position of the screen.
void runs_de_fila(std::vector<std::uint8_t>& v, std::size_t& fin, const std::uint8_t* antes,
                  const std::uint8_t* ahora, int y, int x1, int x2) {
    const std::size_t fila = static_cast<std::size_t>(y) * plt::ANCHO;
    for (int x = x1; x <= x2;) {
        if (antes != nullptr && antes[fila + x] == ahora[fila + x]) {
            ++x;
            continue;
        }
        int ultimo = x;
        for (int k = x + 1; k <= x2 && k - ultimo <= HUECO_MINIMO; ++k) {
            if (antes == nullptr || antes[fila + k] != ahora[fila + k]) {
                ultimo = k;
            }
        }
        poner_varint(v, fila + x - fin);
        poner_varint(v, ultimo - x + 1);
        v.insert(v.end(), ahora + fila + x, ahora + fila + ultimo + 1);
        fin = fila + ultimo + 1;
        x = ultimo + 1;
    }
}

// The runs of what changed from `antes`, the screen of the frame before (empty for the first,
// which is kept whole).
void runs_del_cuadro(std::vector<std::uint8_t>& v, const std::vector<std::uint8_t>& antes,
                     const plt::Framebuffer& fb) {
    v.clear();
    const std::uint8_t* ahora = fb.pixeles.data();
    plt::Rect zona{0, 0, plt::ANCHO - 1, plt::ALTO - 1};
    if (!antes.empty()) {
        zona = zona_cambiada(antes.data(), ahora, plt::ANCHO, plt::ALTO);
    }
    std::size_t fin = 0;
    for (int y = zona.y1; !zona.vacio() && y <= zona.y2; ++y) {
        runs_de_fila(v, fin, antes.empty() ? nullptr : antes.data(), ahora, y, zona.x1, zona.x2);
    }
}

// Room for `n` more elements without passing `maximo`, growing as a vector does.
template <typename T> bool hay_sitio(std::vector<T>& v, std::size_t n, std::size_t maximo) {
    if (v.size() + n <= v.capacity()) {
        return true;
    }
    const std::size_t nueva = std::min(std::max(v.size() + n, 2 * v.capacity()), maximo);
    if (nueva < v.size() + n) {
        return false;
    }
    v.reserve(nueva);
    return true;
}

// A method's record as it is made: the screen of the frame before, the runs of the next, and
// what the record may take.
struct Grabador {
    GrabacionDeMetodo g;
    std::vector<std::uint8_t> ultima;
    std::vector<std::uint8_t> runs;
    std::size_t max_cuadros;
    std::size_t max_cambios;

    Grabador(const Metodo& m, std::size_t cuota)
        : g{&m, {}, {}, {}, cuota}, max_cuadros(cuota / 16 / sizeof(CuadroDeMetodo)),
          max_cambios(cuota - cuota / 16) {}

    // Adds the screen as the next frame. A pass that does not fit beside the room kept for the
    // result frame is not added (false); the first and the result frames always are.
    bool grabar(const plt::Framebuffer& fb, std::int64_t paquetes, bool siempre) {
        runs_del_cuadro(runs, ultima, fb);
        // The room is made within the share for the first and the result frames too: the
        // passes leave what the result frame needs.
        const bool hay_cuadro = hay_sitio(g.cuadros, siempre ? 1 : 2, max_cuadros);
        const bool hay_cambios = hay_sitio(g.cambios, runs.size(), max_cambios);
        const bool queda_reserva =
            g.cambios.size() + runs.size() + RESERVA_ULTIMO_CUADRO <= max_cambios;
        if (!siempre && !(hay_cuadro && hay_cambios && queda_reserva)) {
            return false;
        }
        g.cuadros.push_back({static_cast<std::uint32_t>(g.cambios.size()), paquetes});
        g.cambios.insert(g.cambios.end(), runs.begin(), runs.end());
        ultima.assign(fb.pixeles.begin(), fb.pixeles.end());
        return true;
    }
};

// The method's run from the marked picture to its result, recorded within `cuota` bytes; with
// `hasta` > 0 the run stops at its frame `hasta`.
GrabacionDeMetodo grabar_metodo(BackendInundar& b, const Metodo& m, int origen, int destino,
                                std::size_t cuota, std::size_t hasta = 0) {
    Grabador gr(m, cuota);
    preparar_pantalla();
    marcar_origen_y_destino(origen, destino);
    gr.grabar(plt::pantalla(), 1, true);
    b.al_presentar = [&](const plt::Framebuffer& fb) {
        if (tabla_bolas.primera_bola == 0 || gr.g.cortada) {
            return;
        }
        if (!gr.grabar(fb, paquetes_hasta_ahora(), false)) {
            gr.g.cortada = true;
            b.parar();
        } else if (gr.g.cuadros.size() == hasta + 1) {
            b.parar();
        }
    };
    gr.g.resultado = ejecutar(b, m.numero, origen, destino);
    b.al_presentar = nullptr;
    gr.g.pasada_entrega = b.marcador().pasada_entrega;
    gr.g.pasada_pico = b.marcador().pasada_pico;
    gr.grabar(plt::pantalla(), gr.g.resultado.resumen.total_paquetes, true);
    std::vector<std::uint8_t>().swap(gr.ultima);
    return std::move(gr.g);
}

// Frame `k` of the record over the panel, which shows the frame before.
void poner(Mosaico& mo, int panel, const GrabacionDeMetodo& g, std::size_t k) {
    const std::uint8_t* p = g.cambios.data() + g.cuadros[k].inicio;
    const std::uint8_t* fin =
        g.cambios.data() + (k + 1 < g.cuadros.size() ? g.cuadros[k + 1].inicio : g.cambios.size());
    const std::size_t x0 = x_panel(panel), y0 = y_panel(panel);
    std::size_t posicion = 0;
    while (p < fin) {
        posicion += leer_varint(p);
        const std::size_t largo = leer_varint(p);
        const std::size_t y = posicion / plt::ANCHO, x = posicion % plt::ANCHO;
        std::memcpy(&mo.pixeles[(y0 + y) * mo.ancho + x0 + x], p, largo);
        p += largo;
        posicion += largo;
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
    escribir_en(25, 1, _(m.menu));
    if (banda.paquetes >= 0) {
        plt::gotoxy(25, 2);
        escribir_resultado(banda.paquetes);
    }
    if (banda.fin == FinEjecucion::Interrumpida) {
        escribir_en(25, 3, _("Simulación interrumpida."));
    } else if (banda.fin == FinEjecucion::ColaLlena) {
        escribir_en(25, 3, _("Simulación detenida: cola de paquetes llena."));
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
        poner(c.mosaico, static_cast<int>(i), g, k);
        if (Banda banda = banda_de(g, k); !(banda == c.bandas[i])) {
            poner_banda(c.mosaico, static_cast<int>(i), *g.metodo, banda);
            c.bandas[i] = banda;
        }
    }
}

} // namespace

std::size_t cuadro_de_pasada(const GrabacionDeMetodo& g, std::int64_t pasada) {
    const std::size_t ultimo = g.cuadros.empty() ? 0 : g.cuadros.size() - 1;
    return std::min(static_cast<std::size_t>(std::max<std::int64_t>(pasada, 0)), ultimo);
}

std::string marcas_de_la_carrera(const Carrera& c) {
    std::string marcas;
    for (const GrabacionDeMetodo& g : c.metodos) {
        const auto cuadro = [&g](std::int64_t pasada) {
            return pasada > 0 ? std::to_string(cuadro_de_pasada(g, pasada) + 1) : "0";
        };
        marcas += (marcas.empty() ? "{" : ",{") +
                  ("\"pasada_entrega\":" + std::to_string(g.pasada_entrega)) +
                  (",\"cuadro_entrega\":" + cuadro(g.pasada_entrega)) +
                  (",\"pasada_pico\":" + std::to_string(g.pasada_pico)) +
                  (",\"cuadro_pico\":" + cuadro(g.pasada_pico)) +
                  (",\"en_vuelo\":" + std::to_string(g.resultado.resumen.max_en_vuelo)) +
                  (",\"pasadas\":" + std::to_string(g.resultado.resumen.pasadas)) +
                  (",\"cuadro_fin\":" + std::to_string(g.cuadros.size())) + "}";
    }
    return "\"marcas\":[" + marcas + "]";
}

std::size_t memoria_de(const GrabacionDeMetodo& g) {
    return g.cambios.capacity() + g.cuadros.capacity() * sizeof(CuadroDeMetodo);
}

Carrera grabar_carrera(BackendInundar& b, const bool metodos[NUM_METODOS + 1], int origen,
                       int destino, std::size_t memoria) {
    Carrera c;
    std::size_t quedan = 0;
    for (const Metodo& m : METODOS) {
        quedan += metodos[m.numero] ? 1 : 0;
    }
    c.primera_serie = b.en_vuelo.size();
    std::size_t libre = memoria;
    for (const Metodo& m : METODOS) {
        if (metodos[m.numero]) {
            c.metodos.push_back(grabar_metodo(b, m, origen, destino, libre / quedan--));
            libre -= std::min(libre, memoria_de(c.metodos.back()));
            c.cuadros = std::max(c.cuadros, c.metodos.back().cuadros.size());
        }
    }
    return c;
}

void cortar_carrera(Carrera& c, BackendInundar& b, std::size_t k) {
    c.cuadros = 0;
    for (std::size_t i = 0; i < c.metodos.size(); ++i) {
        GrabacionDeMetodo& g = c.metodos[i];
        if (g.cuadros.size() > k + 1) {
            const Metodo& m = *g.metodo;
            const Resultado r = g.resultado;
            const std::size_t cuota = g.cuota;
            g = GrabacionDeMetodo{};
            g = grabar_metodo(b, m, r.origen, r.destino, cuota, std::max<std::size_t>(k, 1));
            if (b.grabar_en_vuelo) {
                b.en_vuelo[c.primera_serie + i] = std::move(b.en_vuelo.back());
                b.en_vuelo.pop_back();
            }
        }
        c.cuadros = std::max(c.cuadros, g.cuadros.size());
    }
}

bool carrera_cortada(const Carrera& c) {
    return std::any_of(c.metodos.begin(), c.metodos.end(),
                       [](const GrabacionDeMetodo& g) { return g.cortada; });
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

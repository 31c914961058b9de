// The flooding runs on the scripted back end: the work of a run without its pauses.

#include <benchmark/benchmark.h>

#include <string>

#include "control/editor.h"
#include "display/bolas.h"
#include "display/dibujo.h"
#include "flooding/inundacion.h"
#include "network/red.h"
#include "platform/guion.h"
#include "simulacion/explicacion.h"

namespace {

void cargar(const char* nombre) {
    std::string texto;
    std::string ruta = std::string(CARPETA_EJEMPLOS) + "/" + nombre;
    if (!leer_archivo(ruta.c_str(), &texto)) {
        std::abort();
    }
    inicializa_tabla();
    leer_red(texto, grafo);
}

// Method 1 from 7 to 15 on the grid with diagonals: 166,793 packets, 133,275 in flight.
void BM_simple_diagonales_7_15(benchmark::State& state) {
    plataforma::BackendGuion guion;
    plataforma::usar_backend(&guion);
    cargar("malla_diagonales.txt");
    dibujar_grafo();
    for (auto _ : state) {
        benchmark::DoNotOptimize(inundacion1(7, 15));
    }
    state.counters["paquetes"] = ultima_ejecucion.total_paquetes;
}
BENCHMARK(BM_simple_diagonales_7_15)->Unit(benchmark::kMillisecond);

// The same run as the window's dialogue runs it, explain mode's figures heard from its events;
// with `Arg(1)` the mode is on, its marks drawn over a copy of every screen shown.
void BM_simple_diagonales_7_15_explicado(benchmark::State& state) {
    plataforma::BackendGuion guion;
    plataforma::usar_backend(&guion);
    cargar("malla_diagonales.txt");
    dibujar_grafo();
    plataforma::usar_explicacion(marcar_explicacion);
    if (state.range(0) == 1) {
        plataforma::alternar_explicacion();
    }
    for (auto _ : state) {
        empezar_explicacion();
        benchmark::DoNotOptimize(inundacion1(7, 15));
        acabar_explicacion();
    }
    if (plataforma::explicando()) {
        plataforma::alternar_explicacion();
    }
    state.counters["paquetes"] = ultima_ejecucion.total_paquetes;
}
BENCHMARK(BM_simple_diagonales_7_15_explicado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// All four methods over the 380 ordered pairs of the full grid.
void BM_todos_malla(benchmark::State& state) {
    plataforma::BackendGuion guion;
    plataforma::usar_backend(&guion);
    cargar("malla.txt");
    dibujar_grafo();
    for (auto _ : state) {
        for (const Metodo& m : METODOS) {
            for (int o = 0; o < NODOS; ++o) {
                for (int d = 0; d < NODOS; ++d) {
                    if (o == d) {
                        continue;
                    }
                    benchmark::DoNotOptimize(m.inundacion(o, d));
                }
            }
        }
    }
}
BENCHMARK(BM_todos_malla)->Unit(benchmark::kMillisecond);

// The same runs as inundar makes them when it makes no picture: the nodes placed, nothing drawn.
void BM_todos_malla_sin_imagen(benchmark::State& state) {
    plataforma::BackendGuion guion;
    plataforma::usar_backend(&guion);
    cargar("malla.txt");
    colocar_nodos();
    mostrar_bolas(false);
    for (auto _ : state) {
        for (const Metodo& m : METODOS) {
            for (int o = 0; o < NODOS; ++o) {
                for (int d = 0; d < NODOS; ++d) {
                    if (o != d) {
                        benchmark::DoNotOptimize(m.inundacion(o, d));
                    }
                }
            }
        }
    }
    mostrar_bolas(true);
}
BENCHMARK(BM_todos_malla_sin_imagen)->Unit(benchmark::kMillisecond);

void BM_simple_diagonales_7_15_sin_imagen(benchmark::State& state) {
    plataforma::BackendGuion guion;
    plataforma::usar_backend(&guion);
    cargar("malla_diagonales.txt");
    colocar_nodos();
    mostrar_bolas(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(inundacion1(7, 15));
    }
    mostrar_bolas(true);
}
BENCHMARK(BM_simple_diagonales_7_15_sin_imagen)->Unit(benchmark::kMillisecond);

// One link clicked in and out again on the grid with diagonals: four clicks, each redrawing the
// network and its 110 links, as the window does at a click.
void BM_editar_un_enlace(benchmark::State& state) {
    plataforma::BackendGuion guion;
    plataforma::usar_backend(&guion);
    cargar("malla_diagonales.txt");
    dibujar_grafo();
    empezar_edicion();
    const plataforma::Tecla clics[] = {plataforma::clic(107, 168), plataforma::clic(535, 402)};
    for (auto _ : state) {
        for (int vez = 0; vez < 2; ++vez) {
            for (const plataforma::Tecla& t : clics) {
                atender_edicion(t);
            }
        }
    }
}
BENCHMARK(BM_editar_un_enlace)->Unit(benchmark::kMicrosecond);

} // namespace

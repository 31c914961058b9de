// One drawing pass of the window program: N balls stamped over the picture, the frame shown in
// the window, the balls erased; the 120 ms pause left out. It needs an X display:
// bench/con_xvfb.sh gives it one of its own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/bolas.h"
#include "display/dibujo.h"
#include "flooding/inundacion.h"
#include "flooding/transito.h"
#include "network/red.h"
#include "platform/backend.h"
#include "platform/framebuffer.h"
#include "platform/sdl/backend_sdl.h"
#include "queue/cola.h"

namespace {

struct Enlace {
    int origen, destino;
};

// The links of the grid with diagonals, where the balls of the passes travel.
std::vector<Enlace> enlaces;

bool cargar(const char* nombre) {
    std::string texto;
    const std::string ruta = std::string(CARPETA_EJEMPLOS) + "/" + nombre;
    if (!leer_archivo(ruta.c_str(), &texto)) {
        return false;
    }
    inicializa_tabla();
    leer_red(texto, grafo);
    for (int o = 0; o < NODOS; ++o) {
        for (int d = 0; d < NODOS; ++d) {
            if (grafo[o][d] == 1) {
                enlaces.push_back({o, d});
            }
        }
    }
    return enlaces.size() * 3 >= MAX_BOLAS;
}

// Ball i rides link i mod L, a third of the link further on for every round of the links, so
// that the N squares are distinct; every pass moves each ball one step on, as a run does. The
// first step (on the node) is skipped, as there the balls of one node share a square.
void pasada(int n, int numero) {
    const int total = int(enlaces.size());
    for (int i = 0; i < n; ++i) {
        const Enlace& e = enlaces[std::size_t(i % total)];
        const int etapa = 1 + (numero + 3 * (i / total)) % 9;
        Crear(&c);
        Meter(&c,
              paquetes{std::int16_t(e.origen), std::int16_t(e.destino), std::int16_t(etapa), 0});
        dibujar_paquete(Consultar(&c));
    }
    Crear(&c);
    benchmark::DoNotOptimize(plataforma::delay(0));
    quitar_bolas();
}

void BM_pasada_ventana(benchmark::State& state) {
    const int n = int(state.range(0));
    int numero = 0;
    for (auto _ : state) {
        pasada(n, numero++);
    }
    state.counters["bolas"] = n;
}
BENCHMARK(BM_pasada_ventana)->Arg(3)->Arg(62)->Arg(300)->Unit(benchmark::kMicrosecond);

// What a pass must stay well clear of: the whole 640 x 480 frame shown anew.
void BM_cuadro_entero(benchmark::State& state) {
    for (auto _ : state) {
        plataforma::pantalla().cambios.dibujo(0, 0, plataforma::ANCHO - 1, plataforma::ALTO - 1);
        benchmark::DoNotOptimize(plataforma::delay(0));
    }
}
BENCHMARK(BM_cuadro_entero)->Unit(benchmark::kMicrosecond);

// A whole run in the window, method 1 from 0 to 2 on the worked example network: 71 pauses,
// paced against a deadline, should last 71 x 120 ms however long the frames take to draw.
// `desvio_%` is how far the run's length is from that.
void BM_ritmo_71_pausas(benchmark::State& state) {
    std::string texto;
    const std::string ruta = std::string(CARPETA_EJEMPLOS) + "/inundacion_ejemplo.txt";
    if (!leer_archivo(ruta.c_str(), &texto)) {
        state.SkipWithError("no se puede leer examples/inundacion_ejemplo.txt");
        return;
    }
    inicializa_tabla();
    leer_red(texto, grafo);
    dibujar_grafo();
    for (auto _ : state) {
        const auto antes = std::chrono::steady_clock::now();
        inundar(1, 0, 2);
        const std::chrono::duration<double> duracion = std::chrono::steady_clock::now() - antes;
        const double prevista = ultima_ejecucion.pausas * PAUSA_MS / 1000.0;
        state.counters["pausas"] = double(ultima_ejecucion.pausas);
        state.counters["desvio_%"] = 100.0 * (duracion.count() / prevista - 1.0);
    }
}
BENCHMARK(BM_ritmo_71_pausas)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::puts("bench_ventana: no hay DISPLAY, se omite (bench/con_xvfb.sh le da una pantalla)");
        return 0;
    }
    plataforma::BackendSdl ventana;
    plataforma::usar_backend(&ventana);
    std::string error;
    if (!ventana.abrir(error)) {
        std::fprintf(stderr, "bench_ventana: no se abre la ventana: %s\n", error.c_str());
        return 1;
    }
    if (!cargar("malla_diagonales.txt")) {
        std::fputs("bench_ventana: no se puede leer examples/malla_diagonales.txt\n", stderr);
        return 1;
    }
    dibujar_grafo();
    plataforma::delay(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The cost of a text in the user's language: one lookup, and the figures' line a run builds
// at every pass (the window's title, the page's line), with no catalogue and in English.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "idioma/idioma.h"
#include "platform/animacion.h"

namespace {

void en_lengua(benchmark::State& state) {
    if (state.range(0) != 0) {
        setenv("LANGUAGE", "en", 1);
    } else {
        unsetenv("LANGUAGE");
    }
    idioma::iniciar();
    state.SetLabel(state.range(0) != 0 ? "en" : "es");
}

void BM_un_texto(benchmark::State& state) {
    en_lengua(state);
    for ([[maybe_unused]] auto paso : state) {
        benchmark::DoNotOptimize(_("Numero de paquetes transmitidos : {}"));
    }
}
BENCHMARK(BM_un_texto)->Arg(0)->Arg(1);

void BM_linea_de_cifras(benchmark::State& state) {
    en_lengua(state);
    plataforma::Marcador m;
    m.metodo = "mejorada";
    m.numero_metodo = 2;
    m.destino = 19;
    m.transmitidos = 12345;
    m.en_vuelo = 321;
    m.pasada = 40;
    m.hechas = 60;
    m.en_pausa = true;
    m.reloj = 1766400000;
    m.pausa_ms = 60;
    m.pausa_sistema_ms = 120;
    for ([[maybe_unused]] auto paso : state) {
        benchmark::DoNotOptimize(plataforma::texto_marcador(m));
    }
}
BENCHMARK(BM_linea_de_cifras)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();

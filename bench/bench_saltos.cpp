// The time to reach a pass of the largest run of the examples (method 1 from 7 to 15 on the grid
// with diagonals, 166,793 packets) in the real window: the run is played once on a clock that
// does not wait, then the key a front end sends goes to 100 passes drawn at random, from the
// result and held, and each time is from the key to the frame shown and the next key asked for.
// Prints the median and the 95th percentile, and the memory the run's checkpoints hold; with
// --un-punto, the same with memory for one checkpoint only, as a replay from far back costs; with
// METODO ORIGEN DESTINO RED, that run instead. It needs an X display: bench/con_xvfb.sh gives it
// one of its own.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "control/programa.h"
#include "flooding/inundacion.h"
#include "platform/animacion.h"
#include "platform/backend.h"
#include "platform/guion.h"
#include "platform/sdl/backend_sdl.h"
#include "simulacion/simulacion.h"

namespace plt = plataforma;

namespace {

using Reloj = std::chrono::steady_clock;

constexpr int SALTOS = 100;

// The window shows the frames and the title; the keys and the clock are scripted, so that the
// run is made at once and only the seeks are timed.
class Saltos : public plt::Backend {
  public:
    explicit Saltos(plt::BackendSdl& ventana) : ventana_(ventana) {}
    std::deque<plt::Tecla> teclas;
    std::vector<double> ms; // each seek's
    std::size_t punto_memoria = 0;

    bool abrir(std::string& error) override { return ventana_.abrir(error); }
    void cerrar() override { ventana_.cerrar(); }
    void presentar(const plt::Framebuffer& fb) override { ventana_.presentar(fb); }
    plt::Tecla siguiente_tecla() override {
        if (midiendo_) {
            ms.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - desde_).count());
            midiendo_ = false;
            punto_memoria = std::max(punto_memoria, memoria_de_puntos());
        }
        if (teclas.empty() && pedidas_ < SALTOS) {
            // The first comes at the repeat question, after the run: its passes are known.
            total_ = pedidas_ == 0 ? ultima_ejecucion.pasadas : total_;
            ++pedidas_;
            std::uniform_int_distribution<long long> pasada(1, std::max<long long>(1, total_));
            teclas.push_back(plt::tecla_de_pasada(pasada(azar_)));
            if (pedidas_ == SALTOS) {
                for (plt::Tecla t : {plt::Tecla{plt::TipoTecla::Escape, 0}, plt::caracter(U'n'),
                                     plt::caracter(U'\n')}) {
                    teclas.push_back(t);
                }
            }
        }
        if (teclas.empty()) {
            return {plt::TipoTecla::FinEntrada, 0};
        }
        const plt::Tecla t = teclas.front();
        teclas.pop_front();
        if (t.tipo == plt::TipoTecla::Pasada) {
            midiendo_ = true;
            desde_ = Reloj::now();
        }
        return t;
    }
    std::vector<plt::Tecla> esperar(int ms_espera) override {
        reloj_ += ms_espera;
        return {};
    }
    std::int64_t segundos() override { return 0; }
    long long milisegundos() override { return reloj_; }
    void mostrar_marcador(const plt::Marcador& m) override { ventana_.mostrar_marcador(m); }

  private:
    plt::BackendSdl& ventana_;
    std::mt19937 azar_{2026};
    int pedidas_ = 0;
    long long total_ = 0;
    long long reloj_ = 0;
    bool midiendo_ = false;
    Reloj::time_point desde_;
};

double percentil(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::puts("bench_saltos: no hay DISPLAY, se omite (bench/con_xvfb.sh le da una pantalla)");
        return 0;
    }
    const bool un_punto = argc > 1 && std::strcmp(argv[1], "--un-punto") == 0;
    // Another run: METODO ORIGEN DESTINO RED, after --un-punto if given.
    const int otra = un_punto ? 2 : 1;
    const bool mayor = argc - otra != 4;
    const std::string eleccion =
        mayor ? "1\n7\n15\n"
              : std::string(argv[otra]) + "\n" + argv[otra + 1] + "\n" + argv[otra + 2] + "\n";
    std::string red = mayor ? std::string(CARPETA_EJEMPLOS) + "/malla_diagonales.txt"
                            : std::string(argv[otra + 3]);
    plt::BackendSdl ventana;
    Saltos saltos(ventana);
    for (char c : eleccion) {
        saltos.teclas.push_back(plt::caracter(static_cast<unsigned char>(c)));
    }
    reiniciar_programa(&saltos);
    if (un_punto) {
        limitar_puntos(1);
    }
    char programa[] = "grafo";
    char* args[] = {programa, red.data(), nullptr};
    if (programa_grafo(2, args) != 0 || (mayor && ultima_ejecucion.total_paquetes != 166793) ||
        saltos.ms.size() != SALTOS) {
        std::fprintf(stderr, "bench_saltos: la ejecución no es la esperada (%lld paquetes, %zu)\n",
                     static_cast<long long>(ultima_ejecucion.total_paquetes), saltos.ms.size());
        return 1;
    }
    std::printf(
        "%s, %lld paquetes: %d saltos a pasadas al azar de %lld; mediana %.2f ms, p95 %.2f ms, "
        "máximo %.2f ms; puntos de control %.1f MiB\n",
        un_punto ? "con un solo punto de control" : "con los puntos de control",
        static_cast<long long>(ultima_ejecucion.total_paquetes), SALTOS,
        static_cast<long long>(ultima_ejecucion.pasadas), percentil(saltos.ms, 0.5),
        percentil(saltos.ms, 0.95), percentil(saltos.ms, 1.0),
        double(saltos.punto_memoria) / (1 << 20));
    return 0;
}

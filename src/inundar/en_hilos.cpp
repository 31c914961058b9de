#include "en_hilos.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

#include "display/bolas.h"
#include "queue/cola.h"

namespace {

// The runs shared out: each thread takes the next one not yet taken, so that a long run holds
// back only its own thread; the results wait in their places to be handed over in order.
struct Reparto {
    std::size_t corridas = 0;
    std::function<Resultado(BackendInundar&, std::size_t)> correr;
    std::vector<Resultado> resultados;
    std::vector<bool> hechas;
    std::atomic<std::size_t> siguiente{0};
    std::size_t esperada = 0; // the result awaited, under `cerrojo`
    std::atomic<bool> parar{false};
    std::mutex cerrojo;
    std::condition_variable hecha;
};

// Runs the next run not yet taken and leaves its result in its place; false when none is left.
bool hacer_una(Reparto& r, BackendInundar& b) {
    const std::size_t i = r.siguiente++;
    if (r.parar || i >= r.corridas) {
        return false;
    }
    Resultado resultado = r.correr(b, i);
    bool esperada = false;
    {
        std::lock_guard<std::mutex> l(r.cerrojo);
        r.resultados[i] = resultado;
        r.hechas[i] = true;
        esperada = i == r.esperada;
    }
    // Only the result awaited wakes the thread that hands them over.
    if (esperada) {
        r.hecha.notify_one();
    }
    return true;
}

void trabajar(Reparto& r, const BackendInundar& principal) {
    // Left uninitialised: only the part a run fills is ever touched.
    std::unique_ptr<Cola> cola(new Cola);
    cola_del_hilo = cola.get();
    BackendInundar b(principal.reloj(), principal.limite_ms());
    // A run under way when the caller says no more stops at its next pause, and so does one
    // when the signal that stops the main thread's runs comes.
    b.parar_cuando(&r.parar);
    b.detener = principal.detener;
    plataforma::usar_backend(&b);
    while (hacer_una(r, b)) {
    }
    plataforma::usar_backend(nullptr);
    cola_del_hilo = &c;
}

// Hands over the results in order as they come, until `al_terminar` says no more. This thread
// runs none itself, so that it writes each as soon as it is done and stops the others at once.
void entregar(Reparto& r, const std::function<bool(const Resultado&)>& al_terminar) {
    for (std::size_t i = 0; i < r.corridas; ++i) {
        Resultado resultado{};
        {
            std::unique_lock<std::mutex> l(r.cerrojo);
            r.esperada = i;
            r.hecha.wait(l, [&] { return r.hechas[i]; });
            resultado = r.resultados[i];
        }
        if (!al_terminar(resultado)) {
            r.parar = true;
            return;
        }
    }
}

} // namespace

int hilos_disponibles() {
    cpu_set_t cpus;
    const int procesadores = sched_getaffinity(0, sizeof cpus, &cpus) == 0
                                 ? CPU_COUNT(&cpus)
                                 : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(procesadores, 1, HILOS_MAXIMO);
}

void ejecutar_en_hilos(BackendInundar& b, std::size_t corridas,
                       const std::function<Resultado(BackendInundar&, std::size_t)>& correr,
                       const std::function<bool(const Resultado&)>& al_terminar, int hilos) {
    Reparto r;
    r.corridas = corridas;
    r.correr = correr;
    r.resultados.resize(corridas);
    r.hechas.assign(corridas, false);
    preparar_sin_pantalla();
    std::vector<std::thread> trabajadores;
    for (int i = 0; hilos > 1 && i < hilos && std::size_t(i) < corridas; ++i) {
        try {
            trabajadores.emplace_back(trabajar, std::ref(r), std::cref(b));
        } catch (const std::system_error&) {
            break; // those started do the work
        }
    }
    if (trabajadores.empty()) {
        for (std::size_t i = 0; i < corridas && al_terminar(correr(b, i)); ++i) {
        }
    } else {
        entregar(r, al_terminar);
        for (std::thread& t : trabajadores) {
            t.join();
        }
    }
    mostrar_bolas(true);
}

void ejecutar_todos_en_hilos(BackendInundar& b, const bool metodos[NUM_METODOS + 1],
                             const std::function<bool(const Resultado&)>& al_terminar, int hilos) {
    const std::vector<Tarea> tareas = tareas_de_todos(metodos);
    ejecutar_en_hilos(
        b, tareas.size(),
        [&](BackendInundar& en, std::size_t i) {
            return contar(en, tareas[i].metodo, tareas[i].origen, tareas[i].destino);
        },
        al_terminar, hilos);
}

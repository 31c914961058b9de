#include "backend.h"

#include <cstdio>
#include <cstdlib>

#include "animacion.h"
#include "capturas.h"
#include "consola.h"
#include "graficos.h"

namespace plataforma {

namespace {
// Each thread its own: the runs of a batch may go on in several threads, each on a back end.
thread_local Backend* actual = nullptr;

} // namespace

void usar_backend(Backend* b) { actual = b; }

void presentar_pantalla() {
    Framebuffer& fb = pantalla();
    backend().presentar(fb);
    // Forgotten only when there is something to forget: the runs of a batch, in threads of
    // their own, share a screen they never draw on.
    if (!fb.cambios.sucio.vacio() || fb.cambios.num_zonas != 0 || !fb.cambios.solo_zonas) {
        fb.cambios.olvidar();
    }
    grabar_presentada();
}

void reiniciar_plataforma(Backend* b) {
    // Open graphics always have a back end in use: the one they close.
    closegraph();
    usar_backend(b);
    reiniciar_consola();
    reiniciar_animacion();
    reiniciar_capturas();
    Framebuffer& fb = pantalla();
    fb.pixeles.fill(BLACK);
    fb.cambios.olvidar();
}

Backend& backend() {
    if (actual == nullptr) {
        std::fputs("grafo: no hay ninguna pantalla preparada\n", stderr);
        std::abort();
    }
    return *actual;
}

Tecla leer_tecla() {
    for (;;) {
        presentar_pantalla();
        Tecla t = backend().siguiente_tecla();
        // The help can be asked for at any prompt; the key that puts it away is not an answer.
        if (t.tipo == TipoTecla::F1) {
            t = mostrar_ayuda();
            if (t.tipo != TipoTecla::FinEntrada) {
                continue;
            }
        }
        if (atender_captura(t)) {
            continue;
        }
        return t;
    }
}

Tecla tecla_de_pausa(const std::vector<Tecla>& recibidas) {
    Tecla urgente;
    for (const Tecla& t : recibidas) {
        if (t.tipo == TipoTecla::FinEntrada) {
            return t;
        }
        if (t.tipo == TipoTecla::Escape) {
            urgente = t;
        }
    }
    return urgente;
}

Tecla delay(int ms) {
    presentar_pantalla();
    return tecla_de_pausa(backend().esperar(ms));
}

std::int64_t time_segundos() { return backend().segundos(); }

} // namespace plataforma

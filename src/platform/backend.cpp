#include "backend.h"

#include <cstdio>
#include <cstdlib>

#include "animacion.h"
#include "consola.h"
#include "graficos.h"

namespace plataforma {

namespace {
Backend* actual = nullptr;

} // namespace

void usar_backend(Backend* b) { actual = b; }

void presentar_pantalla() {
    Framebuffer& fb = pantalla();
    backend().presentar(fb);
    fb.cambios.olvidar();
}

void reiniciar_plataforma(Backend* b) {
    // Open graphics always have a back end in use: the one they close.
    closegraph();
    usar_backend(b);
    reiniciar_consola();
    reiniciar_animacion();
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
    presentar_pantalla();
    return backend().siguiente_tecla();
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

long time_segundos() { return backend().segundos(); }

} // namespace plataforma

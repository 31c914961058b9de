#include "backend.h"

#include <cstdio>
#include <cstdlib>

namespace plataforma {

namespace {
Backend* actual = nullptr;

void presentar_pantalla() {
    Framebuffer& fb = pantalla();
    backend().presentar(fb);
    fb.cambios.olvidar();
}
} // namespace

void usar_backend(Backend* b) { actual = b; }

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

Tecla delay(int ms) {
    presentar_pantalla();
    return backend().esperar(ms);
}

long time_segundos() { return backend().segundos(); }

} // namespace plataforma

#pragma once

// The small interface every back end (the window, the scripted one of the tests) implements.
// All waiting goes through it, so a back end may block in any of its calls; nothing else
// sleeps, polls or spawns threads.

#include <string>
#include <vector>

#include "framebuffer.h"

namespace plataforma {

enum class TipoTecla {
    Ninguna,    // nothing happened (a wait that saw no key)
    Caracter,   // a key with a character: `caracter` holds it, Enter as '\n'
    Retroceso,  // Backspace
    Escape,     // Esc
    Otra,       // a key without a character (arrows, function keys)
    FinEntrada, // the window was closed, or the scripted keys ran out
};

struct Tecla {
    TipoTecla tipo = TipoTecla::Ninguna;
    char32_t caracter = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Opens the screen; false with the window system's text in `error` when it cannot.
    virtual bool abrir(std::string& error) = 0;
    virtual void cerrar() = 0;
    // Shows the framebuffer; only `fb.cambios` needs sending when the screen shows the rest.
    virtual void presentar(const Framebuffer& fb) = 0;
    // Blocks until the next key or the end of input.
    virtual Tecla siguiente_tecla() = 0;
    // Waits `ms` milliseconds and returns every key that came meanwhile, in the order received;
    // it may return early once the end of input has come.
    virtual std::vector<Tecla> esperar(int ms) = 0;
    // The calendar clock, in whole seconds.
    virtual long segundos() = 0;
};

void usar_backend(Backend* backend);
Backend& backend();

// The platform as a fresh start finds it, on `backend` (which may be null): graphics closed on
// the back end in use until now, a black screen with nothing pending to show, the console on
// the whole screen.
void reiniciar_plataforma(Backend* backend);

// Shows the screen, then waits for the next key.
Tecla leer_tecla();
// The one key a pause answers to among those that came during it: the end of input before Esc;
// every other key is dropped. Ninguna when neither came.
Tecla tecla_de_pausa(const std::vector<Tecla>& recibidas);

// Shows the screen, then pauses; returns the key of `tecla_de_pausa` for the keys that came.
Tecla delay(int ms);
// The calendar clock of the back end, in whole seconds.
long time_segundos();

} // namespace plataforma

#pragma once

// The small interface every back end (the window, the scripted one of the tests) implements.
// All waiting goes through it, so a back end may block in any of its calls; nothing else
// sleeps, polls or spawns threads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "consola.h"
#include "framebuffer.h"

namespace plataforma {

enum class TipoTecla {
    Ninguna,   // nothing happened (a wait that saw no key)
    Caracter,  // a key with a character: `caracter` holds it, Enter as '\n'
    Retroceso, // Backspace
    Escape,    // Esc
    Derecha,   // the right arrow
    Izquierda, // the left arrow
    Inicio,    // Home
    F1,
    F9,
    F12,
    F2,
    F4,
    Arriba,  // the up arrow
    Abajo,   // the down arrow
    Control, // a letter with Ctrl held: `caracter` holds the letter, in lower case
    Clic,    // a press of the pointer's main button on the picture, at `x`, `y`
    RePag,   // Page Up
    AvPag,   // Page Down
    Fin,     // End
    Pasada,  // no key of the keyboard: a front end asks for a pass of the run, in `caracter`
    F3,
    F5,
    Otra,       // any other key without a character
    FinEntrada, // the window was closed, or the scripted keys ran out
};

struct Tecla {
    TipoTecla tipo = TipoTecla::Ninguna;
    char32_t caracter = 0;
    // Where a click fell, in the picture's pixels.
    int x = 0, y = 0;
    // Shift held with a click, with Enter or with Ctrl and a letter.
    bool mayusculas = false;
};

// A click on the picture at (x, y), with Shift held or not.
constexpr Tecla clic(int x, int y, bool mayusculas = false) {
    return {TipoTecla::Clic, 0, x, y, mayusculas};
}

// The live figures of a run, for the window's title or the page's panel.
struct Marcador {
    const char* metodo = nullptr; // the method's short name; null when no run is on
    int numero_metodo = 0;
    int origen = 0, destino = 0;
    std::int64_t transmitidos = 0; // the number the result line will give
    std::int64_t en_vuelo = 0;
    std::int64_t pasada = 0; // drawing passes so far
    std::int64_t hechas = 0; // the furthest drawing pass the run has made; 0 when not told
    bool terminada = false;  // the run has ended: `hechas` is its last pass
    // The landmarks of the run made so far, as drawing passes; 0 while there is none: the pass of
    // its first delivery, that of its first entrega event, and the one with the most packets in
    // flight. The delivery's pass is one past `hechas` when the copy arrives in the final pause,
    // which draws nothing (`pasada_que_muestra_la_entrega` in animacion.h).
    std::int64_t pasada_entrega = 0;
    std::int64_t pasada_pico = 0;
    std::int64_t pausas = 0;  // pauses so far, each of the system's length
    int pausa_ms = 0;         // the user's pause length now
    int pausa_sistema_ms = 0; // the system's
    bool en_pausa = false;
    const char* aviso = nullptr; // news to show for a few seconds (a picture kept), or null
    // The calendar second the run's clock started from, which method 4 draws from (what
    // `inundar --reloj` takes to replay the run); -1 for a run of another method.
    std::int64_t reloj = -1;
    // What the network is, once it was edited ("malla.txt (sin guardar) · 30 enlaces · ..."),
    // while no run is on; null else.
    const char* red = nullptr;
    // Presenter mode is on: the picture as large as the screen allows, `cifras_del_presentador`
    // in large type beside it (animacion.h).
    bool presentador = false;
};

// A question of the dialogue as a line beside the picture tells it: what it asks, the keys typed
// so far (the picture does not show them) and why it is asked again; all empty when no question
// waits.
struct Pregunta {
    std::string_view que;      // "Método", "Origen", "Destino"
    std::string_view tecleado; // the answer's keys so far
    std::string_view motivo;   // why the last answer was not taken; empty at a first asking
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
    // it may return early once a key, or the end of input, has come (the window's does, so that
    // a key acts at once), and the caller waits again for what is left.
    virtual std::vector<Tecla> esperar(int ms) = 0;
    // The calendar clock, in whole seconds.
    virtual std::int64_t segundos() = 0;
    // A steady clock in milliseconds, for pacing the animation.
    virtual long long milisegundos() = 0;
    // Shows the live figures of a run (in the window's title, say), or that none is on.
    virtual void mostrar_marcador(const Marcador& m) = 0;
    // Tells the question waiting, where the back end has a place beside the picture for it (the
    // page); a window has none.
    virtual void mostrar_pregunta(const Pregunta& /*p*/) {}
};

void usar_backend(Backend* backend);
Backend& backend();
// The back end in use, or nullptr: for a caller that lends the screen to runs of its own.
Backend* backend_en_uso();

// The platform as a fresh start finds it, on `backend` (which may be null): graphics closed on
// the back end in use until now, a black screen with nothing pending to show, the console on
// the whole screen.
void reiniciar_plataforma(Backend* backend);

// Shows what changed on the screen since it was last shown.
void presentar_pantalla();

// Shows the screen, then waits `ms` milliseconds; returns the key of `tecla_de_pausa` for the
// keys that came. The animation's pauses go through animacion.h instead.
Tecla delay(int ms);

// Shows the screen, then waits for the next key. A click, or a letter with Ctrl, that the
// editing of `usar_edicion` does not take is no answer to any prompt: it is dropped.
Tecla leer_tecla();
// At the prompts every key goes first to `editar`, which takes it (true) or leaves it to the
// prompt; none (as at start) leaves every key to the prompt.
void usar_edicion(bool (*editar)(const Tecla& t));
// The one key that stops a pause among those that came during it: the end of input before Esc;
// every other key is dropped. Ninguna when neither came.
Tecla tecla_de_pausa(const std::vector<Tecla>& recibidas);

// Where the 640 x 480 picture goes in a space of `ancho` x `alto` screen pixels: scaled by a
// whole number when that fills at least LLENADO_ENTERO_POR_CIENTO of the space (in the direction
// that limits it), else the largest picture of the same shape that fits, each pixel as wide as
// its place falls (nearest neighbour: crisp, neighbours differ by one screen pixel at most).
// Smaller than the picture: 1x, cut.
struct Encaje {
    int ancho = ANCHO, alto = ALTO; // the picture, in screen pixels
    int escala = 1;                 // its whole-number scale; 0 when it is fractional
};
constexpr int LLENADO_ENTERO_POR_CIENTO = 85;
Encaje encaje_de_la_imagen(int ancho, int alto);

// In full screen or a maximised window the title is out of sight, so the window keeps a band
// over the picture for the notices ("pausa", what F12 and F9 did) and one under it for the run's
// figures, in lines of the console's 8 x 16 font `letra` times larger, to be read from the back
// of a room. The picture fits in what is left; the bands only when that is not below 640 x 480.
struct Disposicion {
    Encaje imagen;
    int x0 = 0, y0 = 0; // the picture's top left corner (negative when it is cut)
    int letra = 0;      // the scale of the bands' font; 0 when there are no bands
    // Explain mode's panel, right of the picture at its top, each pixel `panel` x `panel`
    // screen pixels; 0 when there is none.
    int panel = 0;
    // Presenter mode's column of figures right of the picture, its left edge; -1 when there is
    // none. Its lines are in the console's font `letra` times larger.
    int columna = -1;
};
constexpr int LINEAS_DE_AVISOS = 1;
constexpr int LINEAS_DE_CIFRAS = 2;
// A band of that many lines, with half a line's width of the font's pixel (`letra`) above and
// below.
constexpr int alto_de_banda(int lineas, int letra) { return (lineas * ALTO_CELDA + 2) * letra; }
Disposicion disponer(int ancho, int alto, bool con_bandas);
// The same with explain mode's panel on the right of the picture, at the picture's whole scale
// or less: in the bars beside the picture when they leave room for it at that scale, else the
// picture gives up the room. Picture and panel are centred together; where even at 1x they do
// not fit, the picture stays where it would be alone and the panel is cut.
Disposicion disponer_con_panel(int ancho, int alto, bool con_bandas);
// Presenter mode: the picture as large as the screen allows once a column of
// COLUMNAS_DEL_PRESENTADOR characters in the font at least twice larger stands on its right, the
// font as large as the room left there allows (up to LINEAS_DEL_PRESENTADOR lines in the height);
// picture and column centred together. No bands, no panel.
constexpr int COLUMNAS_DEL_PRESENTADOR = 20;
constexpr int LINEAS_DEL_PRESENTADOR = 10;
Disposicion disponer_presentador(int ancho, int alto);

// The clock method 4 draws from, in whole seconds: the back end's calendar, or, once
// fijar_reloj has been given a second, the run's own clock (animacion.h).
std::int64_t time_segundos();

} // namespace plataforma

#pragma once

// The pictures the user asks for at any moment: F12 keeps the screen, F9 starts and stops a
// recording of what is shown. What becomes of them (a file, a download) is the front end's:
// it hands its ways here.

#include <cstdint>
#include <functional>
#include <string>

#include "backend.h"

namespace plataforma {

// The pictures are taken as they are seen: with explain mode on, its marks and its panel
// (`vista_de` gives the screen and the panel side by side).
struct Capturas {
    // Keeps the screen; returns the notice to show: where it went, or why it could not.
    std::function<std::string(const Framebuffer&)> guardar_pantalla;
    // Starts a recording of frames `ancho` x ALTO; false when it cannot, with the notice saying
    // why.
    std::function<bool(int ancho, std::string& aviso)> empezar_grabacion;
    // One frame of the recording, of its width, shown for that many milliseconds; false when
    // the recording cannot go on (a full disk): it then ends at once, and its end says why.
    std::function<bool(const std::uint8_t* pixeles, int ms)> cuadro;
    // Ends the recording; returns the notice to show.
    std::function<std::string()> terminar_grabacion;
};

// "grafo-2026-12-24-093012" and `extension`: the name of a picture asked for now, local time.
std::string nombre_con_la_hora(const char* extension);

// The front end's ways; null (as at start) leaves F12 and F9 without effect.
void usar_capturas(const Capturas* capturas);

// F12 and F9, wherever they come; true when `t` was one of them, which is then taken.
bool atender_captura(const Tecla& t);

// After every present: a recording takes the frame shown until now, held as long as it was
// shown, one second at most (a frame held by the user does not stretch the recording).
void grabar_presentada();

// Ends the recording if one is on: F9 again, the end of a run or of the program. A screen drawn
// since the last present closes it, with no time of its own: the GIF holds its last frame.
void terminar_grabacion();

// No recording and no front end's ways: as at program start.
void reiniciar_capturas();

} // namespace plataforma

#pragma once

// The window back end: a 640 x 480 picture scaled to the window with crisp pixels, keys
// from the keyboard and the close button of the window. SDL stays inside backend_sdl.cpp.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "../backend.h"
#include "../bandas.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace plataforma {

class BackendSdl : public Backend {
  public:
    // Defined where SDL's types are complete, as the members hold some.
    BackendSdl();
    BackendSdl(const BackendSdl&) = delete;
    BackendSdl& operator=(const BackendSdl&) = delete;
    ~BackendSdl() override;

    bool abrir(std::string& error) override;
    void cerrar() override;
    void presentar(const Framebuffer& fb) override;
    Tecla siguiente_tecla() override;
    std::vector<Tecla> esperar(int ms) override;
    std::int64_t segundos() override;
    long long milisegundos() override;
    void mostrar_marcador(const Marcador& m) override;

  private:
    // Handles one event: window events are dealt with here, a key comes back as a Tecla.
    Tecla atender(const SDL_Event& evento);
    // A click at the window's point (x, y), or nothing when the picture is not there.
    Tecla en_la_imagen(int x, int y) const;
    // The window's surface, laid out for its current size; null when there is none.
    SDL_Surface* superficie();
    // Draws the copy of the frame and the black bars into the whole surface.
    void pintar_todo(SDL_Surface* s);
    // Draws a rectangle of the frame scaled into the surface, after taking it from `fb` into the
    // copy (unless `fb` is null). It is cut to what is in sight; false when nothing is.
    bool pintar(SDL_Surface* s, const Framebuffer* fb, Rect& r);
    SDL_Rect en_ventana(const Rect& r) const;
    // Shows the changed rectangles of the frame, already in the surface, in few requests.
    void enviar(const Rect* cambiados, int n);
    void redibujar();
    // F11 or Alt+Enter: the whole screen, the picture scaled by whole numbers between bars.
    void alternar_pantalla_completa();
    // The title: the marker, and the notice while it lasts; the bands too, when the window
    // has them.
    void poner_titulo();
    // Draws the bands over and under the picture into the surface; returns what they show, to
    // tell when that changes.
    std::string dibujar_bandas(SDL_Surface* s);
    // Shows the bands anew when what they say changed.
    void actualizar_bandas();
    // The layout of the surface as it is now, and what its bands tell.
    Disposicion disposicion() const;
    LoQueDicenLasBandas lo_que_dicen() const;
    // Paints the bands' texts as laid out.
    void escribir_todos(SDL_Surface* s, const std::vector<TextoDeBanda>& textos) const;
    // Presenter mode's column of figures right of the picture; returns what it shows.
    std::string dibujar_columna(SDL_Surface* s);
    // Presenter mode comes or goes: the whole screen while it is on, then the window as it was.
    void cambiar_presentador(bool si);
    // Explain mode's panel comes or goes: a window grows by it, and gets back its size after.
    void cambiar_panel(bool con_panel);
    // A window (not full screen nor maximised) as wide as the panel wants: grown by it while it
    // is shown, its size before once it is not.
    void ajustar_al_panel();
    // Draws the panel into the surface beside the picture; the part of the window it took.
    SDL_Rect pintar_panel(SDL_Surface* s);

    SDL_Window* ventana_ = nullptr;
    // The frame on screen as colour numbers, to draw a new surface from after a resize.
    std::vector<std::uint8_t> copia_;
    // Where the picture sits in the surface: its size and scale, the left and top bars
    // (negative when the window is smaller than the picture, which is then cut), and the first
    // column and row of the picture each pixel of the frame takes (640 and 480 past the last).
    Encaje encaje_;
    int x0_ = 0, y0_ = 0;
    // The scale of the bands' font, 0 when the window has no bands; what they show now.
    int letra_ = 0;
    std::string bandas_;
    // Explain mode's panel as shown, a row every ANCHO bytes as the frame's; empty for none. Its
    // scale, and the window's size before the panel made it wider.
    std::vector<std::uint8_t> panel_;
    int escala_panel_ = 0;
    int ancho_sin_panel_ = 0, alto_sin_panel_ = 0;
    bool crecida_ = false;
    std::array<int, ANCHO + 1> columnas_{};
    std::array<int, ALTO + 1> filas_{};
    // The surface's pixel for each colour number.
    std::uint32_t colores_[16] = {};
    // A frame's changed rectangles of the picture, and those of the window it sends.
    std::array<Rect, Cambios::MAX_ZONAS> cambiados_;
    std::vector<SDL_Rect> zonas_;
    bool iniciado_ = false;
    bool primera_ = true;
    bool cerrada_ = false;
    // Characters of one text event beyond the first, handed out by the next reads.
    std::deque<char32_t> pendientes_;
    std::string titulo_, marcador_, aviso_;
    // The run's figures one by one, "pausa" left out, and whether it is held.
    std::vector<std::string> cifras_;
    bool en_pausa_ = false;
    std::uint64_t aviso_hasta_ = 0;
    // Presenter mode: on or not, the lines of its column, where the column begins (-1 for
    // none), and whether the window was on the whole screen before the mode put it there.
    bool presentador_ = false;
    std::vector<std::string> lineas_presentador_;
    int columna_ = -1;
    bool completa_antes_ = false;
};

} // namespace plataforma

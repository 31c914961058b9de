#pragma once

// The window back end: a 640 x 480 picture scaled by whole numbers with crisp pixels, keys
// from the keyboard and the close button of the window. SDL stays inside backend_sdl.cpp.

#include <cstdint>
#include <deque>
#include <vector>

#include "../backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace plataforma {

class BackendSdl : public Backend {
  public:
    BackendSdl() = default;
    BackendSdl(const BackendSdl&) = delete;
    BackendSdl& operator=(const BackendSdl&) = delete;
    ~BackendSdl() override;

    bool abrir(std::string& error) override;
    void cerrar() override;
    void presentar(const Framebuffer& fb) override;
    Tecla siguiente_tecla() override;
    Tecla esperar(int ms) override;
    long segundos() override;

  private:
    // Handles one event: window events are dealt with here, a key comes back as a Tecla.
    Tecla atender(const SDL_Event& evento);
    bool crear_textura();
    // Copies a rectangle of the framebuffer into the texture.
    void enviar(const Framebuffer& fb, Rect r);
    void redibujar();

    SDL_Window* ventana_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* textura_ = nullptr;
    // The frame on screen in the texture's format, so a lost texture can be rebuilt.
    std::vector<std::uint32_t> copia_;
    bool iniciado_ = false;
    bool primera_ = true;
    bool cerrada_ = false;
    // Characters of one text event beyond the first, handed out by the next reads.
    std::deque<char32_t> pendientes_;
};

} // namespace plataforma

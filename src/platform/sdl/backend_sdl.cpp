#include "backend_sdl.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

namespace plataforma {

namespace {

const char* const TITULO = "grafo — Esc interrumpe la simulación";

// Room the desktop must have around a doubled window for its frame and the panels.
constexpr int MARGEN_ANCHO = 32;
constexpr int MARGEN_ALTO = 64;

std::array<std::uint32_t, 16> paleta_argb() {
    std::array<std::uint32_t, 16> argb{};
    for (std::size_t i = 0; i < argb.size(); ++i) {
        argb[i] = 0xFF000000u | std::uint32_t(PALETA[i].r) << 16 | std::uint32_t(PALETA[i].g) << 8 |
                  PALETA[i].b;
    }
    return argb;
}

bool contiene_sin_mayusculas(std::string texto, std::string parte) {
    auto minusculas = [](std::string& s) {
        for (char& c : s) {
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
    };
    minusculas(texto);
    minusculas(parte);
    return texto.find(parte) != std::string::npos;
}

// SDL falls back to a driver that shows nothing when there is no screen; that only counts as a
// screen when the user asked for it.
bool sin_pantalla(std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string nombre = driver != nullptr ? driver : "";
    if (nombre != "offscreen" && nombre != "dummy") {
        return false;
    }
    const char* pedido = std::getenv("SDL_VIDEODRIVER");
    if (pedido != nullptr && contiene_sin_mayusculas(pedido, nombre)) {
        return false;
    }
    error =
        "no hay pantalla disponible (SDL solo tiene el controlador de vídeo \"" + nombre + "\")";
    return true;
}

int escala_inicial() {
    SDL_Rect util;
    int ancho = 0, alto = 0;
    if (SDL_GetDisplayUsableBounds(0, &util) == 0) {
        ancho = util.w;
        alto = util.h;
    } else {
        SDL_DisplayMode modo;
        if (SDL_GetDesktopDisplayMode(0, &modo) == 0) {
            ancho = modo.w;
            alto = modo.h;
        }
    }
    return ancho >= 2 * ANCHO + MARGEN_ANCHO && alto >= 2 * ALTO + MARGEN_ALTO ? 2 : 1;
}

// X11 converts the window title through the C library's locale, and the program keeps the "C"
// one, where the title's "—" and "ó" cannot go: a UTF-8 one is taken while the window is made
// (and while the renderer is, which may make it again).
class LocaleUtf8 {
  public:
    LocaleUtf8() : antes_(std::setlocale(LC_CTYPE, nullptr)) {
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
            std::setlocale(LC_CTYPE, "");
        }
    }
    ~LocaleUtf8() { std::setlocale(LC_CTYPE, antes_.c_str()); }
    LocaleUtf8(const LocaleUtf8&) = delete;
    LocaleUtf8& operator=(const LocaleUtf8&) = delete;

  private:
    std::string antes_;
};

// A key press. Keys that type a character are left to the text event that follows them, so
// the keyboard layout decides the character.
Tecla tecla_pulsada(const SDL_Keysym& k) {
    switch (k.sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return {TipoTecla::Caracter, U'\n'};
    case SDLK_TAB:
    case SDLK_KP_TAB:
        return {TipoTecla::Caracter, U'\t'};
    case SDLK_BACKSPACE:
    case SDLK_KP_BACKSPACE:
        return {TipoTecla::Retroceso};
    case SDLK_ESCAPE:
        return {TipoTecla::Escape};
    // A modifier is no key by itself.
    case SDLK_UNKNOWN:
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
        return {};
    // The keypad types its characters as text too (its digits only with Num Lock on).
    case SDLK_KP_DIVIDE:
    case SDLK_KP_MULTIPLY:
    case SDLK_KP_MINUS:
    case SDLK_KP_PLUS:
    case SDLK_KP_0:
    case SDLK_KP_1:
    case SDLK_KP_2:
    case SDLK_KP_3:
    case SDLK_KP_4:
    case SDLK_KP_5:
    case SDLK_KP_6:
    case SDLK_KP_7:
    case SDLK_KP_8:
    case SDLK_KP_9:
    case SDLK_KP_PERIOD:
    case SDLK_KP_COMMA:
    case SDLK_KP_EQUALS:
    case SDLK_KP_SPACE:
        return {};
    default:
        // Keycodes of character keys are the character; the others carry the scancode mask.
        if ((k.sym & SDLK_SCANCODE_MASK) == 0 && k.sym >= SDLK_SPACE && k.sym != SDLK_DELETE) {
            return {};
        }
        return {TipoTecla::Otra};
    }
}

// Splits UTF-8 text into printable characters.
std::deque<char32_t> caracteres(const char* texto) {
    std::deque<char32_t> salida;
    const auto* p = reinterpret_cast<const unsigned char*>(texto);
    while (*p != 0) {
        const unsigned b = *p;
        const int largo = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        char32_t c = largo == 1 ? b : b & (0x7F >> largo);
        int k = 1;
        for (; k < largo && (p[k] & 0xC0) == 0x80; ++k) {
            c = c << 6 | (p[k] & 0x3F);
        }
        if (largo == 0 || k < largo) {
            ++p; // a broken sequence: skip a byte and resynchronise
            continue;
        }
        p += largo;
        if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
            salida.push_back(c);
        }
    }
    return salida;
}

} // namespace

BackendSdl::~BackendSdl() { cerrar(); }

bool BackendSdl::abrir(std::string& error) {
    if (ventana_ != nullptr) {
        return true;
    }
    SDL_SetMainReady();
    // A teaching program in a window: let the screen saver and the compositor be.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    iniciado_ = true;
    if (sin_pantalla(error)) {
        cerrar();
        return false;
    }
    // Black until the first frame, should the window be exposed before it.
    copia_.assign(std::size_t(ANCHO) * ALTO, paleta_argb()[0]);
    const int escala = escala_inicial();
    {
        // Hidden until the renderer is made, as that may replace the window with a new one.
        const LocaleUtf8 locale;
        ventana_ =
            SDL_CreateWindow(TITULO, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, escala * ANCHO,
                             escala * ALTO, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (ventana_ != nullptr) {
            renderer_ = SDL_CreateRenderer(ventana_, -1, 0);
        }
    }
    if (renderer_ == nullptr || SDL_RenderSetLogicalSize(renderer_, ANCHO, ALTO) != 0 ||
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE) != 0 || !crear_textura()) {
        error = SDL_GetError();
        cerrar();
        return false;
    }
    SDL_SetWindowMinimumSize(ventana_, ANCHO, ALTO);
    SDL_ShowWindow(ventana_);
    primera_ = true;
    cerrada_ = false;
    pendientes_.clear();
    SDL_StartTextInput();
    return true;
}

bool BackendSdl::crear_textura() {
    if (textura_ != nullptr) {
        SDL_DestroyTexture(textura_);
    }
    textura_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 ANCHO, ALTO);
    if (textura_ != nullptr && !copia_.empty()) {
        SDL_UpdateTexture(textura_, nullptr, copia_.data(), ANCHO * sizeof(std::uint32_t));
    }
    return textura_ != nullptr;
}

void BackendSdl::cerrar() {
    if (!iniciado_) {
        return;
    }
    if (textura_ != nullptr) {
        SDL_DestroyTexture(textura_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (ventana_ != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(ventana_);
    }
    textura_ = nullptr;
    renderer_ = nullptr;
    ventana_ = nullptr;
    copia_.clear();
    pendientes_.clear();
    SDL_Quit();
    iniciado_ = false;
}

void BackendSdl::redibujar() {
    if (textura_ == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, textura_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void BackendSdl::enviar(const Framebuffer& fb, Rect r) {
    r.x1 = std::max(r.x1, 0);
    r.y1 = std::max(r.y1, 0);
    r.x2 = std::min(r.x2, ANCHO - 1);
    r.y2 = std::min(r.y2, ALTO - 1);
    if (r.vacio()) {
        return;
    }
    static const std::array<std::uint32_t, 16> argb = paleta_argb();
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            copia_[std::size_t(y) * ANCHO + x] = argb[fb.en(x, y) & 0x0F];
        }
    }
    const SDL_Rect zona{r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1};
    SDL_UpdateTexture(textura_, &zona, &copia_[std::size_t(r.y1) * ANCHO + r.x1],
                      ANCHO * sizeof(std::uint32_t));
}

void BackendSdl::presentar(const Framebuffer& fb) {
    if (textura_ == nullptr) {
        return;
    }
    // Lets the window system know we are alive during long runs without waits; the events
    // stay queued for the next wait.
    SDL_PumpEvents();
    const Cambios& c = fb.cambios;
    if (primera_) {
        enviar(fb, Rect{0, 0, ANCHO - 1, ALTO - 1});
        primera_ = false;
    } else if (c.sucio.vacio()) {
        return;
    } else if (c.solo_zonas && c.num_zonas > 0) {
        // Moving balls far apart: their squares are much less than the rectangle around them.
        for (int i = 0; i < c.num_zonas; ++i) {
            enviar(fb, c.zonas[i]);
        }
    } else {
        enviar(fb, c.sucio);
    }
    redibujar();
}

Tecla BackendSdl::atender(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        cerrada_ = true;
        return {TipoTecla::FinEntrada};
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            cerrada_ = true;
            return {TipoTecla::FinEntrada};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            redibujar();
            break;
        default:
            break;
        }
        return {};
    case SDL_RENDER_DEVICE_RESET:
        // The textures went with the device: rebuild ours from the copy of the frame.
        if (crear_textura()) {
            redibujar();
        }
        return {};
    case SDL_KEYDOWN:
        return tecla_pulsada(e.key.keysym);
    case SDL_TEXTINPUT: {
        std::deque<char32_t> nuevos = caracteres(e.text.text);
        if (nuevos.empty()) {
            return {};
        }
        const char32_t primero = nuevos.front();
        pendientes_.insert(pendientes_.end(), nuevos.begin() + 1, nuevos.end());
        return {TipoTecla::Caracter, primero};
    }
    default:
        return {};
    }
}

Tecla BackendSdl::siguiente_tecla() {
    if (!pendientes_.empty()) {
        const char32_t c = pendientes_.front();
        pendientes_.pop_front();
        return {TipoTecla::Caracter, c};
    }
    if (cerrada_ || ventana_ == nullptr) {
        return {TipoTecla::FinEntrada};
    }
    SDL_Event e;
    while (SDL_WaitEvent(&e) != 0) {
        const Tecla t = atender(e);
        if (t.tipo != TipoTecla::Ninguna) {
            return t;
        }
    }
    // The event queue broke down: nothing more can come from the window.
    cerrada_ = true;
    return {TipoTecla::FinEntrada};
}

Tecla BackendSdl::esperar(int ms) {
    if (cerrada_ || ventana_ == nullptr) {
        return {TipoTecla::FinEntrada};
    }
    Tecla urgente;
    const Uint64 fin = SDL_GetTicks64() + Uint64(std::max(ms, 0));
    for (;;) {
        const Uint64 ahora = SDL_GetTicks64();
        SDL_Event e;
        if (ahora >= fin) {
            // Time is up; still take what is queued, since keys typed before the wait count.
            if (SDL_PollEvent(&e) == 0) {
                break;
            }
        } else if (SDL_WaitEventTimeout(&e, int(std::min<Uint64>(fin - ahora, INT_MAX))) == 0) {
            continue;
        }
        const std::size_t guardados = pendientes_.size();
        const Tecla t = atender(e);
        pendientes_.resize(guardados); // the rest of a text typed now is dropped with it
        if (t.tipo == TipoTecla::FinEntrada) {
            return t; // the window is going away: no point in waiting on
        }
        if (t.tipo == TipoTecla::Escape) {
            urgente = t;
        }
    }
    return urgente;
}

long BackendSdl::segundos() { return long(std::time(nullptr)); }

} // namespace plataforma

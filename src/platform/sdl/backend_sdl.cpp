#include "backend_sdl.h"

#include "../animacion.h"
#include "../bandas.h"
#include "../fuente.h"
#include "../graficos.h"
#include "../utf8.h"
#include "idioma/idioma.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <utility>

namespace plataforma {

namespace {

const char* const TITULO = N_("grafo — Esc interrumpe la simulación");
// How long a notice (a picture kept) stays in the title.
constexpr Uint64 DURACION_AVISO_MS = 4000;

// Room the desktop must have around a doubled window for its frame and the panels.
constexpr int MARGEN_ANCHO = 32;
constexpr int MARGEN_ALTO = 64;

// Pixels of the window surface are written by their size; the 3-byte kind in SDL's byte order.
template <int B> inline void poner(std::uint8_t* p, std::uint32_t v) {
    if constexpr (B == 4) {
        std::memcpy(p, &v, 4);
    } else if constexpr (B == 2) {
        const auto corto = std::uint16_t(v);
        std::memcpy(p, &corto, 2);
    } else if constexpr (B == 1) {
        *p = std::uint8_t(v);
    } else {
        static_assert(B == 3);
        const bool primero_bajo = SDL_BYTEORDER == SDL_LIL_ENDIAN;
        p[0] = std::uint8_t(primero_bajo ? v : v >> 16);
        p[1] = std::uint8_t(v >> 8);
        p[2] = std::uint8_t(primero_bajo ? v >> 16 : v);
    }
}

// Scales the rectangle r of the frame `origen` into `destino`, its top left corner in the
// surface: each pixel becomes a block of E x E. With E known the block is written at once; else
// (E is 0, the scale `escala`) a row is made and copied down.
template <int B, int E>
void escalar(const std::uint8_t* origen, const std::uint32_t* colores, int escala,
             std::uint8_t* destino, int pitch, const Rect r) {
    const int e = E != 0 ? E : escala;
    const std::size_t bytes = std::size_t(r.x2 - r.x1 + 1) * std::size_t(e) * B;
    for (int y = r.y1; y <= r.y2; ++y) {
        const std::uint8_t* fila = origen + std::size_t(y) * ANCHO;
        std::uint8_t* primera = destino + std::ptrdiff_t(y - r.y1) * e * pitch;
        std::uint8_t* p = primera;
        for (int x = r.x1; x <= r.x2; ++x, p += e * B) {
            const std::uint32_t v = colores[fila[x] & 0x0F];
            for (int j = 0; j < (E != 0 ? E : 1); ++j) {
                for (int k = 0; k < e; ++k) {
                    poner<B>(p + std::ptrdiff_t(j) * pitch + k * B, v);
                }
            }
        }
        for (int j = 1; E == 0 && j < e; ++j) {
            std::memcpy(primera + std::ptrdiff_t(j) * pitch, primera, bytes);
        }
    }
}

template <int B>
void escalar_por(const std::uint8_t* origen, const std::uint32_t* colores, int escala,
                 std::uint8_t* destino, int pitch, const Rect& r) {
    switch (escala) {
    case 1:
        escalar<B, 1>(origen, colores, escala, destino, pitch, r);
        break;
    case 2:
        escalar<B, 2>(origen, colores, escala, destino, pitch, r);
        break;
    default:
        escalar<B, 0>(origen, colores, escala, destino, pitch, r);
        break;
    }
}

// Scales the rectangle r of the frame into the picture at a fractional size: the pixel (x, y)
// of the frame covers the columns columnas[x] to columnas[x + 1] - 1 of the picture and the rows
// filas[y] to filas[y + 1] - 1; `imagen` is the picture's top left corner in the surface.
template <int B>
void escalar_en_fraccion(const std::uint8_t* origen, const std::uint32_t* colores,
                         const int* columnas, const int* filas, std::uint8_t* imagen, int pitch,
                         const Rect r) {
    const int izquierda = columnas[r.x1];
    const std::size_t bytes = std::size_t(columnas[r.x2 + 1] - izquierda) * B;
    for (int y = r.y1; y <= r.y2; ++y) {
        const std::uint8_t* fila = origen + std::size_t(y) * ANCHO;
        std::uint8_t* primera =
            imagen + std::ptrdiff_t(filas[y]) * pitch + std::ptrdiff_t(izquierda) * B;
        std::uint8_t* p = primera;
        for (int x = r.x1; x <= r.x2; ++x) {
            const std::uint32_t v = colores[fila[x] & 0x0F];
            for (int k = columnas[x]; k < columnas[x + 1]; ++k, p += B) {
                poner<B>(p, v);
            }
        }
        for (int j = filas[y] + 1; j < filas[y + 1]; ++j) {
            std::memcpy(primera + std::ptrdiff_t(j - filas[y]) * pitch, primera, bytes);
        }
    }
}

template <int B>
void escalar_a(const std::uint8_t* origen, const std::uint32_t* colores, const Encaje& encaje,
               const int* columnas, const int* filas, std::uint8_t* destino, std::uint8_t* imagen,
               int pitch, const Rect& r) {
    if (encaje.escala == 0) {
        escalar_en_fraccion<B>(origen, colores, columnas, filas, imagen, pitch, r);
    } else {
        escalar_por<B>(origen, colores, encaje.escala, destino, pitch, r);
    }
}

// Writes `texto` in the console's font `letra` times larger, its top left corner at (x, y): the
// pixels of each glyph's row go as runs of squares.
void escribir(SDL_Surface* s, int x, int y, const std::u32string& texto, int letra,
              std::uint32_t color) {
    for (const char32_t c : texto) {
        const std::uint8_t* filas = glifo(c);
        for (int fila = 0; fila < ALTO_CELDA; ++fila) {
            for (int bit = 0; bit < ANCHO_CELDA;) {
                int fin = bit;
                while (fin < ANCHO_CELDA && (filas[fila] & (0x80 >> fin)) != 0) {
                    ++fin;
                }
                if (fin > bit) {
                    SDL_Rect r{x + bit * letra, y + fila * letra, (fin - bit) * letra, letra};
                    SDL_FillRect(s, &r, color);
                }
                bit = fin + 1;
            }
        }
        x += ANCHO_CELDA * letra;
    }
}

long area(const Rect& r) { return long(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1); }

Rect juntos(Rect a, const Rect& b) {
    a.unir(b.x1, b.y1, b.x2, b.y2);
    return a;
}

// What sending one more rectangle costs the X server, in window pixels: on Xvfb a request
// costs about 0.8 us and a pixel 0.2 ns, so a request is worth some 4000 pixels.
constexpr long PIXELES_POR_PETICION = 4096;

// The changed squares of a frame are gathered by the cell of the frame their corner falls in:
// a ball's erase and its next stamp, a step apart, go out as one rectangle.
constexpr int CELDA = 32;
constexpr int CELDAS_X = ANCHO / CELDA;
constexpr int CELDAS_Y = ALTO / CELDA;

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

// The screen the environment names and SDL's driver for it, X's before Wayland's; no driver
// when it names none.
struct PantallaPedida {
    std::string nombre;
    const char* driver = nullptr;
};

PantallaPedida pantalla_pedida() {
    for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
        const char* valor = std::getenv(variable);
        if (valor != nullptr && *valor != '\0') {
            return {valor, driver};
        }
    }
    return {};
}

// What the user reads when no screen opens: which one could not be, and why.
std::string sin_pantalla_por(const std::string& motivo) {
    const PantallaPedida pantalla = pantalla_pedida();
    return pantalla.driver == nullptr
               ? idioma::rellenar(_("no hay pantalla disponible ({})"), {motivo})
               : idioma::rellenar(_("no se pudo abrir la pantalla {} ({})"),
                                  {pantalla.nombre, motivo});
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
    error = sin_pantalla_por(
        idioma::rellenar(_("SDL solo tiene el controlador de vídeo \"{}\""), {nombre}));
    return true;
}

// A busy X server now and then drops a new client at once, and SDL then finds no screen: a
// screen that is named is tried again for about a second after the first try (which on a slow
// machine may itself take longer) before giving up, with its own driver alone (the others would
// only fail again, some with complaints on standard error). The message is that of the first
// try, which saw every driver.
bool iniciar_video(std::string& error) {
    using namespace std::chrono;
    // Writing to a connection the server has already dropped is then an error that the next try
    // answers, not a signal that ends grafo before it says anything.
    std::signal(SIGPIPE, SIG_IGN);
    auto limite = steady_clock::time_point::max();
    for (bool primera = true;; primera = false) {
        std::string motivo;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            motivo = sin_pantalla_por(SDL_GetError());
        } else if (!sin_pantalla(motivo)) {
            return true;
        } else {
            SDL_Quit();
        }
        if (primera) {
            error = motivo;
            limite = steady_clock::now() + milliseconds(1000);
        }
        const char* driver = pantalla_pedida().driver;
        if (driver == nullptr || steady_clock::now() >= limite) {
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        std::this_thread::sleep_for(milliseconds(50));
    }
}

// The window's first size: the picture as large as the desktop's free area allows, leaving
// room for the window's frame and the panels.
Encaje encaje_inicial() {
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
    return encaje_de_la_imagen(ancho - MARGEN_ANCHO, alto - MARGEN_ALTO);
}

// X11 converts the window title through the C library's locale, and the program keeps the "C"
// one, where the title's "—" and "ó" cannot go: a UTF-8 one is taken while the window is made.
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
        return {TipoTecla::Caracter, U'\n', 0, 0, (k.mod & KMOD_SHIFT) != 0};
    case SDLK_TAB:
    case SDLK_KP_TAB:
        return {TipoTecla::Caracter, U'\t'};
    case SDLK_BACKSPACE:
    case SDLK_KP_BACKSPACE:
        return {TipoTecla::Retroceso};
    case SDLK_ESCAPE:
        return {TipoTecla::Escape};
    case SDLK_RIGHT:
        return {TipoTecla::Derecha};
    case SDLK_LEFT:
        return {TipoTecla::Izquierda};
    case SDLK_HOME:
        return {TipoTecla::Inicio};
    case SDLK_PAGEUP:
        return {TipoTecla::RePag};
    case SDLK_PAGEDOWN:
        return {TipoTecla::AvPag};
    case SDLK_END:
        return {TipoTecla::Fin};
    case SDLK_F1:
        return {TipoTecla::F1};
    case SDLK_F9:
        return {TipoTecla::F9};
    case SDLK_F12:
        return {TipoTecla::F12};
    case SDLK_F2:
        return {TipoTecla::F2};
    case SDLK_F4:
        return {TipoTecla::F4};
    case SDLK_UP:
        return {TipoTecla::Arriba};
    case SDLK_DOWN:
        return {TipoTecla::Abajo};
    case SDLK_F3:
        return {TipoTecla::F3};
    case SDLK_F5:
        return {TipoTecla::F5};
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
        // A letter with Ctrl types no text: it comes as the letter, by the layout's keycode.
        if ((k.mod & KMOD_CTRL) != 0 && (k.mod & KMOD_ALT) == 0 && k.sym >= SDLK_a &&
            k.sym <= SDLK_z) {
            return {TipoTecla::Control, char32_t(k.sym), 0, 0, (k.mod & KMOD_SHIFT) != 0};
        }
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
        const CodigoUtf8 c = decodificar_utf8(p);
        // A broken sequence: skip a byte and resynchronise.
        p += c.bytes == 0 ? 1 : c.bytes;
        if (c.bytes != 0 && c.codigo >= 0x20 && c.codigo != 0x7F &&
            !(c.codigo >= 0x80 && c.codigo < 0xA0)) {
            salida.push_back(c.codigo);
        }
    }
    return salida;
}

} // namespace

BackendSdl::BackendSdl() = default;

BackendSdl::~BackendSdl() { cerrar(); }

bool BackendSdl::abrir(std::string& error) {
    if (ventana_ != nullptr) {
        SDL_ShowWindow(ventana_);
        return true;
    }
    SDL_SetMainReady();
    // A teaching program in a window: let the screen saver and the compositor be.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!iniciar_video(error)) {
        return false;
    }
    iniciado_ = true;
    // On X, SDL would put the window's surface on an OpenGL texture (loading the whole GL
    // stack) and send the whole window every frame; a shared memory image of X sends just the
    // rectangles a frame changed. Other drivers keep SDL's choice, some have no surface else.
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Black until the first frame, should the window be exposed before it.
    copia_.assign(std::size_t(ANCHO) * ALTO, 0);
    zonas_.reserve(CELDAS_X * CELDAS_Y);
    const Encaje inicial = encaje_inicial();
    {
        const LocaleUtf8 locale;
        ventana_ =
            SDL_CreateWindow(_(TITULO), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             inicial.ancho, inicial.alto, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    }
    if (ventana_ == nullptr || superficie() == nullptr) {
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

void BackendSdl::cerrar() {
    if (!iniciado_) {
        return;
    }
    if (ventana_ != nullptr) {
        // SDL wakes its own waits with an event sent to the window over a second connection to
        // the X server. Were the window destroyed before the server has taken that event, the
        // server would refuse it and Xlib would end the program with status 1. So the window is
        // only hidden: graphics are left at the very end, and the window goes with the process.
        SDL_HideWindow(ventana_);
        SDL_PumpEvents();
        return;
    }
    copia_.clear();
    zonas_.clear();
    pendientes_.clear();
    SDL_Quit();
    iniciado_ = false;
}

SDL_Surface* BackendSdl::superficie() {
    SDL_Surface* s = SDL_GetWindowSurface(ventana_);
    if (s == nullptr || s->userdata == this) {
        return s;
    }
    // Back from full screen or maximised, a window grows for the panel, or gets back the size it
    // had without it: a new size, a new surface.
    ajustar_al_panel();
    s = SDL_GetWindowSurface(ventana_);
    if (s == nullptr) {
        return s;
    }
    // A new surface (the first, or one after a resize): the picture as large as it fits,
    // centred between black bars, in full screen or maximised with the bands of figures and
    // notices. Below 640 x 480 it is cut, at 1x.
    const bool bandas =
        (SDL_GetWindowFlags(ventana_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0;
    const Disposicion d = presentador_     ? disponer_presentador(s->w, s->h)
                          : panel_.empty() ? disponer(s->w, s->h, bandas)
                                           : disponer_con_panel(s->w, s->h, bandas);
    columna_ = d.columna;
    encaje_ = d.imagen;
    escala_panel_ = d.panel;
    x0_ = d.x0;
    y0_ = d.y0;
    letra_ = d.letra;
    for (int x = 0; x <= ANCHO; ++x) {
        columnas_[std::size_t(x)] = x * encaje_.ancho / ANCHO;
    }
    for (int y = 0; y <= ALTO; ++y) {
        filas_[std::size_t(y)] = y * encaje_.alto / ALTO;
    }
    for (std::size_t i = 0; i < PALETA.size(); ++i) {
        colores_[i] = SDL_MapRGB(s->format, PALETA[i].r, PALETA[i].g, PALETA[i].b);
    }
    pintar_todo(s);
    // Our mark: SDL makes a new surface object, without it, whenever the window changes size.
    s->userdata = this;
    return s;
}

void BackendSdl::pintar_todo(SDL_Surface* s) {
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    Rect todo{0, 0, ANCHO - 1, ALTO - 1};
    pintar(s, nullptr, todo);
    pintar_panel(s);
    bandas_ = dibujar_bandas(s);
}

void BackendSdl::ajustar_al_panel() {
    const bool ventana =
        (SDL_GetWindowFlags(ventana_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) == 0;
    if (!ventana || panel_.empty() == !crecida_) {
        return;
    }
    if (crecida_) {
        crecida_ = false;
        SDL_SetWindowSize(ventana_, ancho_sin_panel_, alto_sin_panel_);
        return;
    }
    SDL_GetWindowSize(ventana_, &ancho_sin_panel_, &alto_sin_panel_);
    crecida_ = true;
    // The panel at the scale of the picture the window holds without it.
    const int escala =
        std::max(1, encaje_de_la_imagen(ancho_sin_panel_, alto_sin_panel_).ancho / ANCHO);
    SDL_SetWindowSize(ventana_, ancho_sin_panel_ + PANEL_ANCHO * escala, alto_sin_panel_);
}

void BackendSdl::cambiar_panel(bool con_panel) {
    if (con_panel) {
        panel_.assign(std::size_t(ANCHO) * ALTO, BLACK);
    } else {
        panel_.clear();
    }
    ajustar_al_panel();
    // Laid out anew at the next frame, whether the window changed size or not.
    if (SDL_Surface* s = SDL_GetWindowSurface(ventana_); s != nullptr) {
        s->userdata = nullptr;
    }
}

SDL_Rect BackendSdl::pintar_panel(SDL_Surface* s) {
    const int k = escala_panel_, xp = x0_ + encaje_.ancho;
    if (panel_.empty() || k == 0 || xp >= s->w) {
        return SDL_Rect{0, 0, 0, 0};
    }
    const Rect r{0, std::max(0, -y0_), std::min(PANEL_ANCHO, (s->w - xp) / k) - 1,
                 std::min(ALTO, (s->h - y0_) / k) - 1};
    if (r.vacio()) {
        return SDL_Rect{0, 0, 0, 0};
    }
    const int b = s->format->BytesPerPixel;
    auto* destino = static_cast<std::uint8_t*>(s->pixels) +
                    std::ptrdiff_t(y0_ + r.y1 * k) * s->pitch + std::ptrdiff_t(xp) * b;
    switch (b) {
    case 4:
        escalar_por<4>(panel_.data(), colores_, k, destino, s->pitch, r);
        break;
    case 3:
        escalar_por<3>(panel_.data(), colores_, k, destino, s->pitch, r);
        break;
    case 2:
        escalar_por<2>(panel_.data(), colores_, k, destino, s->pitch, r);
        break;
    default:
        escalar_por<1>(panel_.data(), colores_, k, destino, s->pitch, r);
        break;
    }
    return SDL_Rect{xp, y0_ + r.y1 * k, (r.x2 + 1) * k, (r.y2 - r.y1 + 1) * k};
}

Disposicion BackendSdl::disposicion() const {
    Disposicion d;
    d.imagen = encaje_;
    d.x0 = x0_;
    d.y0 = y0_;
    d.letra = letra_;
    d.panel = escala_panel_;
    d.columna = columna_;
    return d;
}

LoQueDicenLasBandas BackendSdl::lo_que_dicen() const {
    return {en_pausa_, aviso_, cifras_, lineas_presentador_};
}

void BackendSdl::escribir_todos(SDL_Surface* s, const std::vector<TextoDeBanda>& textos) const {
    for (const TextoDeBanda& t : textos) {
        escribir(s, t.x, t.y, t.texto, t.letra, colores_[t.color]);
    }
}

std::string BackendSdl::dibujar_columna(SDL_Surface* s) {
    const SDL_Rect todo{columna_, 0, s->w - columna_, s->h};
    SDL_FillRect(s, &todo, SDL_MapRGB(s->format, 0, 0, 0));
    escribir_todos(s, textos_de_columna(s->w, s->h, disposicion(), lo_que_dicen()));
    std::string texto = aviso_;
    for (const std::string& linea : lineas_presentador_) {
        texto += "\n" + linea;
    }
    return texto;
}

std::string BackendSdl::dibujar_bandas(SDL_Surface* s) {
    if (presentador_ && columna_ >= 0) {
        return dibujar_columna(s);
    }
    if (letra_ == 0) {
        return "";
    }
    const std::uint32_t negro = SDL_MapRGB(s->format, 0, 0, 0);
    const int arriba = alto_de_banda(LINEAS_DE_AVISOS, letra_);
    const SDL_Rect avisos{0, y0_ - arriba, s->w, arriba};
    SDL_FillRect(s, &avisos, negro);
    const SDL_Rect cifras{0, y0_ + encaje_.alto, s->w, alto_de_banda(LINEAS_DE_CIFRAS, letra_)};
    SDL_FillRect(s, &cifras, negro);
    escribir_todos(s, textos_de_bandas(s->w, s->h, disposicion(), lo_que_dicen()));
    std::string texto = std::to_string(en_pausa_) + aviso_;
    for (const std::string& cifra : cifras_) {
        texto += "\n" + cifra;
    }
    return texto;
}

void BackendSdl::actualizar_bandas() {
    SDL_Surface* s = ventana_ != nullptr ? SDL_GetWindowSurface(ventana_) : nullptr;
    // A new surface draws them with the rest.
    if (s == nullptr || s->userdata != this || (letra_ == 0 && columna_ < 0)) {
        return;
    }
    std::string antes = std::move(bandas_);
    bandas_ = dibujar_bandas(s);
    if (bandas_ == antes) {
        return;
    }
    if (presentador_ && columna_ >= 0) {
        const SDL_Rect columna{columna_, 0, s->w - columna_, s->h};
        SDL_UpdateWindowSurfaceRects(ventana_, &columna, 1);
        return;
    }
    const int arriba = alto_de_banda(LINEAS_DE_AVISOS, letra_);
    const SDL_Rect bandas[2] = {
        {0, y0_ - arriba, s->w, arriba},
        {0, y0_ + encaje_.alto, s->w, alto_de_banda(LINEAS_DE_CIFRAS, letra_)},
    };
    SDL_UpdateWindowSurfaceRects(ventana_, bandas, 2);
}

bool BackendSdl::pintar(SDL_Surface* s, const Framebuffer* fb, Rect& r) {
    // Only what lies on the frame and in sight; x0_ and y0_ are negative only at 1x, and a
    // fractional picture is always whole in sight.
    const int escala = std::max(encaje_.escala, 1);
    r.x1 = std::max({r.x1, 0, -x0_});
    r.y1 = std::max({r.y1, 0, -y0_});
    r.x2 = std::min({r.x2, ANCHO - 1, (s->w - x0_) / escala - 1});
    r.y2 = std::min({r.y2, ALTO - 1, (s->h - y0_) / escala - 1});
    if (r.vacio()) {
        return false;
    }
    if (fb != nullptr) {
        const int ancho = r.x2 - r.x1 + 1;
        for (int y = r.y1; y <= r.y2; ++y) {
            const std::size_t desde = std::size_t(y) * ANCHO + std::size_t(r.x1);
            copiar_fila(&copia_[desde], &fb->pixeles[desde], ancho);
        }
    }
    const SDL_Rect v = en_ventana(r);
    const int b = s->format->BytesPerPixel;
    auto* destino = static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(v.y) * s->pitch +
                    std::ptrdiff_t(v.x) * b;
    const std::uint8_t* origen = copia_.data();
    auto* imagen = static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(y0_) * s->pitch +
                   std::ptrdiff_t(x0_) * b;
    const int* columnas = columnas_.data();
    const int* filas = filas_.data();
    switch (b) {
    case 4:
        escalar_a<4>(origen, colores_, encaje_, columnas, filas, destino, imagen, s->pitch, r);
        break;
    case 3:
        escalar_a<3>(origen, colores_, encaje_, columnas, filas, destino, imagen, s->pitch, r);
        break;
    case 2:
        escalar_a<2>(origen, colores_, encaje_, columnas, filas, destino, imagen, s->pitch, r);
        break;
    default:
        escalar_a<1>(origen, colores_, encaje_, columnas, filas, destino, imagen, s->pitch, r);
        break;
    }
    return true;
}

SDL_Rect BackendSdl::en_ventana(const Rect& r) const {
    const int x = columnas_[std::size_t(r.x1)], y = filas_[std::size_t(r.y1)];
    return SDL_Rect{x0_ + x, y0_ + y, columnas_[std::size_t(r.x2 + 1)] - x,
                    filas_[std::size_t(r.y2 + 1)] - y};
}

void BackendSdl::enviar(const Rect* cambiados, int n) {
    std::array<Rect, CELDAS_X * CELDAS_Y> celdas{};
    Rect todo;
    for (int i = 0; i < n; ++i) {
        const Rect& r = cambiados[i];
        celdas[std::size_t(r.y1 / CELDA * CELDAS_X + r.x1 / CELDA)].unir(r.x1, r.y1, r.x2, r.y2);
        todo.unir(r.x1, r.y1, r.x2, r.y2);
    }
    // Window pixels a pixel of the frame takes, rounded up.
    const long pixel = (long(encaje_.ancho) * encaje_.alto + ANCHO * ALTO - 1) / (ANCHO * ALTO);
    long coste = 0;
    zonas_.clear();
    auto anotar = [&](const Rect& r) {
        zonas_.push_back(en_ventana(r));
        coste += PIXELES_POR_PETICION + area(r) * pixel;
    };
    // Along each row of cells, neighbours go out together while that saves a request's worth.
    for (int fila = 0; fila < CELDAS_Y; ++fila) {
        Rect tramo;
        for (int columna = 0; columna < CELDAS_X; ++columna) {
            const Rect& celda = celdas[std::size_t(fila * CELDAS_X + columna)];
            if (celda.vacio()) {
                continue;
            }
            if (!tramo.vacio()) {
                const Rect union_ = juntos(tramo, celda);
                if ((area(union_) - area(tramo) - area(celda)) * pixel <= PIXELES_POR_PETICION) {
                    tramo = union_;
                    continue;
                }
                anotar(tramo);
            }
            tramo = celda;
        }
        if (!tramo.vacio()) {
            anotar(tramo);
        }
    }
    // Balls all over the picture: one rectangle around them all is cheaper.
    if (zonas_.size() > 1 && coste > PIXELES_POR_PETICION + area(todo) * pixel) {
        zonas_.assign(1, en_ventana(todo));
    }
    if (!zonas_.empty()) {
        SDL_UpdateWindowSurfaceRects(ventana_, zonas_.data(), int(zonas_.size()));
    }
}

void BackendSdl::redibujar() {
    if (ventana_ != nullptr && superficie() != nullptr) {
        SDL_UpdateWindowSurface(ventana_);
    }
}

void BackendSdl::presentar(const Framebuffer& fb) {
    if (ventana_ == nullptr) {
        return;
    }
    // Lets the window system know we are alive during long runs without waits; the events
    // stay queued for the next wait.
    SDL_PumpEvents();
    if ((fb.panel != nullptr) == panel_.empty()) {
        cambiar_panel(fb.panel != nullptr);
    }
    bool panel_nuevo = false;
    for (int y = 0; fb.panel != nullptr && y < ALTO; ++y) {
        std::uint8_t* fila = &panel_[std::size_t(y) * ANCHO];
        const std::uint8_t* nueva = &fb.panel->pixeles[std::size_t(y) * PANEL_ANCHO];
        if (std::memcmp(fila, nueva, PANEL_ANCHO) != 0) {
            std::memcpy(fila, nueva, PANEL_ANCHO);
            panel_nuevo = true;
        }
    }
    SDL_Surface* s = SDL_GetWindowSurface(ventana_);
    if (s == nullptr) {
        return;
    }
    if (panel_nuevo && !primera_ && s->userdata == this) {
        const SDL_Rect r = pintar_panel(s);
        if (r.w > 0) {
            SDL_UpdateWindowSurfaceRects(ventana_, &r, 1);
        }
    }
    if (primera_ || s->userdata != this) {
        // The first frame, or the window changed size since the last: the whole frame anew.
        std::memcpy(copia_.data(), fb.pixeles.data(), copia_.size());
        primera_ = false;
        s->userdata = nullptr;
        redibujar();
        return;
    }
    const Cambios& c = fb.cambios;
    if (c.sucio.vacio()) {
        return;
    }
    long suma = 0;
    for (int i = 0; c.solo_zonas && i < c.num_zonas; ++i) {
        suma += area(c.zonas[std::size_t(i)]);
    }
    int n = 0;
    if (c.solo_zonas && suma < area(c.sucio)) {
        // Balls far apart: their squares are much less than the rectangle around them.
        for (int i = 0; i < c.num_zonas; ++i) {
            Rect r = c.zonas[std::size_t(i)];
            if (pintar(s, &fb, r)) {
                cambiados_[std::size_t(n++)] = r;
            }
        }
    } else {
        Rect r = c.sucio;
        if (pintar(s, &fb, r)) {
            cambiados_[std::size_t(n++)] = r;
        }
    }
    enviar(cambiados_.data(), n);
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
    case SDL_KEYDOWN:
        // Full screen is the window's business, like its size: no key reaches the program.
        if (e.key.keysym.sym == SDLK_F11 ||
            (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
            alternar_pantalla_completa();
            return {};
        }
        return tecla_pulsada(e.key.keysym);
    case SDL_MOUSEBUTTONDOWN:
        return e.button.button == SDL_BUTTON_LEFT ? en_la_imagen(e.button.x, e.button.y) : Tecla{};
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

Tecla BackendSdl::en_la_imagen(int x, int y) const {
    // The pixel of the picture whose columns and rows of the window hold the point.
    const auto columna =
        std::upper_bound(columnas_.begin(), columnas_.end(), x - x0_) - columnas_.begin() - 1;
    const auto fila = std::upper_bound(filas_.begin(), filas_.end(), y - y0_) - filas_.begin() - 1;
    if (columna < 0 || columna >= ANCHO || fila < 0 || fila >= ALTO) {
        return {};
    }
    return clic(int(columna), int(fila), (SDL_GetModState() & KMOD_SHIFT) != 0);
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
    for (;;) {
        // A notice in the title goes away on time even while nobody types.
        if (!aviso_.empty()) {
            const Uint64 ahora = SDL_GetTicks64();
            const int hasta = int(aviso_hasta_ > ahora ? aviso_hasta_ - ahora : 0);
            if (SDL_WaitEventTimeout(&e, hasta) == 0) {
                poner_titulo();
                continue;
            }
        } else if (SDL_WaitEvent(&e) == 0) {
            break;
        }
        const Tecla t = atender(e);
        if (t.tipo != TipoTecla::Ninguna) {
            return t;
        }
    }
    // The event queue broke down: nothing more can come from the window.
    cerrada_ = true;
    return {TipoTecla::FinEntrada};
}

std::vector<Tecla> BackendSdl::esperar(int ms) {
    if (cerrada_ || ventana_ == nullptr) {
        return {{TipoTecla::FinEntrada}};
    }
    std::vector<Tecla> recibidas;
    const Uint64 fin = SDL_GetTicks64() + Uint64(std::max(ms, 0));
    for (;;) {
        const Uint64 ahora = SDL_GetTicks64();
        SDL_Event e;
        // Once a key has come the wait ends, taking only what is already queued with it: the
        // program acts on the key now and waits again for the rest of the pass itself.
        if (ahora >= fin || !recibidas.empty()) {
            if (SDL_PollEvent(&e) == 0) {
                break;
            }
        } else if (SDL_WaitEventTimeout(&e, int(std::min<Uint64>(fin - ahora, INT_MAX))) == 0) {
            continue;
        }
        const std::size_t guardados = pendientes_.size();
        const Tecla t = atender(e);
        if (t.tipo == TipoTecla::Ninguna) {
            continue;
        }
        recibidas.push_back(t);
        // The rest of a text typed during the pause came during it too.
        for (std::size_t i = guardados; i < pendientes_.size(); ++i) {
            recibidas.push_back({TipoTecla::Caracter, pendientes_[i]});
        }
        pendientes_.resize(guardados);
        if (t.tipo == TipoTecla::FinEntrada) {
            break; // the window is going away: no point in waiting on
        }
    }
    return recibidas;
}

std::int64_t BackendSdl::segundos() { return std::int64_t(std::time(nullptr)); }

long long BackendSdl::milisegundos() { return static_cast<long long>(SDL_GetTicks64()); }

void BackendSdl::mostrar_marcador(const Marcador& m) {
    marcador_ = m.metodo != nullptr ? "grafo · " + texto_marcador(m)
                : m.red != nullptr  ? std::string("grafo — ") + m.red
                                    : _(TITULO);
    Marcador sin_pausa = m;
    sin_pausa.en_pausa = false;
    cifras_ = partes_marcador(sin_pausa);
    if (m.metodo == nullptr && m.red != nullptr) {
        cifras_ = partes_de(m.red);
    }
    en_pausa_ = m.metodo != nullptr && m.en_pausa;
    lineas_presentador_ = cifras_del_presentador(m);
    if (m.aviso != nullptr) {
        aviso_ = m.aviso;
        aviso_hasta_ = SDL_GetTicks64() + DURACION_AVISO_MS;
    }
    if (m.presentador != presentador_) {
        cambiar_presentador(m.presentador);
    }
    poner_titulo();
}

void BackendSdl::cambiar_presentador(bool si) {
    presentador_ = si;
    if (ventana_ == nullptr) {
        return;
    }
    const bool completa = (SDL_GetWindowFlags(ventana_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (si) {
        completa_antes_ = completa;
    }
    const bool pedida = si || completa_antes_;
    if (pedida != completa) {
        SDL_SetWindowFullscreen(ventana_, pedida ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    // Laid out anew, whether the window changed size or not.
    if (SDL_Surface* s = SDL_GetWindowSurface(ventana_); s != nullptr) {
        s->userdata = nullptr;
    }
    redibujar();
}

void BackendSdl::poner_titulo() {
    if (!aviso_.empty() && SDL_GetTicks64() >= aviso_hasta_) {
        aviso_.clear();
    }
    actualizar_bandas();
    const std::string texto = aviso_.empty() ? marcador_ : marcador_ + " — " + aviso_;
    if (ventana_ == nullptr || texto == titulo_) {
        return;
    }
    titulo_ = texto;
    const LocaleUtf8 locale;
    SDL_SetWindowTitle(ventana_, titulo_.c_str());
}

void BackendSdl::alternar_pantalla_completa() {
    if (ventana_ == nullptr) {
        return;
    }
    const bool completa = (SDL_GetWindowFlags(ventana_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(ventana_, completa ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redibujar();
}

} // namespace plataforma

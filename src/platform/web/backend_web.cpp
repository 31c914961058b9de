#include "backend_web.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <emscripten/html5.h>
#include <string>

#include "../animacion.h"
#include "idioma/idioma.h"
#include "imagenes/codificador_gif.h"

// The page's side, in backend_web.js. Keys cross as one number: the kind times 2^21 plus the
// character (every code point fits in 21 bits); -1 when none is waiting.
extern "C" {
// The palette, and the picture's size: the page takes it from here, never from a copy.
int grafo_web_abrir(const std::uint8_t* paleta, int ancho, int alto);
void grafo_web_cerrar();
void grafo_web_pintar(const std::uint8_t* pixeles, int x1, int y1, int x2, int y2);
void grafo_web_mostrar();
// Explain mode's panel, its rows y1 to y2 changed; null hides it.
void grafo_web_panel(const std::uint8_t* pixeles, int y1, int y2);
int grafo_web_tecla();
void grafo_web_dormir(int ms);
int grafo_web_tomar();
double grafo_web_ahora();
void grafo_web_marcador(const char* texto, const char* aviso, int en_pausa);
void grafo_web_ejecucion(int metodo, int origen, int destino, double pasada, double reloj);
// The timeline of the run: the pass shown, the furthest made, whether the run has ended, and its
// landmarks (0 for none): the first delivery's pass, the peak's, and the pass whose picture shows
// the delivery, where its mark goes; no pass made when no run is on.
void grafo_web_linea(int pasada, int hechas, int terminada, int entrega, int pico, int entrega_en);
void grafo_web_descargar_png(const std::uint8_t* pixeles, int ancho, const char* nombre);
void grafo_web_descargar_gif(const std::uint8_t* bytes, int n, const char* nombre);
void grafo_web_grabando(int si);
void grafo_web_pregunta(const char* que, const char* tecleado, const char* motivo);
void grafo_web_relato_nuevo();
void grafo_web_relato_linea(double pasada, int nodo, const char* texto);
void grafo_web_relato_hasta(double pasada);
void grafo_web_pasada(double pasada, double en_vuelo, double transmitidos, double entregas);
void grafo_web_pasadas_hasta(double pasada);
void grafo_web_descargar_red(const char* texto, const char* nombre);
void grafo_web_red_editada(const char* texto);
void grafo_web_prediccion(int si);
// Presenter mode on (1) or off (0), its figures a line each, "\n" after every line, and whether
// the run is held (its last line says so).
void grafo_web_presentador(int si, const char* lineas, int en_pausa);
}

namespace plataforma {

namespace {

// backend_web.js writes these numbers.
static_assert(int(TipoTecla::Caracter) == 1 && int(TipoTecla::Retroceso) == 2 &&
              int(TipoTecla::Escape) == 3 && int(TipoTecla::Derecha) == 4 &&
              int(TipoTecla::Izquierda) == 5 && int(TipoTecla::Inicio) == 6 &&
              int(TipoTecla::F1) == 7 && int(TipoTecla::F9) == 8 && int(TipoTecla::F12) == 9 &&
              int(TipoTecla::F2) == 10 && int(TipoTecla::F4) == 11 &&
              int(TipoTecla::Arriba) == 12 && int(TipoTecla::Abajo) == 13 &&
              int(TipoTecla::Control) == 14 && int(TipoTecla::Clic) == 15 &&
              int(TipoTecla::RePag) == 16 && int(TipoTecla::AvPag) == 17 &&
              int(TipoTecla::Fin) == 18 && int(TipoTecla::Pasada) == 19 &&
              int(TipoTecla::F3) == 20 && int(TipoTecla::F5) == 21 && int(TipoTecla::Otra) == 22 &&
              int(TipoTecla::FinEntrada) == 23);
static_assert(sizeof(ColorRgb) == 3, "the page reads the palette as 48 bytes");

constexpr int BITS_CARACTER = 21;
// Shift, with Enter or a click.
constexpr int BIT_MAYUSCULAS = 30;

Tecla tecla_de(int codigo) {
    const bool mayusculas = ((codigo >> BIT_MAYUSCULAS) & 1) != 0;
    const auto tipo = TipoTecla((codigo & ~(1 << BIT_MAYUSCULAS)) >> BITS_CARACTER);
    if (tipo < TipoTecla::Caracter || tipo > TipoTecla::FinEntrada) {
        return {TipoTecla::Otra, 0};
    }
    const int resto = codigo & ((1 << BITS_CARACTER) - 1);
    if (tipo == TipoTecla::Clic) {
        // A click's point as x + 1024 y.
        return clic(resto % 1024, resto / 1024, mayusculas);
    }
    // A character, a letter with Ctrl, or the pass a front end asks for, in the low bits.
    const bool con_caracter =
        tipo == TipoTecla::Caracter || tipo == TipoTecla::Control || tipo == TipoTecla::Pasada;
    return {tipo, con_caracter ? char32_t(resto) : 0, 0, 0, mayusculas};
}

long area(const Rect& r) { return long(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1); }

// A drawing over a large part of the picture (explain mode draws its copy whole at every pass)
// is compared with the picture shown in squares of this side: only those that differ are sent.
constexpr int LADO_COMPARADO = 16;

// Whether the rows y1 to y2 of columns x1 to x2 differ between two pictures `ancho` wide.
bool difieren(const std::uint8_t* a, const std::uint8_t* b, int ancho, const Rect& r) {
    for (int y = r.y1; y <= r.y2; ++y) {
        const std::size_t i = std::size_t(y) * std::size_t(ancho) + std::size_t(r.x1);
        if (!std::equal(a + i, a + i + (r.x2 - r.x1 + 1), b + i)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool BackendWeb::abrir(std::string& error) {
    if (grafo_web_abrir(&PALETA[0].r, ANCHO, ALTO) == 0) {
        error = _("la página no tiene dónde dibujar (el navegador no da un lienzo 2D)");
        return false;
    }
    terminada_ = false;
    primera_ = true;
    mostrada_.assign(std::size_t(ANCHO) * ALTO, 0);
    panel_.clear();
    grafo_web_panel(nullptr, 0, -1);
    return true;
}

void BackendWeb::cerrar() { grafo_web_cerrar(); }

void BackendWeb::presentar(const Framebuffer& fb) {
    if (primera_) {
        primera_ = false;
        enviar(fb, Rect{0, 0, ANCHO - 1, ALTO - 1});
    } else if (!fb.cambios.sucio.vacio()) {
        pintar_cambios(fb);
    }
    grafo_web_mostrar();
    mostrar_panel(fb.panel);
}

void BackendWeb::mostrar_panel(const Panel* panel) {
    if (panel == nullptr) {
        if (!panel_.empty()) {
            panel_.clear();
            grafo_web_panel(nullptr, 0, -1);
        }
        return;
    }
    const std::uint8_t* nuevo = panel->pixeles.data();
    if (panel_.empty()) {
        panel_.assign(panel->pixeles.begin(), panel->pixeles.end());
        grafo_web_panel(panel_.data(), 0, ALTO - 1);
        return;
    }
    // Its text changes a few lines at a pass: only the rows from the first line that differs to
    // the last are drawn again.
    int y1 = 0, y2 = ALTO - 1;
    const auto fila = [](int y) { return Rect{0, y, PANEL_ANCHO - 1, y}; };
    while (y1 < ALTO && !difieren(nuevo, panel_.data(), PANEL_ANCHO, fila(y1))) {
        ++y1;
    }
    if (y1 == ALTO) {
        return;
    }
    while (!difieren(nuevo, panel_.data(), PANEL_ANCHO, fila(y2))) {
        --y2;
    }
    std::copy(panel->pixeles.begin(), panel->pixeles.end(), panel_.begin());
    grafo_web_panel(panel_.data(), y1, y2);
}

void BackendWeb::enviar(const Framebuffer& fb, const Rect& r) {
    for (int y = r.y1; y <= r.y2; ++y) {
        const std::size_t i = std::size_t(y) * ANCHO + std::size_t(r.x1);
        std::copy_n(fb.pixeles.data() + i, r.x2 - r.x1 + 1, mostrada_.data() + i);
    }
    grafo_web_pintar(fb.pixeles.data(), r.x1, r.y1, r.x2, r.y2);
}

void BackendWeb::enviar_lo_distinto(const Framebuffer& fb, const Rect& r) {
    constexpr int L = LADO_COMPARADO;
    for (int y0 = r.y1 / L * L; y0 <= r.y2; y0 += L) {
        const int y1 = std::max(y0, r.y1), y2 = std::min(y0 + L - 1, r.y2);
        // The squares that differ, next to each other in a row of squares, go out as one.
        int desde = -1;
        for (int x0 = r.x1 / L * L; x0 <= r.x2; x0 += L) {
            const Rect cuadro{std::max(x0, r.x1), y1, std::min(x0 + L - 1, r.x2), y2};
            const bool distinto = difieren(fb.pixeles.data(), mostrada_.data(), ANCHO, cuadro);
            if (distinto && desde < 0) {
                desde = cuadro.x1;
            } else if (!distinto && desde >= 0) {
                enviar(fb, Rect{desde, y1, cuadro.x1 - 1, y2});
                desde = -1;
            }
        }
        if (desde >= 0) {
            enviar(fb, Rect{desde, y1, r.x2, y2});
        }
    }
}

void BackendWeb::pintar_cambios(const Framebuffer& fb) {
    const Cambios& c = fb.cambios;
    long suma = 0;
    for (int i = 0; c.solo_zonas && i < c.num_zonas; ++i) {
        suma += area(c.zonas[std::size_t(i)]);
    }
    // Balls far apart: their squares are much less than the rectangle around them. Each square
    // costs the canvas a call, so many of them go out as the one rectangle.
    constexpr int MAX_LLAMADAS = 64;
    if (c.solo_zonas && c.num_zonas <= MAX_LLAMADAS && suma < area(c.sucio)) {
        for (int i = 0; i < c.num_zonas; ++i) {
            enviar(fb, c.zonas[std::size_t(i)]);
        }
    } else {
        enviar_lo_distinto(fb, c.sucio);
    }
}

Tecla BackendWeb::siguiente_tecla() {
    if (terminada_) {
        return {TipoTecla::FinEntrada, 0};
    }
    const Tecla t = tecla_de(grafo_web_tecla());
    terminada_ = t.tipo == TipoTecla::FinEntrada;
    return t;
}

std::vector<Tecla> BackendWeb::esperar(int ms) {
    if (terminada_) {
        return {{TipoTecla::FinEntrada, 0}};
    }
    grafo_web_dormir(ms);
    std::vector<Tecla> llegadas;
    for (int codigo = grafo_web_tomar(); codigo >= 0; codigo = grafo_web_tomar()) {
        llegadas.push_back(tecla_de(codigo));
        if (llegadas.back().tipo == TipoTecla::FinEntrada) {
            terminada_ = true;
            break;
        }
    }
    return llegadas;
}

// The browser's calendar in whole seconds: the C library's time_t has 32 bits here, and ends in
// January 2038. A calendar that gives no number counts as its start.
std::int64_t BackendWeb::segundos() {
    const double s = std::floor(emscripten_date_now() / 1000);
    return std::isfinite(s) ? static_cast<std::int64_t>(s) : 0;
}

long long BackendWeb::milisegundos() { return static_cast<long long>(grafo_web_ahora()); }

void BackendWeb::mostrar_marcador(const Marcador& m) {
    if (m.metodo != nullptr) {
        recorrido_ = {m.numero_metodo, m.origen, m.destino, m.reloj, m.en_pausa ? m.pasada : -1};
    }
    // With no run on, the line under the picture says what the network is, once edited.
    const std::string texto = m.metodo == nullptr && m.red != nullptr ? m.red : texto_marcador(m);
    grafo_web_marcador(texto.c_str(), m.aviso, m.en_pausa ? 1 : 0);
    // The run itself, for the page's diagram of it: 0 as the method when none is on.
    grafo_web_ejecucion(m.metodo != nullptr ? m.numero_metodo : 0, m.origen, m.destino,
                        static_cast<double>(m.pasada), static_cast<double>(m.reloj));
    const auto entero = [](std::int64_t n) { return int(std::min<std::int64_t>(n, INT32_MAX)); };
    grafo_web_linea(entero(m.pasada), m.metodo != nullptr ? entero(m.hechas) : 0,
                    m.terminada ? 1 : 0, entero(m.pasada_entrega), entero(m.pasada_pico),
                    entero(pasada_que_muestra_la_entrega(m)));
    // Presenter mode's figures, while it is on and as it goes: the page shows them in large type.
    if (m.presentador || presentador_dicho_) {
        std::string cifras;
        for (const std::string& linea : cifras_del_presentador(m)) {
            cifras += linea + "\n";
        }
        if (m.presentador != presentador_dicho_ || cifras != cifras_dichas_) {
            presentador_dicho_ = m.presentador;
            cifras_dichas_ = std::move(cifras);
            grafo_web_presentador(m.presentador ? 1 : 0, cifras_dichas_.c_str(),
                                  m.en_pausa ? 1 : 0);
        }
    }
    // F3's notice comes this way: the page's box follows the key.
    if (prediciendo() != prediccion_dicha_) {
        prediccion_dicha_ = prediciendo();
        grafo_web_prediccion(prediccion_dicha_ ? 1 : 0);
    }
}

void BackendWeb::mostrar_pregunta(const Pregunta& p) {
    const std::string que(p.que), tecleado(p.tecleado), motivo(p.motivo);
    grafo_web_pregunta(que.c_str(), tecleado.c_str(), motivo.c_str());
}

void relato_nuevo_en_la_pagina() { grafo_web_relato_nuevo(); }

void linea_en_la_pagina(std::int64_t pasada, int nodo, std::string_view texto) {
    const std::string linea(texto);
    grafo_web_relato_linea(static_cast<double>(pasada), nodo, linea.c_str());
}

void relato_hasta_en_la_pagina(std::int64_t pasada) {
    grafo_web_relato_hasta(static_cast<double>(pasada));
}

void fila_en_la_pagina(std::int64_t pasada, std::int64_t en_vuelo, std::int64_t transmitidos,
                       std::int64_t entregas) {
    grafo_web_pasada(static_cast<double>(pasada), static_cast<double>(en_vuelo),
                     static_cast<double>(transmitidos), static_cast<double>(entregas));
}

void filas_hasta_en_la_pagina(std::int64_t pasada) {
    grafo_web_pasadas_hasta(static_cast<double>(pasada));
}

void descargar_texto(const std::string& texto, const std::string& nombre) {
    grafo_web_descargar_red(texto.c_str(), nombre.c_str());
}

void avisar_red_editada(const std::string& texto) { grafo_web_red_editada(texto.c_str()); }

namespace {

std::string descargar_pantalla(const Framebuffer& fb) {
    const std::string nombre = nombre_con_la_hora(".png");
    const Vista v = vista_de(fb);
    grafo_web_descargar_png(v.pixeles.data(), v.ancho, nombre.c_str());
    return idioma::rellenar(_("pantalla descargada: {}"), {nombre});
}

// The recording in progress, coded as the window codes its own.
CodificadorGif grabacion;

bool empezar_a_grabar(int ancho, std::string& aviso) {
    empezar_gif(grabacion, ancho, ALTO);
    grafo_web_grabando(1);
    aviso = _("grabando (F9 o «Grabar» para acabar)");
    return true;
}

// The page's recording is coded in memory: there is no write to fail.
bool grabar_cuadro(const std::uint8_t* pixeles, int ms) {
    anadir_cuadro(grabacion, pixeles, ms);
    return true;
}

std::string descargar_grabacion() {
    const std::string nombre = nombre_con_la_hora(".gif");
    acabar_gif(grabacion);
    grafo_web_descargar_gif(grabacion.bytes.data(), static_cast<int>(grabacion.bytes.size()),
                            nombre.c_str());
    grabacion = CodificadorGif{};
    grafo_web_grabando(0);
    return idioma::rellenar(_("animación descargada: {}"), {nombre});
}

} // namespace

const Capturas& capturas_de_la_pagina() {
    static const Capturas formas{descargar_pantalla, empezar_a_grabar, grabar_cuadro,
                                 descargar_grabacion};
    return formas;
}

} // namespace plataforma
